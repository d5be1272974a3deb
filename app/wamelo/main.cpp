// The game on this host. Until the game's own scenes exist, it runs a short demonstration
// of the host loop over a few frames: the program's first scene (a component, a routine,
// widgets), and a task that goes to a worker thread and back.
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "game/program/Program.h"
#include "host/engine/Clock.h"
#include "host/engine/Engine.h"
#include "host/engine/GameObject.h"
#include "host/engine/Log.h"
#include "host/engine/SceneManager.h"
#include "host/tasks/Task.h"

namespace {

void Say(const std::string& what) {
    std::printf("[frame %3lld  t=%.2fs] %s\n", static_cast<long long>(host::Clock::FrameCount()),
                host::Clock::Time(), what.c_str());
}

host::Task<int> CountSouvenirs() {
    const int counted = co_await host::RunOnWorker([] { return 3; });
    Say("task: counted " + std::to_string(counted) + " souvenirs on a worker thread");
    co_await host::Delay(50);
    Say("task: 50 ms later, back on the main loop");
    co_return counted;
}

}  // namespace

int main() {
    // The scene narrates through the engine log; show it as it happens.
    host::Log::SetEcho(true);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    host::Engine& engine = host::Engine::Instance();
    Wamelo::Program::RegisterScenes();
    auto load = host::SceneManager::LoadScene(Wamelo::Program::FirstScene());
    host::Forget(std::move(load));
    auto souvenirs = CountSouvenirs();

    constexpr auto kFrame = std::chrono::milliseconds(16);
    for (int frame = 0; frame < 40 && !engine.IsQuitting(); ++frame) {
        engine.RunFrame();
        if (frame == 30) host::Destroy(host::GameObject::Find("Mofuri"));
        std::this_thread::sleep_for(kFrame);
    }
    const int count = souvenirs.IsCompletedSuccessfully() ? souvenirs.Result() : -1;
    std::printf("wamelo: host demo finished (%d souvenirs, scene '%s')\n", count,
                host::SceneManager::ActiveSceneName().c_str());
    engine.Quit();
    return count == 3 ? 0 : 1;
}
