/*
 * Runs a scripted player session as two processes joined by pipes: Drive reads the script and
 * starts the program through Child, and Serve runs inside that program and carries out the
 * commands. Each command travels as one text line, and each answer comes back as a Frame holding
 * the outcome, the program's clock and its quit flag. The first frame, sent before a command is
 * read, tells whether the scene loaded. Drive copies the clock from each reply into the options
 * for the next start, so a restart over the same data directory goes on from the time the killed
 * program had reached. End of input on the command pipe is what ends Serve's loop normally.
 */
#include "host/player/PlayerProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <istream>
#include <optional>
#include <ostream>
#include <sstream>
#include <stdexcept>

#include "host/engine/Application.h"
#include "host/engine/Clock.h"
#include "host/engine/Engine.h"
#include "host/engine/Log.h"
#include "host/engine/SceneManager.h"
#include "host/player/PlayerScript.h"
#include "host/player/ScriptedPlayer.h"
#include "host/prefs/Preferences.h"

extern char** environ;

namespace host::PlayerProcess {
namespace {

namespace fs = std::filesystem;
using PlayerScript::Outcome;

// ---- The reply frame -------------------------------------------------------------------
// "OUTCOME UNIX-MS ZONE-OFFSET QUIT BYTES\n" then BYTES of text.

struct Frame {
    // The Outcome value as an integer; Drive takes 0 as success.
    int outcome = 0;
    // The program's clock when the reply was built, after the command ran; Drive hands it to the
    // next start.
    std::int64_t unixMilliseconds = 0;
    int zoneOffsetSeconds = 0;
    bool quit = false;
    std::string text;
};

// A pipe may take fewer bytes than offered, so this goes on from where the last write stopped. On
// false, part of the bytes may already have gone out, so the stream can't be used for another
// frame.
bool WriteAll(int fd, const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

// The size in the header lets the text hold line breaks of its own. For example, outcome 0 at 1000
// ms, zone 3600, not quitting, with the text "ready" goes out as "0 1000 3600 0 5", a line break,
// then "ready".
bool SendFrame(int fd, const Frame& f) {
    std::ostringstream header;
    header << f.outcome << ' ' << f.unixMilliseconds << ' ' << f.zoneOffsetSeconds << ' ' << (f.quit ? 1 : 0)
           << ' ' << f.text.size() << '\n';
    return WriteAll(fd, header.str() + f.text);
}

// Reads bytes from a descriptor, a line or a count at a time; with a time-out, gives up
// (as at the end of input) when nothing comes for that long.
class Reader {
public:
    // A negative time-out, the default, skips the poll, so reads block until data or the end of
    // input.
    explicit Reader(int fd, int timeoutMilliseconds = -1) : fd_(fd), timeout_(timeoutMilliseconds) {}
    bool TimedOut() const { return timedOut_; }
    // Bytes that arrived after the line break stay in the buffer for the next call. An unfinished
    // last line is not returned: at the end of input the answer is empty.
    std::optional<std::string> Line() {
        for (;;) {
            if (auto at = buffer_.find('\n'); at != std::string::npos) {
                std::string line = buffer_.substr(0, at);
                buffer_.erase(0, at + 1);
                return line;
            }
            if (!Fill()) return std::nullopt;
        }
    }
    // A count of 0 succeeds at once without touching the descriptor, so a frame with empty text
    // needs no further data.
    std::optional<std::string> Bytes(size_t count) {
        while (buffer_.size() < count)
            if (!Fill()) return std::nullopt;
        std::string out = buffer_.substr(0, count);
        buffer_.erase(0, count);
        return out;
    }

private:
    // Adds one chunk of at most 4096 bytes to the buffer. The time-out applies to each wait, not
    // to a whole line or frame, so output that trickles in keeps renewing it.
    bool Fill() {
        char chunk[4096];
        for (;;) {
            if (timeout_ >= 0) {
                pollfd p{fd_, POLLIN, 0};
                const int ready = ::poll(&p, 1, timeout_);
                if (ready < 0 && errno == EINTR) continue;
                // Set on silence alone. When the other side closes its end, poll reports the
                // descriptor ready and read returns 0, so the flag stays false; this is how Child
                // tells a hung program from a dead one.
                if (ready == 0) timedOut_ = true;
                if (ready <= 0) return false;
            }
            const ssize_t n = ::read(fd_, chunk, sizeof chunk);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return false;
            buffer_.append(chunk, static_cast<size_t>(n));
            return true;
        }
    }
    int fd_;
    int timeout_;
    bool timedOut_ = false;
    std::string buffer_;
};

// Empty when input ends or times out anywhere in the frame, or when the header does not hold five
// numbers; a partial frame is never handed on.
std::optional<Frame> ReadFrame(Reader& in) {
    auto header = in.Line();
    if (!header) return std::nullopt;
    Frame f;
    int quit = 0;
    size_t bytes = 0;
    std::istringstream h(*header);
    if (!(h >> f.outcome >> f.unixMilliseconds >> f.zoneOffsetSeconds >> quit >> bytes)) return std::nullopt;
    auto text = in.Bytes(bytes);
    if (!text) return std::nullopt;
    f.quit = quit != 0;
    f.text = std::move(*text);
    return f;
}

// Clock and quit flag are read here, so this must be called after the command has run for the
// frame to show what the command changed.
Frame Reply(Outcome outcome, std::string text) {
    Frame f;
    f.outcome = static_cast<int>(outcome);
    f.unixMilliseconds = Clock::UnixTimeMilliseconds();
    f.zoneOffsetSeconds = Clock::LocalOffsetSeconds();
    f.quit = Engine::Instance().IsQuitting();
    f.text = std::move(text);
    return f;
}

// ---- The child ---------------------------------------------------------------------------

class Child {
public:
    // Owns the process and both parent-side pipe ends, hence no copies: a second owner would kill
    // and close them again.
    Child() = default;
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;
    ~Child() { Kill(); }

    // Starts the program and reads its first reply (whether it booted).
    std::optional<Frame> Start(const std::string& program, const std::vector<std::string>& args,
                               const std::string& dataDirectory, int timeoutMilliseconds,
                               std::string& error) {
        // No earlier process may still be held here, as its id and descriptors would be
        // overwritten; Drive calls Kill or Finish before it starts another. Close-on-exec keeps
        // the original pipe ends out of the program, while the copies made by dup2 below stay open
        // in it.
        int commands[2], replies[2];
        if (::pipe2(commands, O_CLOEXEC) != 0 || ::pipe2(replies, O_CLOEXEC) != 0) {
            error = std::string("cannot make pipes: ") + std::strerror(errno);
            return std::nullopt;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // The order matters: commands[0] may itself be descriptor 3, so it is copied to 0 before 3
        // is replaced. The program's standard output is sent to standard error, which keeps its
        // prints out of both the reply frames and the driver's own output.
        posix_spawn_file_actions_adddup2(&actions, commands[0], 0);
        posix_spawn_file_actions_adddup2(&actions, 2, 1);
        posix_spawn_file_actions_adddup2(&actions, replies[1], 3);

        // The strings are all in place before a pointer to one is taken; growing the vector later
        // could move them and leave argv dangling. The environment below is built the same way.
        std::vector<std::string> argStore{program};
        argStore.insert(argStore.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (auto& a : argStore) argv.push_back(a.data());
        argv.push_back(nullptr);
        std::vector<std::string> envStore;
        for (char** e = environ; *e; ++e)
            if (std::strncmp(*e, "WAMELO_DATA_DIR=", 16) != 0) envStore.emplace_back(*e);
        // Inherited entries of this name, matched on its 16 characters up to and including '=',
        // were dropped above, so the program sees just this one.
        envStore.push_back("WAMELO_DATA_DIR=" + dataDirectory);
        std::vector<char*> envp;
        for (auto& e : envStore) envp.push_back(e.data());
        envp.push_back(nullptr);

        const int spawned = posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), envp.data());
        // The program's ends of the pipes are then closed on this side, whether or not it started.
        // If this process kept the write end of replies, reading would never reach the end of
        // input after the program died.
        posix_spawn_file_actions_destroy(&actions);
        ::close(commands[0]);
        ::close(replies[1]);
        // posix_spawn returns the error number instead of setting errno. The id is put back to -1
        // since its content is unspecified after a failure.
        if (spawned != 0) {
            ::close(commands[1]);
            ::close(replies[0]);
            pid_ = -1;
            error = "cannot start " + program + ": " + std::strerror(spawned);
            return std::nullopt;
        }
        commandFd_ = commands[1];
        replyFd_ = replies[0];
        reader_.emplace(replyFd_, timeoutMilliseconds);
        auto ready = ReadFrame(*reader_);
        if (!ready) {
            // Taken before Reap, which drops the reader and the flag with it. A hung program must
            // be killed first, or the wait in Reap might not end.
            const bool hung = TimedOut();
            if (hung) ::kill(pid_, SIGKILL);
            error = hung ? "it did not answer within " + std::to_string(timeoutMilliseconds / 1000) + " s"
                         : "the program died while starting (" + Reap() + ")";
            if (hung) Reap();
        }
        return ready;
    }

    // True until the process has been collected, so it stays true for a program that died by
    // itself and has not been through Reap.
    bool Running() const { return pid_ > 0; }
    bool TimedOut() const { return reader_ && reader_->TimedOut(); }

    // Needs a started, uncollected program, because reader_ is empty otherwise. An empty answer
    // covers a failed write, a closed pipe, a malformed frame and a time-out; TimedOut picks out
    // the last, and must be asked before Reap.
    std::optional<Frame> Ask(const std::string& line) {
        if (!WriteAll(commandFd_, line + "\n")) return std::nullopt;
        return ReadFrame(*reader_);
    }

    // Kills it as the system would: SIGKILL, then collects it.
    void Kill() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGKILL);
        Reap();
    }

