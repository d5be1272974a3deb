#include "host/engine/Clock.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <ctime>
#include <limits>
#include <optional>

#include "host/engine/Guarded.h"

namespace host {

namespace {

using SteadyClock = std::chrono::steady_clock;
using SystemClock = std::chrono::system_clock;

constexpr auto kRelaxed = std::memory_order_relaxed;
constexpr std::int64_t kNoFrame = std::numeric_limits<std::int64_t>::min();

// Every value is an atomic of its own, so that a read from any thread takes no lock and
// races with nothing: the frame loop reads the clock many times a frame. A reader sees
// each value whole, and values written before the manual switch once it sees the switch;
// two reads may still straddle a frame, as they always could.
struct Values {
    std::atomic<bool> manual{false};
    // Manual mode: wall time and real time in microseconds.
    std::atomic<std::int64_t> manualUnixMicros{0};
    std::atomic<std::int64_t> manualRealtimeMicros{0};
    std::atomic<double> frameDelta{Clock::kDefaultFrameDelta};
    // Real mode: the start of the last frame (steady clock ticks), kNoFrame before the first.
    std::atomic<std::int64_t> lastFrame{kNoFrame};
    // Frame time; the values read every frame are in detail::clockFrame.
    std::atomic<double> timeScale{1};
    std::atomic<double> fixedDeltaTime{Clock::kDefaultFixedDeltaTime};
};

// What changes only with a setting, and the writers that change several values at once
// (switching modes, the reset), which take this lock among themselves.
struct Settings {
    std::optional<int> manualOffset;
};

// Constant-initialised, so that reading the clock tests no guard.
constinit Values values;

Values& V() { return values; }

// The moment of start-up, for real time since start-up.
SteadyClock::time_point Startup() {
    static const SteadyClock::time_point startup = SteadyClock::now();
    return startup;
}

Guarded<Settings>& Locked() {
    static Guarded<Settings> settings;
    return settings;
}

std::int64_t RealUnixMicros() {
    return std::chrono::duration_cast<std::chrono::microseconds>(SystemClock::now().time_since_epoch())
        .count();
}

std::int64_t UnixMicros() {
    const Values& v = V();
    return v.manual.load(std::memory_order_acquire) ? v.manualUnixMicros.load(kRelaxed) : RealUnixMicros();
}

int SystemOffsetAt(std::int64_t unixSeconds) {
    const std::time_t t = static_cast<std::time_t>(unixSeconds);
    std::tm local{};
    if (localtime_r(&t, &local) == nullptr) return 0;
    return static_cast<int>(local.tm_gmtoff);
}

std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    if (a >= 0 && b > 0) return a / b;  // any time after 1970: no rounding to correct
    std::int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}

// The wall time moved other than by a frame: the frame's reading is taken again. A move from
// another thread while the main thread takes it may leave that frame's reading as it was
// before the move, as if it had been taken just before; the next frame reads afresh.
void WallTimeMoved() { detail::clockFrame.wallFrame.store(-1, std::memory_order_relaxed); }

std::int64_t SecondsToMicros(double seconds) {
    return static_cast<std::int64_t>(seconds * 1e6 + (seconds >= 0 ? 0.5 : -0.5));
}

}  // namespace

std::int64_t Clock::UnixTimeSeconds() { return FloorDiv(UnixMicros(), 1000000); }
std::int64_t Clock::UnixTimeMilliseconds() { return FloorDiv(UnixMicros(), 1000); }

void Clock::ReadFrameWallTime() {
    detail::ClockFrame& f = detail::clockFrame;
    const std::int64_t frame = f.frameCount.load(kRelaxed);
    const std::int64_t ms = FloorDiv(UnixMicros(), 1000);
    f.wallMillis.store(ms, kRelaxed);
    f.wallSeconds.store(FloorDiv(ms, 1000), kRelaxed);
    f.wallFrame.store(frame, kRelaxed);
}

int Clock::LocalOffsetSeconds() { return LocalOffsetSecondsAt(UnixTimeSeconds()); }

int Clock::LocalOffsetSecondsAt(std::int64_t unixSeconds) {
    const auto manualOffset = Locked().With([](Settings& s) {
        return V().manual.load(std::memory_order_acquire) ? s.manualOffset : std::optional<int>();
    });
    return manualOffset ? *manualOffset : SystemOffsetAt(unixSeconds);
}

double Clock::TimeScale() { return V().timeScale.load(kRelaxed); }
void Clock::SetTimeScale(double scale) { V().timeScale.store(std::max(0.0, scale), kRelaxed); }
double Clock::FixedDeltaTime() { return V().fixedDeltaTime.load(kRelaxed); }

void Clock::SetFixedDeltaTime(double seconds) {
    if (seconds > 0) V().fixedDeltaTime.store(seconds, kRelaxed);
}

