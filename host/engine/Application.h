// Facts about the running application: where it may keep files, who it is, what it runs
// on, the screen, and the system browser (recorded here; nothing is launched).
// Safe to call from any thread.
#pragma once

#include <string>
#include <vector>

namespace host {

enum class RuntimePlatform {
    Android,
    IPhone,
    WindowsPlayer,
    OSXPlayer,
    LinuxPlayer,
    WindowsEditor,
    OSXEditor,
    LinuxEditor
};

const char* ToString(RuntimePlatform platform);

class Application {
public:
    static constexpr const char* kDefaultIdentifier = "com.drovik.wamelo";
    static constexpr const char* kDefaultVersion = "1.0.0";
    static constexpr int kDefaultScreenWidth = 1080;
    static constexpr int kDefaultScreenHeight = 1920;

    // The directory for the application's own files; created on its first use after each set
    // (a folder removed while the path stays is not made again). The program
    // uses WAMELO_DATA_DIR when set, else $XDG_DATA_HOME/wamelo (or ~/.local/share/wamelo);
    // tests get a fresh temporary directory per reset, removed at the next reset.
    static std::string PersistentDataPath();
    static void SetPersistentDataPath(std::string path);

    static std::string Identifier();
    static void SetIdentifier(std::string identifier);
    static std::string Version();
    static void SetVersion(std::string version);

    // The host runs as Android by default, so the Android code paths run.
    static RuntimePlatform Platform();
    static void SetPlatform(RuntimePlatform platform);
    static bool IsEditor();

    static int ScreenWidth();
    static int ScreenHeight();
    static void SetScreenSize(int width, int height);

    static void OpenURL(const std::string& url);
    static std::vector<std::string> OpenedUrls();

    static void ResetForTests();
};

}  // namespace host
