/*
 * Runs programs as child processes in two ways. Run collects both outputs through pipes until they
 * close or time runs out, then reaps the child and returns everything at once. ChildProgram leaves
 * the child running in the background with its output sent to standard error, and holds its
 * process id from Start to Stop. Both share the argument and waiting helpers and give the child an
 * empty standard input.
 */
#include "tests/support/ChildProgram.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>

extern char** environ;

namespace testsupport {

namespace {

// The result points into store, so the caller must keep store alive and unchanged until the spawn
// is done.
std::vector<char*> Argv(std::vector<std::string>& store) {
    std::vector<char*> argv;
    for (auto& a : store) argv.push_back(a.data());
    argv.push_back(nullptr);
    return argv;
}

int Wait(pid_t pid) {
    int status = 0;
    // A signal handled by this process can interrupt waitpid before the child ends; the wait is
    // then taken up again.
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : WEXITSTATUS(status);
}

}  // namespace

ProgramRun Run(const std::vector<std::string>& args, double timeoutSeconds) {
    ProgramRun run;
    int out[2], err[2];
    // Close-on-exec keeps the original pipe ends out of the started program. The copies made by
    // dup2 onto 1 and 2 do not carry the flag and stay open there.
    if (::pipe2(out, O_CLOEXEC) != 0 || ::pipe2(err, O_CLOEXEC) != 0) return run;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_adddup2(&actions, err[1], 2);
    std::vector<std::string> store = args;
    auto argv = Argv(store);
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    ::close(err[1]);
    if (spawned != 0) {
        ::close(out[0]);
        ::close(err[0]);
        run.err = "cannot start " + args[0];
        return run;
    }
    const auto until =
        std::chrono::steady_clock::now() + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                               std::chrono::duration<double>(timeoutSeconds));
    // Both pipes are polled together: reading one to its end first could leave the child blocked
    // on the other once that pipe is full.
    pollfd fds[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
    std::string* sinks[2] = {&run.out, &run.err};
    // Counts the pipes not yet at end of file. A pipe ends only when all its write ends are
    // closed, which is why this process closed its own copies after the spawn.
    int open = 2;
    bool timedOut = false;
    while (open > 0) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
        // The remainder is cut to whole milliseconds, so less than one left already counts as
        // timed out.
        if (left.count() <= 0) {
            timedOut = true;
            break;
        }
        const int ready = ::poll(fds, 2, static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR) continue;
        if (ready < 0) break;
        for (int i = 0; i < 2; ++i) {
            // Any event leads to a read, not just POLLIN, because a hang-up may come without data
            // and the read then reports the end.
            if (fds[i].fd < 0 || fds[i].revents == 0) continue;
            char chunk[4096];
            const ssize_t n = ::read(fds[i].fd, chunk, sizeof chunk);
            if (n > 0) {
                sinks[i]->append(chunk, static_cast<size_t>(n));
            } else if (n == 0 || errno != EINTR) {
                ::close(fds[i].fd);
                // poll skips negative descriptors, so the finished pipe keeps its slot while the
                // other is still read.
                fds[i].fd = -1;
                --open;
            }
        }
    }
    for (auto& f : fds)
        if (f.fd >= 0) ::close(f.fd);
    // The kill has to precede Wait, which has no time limit of its own.
    if (timedOut) ::kill(pid, SIGKILL);
    const int status = Wait(pid);
    run.status = timedOut ? -1 : status;
    return run;
}

bool ChildProgram::Start(const std::vector<std::string>& args) {
    // One child at a time: a second Start would overwrite the id that Stop needs to reap the
    // first.
    if (pid_ > 0) return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    // The child's standard error is inherited, and its standard output is pointed at the same
    // place.
    posix_spawn_file_actions_adddup2(&actions, 2, 1);
    std::vector<std::string> store = args;
    auto argv = Argv(store);
    const int spawned = posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) pid_ = -1;
    return pid_ > 0;
}

int ChildProgram::Stop() {
    // Makes a second Stop harmless, as when the destructor runs after an explicit one.
    if (pid_ <= 0) return -1;
    ::kill(pid_, SIGTERM);
    const int status = Wait(pid_);
    pid_ = -1;
    return status;
}

}  // namespace testsupport
