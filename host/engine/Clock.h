// The host's one clock: wall time (UTC Unix time and the local time zone), real time since
// start-up, and the frame time the frame loop advances (scaled and unscaled, time scale,
// fixed step, frame count). The program runs it on real time; tests switch it to manual
// mode and set and advance it, so no test has to sleep.
//
// Manual mode: each frame lasts exactly the set frame delta, and wall time and real time
// move with it; Advance() moves wall time and real time without a frame.
// Every value may be read from any thread, without a lock; the frame loop's BeginFrame()
// runs on the main thread only.
#pragma once

#include <atomic>
#include <cstdint>

namespace host {

namespace detail {

// The frame values, which the frame loop reads many times a frame: read inline, written by
// the clock alone.
struct ClockFrame {
    std::atomic<double> time{0};
    std::atomic<double> deltaTime{0};
    std::atomic<double> unscaledTime{0};
    std::atomic<double> unscaledDeltaTime{0};
    std::atomic<std::int64_t> frameCount{0};
    // The wall time the frame read first, and the frame it was read in (-1: none, or the clock
    // was moved since).
    std::atomic<std::int64_t> wallMillis{0};
    std::atomic<std::int64_t> wallSeconds{0};
    std::atomic<std::int64_t> wallFrame{-1};
};
inline constinit ClockFrame clockFrame;

}  // namespace detail

class Clock {
public:
    static constexpr double kDefaultFrameDelta = 1.0 / 60.0;
    static constexpr double kDefaultFixedDeltaTime = 0.02;
    // Real frames longer than this count as this long, so one stall does not leap the game.
    static constexpr double kMaximumDeltaTime = 1.0 / 3.0;
    // Where ResetForTests() puts the manual clock: 2026-01-01T00:00:00Z.
    static constexpr std::int64_t kTestStartUnixSeconds = 1767225600;

    static std::int64_t UnixTimeSeconds();
    static std::int64_t UnixTimeMilliseconds();
    // The wall time as the frame reads it: the first read in a frame reads the clock and the
    // later ones in that frame answer the same moment, so that the countdowns that check it
    // every frame read the clock once between them. A move of the manual clock (Advance,
    // SetUnixTime) is read afresh. For the frame loop's calls, on the main thread.
    static std::int64_t FrameUnixTimeMilliseconds() {
        const detail::ClockFrame& f = detail::clockFrame;
        if (f.wallFrame.load(std::memory_order_relaxed) != f.frameCount.load(std::memory_order_relaxed))
            [[unlikely]]
            ReadFrameWallTime();
        return f.wallMillis.load(std::memory_order_relaxed);
    }
    static std::int64_t FrameUnixTimeSeconds() {
        const detail::ClockFrame& f = detail::clockFrame;
        if (f.wallFrame.load(std::memory_order_relaxed) != f.frameCount.load(std::memory_order_relaxed))
            [[unlikely]]
            ReadFrameWallTime();
        return f.wallSeconds.load(std::memory_order_relaxed);
    }
    // Local time zone: seconds east of UTC, now or at a given Unix time.
    static int LocalOffsetSeconds();
    static int LocalOffsetSecondsAt(std::int64_t unixSeconds);

    // Frame time, in seconds.
    static double Time() { return detail::clockFrame.time.load(std::memory_order_relaxed); }
    static double DeltaTime() { return detail::clockFrame.deltaTime.load(std::memory_order_relaxed); }
    static double UnscaledTime() { return detail::clockFrame.unscaledTime.load(std::memory_order_relaxed); }
    static double UnscaledDeltaTime() {
        return detail::clockFrame.unscaledDeltaTime.load(std::memory_order_relaxed);
    }
    static double TimeScale();
    static void SetTimeScale(double scale);  // negative scales count as 0
    static double FixedDeltaTime();
    static void SetFixedDeltaTime(double seconds);
    static std::int64_t FrameCount() { return detail::clockFrame.frameCount.load(std::memory_order_relaxed); }
    static double RealtimeSinceStartup();

    // Manual mode (tests).
    static void UseManual(std::int64_t startUnixSeconds);
    static void UseReal();
    static bool IsManual();
    static void SetUnixTime(std::int64_t unixSeconds);
    static void SetUnixTimeMilliseconds(std::int64_t unixMilliseconds);
    static void Advance(double seconds);
    static void SetFrameDelta(double seconds);
    static void SetLocalOffsetSeconds(int seconds);

    // Called by the frame loop at the start of each frame.
    static void BeginFrame();

    // Manual mode at kTestStartUnixSeconds, UTC, default frame delta, scale 1, frame 0.
    static void ResetForTests();

private:
    static void ReadFrameWallTime();
};

}  // namespace host