    // Ends its input and waits for it to end; answers how it ended, or empty when it
    // ended with status 0.
    std::string Finish() {
        // Calling it again after the program was collected answers empty, which lets Drive call it
        // at the end of a script whose program has already quit.
        if (pid_ <= 0) return {};
        CloseCommands();
        int status = 0;
        const std::string how = Reap(&status);
        return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? std::string() : how;
    }

    // Waits for it to end; describes how it ended.
    std::string Reap(int* statusOut = nullptr) {
        // The command pipe closes before the wait, since a program still reading commands would
        // otherwise never see the end of its input. The reply pipe stays open until the process is
        // gone, so a last reply can still be written.
        CloseCommands();
        std::string how = "it was not running";
        if (pid_ > 0) {
            int status = 0;
            while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
            }
            if (statusOut) *statusOut = status;
            if (WIFSIGNALED(status))
                how = std::string("killed by signal ") + std::to_string(WTERMSIG(status)) + " (" +
                      strsignal(WTERMSIG(status)) + ")";
            else
                how = "exit status " + std::to_string(WEXITSTATUS(status));
            // Cleared as soon as the process is collected: the system may give the number to
            // another process, which a later Kill would then hit.
            pid_ = -1;
        }
        if (replyFd_ >= 0) ::close(replyFd_);
        replyFd_ = -1;
        reader_.reset();
        return how;
    }

private:
    void CloseCommands() {
        if (commandFd_ >= 0) ::close(commandFd_);
        commandFd_ = -1;
    }
    pid_t pid_ = -1;
    int commandFd_ = -1;
    int replyFd_ = -1;
    std::optional<Reader> reader_;
};

