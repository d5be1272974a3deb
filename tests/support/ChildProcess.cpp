/*
 * Runs a program with posix_spawn and keeps its standard output and error in files inside a
 * temporary directory of its own. The constructor starts the child, and Wait and WaitForOutput
 * poll it until it ends, prints a text or runs out of time. Whichever call reaps the child stores
 * the result in status_, and from then on no signal or wait is issued for that process id. The
 * files can be read while the child runs and last until the destructor removes the directory.
 */
#include "tests/support/ChildProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace testsupport {

namespace {

// Reads the file afresh on each call, so a running child's output so far is seen; a file that
// cannot be opened gives an empty string.
std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// An exit with 3 gives 3, and an end by SIGKILL, signal 9, gives 128 + 9 = 137.
int StatusOf(int raw) {
    if (WIFEXITED(raw)) return WEXITSTATUS(raw);
    if (WIFSIGNALED(raw)) return 128 + WTERMSIG(raw);
    return -1;
}

}  // namespace

ChildProcess::ChildProcess(const std::string& program, const std::vector<std::string>& args,
                           const std::map<std::string, std::string>& env) {
    // mkdtemp writes the chosen name over the X characters, so this has to be a writable array.
    char pattern[] = "/tmp/wamelo-child-XXXXXX";
    if (::mkdtemp(pattern) == nullptr) throw std::runtime_error("ChildProcess: no temporary directory");
    dir_ = pattern;

    // Keying by name lets an entry of env replace the inherited one instead of standing beside it.
    // The split is at the first equals sign, so A=b=c becomes the name A with the value b=c.
    std::map<std::string, std::string> environment;
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string entry = *e;
        const auto eq = entry.find('=');
        if (eq != std::string::npos) environment[entry.substr(0, eq)] = entry.substr(eq + 1);
    }
    for (const auto& [name, value] : env) environment[name] = value;
    std::vector<std::string> envStrings;
    for (const auto& [name, value] : environment) envStrings.push_back(name + "=" + value);
    // The pointers lead into envStrings, which must be complete by now: adding to it later could
    // move the strings. The same holds for argStrings below.
    std::vector<char*> envp;
    for (auto& s : envStrings) envp.push_back(s.data());
    envp.push_back(nullptr);

    std::vector<std::string> argStrings{program};
    argStrings.insert(argStrings.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& s : argStrings) argv.push_back(s.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    const std::string out = (dir_ / "stdout").string();
    const std::string err = (dir_ / "stderr").string();
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int spawned = ::posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawn returns the error number itself, which is why strerror is given the result and
    // not errno.
    if (spawned != 0) {
        pid_ = -1;
        throw std::runtime_error("ChildProcess: cannot start " + program + ": " + std::strerror(spawned));
    }
}

ChildProcess::~ChildProcess() {
    // Once status_ is set the child has been reaped and the system may have given its id to
    // another process, so it must not be signalled.
    if (pid_ > 0 && !status_) {
        ::kill(pid_, SIGKILL);
        int raw = 0;
        ::waitpid(pid_, &raw, 0);
    }
    // With an error code remove_all reports failure without a filesystem exception, which must not
    // leave a destructor.
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
}

std::optional<int> ChildProcess::Wait(std::chrono::seconds limit) {
    // A child can be reaped only once, so later calls answer from the stored status.
    if (status_) return status_;
    const auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
        int raw = 0;
        const pid_t done = ::waitpid(pid_, &raw, WNOHANG);
        if (done == pid_) {
            status_ = StatusOf(raw);
            return status_;
        }
        // Checked after waitpid, so even a limit of zero notices a child that has already ended.
        if (std::chrono::steady_clock::now() >= deadline) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ::kill(pid_, SIGKILL);
    int raw = 0;
    ::waitpid(pid_, &raw, 0);
    // The status is kept although none is returned, so that the destructor and Signal leave the
    // reaped id alone.
    status_ = StatusOf(raw);
    return std::nullopt;
}

void ChildProcess::Signal(int signal) {
    if (pid_ > 0 && !status_) ::kill(pid_, signal);
}

bool ChildProcess::WaitForOutput(const std::string& text, std::chrono::seconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (Output().find(text) == std::string::npos) {
        int raw = 0;
        if (!status_ && ::waitpid(pid_, &raw, WNOHANG) == pid_) status_ = StatusOf(raw);
        // The output is read once more here, since the child may have written the text after the
        // loop's last look and then ended.
        if (status_ || std::chrono::steady_clock::now() >= deadline)
            return Output().find(text) != std::string::npos;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

std::string ChildProcess::Output() const { return ReadAll(dir_ / "stdout"); }
std::string ChildProcess::Errors() const { return ReadAll(dir_ / "stderr"); }

std::optional<int> ChildProcess::Run(const std::string& program, const std::vector<std::string>& args,
                                     std::string* output, std::string* errors, std::chrono::seconds limit,
                                     const std::map<std::string, std::string>& env) {
    ChildProcess child(program, args, env);
    // Waiting comes first so that the files are complete, and they are copied out before the
    // child's destructor deletes them.
    const auto status = child.Wait(limit);
    if (output) *output = child.Output();
    if (errors) *errors = child.Errors();
    return status;
}

bool HasSanitizerReport(const std::string& errors) {
    for (const char* mark :
         {"AddressSanitizer", "LeakSanitizer", "UndefinedBehaviorSanitizer", "runtime error:"})
        if (errors.find(mark) != std::string::npos) return true;
    return false;
}

}  // namespace testsupport
