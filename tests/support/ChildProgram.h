// A real program of this tree run as a child process, for tests of what happens at a
// process's edge: its exit status, its output, a kill. Run() waits for it to end; Start()
// leaves it running until Stop() or the destructor ends it.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace testsupport {

struct ProgramRun {
    // The exit status, or 128 plus the signal that ended it.
    int status = -1;
    std::string out;
    std::string err;
};

// Runs `argv` (the program first) with no standard input, collecting both outputs; a run
// longer than `timeoutSeconds` is killed and answers status -1.
ProgramRun Run(const std::vector<std::string>& argv, double timeoutSeconds = 280);

class ChildProgram {
public:
    ChildProgram() = default;
    ~ChildProgram() { Stop(); }
    ChildProgram(const ChildProgram&) = delete;
    ChildProgram& operator=(const ChildProgram&) = delete;

    // Starts it with its outputs on this process's standard error; false when it cannot start.
    bool Start(const std::vector<std::string>& argv);
    // Sends SIGTERM and waits for it to end; answers its status as Run() does.
    int Stop();

private:
    pid_t pid_ = -1;
};

}  // namespace testsupport