// An empty TMPDIR counts as unset. mkdtemp replaces the six X characters inside the string itself,
// so the pattern becomes the path that is returned.
std::string MakeTempDirectory() {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/wamelo-player-XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("cannot make a data directory: " + std::string(std::strerror(errno)));
    return pattern;
}

}  // namespace

std::vector<std::string> ServeArguments(const ServeOptions& o) {
    std::vector<std::string> args = {"--serve",
                                     "--data",
                                     o.dataDirectory,
                                     "--clock-ms",
                                     std::to_string(o.unixMilliseconds),
                                     "--zone",
                                     std::to_string(o.zoneOffsetSeconds),
                                     "--strict",
                                     o.strict ? "on" : "off"};
    // Left out when empty; Serve takes boot.firstScene when it has no scene name.
    if (!o.scene.empty()) {
        args.push_back("--scene");
        args.push_back(o.scene);
    }
    return args;
}

// Sends one frame for the start, then one for each command line, and stops when a frame can't be
// written. Returns 0 after the end of input or a quit, and kProgramFailed when the start fails or
// a reply can't be sent.
int Serve(const Boot& boot, const ServeOptions& options, int commandFd, int replyFd) {
    // A program whose driver is gone (killed at a test's time-out) goes with it, even in
    // the middle of a long command.
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    Log::SetEcho(false);
    Engine& engine = Engine::Instance();
    // On every way out the program's objects go, then what ran beside the program, then the
    // preferences close: all before the process's exit-time destructions take the services
    // those objects let go of.
    struct EndOfRun {
        Engine& engine;
        const Boot& boot;
        // Turned on once startServices has reported success, so stopServices is not called after a
        // failed or skipped start.
        bool servicesStarted = false;
        ~EndOfRun() {
            // An exception leaving a destructor would terminate the process before the services
            // stop and the preferences close, so it is logged instead.
            try {
                engine.Shutdown();
            } catch (const std::exception& e) {
                Log::Error(std::string("The program's end: ") + e.what());
            }
            if (servicesStarted && boot.stopServices) boot.stopServices();
            Preferences::Close();
        }
    } endOfRun{engine, boot};
    // The manual clock from its very start (real time since start-up 0, frame 0), at the
    // device's time.
    Clock::ResetForTests();
    Clock::SetUnixTimeMilliseconds(options.unixMilliseconds);
    Clock::SetLocalOffsetSeconds(options.zoneOffsetSeconds);
    Application::SetPersistentDataPath(options.dataDirectory);
    Preferences::Open(options.dataDirectory);
    PlayerScript::SetStrict(options.strict);
    ScriptedPlayer::SetDialogStackProvider(boot.openDialogs);
    if (boot.registerScenes) boot.registerScenes();

    const std::string scene = options.scene.empty() ? boot.firstScene : options.scene;
    // Checked after registerScenes, which may add the scene, and before the services start, so an
    // unknown name leaves nothing of theirs to stop.
    if (!SceneManager::IsRegistered(scene)) {
        SendFrame(replyFd, Reply(Outcome::Failed, "there is no scene '" + scene + "'"));
        return kProgramFailed;
    }
    if (boot.startServices) {
        // An empty string means the services started; other text is the reason and goes to the
        // driver as it is.
        if (const std::string why = boot.startServices(); !why.empty()) {
            SendFrame(replyFd, Reply(Outcome::Failed, why));
            return kProgramFailed;
        }
        endOfRun.servicesStarted = true;
    }
    auto load = SceneManager::LoadScene(scene);
    engine.RunUntil([&] { return load.IsCompleted(); }, 600);
    if (!load.IsCompletedSuccessfully()) {
        // Kept when RunUntil returned with the load still unfinished, as an exception is asked for
        // only once the load has completed.
        std::string why = "it did not load";
        try {
            if (load.IsCompleted()) std::rethrow_exception(load.Exception());
        } catch (const std::exception& e) {
            why = e.what();
        }
        SendFrame(replyFd, Reply(Outcome::Failed, "the scene '" + scene + "' did not load: " + why));
        return kProgramFailed;
    }
    // The frame that Child::Start is waiting for; the driver sends no command before it.
    if (!SendFrame(replyFd, Reply(Outcome::Passed, "ready"))) return kProgramFailed;

    // No time-out here: the driver may take as long as it likes between commands.
    Reader commands(commandFd);
    while (auto line = commands.Line()) {
        const auto reply = PlayerScript::RunLine(*line);
        if (!SendFrame(replyFd, Reply(reply.outcome, reply.text))) return kProgramFailed;
        // The reply has gone out first, with its quit flag set, so the driver knows to collect the
        // program instead of sending another line.
        if (engine.IsQuitting()) break;
    }
    // The script is over: the program is closed as a user closes it, then what ran beside it.
    engine.Quit();
    return 0;
}

