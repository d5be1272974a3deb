// A program of the build run as a child process, as a user runs it: its arguments, extra
// environment, standard output and error kept in files, and how it ended.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace testsupport {

class ChildProcess {
public:
    // Starts `program` with `args`; `env` adds to (or replaces in) this process's environment.
    ChildProcess(const std::string& program, const std::vector<std::string>& args,
                 const std::map<std::string, std::string>& env = {});
    // A child still running is killed.
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // Waits for the end: the exit status, or 128 + the signal that ended it; none when it is
    // still running after `limit` (it is then killed).
    std::optional<int> Wait(std::chrono::seconds limit);
    // Sends the signal (while it runs).
    void Signal(int signal);
    // Whether the standard output holds `text` within `limit`, while the child runs.
    bool WaitForOutput(const std::string& text, std::chrono::seconds limit);

    std::string Output() const;
    std::string Errors() const;

    // Runs it to its end: the status, or none (killed) after `limit`.
    static std::optional<int> Run(const std::string& program, const std::vector<std::string>& args,
                                  std::string* output = nullptr, std::string* errors = nullptr,
                                  std::chrono::seconds limit = std::chrono::seconds(120),
                                  const std::map<std::string, std::string>& env = {});

private:
    std::filesystem::path dir_;
    pid_t pid_ = -1;
    std::optional<int> status_;
};

// Whether a sanitizer reported anything in `errors`.
bool HasSanitizerReport(const std::string& errors);

}  // namespace testsupport
