// A real program of this tree run as a child process that is fed one command line at a time
// on its standard input and answers each with one line on its standard output (the scripted
// player's driver read from standard input). Its standard error goes to a file. Whatever
// happens, the destructor kills it with SIGKILL and reaps it.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace testsupport {

class DrivenProgram {
public:
    DrivenProgram() = default;
    ~DrivenProgram() { Kill(); }
    DrivenProgram(const DrivenProgram&) = delete;
    DrivenProgram& operator=(const DrivenProgram&) = delete;

    // Starts `argv` (the program first); false when it cannot start.
    bool Start(const std::vector<std::string>& argv, const std::filesystem::path& errorFile);
    // Sends the line and reads the answer's first line; none when the program ended, closed
    // its output or said nothing within `timeoutSeconds` of real time.
    std::optional<std::string> Ask(const std::string& line, double timeoutSeconds);
    // What the program writes until it closes its output, within `timeoutSeconds`.
    std::string Rest(double timeoutSeconds);
    // Closes its input and waits up to `timeoutSeconds` for it to end, then kills it; answers
    // its exit status, or 128 plus the signal that ended it.
    int Finish(double timeoutSeconds);
    // SIGKILL and reaped; nothing when it is not running.
    void Kill();
    bool Running() const { return pid_ > 0; }

private:
    std::optional<std::string> Line(double timeoutSeconds);
    int Reap(bool wait);

    pid_t pid_ = -1;
    int in_ = -1;
    int out_ = -1;
    std::string buffer_;
    bool ended_ = false;
};

// The processes whose command line holds `text`, this one left out.
std::vector<pid_t> ProcessesNaming(const std::string& text);

}  // namespace testsupport
