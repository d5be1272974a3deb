/*
 * Holds a line-by-line conversation with a child process over two pipes. Start opens them, Ask
 * writes a command and takes the next line of output, and Rest and Finish deal with what remains.
 * Reading goes through Line, which keeps bytes beyond the returned line in buffer_ for the next
 * call and sets ended_ when the output closes. Reap clears pid_ as soon as the child is collected,
 * and Kill closes whatever descriptors are left, so a further Start is possible after Finish or
 * Kill.
 */
#include "tests/support/DrivenProgram.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <fstream>
#include <iterator>
#include <thread>

extern char** environ;

namespace testsupport {

namespace {

using Clock = std::chrono::steady_clock;

Clock::time_point After(double seconds) {
    return Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
}

// Never negative, because poll takes a negative timeout as waiting without end.
int MillisecondsLeft(Clock::time_point until) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count();
    return left > 0 ? static_cast<int>(left) : 0;
}

int StatusOf(int status) { return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : WEXITSTATUS(status); }

}  // namespace

bool DrivenProgram::Start(const std::vector<std::string>& args, const std::filesystem::path& errorFile) {
    if (pid_ > 0 || args.empty()) return false;
    // A program that died is noticed by its missing answer, not by a signal to this process.
    ::signal(SIGPIPE, SIG_IGN);
    // The child reads from in[0] and writes to out[1]; this process keeps in[1] and out[0].
    // Close-on-exec stops the child from holding the far ends, which would keep its own input from
    // ever reaching end of file.
    int in[2], out[2];
    if (::pipe2(in, O_CLOEXEC) != 0) return false;
    if (::pipe2(out, O_CLOEXEC) != 0) {
        ::close(in[0]);
        ::close(in[1]);
        return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    // Appending keeps the errors of earlier programs when several starts share one file.
    posix_spawn_file_actions_addopen(&actions, 2, errorFile.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    std::vector<std::string> store = args;
    std::vector<char*> argv;
    for (auto& a : store) argv.push_back(a.data());
    argv.push_back(nullptr);
    const int spawned = posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(in[0]);
    ::close(out[1]);
    if (spawned != 0) {
        pid_ = -1;
        ::close(in[1]);
        ::close(out[0]);
        return false;
    }
    in_ = in[1];
    out_ = out[0];
    // Text left over from a previous program must not be taken for this one's answers.
    buffer_.clear();
    ended_ = false;
    return true;
}

std::optional<std::string> DrivenProgram::Line(double timeoutSeconds) {
    const auto until = After(timeoutSeconds);
    for (;;) {
        // Buffered lines go first, before any look at the pipe or the clock. If one read brings
        // ok, a newline and ne, the call returns ok and ne waits for the rest of its line.
        if (const auto end = buffer_.find('\n'); end != std::string::npos) {
            std::string line = buffer_.substr(0, end);
            buffer_.erase(0, end + 1);
            return line;
        }
        // An unfinished last line stays in buffer_, where Rest picks it up.
        if (ended_ || out_ < 0) return std::nullopt;
        pollfd fd{out_, POLLIN, 0};
        const int ready = ::poll(&fd, 1, MillisecondsLeft(until));
        if (ready < 0 && errno == EINTR) continue;
        // Zero means the time ran out; what has arrived of the line is kept for a later call.
        if (ready <= 0) return std::nullopt;
        char chunk[4096];
        const ssize_t n = ::read(out_, chunk, sizeof chunk);
        if (n > 0)
            buffer_.append(chunk, static_cast<std::size_t>(n));
        else if (n == 0 || errno != EINTR)
            ended_ = true;
    }
}

std::optional<std::string> DrivenProgram::Ask(const std::string& line, double timeoutSeconds) {
    if (in_ < 0) return std::nullopt;
    const std::string text = line + "\n";
    std::size_t sent = 0;
    // A pipe may accept only part of the text, so writing resumes after the bytes already taken.
    while (sent < text.size()) {
        const ssize_t n = ::write(in_, text.data() + sent, text.size() - sent);
        if (n < 0 && errno == EINTR) continue;
        // With SIGPIPE ignored since Start, writing to a program that has gone fails here instead
        // of ending this process.
        if (n <= 0) return std::nullopt;
        sent += static_cast<std::size_t>(n);
    }
    return Line(timeoutSeconds);
}

std::string DrivenProgram::Rest(double timeoutSeconds) {
    const auto until = After(timeoutSeconds);
    // Each Line gets only what remains of the total: 1500 ms left is passed on as 1.5 seconds.
    std::string rest;
    while (auto line = Line(MillisecondsLeft(until) / 1000.0)) rest += *line + "\n";
    rest += buffer_;
    buffer_.clear();
    return rest;
}

// Answers -1 while the child still runs, which only happens without wait. Success clears pid_, so
// the id is not signalled or waited for again.
int DrivenProgram::Reap(bool wait) {
    int status = 0;
    pid_t done = 0;
    do {
        done = ::waitpid(pid_, &status, wait ? 0 : WNOHANG);
    } while (done < 0 && errno == EINTR);
    if (done != pid_) return -1;
    pid_ = -1;
    return StatusOf(status);
}

int DrivenProgram::Finish(double timeoutSeconds) {
    if (pid_ <= 0) return -1;
    if (in_ >= 0) ::close(in_);
    // End of input is the program's cue to finish, and the -1 keeps Kill from closing the
    // descriptor twice.
    in_ = -1;
    const auto until = After(timeoutSeconds);
    for (;;) {
        if (const int status = Reap(false); status >= 0) {
            // The child is already reaped and pid_ is -1, so this only closes the output pipe.
            Kill();
            return status;
        }
        if (MillisecondsLeft(until) == 0) break;
        // Its output is drained meanwhile, so that a program with more to say never blocks.
        if (!Line(0.05) && ended_) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        buffer_.clear();
    }
    Kill();
    return 128 + SIGKILL;
}

void DrivenProgram::Kill() {
    if (pid_ > 0) {
        ::kill(pid_, SIGKILL);
        Reap(true);
    }
    if (in_ >= 0) ::close(in_);
    if (out_ >= 0) ::close(out_);
    in_ = out_ = -1;
}

std::vector<pid_t> ProcessesNaming(const std::string& text) {
    std::vector<pid_t> found;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/proc", error)) {
        const std::string name = entry.path().filename().string();
        // Only the entries of /proc named entirely in digits are processes.
        if (name.empty() || name.find_first_not_of("0123456789") != std::string::npos) continue;
        const pid_t pid = static_cast<pid_t>(std::stol(name));
        if (pid == ::getpid()) continue;
        std::ifstream in(entry.path() / "cmdline", std::ios::binary);
        // The arguments in cmdline are separated by zero bytes, so a text spanning two arguments
        // with a space between them is not found.
        const std::string cmdline((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (cmdline.find(text) != std::string::npos) found.push_back(pid);
    }
    return found;
}

}  // namespace testsupport
