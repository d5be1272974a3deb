// A child program started from an argument vector (never through a shell), whose standard
// output and standard error are read line by line on two reader threads. Destroying it
// kills the child if it still runs, reaps it and joins the readers.
#pragma once

#include <sys/types.h>
#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace Pallex::Web {

class BrowserProcess {
public:
    struct Callbacks {
        std::function<void(const std::string&)> OnOutputLine;
        std::function<void(const std::string&)> OnErrorLine;
        // After both streams ended and the child was reaped.
        std::function<void()> OnExited;
    };

    // Raises IOException when the program cannot be started (missing or not executable).
    // `environment` holds NAME=value entries set for the child over this process's own.
    BrowserProcess(const std::string& program, const std::vector<std::string>& arguments, Callbacks callbacks,
                   const std::vector<std::string>& environment = {});
    ~BrowserProcess();
    BrowserProcess(const BrowserProcess&) = delete;
    BrowserProcess& operator=(const BrowserProcess&) = delete;

    bool HasExited() const noexcept { return exited_.load(); }
    pid_t Pid() const noexcept { return pid_; }
    // Ends the child at once (no effect once it has exited).
    void Kill();
    // Waits at most timeoutMs for the child to end; true when it has.
    bool WaitForExit(int timeoutMs);
    // The exit status as waitpid reported it; meaningful once HasExited().
    int RawStatus() const noexcept { return status_.load(); }

private:
    void ReadLines(int fd, const std::function<void(const std::string&)>& sink);
    void Watch();

    Callbacks callbacks_;
    pid_t pid_ = -1;
    int outFd_ = -1;
    int errFd_ = -1;
    std::atomic<bool> exited_{false};
    std::atomic<int> status_{0};
    std::mutex reapMutex_;
    std::thread outReader_;
    std::thread errReader_;
    std::thread watcher_;
};

}  // namespace Pallex::Web
