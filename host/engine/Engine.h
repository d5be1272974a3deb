// The one frame loop. Each RunFrame() goes through, in this order:
//   1. the clock's new frame (frame count, scaled and unscaled frame time)
//   2. scene loads asked for since the last frame
//   3. input: the frame's touches, keys and typed text (Input), Input frame hooks, then
//      engine messages sent since the last frame
//   4. Start of components that have not started (by execution order)
//   5. BeforeUpdate hooks, Update of every enabled component, AfterUpdate hooks
//   6. routine steps, then awaited task waits (delays, next frame, conditions), then the
//      main-loop queue (PostToMainLoop, and task continuations from worker threads)
//   7. LateUpdate of every enabled component, AfterLateUpdate hooks
//   8. the immediate-mode GUI draws (gui::Gui::DrawFrame)
//   9. end of frame: routines waiting for WaitForEndOfFrame, tasks awaiting
//      EndOfFrameAsync, then EndOfFrame hooks
//  10. deferred destruction (Destroy)
// Objects destroyed with Destroy get no further Update, LateUpdate, routine step or
// repeated call in that frame, but stay reachable until step 10 (the destroyed object's own
// IsPendingDestroy() is true from the Destroy call, its components' and children's from
// step 10); IsDestroyed() turns true once step 10 (or DestroyImmediate) has run their
// OnDisable and OnDestroy, and the destroy token is cancelled then too.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "host/engine/Ref.h"
#include "host/engine/Routine.h"

namespace host {

class Component;
class GameObject;
class Object;
class Scene;

enum class FramePhase { Input, BeforeUpdate, AfterUpdate, AfterLateUpdate, EndOfFrame };

using FrameHookId = std::uint64_t;

class Engine {
public:
    // The engine; the thread that first asks for it is the main thread.
    static Engine& Instance();

    // Tears everything down and starts afresh on the calling thread: worker threads are
    // joined, pending task waits end with OperationCanceledException, routines end, every
    // object is forgotten (without OnDisable/OnDestroy calls), and scenes, scene templates,
    // hooks and queues are emptied; the clock goes to manual mode, the data directory is
    // fresh, the log capture empty and without subscribers, and the random generator at its
    // test seed. Then every other host service is reset through its
    // own reset (ResetHostServicesForTests: input, screen, dialogs, audio, video, assets,
    // preferences, GUI, the Android half, game services), so this is the one reset a test needs.
    static void ResetForTests();

    // The end of the run, called by a program before it returns: the application quits (if it
    // has not), then every object is destroyed with its OnDisable and OnDestroy, and routines,
    // waits and worker threads end as in ResetForTests. Its objects go while the services they
    // let go of on the way out still exist, never among the process's exit-time destructions.
    // The engine is empty afterwards. Main thread, outside a frame.
    void Shutdown();

    void RunFrame();
    void Run(int frames);
    // Runs frames until the condition holds (checked before each frame); false when it
    // still does not hold after maxFrames frames.
    bool RunUntil(const std::function<bool()>& condition, int maxFrames);

    bool IsMainThread() const noexcept;
    bool IsInFrame() const noexcept;
    // True while ResetForTests() is ending pending waits: new waits end at once.
    bool IsShuttingDown() const noexcept;

    // Any thread: runs the action on the main thread in the next drain (step 6).
    void PostToMainLoop(std::function<void()> action);

    // Any thread: calls the named method, with one string argument, on every component of
    // the active object of that name that registered it; delivered in the input step.
    void SendMessage(std::string objectName, std::string method, std::string argument);

    // Application state changes; each raises the matching lifecycle call on change.
    void Pause(bool paused);
    void Focus(bool focused);
    void Quit();
    bool IsPaused() const noexcept;
    bool IsFocused() const noexcept;
    bool IsQuitting() const noexcept;

    // Services that run once per frame; they survive scene loads.
    FrameHookId AddFrameHook(FramePhase phase, std::function<void()> hook);
    void RemoveFrameHook(FrameHookId id);

    // A wait polled once per frame in step 6 until it answers true; with cancelAll the
    // poll must end the wait (the engine is being torn down).
    void AddWait(std::function<bool(bool cancelAll)> poll);
    // A wait called once in this frame's end step (step 9; in the next frame's when added
    // during that step), or with cancelAll when the engine is torn down. It must end then.
    void AddEndOfFrameWait(std::function<void(bool cancelAll)> wake);

    Scene& ActiveScene();

    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The frame loop's own state, for the engine's source files only.
    struct Impl;
    Impl& Internals() noexcept { return *impl_; }

private:
    Engine();
    std::unique_ptr<Impl> impl_;

    friend class GameObject;
    friend class Component;
    friend class Scene;
    friend class SceneManager;
    friend void Destroy(Ref<Object>);
    friend void DestroyImmediate(Ref<Object>);
    friend void detail::SetRoutineWait(detail::RoutineRun*, detail::RoutineWait, std::coroutine_handle<>);
};

}  // namespace host
