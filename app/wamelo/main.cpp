// The game on this host. Until the game's own scenes exist, it runs a short demonstration
// of the host loop: a scene, a component, a routine and a task, over a few frames.
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "host/engine/Clock.h"
#include "host/engine/Component.h"
#include "host/engine/Engine.h"
#include "host/engine/GameObject.h"
#include "host/engine/Log.h"
#include "host/engine/Routine.h"
#include "host/engine/SceneManager.h"
#include "host/tasks/Task.h"

namespace {

void Say(const std::string& what) {
    std::printf("[frame %3lld  t=%.2fs] %s\n", static_cast<long long>(host::Clock::FrameCount()),
                host::Clock::Time(), what.c_str());
}

class Traveller : public host::Component {
public:
    void OnWake() override { Say("Traveller wakes on '" + Name() + "'"); }
    void Start() override {
        Say("Traveller starts a routine");
        StartRoutine(Journey());
    }
    void Update() override { ++updates_; }
    void OnDestroy() override {
        Say("Traveller is destroyed after " + std::to_string(updates_) + " updates");
    }

private:
    host::Routine Journey() {
        Say("routine: packing");
        co_await host::WaitSeconds{0.1};
        Say("routine: set off after 0.1 s");
        co_await host::WaitFrames{3};
        Say("routine: three frames on the road");
    }
    int updates_ = 0;
};

host::Task<int> CountSouvenirs() {
    const int counted = co_await host::RunOnWorker([] { return 3; });
    Say("task: counted " + std::to_string(counted) + " souvenirs on a worker thread");
    co_await host::Delay(50);
    Say("task: 50 ms later, back on the main loop");
    co_return counted;
}

}  // namespace

int main() {
    host::Log::SetEcho(false);
    host::Engine& engine = host::Engine::Instance();
    host::SceneManager::Register(
        "Scene/Demo", [](host::Scene& scene) { scene.CreateObject("Mofuri")->AddComponent<Traveller>(); });
    auto load = host::SceneManager::LoadScene("Scene/Demo");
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
    return count == 3 ? 0 : 1;
}