// Returns 0 when the whole script passed, 1 when a command answered Failed, 2 for a script error
// or another non-zero outcome, and kProgramFailed when the program could not start, stopped
// answering or ended badly. The first problem ends the run.
int Drive(std::istream& script, std::ostream& out, const DriverOptions& options) {
    ::signal(SIGPIPE, SIG_IGN);  // a child that dies is noticed by its missing reply
    const bool ownDirectory = options.dataDirectory.empty();
    std::string dataDirectory;
    try {
        dataDirectory = ownDirectory ? MakeTempDirectory() : options.dataDirectory;
        fs::create_directories(dataDirectory);
    } catch (const std::exception& e) {
        out << "error: " << e.what() << '\n';
        return kProgramFailed;
    }
    // Declared before the Child, so it is destroyed after it: the program is dead before its
    // directory is removed. A directory named by the caller is kept.
    struct Cleanup {
        bool remove;
        std::string dir;
        ~Cleanup() {
            std::error_code ignored;
            if (remove) fs::remove_all(dir, ignored);
        }
    } cleanup{ownDirectory, dataDirectory};

    ServeOptions serve;
    serve.scene = options.scene;
    serve.dataDirectory = dataDirectory;
    // A start time of 0 stands for the default test start, turned from seconds into milliseconds.
    serve.unixMilliseconds = options.startUnixMilliseconds != 0 ? options.startUnixMilliseconds
                                                                : Clock::kTestStartUnixSeconds * 1000;
    serve.zoneOffsetSeconds = 0;
    serve.strict = options.strict;

    Child child;
    // Starts the program; answers the exit status to end with, or -1 when it runs.
    auto start = [&](const std::string& where) -> int {
        std::string error;
        const int timeout = static_cast<int>(options.replyTimeoutSeconds * 1000);
        // Built afresh from serve at each start, so a restart picks up the clock, zone and strict
        // setting recorded since the last one.
        std::vector<std::string> args = ServeArguments(serve);
        args.insert(args.end(), options.programArguments.begin(), options.programArguments.end());
        auto ready = child.Start(options.program, args, dataDirectory, timeout, error);
        if (!ready) {
            out << "error: " << where << "the program did not start: " << error << '\n';
            return kProgramFailed;
        }
        // The program ran but reported a failed start in its first frame. Finish collects it, and
        // its own text becomes the error.
        if (ready->outcome != 0) {
            child.Finish();
            out << "error: " << where << "the program did not start: " << ready->text << '\n';
            return kProgramFailed;
        }
        return -1;
    };
    if (const int status = start(""); status >= 0) return status;

    std::string line;
    int number = 0;
    while (std::getline(script, line)) {
        // Blank lines count too, so the number matches the script as an editor shows it.
        ++number;
        const std::string where = "line " + std::to_string(number) + ": ";
        std::vector<std::string> words;
        try {
            // The words serve for checks made on this side, such as finding "restart"; the program
            // is sent the line as written.
            words = PlayerScript::Tokenize(line);
        } catch (const PlayerScript::ScriptError& e) {
            out << "error: " << where << e.what() << '\n';
            return 2;
        }
        if (words.empty()) continue;
        if (words[0] == "restart") {
            if (words.size() != 1) {
                out << "error: " << where << "usage: restart\n";
                return 2;
            }
            // A kill and not an orderly end, so the new program finds the data directory as the
            // old one left it at that moment. After a quit there is nothing to kill and this does
            // nothing.
            child.Kill();
            if (const int status = start(where); status >= 0) return status;
            out << "ok" << std::endl;
            continue;
        }
        // Once a command has made the program quit, a restart is the one command accepted.
        if (!child.Running()) {
            out << "error: " << where << "the program has quit; restart starts it again\n";
            return 2;
        }
        auto reply = child.Ask(line);
        // Asked before Kill, which resets the time-out flag.
        if (!reply && child.TimedOut()) {
            child.Kill();
            out << "error: " << where << "the program stopped answering (nothing for "
                << options.replyTimeoutSeconds << " s)\n";
            return kProgramFailed;
        }
        if (!reply) {
            out << "error: " << where << "the program died (" << child.Reap() << ")\n";
            return kProgramFailed;
        }
        // If a command moves the program's clock from 5000 to 8000 ms, a restart right after it
        // starts at 8000; no time passes for the program while it is down.
        serve.unixMilliseconds = reply->unixMilliseconds;
        serve.zoneOffsetSeconds = reply->zoneOffsetSeconds;
        if (reply->outcome != 0) {
            out << (reply->outcome == static_cast<int>(Outcome::Failed) ? "fail: " : "error: ") << where
                << reply->text << '\n';
            child.Kill();
            return reply->outcome == static_cast<int>(Outcome::Failed) ? 1 : 2;
        }
        // Flushed: a driver fed one command at a time answers each before it reads the next.
        out << reply->text << std::endl;
        // Noted once the program has accepted the command, so that the setting outlives a restart.
        if (words[0] == "strict" && words.size() == 2) serve.strict = words[1] == "on";
        if (reply->quit) {
            // Collected at once, which makes Running false for the lines that follow and reports a
            // bad exit at the line that caused it.
            if (const std::string how = child.Finish(); !how.empty()) {
                out << "error: " << where << "the program ended badly after quitting (" << how << ")\n";
                return kProgramFailed;
            }
        }
    }
    if (const std::string how = child.Finish(); !how.empty()) {
        out << "error: the program ended badly at the end of the script (" << how << ")\n";
        return kProgramFailed;
    }
    return 0;
}

}  // namespace host::PlayerProcess
