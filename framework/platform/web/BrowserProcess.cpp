/*
 * Starts a child program with its output and error streams on pipes and follows it with three
 * threads. Two readers turn the streams into line callbacks, and a watcher waits for the exit,
 * records the status, joins the readers and then reports the end. Destruction kills the child and
 * joins the watcher, so no callback runs afterwards.
 */
#include "framework/platform/web/BrowserProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <string_view>

#include "framework/core/Exceptions.h"

extern char** environ;

namespace Pallex::Web {

namespace {

// Shared by all instances: a notification wakes the waiters of each process, and each checks its
// own exited_ again.
std::mutex exitMutex;
std::condition_variable exitSignal;

std::string TrimLineEnd(std::string line) {
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
    return line;
}

}  // namespace

BrowserProcess::BrowserProcess(const std::string& program, const std::vector<std::string>& arguments,
                               Callbacks callbacks, const std::vector<std::string>& environment)
    : callbacks_(std::move(callbacks)) {
    // Checked before any pipe exists, so a missing program needs no cleanup.
    if (::access(program.c_str(), X_OK) != 0) {
        throw IOException("The browser cannot be started: " + program + ": " + std::strerror(errno));
    }
    int out[2];
    int err[2];
    if (::pipe2(out, O_CLOEXEC) != 0) throw IOException(std::string("pipe: ") + std::strerror(errno));
    // The destructor does not run when the constructor throws, so the descriptors opened so far
    // are closed by hand.
    if (::pipe2(err, O_CLOEXEC) != 0) {
        ::close(out[0]);
        ::close(out[1]);
        throw IOException(std::string("pipe: ") + std::strerror(errno));
    }

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The duplicates stay open across exec, while the pipe ends themselves carry O_CLOEXEC and
    // close there.
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, err[1], STDERR_FILENO);

    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const auto& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);

    std::vector<char*> envp;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string_view own(*entry);
        const bool replaced = std::any_of(environment.begin(), environment.end(), [&](const std::string& e) {
            // The name is compared with its '=', so an entry for PATH= does not displace PATHEXT=.
            const auto name = e.substr(0, e.find('=') + 1);
            return own.substr(0, name.size()) == name;
        });
        if (!replaced) envp.push_back(*entry);
    }
    for (const auto& entry : environment) envp.push_back(const_cast<char*>(entry.c_str()));
    envp.push_back(nullptr);

    const int spawned = ::posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    // The parent's write ends are closed next, because a reader sees the end of its stream only
    // when no write end is left open.
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    ::close(err[1]);
    if (spawned != 0) {
        ::close(out[0]);
        ::close(err[0]);
        // posix_spawn returns its error number instead of setting errno.
        throw IOException("The browser cannot be started: " + program + ": " + std::strerror(spawned));
    }
    outFd_ = out[0];
    errFd_ = err[0];
    outReader_ = std::thread([this] { ReadLines(outFd_, callbacks_.OnOutputLine); });
    errReader_ = std::thread([this] { ReadLines(errFd_, callbacks_.OnErrorLine); });
    watcher_ = std::thread([this] { Watch(); });
}

BrowserProcess::~BrowserProcess() {
    // The watcher returns only after the child has ended, so the kill has to precede the join.
    Kill();
    if (watcher_.joinable()) watcher_.join();
}

// Collects reads until a newline arrives: "ab\ncd" followed by "e\n" gives "ab" and then "cde".
void BrowserProcess::ReadLines(int fd, const std::function<void(const std::string&)>& sink) {
    std::string pending;
    char buffer[4096];
    while (true) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        pending.append(buffer, static_cast<std::size_t>(n));
        std::size_t start = 0;
        for (std::size_t newline; (newline = pending.find('\n', start)) != std::string::npos;
             start = newline + 1) {
            if (sink) sink(TrimLineEnd(pending.substr(start, newline - start)));
        }
        pending.erase(0, start);
    }
    // A last line without a newline is still delivered.
    if (!pending.empty() && sink) sink(TrimLineEnd(pending));
    ::close(fd);
}

void BrowserProcess::Watch() {
    // Wait without reaping, so that Kill never signals a process id already handed to another.
    siginfo_t info{};
    while (::waitid(P_PID, static_cast<id_t>(pid_), &info, WEXITED | WNOWAIT) != 0 && errno == EINTR) {
    }
    {
        std::lock_guard lock(reapMutex_);
        int status = 0;
        while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
        }
        // Written before exited_, so whoever sees the exit also finds the status.
        status_ = status;
        exited_ = true;
    }
    outReader_.join();
    errReader_.join();
    { std::lock_guard lock(exitMutex); }
    exitSignal.notify_all();
    // Runs on the watcher thread, so the callback must not destroy this object: the destructor
    // joins that very thread.
    if (callbacks_.OnExited) callbacks_.OnExited();
}

void BrowserProcess::Kill() {
    // Watch reaps under the same lock, so the process id still belongs to the child here.
    std::lock_guard lock(reapMutex_);
    if (!exited_ && pid_ > 0) ::kill(pid_, SIGKILL);
}

bool BrowserProcess::WaitForExit(int timeoutMs) {
    std::unique_lock lock(exitMutex);
    return exitSignal.wait_for(lock, std::chrono::milliseconds(timeoutMs), [this] { return exited_.load(); });
}

}  // namespace Pallex::Web