double Clock::RealtimeSinceStartup() {
    const Values& v = V();
    if (v.manual.load(std::memory_order_acquire))
        return static_cast<double>(v.manualRealtimeMicros.load(kRelaxed)) / 1e6;
    return std::chrono::duration<double>(SteadyClock::now() - Startup()).count();
}

void Clock::UseManual(std::int64_t startUnixSeconds) {
    Locked().With([&](Settings&) {
        Values& v = V();
        if (!v.manual.load(kRelaxed)) {
            v.manualRealtimeMicros.store(
                std::chrono::duration_cast<std::chrono::microseconds>(SteadyClock::now() - Startup()).count(),
                kRelaxed);
        }
        v.manualUnixMicros.store(startUnixSeconds * 1000000, kRelaxed);
        v.manual.store(true, std::memory_order_release);
        WallTimeMoved();
    });
}

void Clock::UseReal() {
    Locked().With([](Settings&) {
        Values& v = V();
        v.lastFrame.store(kNoFrame, kRelaxed);
        v.manual.store(false, std::memory_order_release);
        WallTimeMoved();
    });
}

bool Clock::IsManual() { return V().manual.load(std::memory_order_acquire); }

void Clock::SetUnixTime(std::int64_t unixSeconds) { SetUnixTimeMilliseconds(unixSeconds * 1000); }

void Clock::SetUnixTimeMilliseconds(std::int64_t unixMilliseconds) {
    Locked().With([&](Settings&) {
        Values& v = V();
        v.manualUnixMicros.store(unixMilliseconds * 1000, kRelaxed);
        v.manual.store(true, std::memory_order_release);
        WallTimeMoved();
    });
}

void Clock::Advance(double seconds) {
    Values& v = V();
    if (!v.manual.load(std::memory_order_acquire) || seconds <= 0) return;
    const std::int64_t micros = SecondsToMicros(seconds);
    v.manualUnixMicros.fetch_add(micros, kRelaxed);
    v.manualRealtimeMicros.fetch_add(micros, kRelaxed);
    WallTimeMoved();
}

void Clock::SetFrameDelta(double seconds) { V().frameDelta.store(std::max(0.0, seconds), kRelaxed); }
void Clock::SetLocalOffsetSeconds(int seconds) { Locked().Set(&Settings::manualOffset, seconds); }

// Main thread only, as the frame values have no other writer: it reads and stores them
// without a lock. Wall time and real time, which Advance() may move meanwhile, are added to.
void Clock::BeginFrame() {
    Values& v = V();
    double unscaled = 0;
    if (v.manual.load(std::memory_order_acquire)) {
        unscaled = v.frameDelta.load(kRelaxed);
        const std::int64_t micros = SecondsToMicros(unscaled);
        v.manualUnixMicros.fetch_add(micros, kRelaxed);
        v.manualRealtimeMicros.fetch_add(micros, kRelaxed);
    } else {
        const std::int64_t now = SteadyClock::now().time_since_epoch().count();
        const std::int64_t last = v.lastFrame.exchange(now, kRelaxed);
        if (last != kNoFrame)
            unscaled = std::chrono::duration<double>(SteadyClock::duration(now - last)).count();
        unscaled = std::clamp(unscaled, 0.0, kMaximumDeltaTime);
    }
    const double delta = unscaled * v.timeScale.load(kRelaxed);
    detail::ClockFrame& f = detail::clockFrame;
    f.unscaledDeltaTime.store(unscaled, kRelaxed);
    f.unscaledTime.store(f.unscaledTime.load(kRelaxed) + unscaled, kRelaxed);
    f.deltaTime.store(delta, kRelaxed);
    f.time.store(f.time.load(kRelaxed) + delta, kRelaxed);
    f.frameCount.store(f.frameCount.load(kRelaxed) + 1, kRelaxed);
}

void Clock::ResetForTests() {
    Locked().With([](Settings& s) {
        Values& v = V();
        v.manualUnixMicros.store(kTestStartUnixSeconds * 1000000, kRelaxed);
        v.manualRealtimeMicros.store(0, kRelaxed);
        v.frameDelta.store(kDefaultFrameDelta, kRelaxed);
        v.lastFrame.store(kNoFrame, kRelaxed);
        detail::ClockFrame& f = detail::clockFrame;
        f.time.store(0, kRelaxed);
        f.deltaTime.store(0, kRelaxed);
        f.unscaledTime.store(0, kRelaxed);
        f.unscaledDeltaTime.store(0, kRelaxed);
        v.timeScale.store(1, kRelaxed);
        v.fixedDeltaTime.store(kDefaultFixedDeltaTime, kRelaxed);
        f.frameCount.store(0, kRelaxed);
        s.manualOffset = 0;
        v.manual.store(true, std::memory_order_release);
        WallTimeMoved();
    });
}

}  // namespace host
