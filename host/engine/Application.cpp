/*
 * Keeps one set of facts about the running program behind a lock, which the static methods read
 * and change. PersistentDataPath does the most: it settles the path on first use, creates the
 * directory outside the lock and notes the success, so later calls skip the file system. Setting
 * the screen size and resetting also advance the scene generation, after the new state is in
 * place.
 */
#include "host/engine/Application.h"

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <system_error>

#include "host/engine/Guarded.h"
#include "host/engine/Log.h"
#include "host/engine/SceneGeneration.h"

namespace host {

namespace fs = std::filesystem;

namespace {

bool InTests() {
    const char* test = std::getenv("WAMELO_TEST");
    return test != nullptr && std::string(test) == "1";
}

// A variable that is set but empty counts as unset. WAMELO_DATA_DIR is taken as it stands, while
// the other two get a folder added: XDG_DATA_HOME=/data gives /data/wamelo. With none of them the
// system's temporary directory serves.
std::string ProgramDataPath() {
    if (const char* dir = std::getenv("WAMELO_DATA_DIR"); dir != nullptr && *dir != '\0') return dir;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0') {
        return (fs::path(xdg) / "wamelo").string();
    }
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        return (fs::path(home) / ".local" / "share" / "wamelo").string();
    }
    return (fs::temp_directory_path() / "wamelo").string();
}

std::string MakeTempDir() {
    std::string pattern = (fs::temp_directory_path() / "wamelo-data-XXXXXX").string();
    // mkdtemp replaces the X's in place with a unique suffix and creates the directory, so the
    // edited pattern is the result.
    if (mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("cannot create a temporary data directory");
    return pattern;
}

struct AppState {
    std::optional<std::string> dataPath;
    std::optional<std::string> ownedTempDir;  // removed at the next reset and at exit
    // The data path as last created: every asset load reads the path, and a file system call
    // per read cost more than the load.
    std::string madePath;
    bool freshTempDir = InTests();
    std::string identifier = Application::kDefaultIdentifier;
    std::string version = Application::kDefaultVersion;
    RuntimePlatform platform = RuntimePlatform::Android;
    int width = Application::kDefaultScreenWidth;
    int height = Application::kDefaultScreenHeight;
    std::vector<std::string> openedUrls;

    // Deletes only a directory that MakeTempDir made, not one given to SetPersistentDataPath.
    // Errors are ignored because the destructor calls this too and must not throw.
    void RemoveOwnedTempDir() {
        if (!ownedTempDir) return;
        std::error_code ignored;
        fs::remove_all(*ownedTempDir, ignored);
        ownedTempDir.reset();
    }
    ~AppState() { RemoveOwnedTempDir(); }
};

Guarded<AppState>& State() {
    static Guarded<AppState> state;
    return state;
}

}  // namespace

const char* ToString(RuntimePlatform platform) {
    switch (platform) {
        case RuntimePlatform::Android:
            return "Android";
        case RuntimePlatform::IPhone:
            return "IPhone";
        case RuntimePlatform::WindowsPlayer:
            return "WindowsPlayer";
        case RuntimePlatform::OSXPlayer:
            return "OSXPlayer";
        case RuntimePlatform::LinuxPlayer:
            return "LinuxPlayer";
        case RuntimePlatform::WindowsEditor:
            return "WindowsEditor";
        case RuntimePlatform::OSXEditor:
            return "OSXEditor";
        case RuntimePlatform::LinuxEditor:
            return "LinuxEditor";
    }
    return "?";
}

std::string Application::PersistentDataPath() {
    bool made = false;
    // The path is chosen under the lock, so two threads asking at once share one temporary
    // directory instead of making one each.
    const std::string path = State().With([&made](AppState& s) {
        if (!s.dataPath) {
            if (s.freshTempDir) {
                s.ownedTempDir = MakeTempDir();
                s.dataPath = s.ownedTempDir;
            } else {
                s.dataPath = ProgramDataPath();
            }
        }
        made = s.madePath == *s.dataPath;
        return *s.dataPath;
    });
    if (made) return path;
    std::error_code error;
    fs::create_directories(path, error);
    // madePath is left unchanged, so the next call tries again. The caller still gets the path,
    // though the folder may not exist.
    if (error) {
        Log::Warning("PersistentDataPath: cannot create '" + path + "': " + error.message());
        return path;
    }
    State().With([&path](AppState& s) {
        // Another thread may have set a different path while the lock was free; marking this one
        // as made would then be wrong, so it is noted only if still current.
        if (s.dataPath == path) s.madePath = path;
    });
    return path;
}

void Application::SetPersistentDataPath(std::string path) {
    State().With([&path](AppState& s) {
        s.dataPath = std::move(path);
        // Set again after its folder went, the path is created again.
        s.madePath.clear();
    });
}

std::string Application::Identifier() { return State().Get(&AppState::identifier); }
void Application::SetIdentifier(std::string identifier) {
    State().Set(&AppState::identifier, std::move(identifier));
}
std::string Application::Version() { return State().Get(&AppState::version); }
void Application::SetVersion(std::string version) { State().Set(&AppState::version, std::move(version)); }
RuntimePlatform Application::Platform() { return State().Get(&AppState::platform); }
void Application::SetPlatform(RuntimePlatform platform) { State().Set(&AppState::platform, platform); }

bool Application::IsEditor() {
    // Read once, so the three comparisons see one value even if another thread changes the
    // platform.
    const RuntimePlatform p = Platform();
    return p == RuntimePlatform::WindowsEditor || p == RuntimePlatform::OSXEditor ||
           p == RuntimePlatform::LinuxEditor;
}

int Application::ScreenWidth() { return State().Get(&AppState::width); }
int Application::ScreenHeight() { return State().Get(&AppState::height); }

void Application::SetScreenSize(int width, int height) {
    // Checked before anything is written, so a refused size leaves the old one in place.
    if (width <= 0 || height <= 0)
        throw std::invalid_argument("SetScreenSize: width and height must be positive");
    State().With([&](AppState& s) {
        s.width = width;
        s.height = height;
    });
    SceneGeneration::Advance();  // roots are laid out in the screen
}

void Application::OpenURL(const std::string& url) {
    State().With([&](AppState& s) { s.openedUrls.push_back(url); });
}

std::vector<std::string> Application::OpenedUrls() { return State().Get(&AppState::openedUrls); }

void Application::ResetForTests() {
    State().With([](AppState& s) {
        // Has to come before the assignment, which would overwrite ownedTempDir and leave the
        // directory on disk.
        s.RemoveOwnedTempDir();
        s = AppState{};
        // After a reset the temporary directory is used even where WAMELO_TEST is not set.
        s.freshTempDir = true;
    });
    SceneGeneration::Advance();
}

}  // namespace host
