#include "host/engine/Application.h"

#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <system_error>

#include "host/engine/Log.h"
#include "host/engine/SceneGeneration.h"

namespace host {

namespace fs = std::filesystem;

namespace {

bool InTests() {
    const char* test = std::getenv("WAMELO_TEST");
    return test != nullptr && std::string(test) == "1";
}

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
    if (mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("cannot create a temporary data directory");
    return pattern;
}

struct AppState {
    std::mutex mutex;
    std::optional<std::string> dataPath;
    std::optional<std::string> ownedTempDir;  // removed at the next reset and at exit
    bool freshTempDir = InTests();
    std::string identifier = Application::kDefaultIdentifier;
    std::string version = Application::kDefaultVersion;
    RuntimePlatform platform = RuntimePlatform::Android;
    int width = Application::kDefaultScreenWidth;
    int height = Application::kDefaultScreenHeight;
    std::vector<std::string> openedUrls;

    void RemoveOwnedTempDir() {
        if (!ownedTempDir) return;
        std::error_code ignored;
        fs::remove_all(*ownedTempDir, ignored);
        ownedTempDir.reset();
    }
    ~AppState() { RemoveOwnedTempDir(); }
};

AppState& State() {
    static AppState state;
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
    auto& s = State();
    std::lock_guard lock(s.mutex);
    if (!s.dataPath) {
        if (s.freshTempDir) {
            s.ownedTempDir = MakeTempDir();
            s.dataPath = s.ownedTempDir;
        } else {
            s.dataPath = ProgramDataPath();
        }
    }
    std::error_code error;
    fs::create_directories(*s.dataPath, error);
    if (error) Log::Warning("PersistentDataPath: cannot create '" + *s.dataPath + "': " + error.message());
    return *s.dataPath;
}

void Application::SetPersistentDataPath(std::string path) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.dataPath = std::move(path);
}

std::string Application::Identifier() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    return s.identifier;
}

void Application::SetIdentifier(std::string identifier) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.identifier = std::move(identifier);
}

std::string Application::Version() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    return s.version;
}

void Application::SetVersion(std::string version) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.version = std::move(version);
}

RuntimePlatform Application::Platform() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    return s.platform;
}

void Application::SetPlatform(RuntimePlatform platform) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.platform = platform;
}

bool Application::IsEditor() {
    const RuntimePlatform p = Platform();
    return p == RuntimePlatform::WindowsEditor || p == RuntimePlatform::OSXEditor ||
           p == RuntimePlatform::LinuxEditor;
}

int Application::ScreenWidth() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    return s.width;
}

int Application::ScreenHeight() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    return s.height;
}

void Application::SetScreenSize(int width, int height) {
    if (width <= 0 || height <= 0)
        throw std::invalid_argument("SetScreenSize: width and height must be positive");
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.width = width;
    s.height = height;
    SceneGeneration::Advance();  // roots are laid out in the screen
}

void Application::OpenURL(const std::string& url) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.openedUrls.push_back(url);
}

std::vector<std::string> Application::OpenedUrls() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    return s.openedUrls;
}

void Application::ResetForTests() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.RemoveOwnedTempDir();
    s.dataPath.reset();
    s.freshTempDir = true;
    s.identifier = kDefaultIdentifier;
    s.version = kDefaultVersion;
    s.platform = RuntimePlatform::Android;
    s.width = kDefaultScreenWidth;
    s.height = kDefaultScreenHeight;
    SceneGeneration::Advance();
    s.openedUrls.clear();
}

}  // namespace host
