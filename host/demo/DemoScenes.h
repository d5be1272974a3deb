// The host's demonstration program, which stands in for the game's scenes until they are
// written: what `make play` runs and what the scripted player drives. "Scene/Demo" is a
// home screen: Mofuri (a component with a routine), a title, a greeting that counts the
// welcomes the player has seen (kept in the preference "demo.greetings"), a welcome dialog
// that opens a second after the scene starts, a map button under a cloud, a share button,
// a button that opens the news page, a camera button that asks for the permission, a
// travel button to "Scene/DemoRoad", a zoom panel that two fingers pinch (1x to 3x), and a
// console that a third-finger tap shows and hides. Quitting the application counts the
// quits in "demo.quits". "Scene/DemoRoad" has a label and a button home.
#pragma once

#include <string>
#include <vector>

namespace host::demo {

inline constexpr const char* kHomeScene = "Scene/Demo";
inline constexpr const char* kRoadScene = "Scene/DemoRoad";
inline constexpr const char* kNewsUrl = "https://wamelo.example/news";

// Registers both scenes (registering again replaces them).
void RegisterScenes();
// The open dialogs, bottom first: "Welcome" while the welcome dialog is open.
std::vector<std::string> OpenDialogs();

}  // namespace host::demo
