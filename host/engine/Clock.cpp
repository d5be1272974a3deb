#include "host/engine/Clock.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <optional>

#include "host/engine/Guarded.h"

namespace host {

namespace {

using SteadyClock = std::chrono::steady_clock;
using SystemClock = std::chrono::system_clock;

struct ClockState {
    bool manual = false;
    // Manual mode: wall time and real time in microseconds.
    std::int64_t manualUnixMicros = 0;
    std::int64_t manualRealtimeMicros = 0;
    double frameDelta = Clock::kDefaultFrameDelta;
    std::optional<int> manualOffset;
    // Real mode.
    SteadyClock::time_point startup = SteadyClock::now();
    std::optional<SteadyClock::time_point> lastFrame;
    // Frame time.
    double time = 0;
    double deltaTime = 0;
    double unscaledTime = 0;
    double unscaledDeltaTime = 0;
    double timeScale = 1;
    double fixedDeltaTime = Clock::kDefaultFixedDeltaTime;
    std::int64_t frameCount = 0;
};

Guarded<ClockState>& State() {
    static Guarded<ClockState> state;
    return state;
}

std::int64_t RealUnixMicros() {
    return std::chrono::duration_cast<std::chrono::microseconds>(SystemClock::now().time_since_epoch())
        .count();
}

std::int64_t UnixMicros(ClockState& s) { return s.manual ? s.manualUnixMicros : RealUnixMicros(); }

int SystemOffsetAt(std::int64_t unixSeconds) {
    const std::time_t t = static_cast<std::time_t>(unixSeconds);
    std::tm local{};
    if (localtime_r(&t, &local) == nullptr) return 0;
    return static_cast<int>(local.tm_gmtoff);
}

std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}

std::int64_t SecondsToMicros(double seconds) {
    return static_cast<std::int64_t>(seconds * 1e6 + (seconds >= 0 ? 0.5 : -0.5));
}

}  // namespace

std::int64_t Clock::UnixTimeSeconds() {
    return State().With([](ClockState& s) { return FloorDiv(UnixMicros(s), 1000000); });
}

std::int64_t Clock::UnixTimeMilliseconds() {
    return State().With([](ClockState& s) { return FloorDiv(UnixMicros(s), 1000); });
}

int Clock::LocalOffsetSeconds() { return LocalOffsetSecondsAt(UnixTimeSeconds()); }

int Clock::LocalOffsetSecondsAt(std::int64_t unixSeconds) {
    const auto manualOffset =
        State().With([](ClockState& s) { return s.manual ? s.manualOffset : std::optional<int>(); });
    return manualOffset ? *manualOffset : SystemOffsetAt(unixSeconds);
}

double Clock::Time() { return State().Get(&ClockState::time); }
double Clock::DeltaTime() { return State().Get(&ClockState::deltaTime); }
double Clock::UnscaledTime() { return State().Get(&ClockState::unscaledTime); }
double Clock::UnscaledDeltaTime() { return State().Get(&ClockState::unscaledDeltaTime); }
double Clock::TimeScale() { return State().Get(&ClockState::timeScale); }
void Clock::SetTimeScale(double scale) { State().Set(&ClockState::timeScale, std::max(0.0, scale)); }
double Clock::FixedDeltaTime() { return State().Get(&ClockState::fixedDeltaTime); }

void Clock::SetFixedDeltaTime(double seconds) {
    if (seconds > 0) State().Set(&ClockState::fixedDeltaTime, seconds);
}

std::int64_t Clock::FrameCount() { return State().Get(&ClockState::frameCount); }

double Clock::RealtimeSinceStartup() {
    return State().With([](ClockState& s) {
        if (s.manual) return static_cast<double>(s.manualRealtimeMicros) / 1e6;
        return std::chrono::duration<double>(SteadyClock::now() - s.startup).count();
    });
}

void Clock::UseManual(std::int64_t startUnixSeconds) {
    State().With([&](ClockState& s) {
        if (!s.manual) {
            s.manualRealtimeMicros =
                std::chrono::duration_cast<std::chrono::microseconds>(SteadyClock::now() - s.startup).count();
        }
        s.manual = true;
        s.manualUnixMicros = startUnixSeconds * 1000000;
    });
}

void Clock::UseReal() {
    State().With([](ClockState& s) {
        s.manual = false;
        s.lastFrame.reset();
    });
}

bool Clock::IsManual() { return State().Get(&ClockState::manual); }

void Clock::SetUnixTime(std::int64_t unixSeconds) { SetUnixTimeMilliseconds(unixSeconds * 1000); }

void Clock::SetUnixTimeMilliseconds(std::int64_t unixMilliseconds) {
    State().With([&](ClockState& s) {
        s.manual = true;
        s.manualUnixMicros = unixMilliseconds * 1000;
    });
}

void Clock::Advance(double seconds) {
    State().With([&](ClockState& s) {
        if (!s.manual || seconds <= 0) return;
        const std::int64_t micros = SecondsToMicros(seconds);
        s.manualUnixMicros += micros;
        s.manualRealtimeMicros += micros;
    });
}

void Clock::SetFrameDelta(double seconds) { State().Set(&ClockState::frameDelta, std::max(0.0, seconds)); }
void Clock::SetLocalOffsetSeconds(int seconds) { State().Set(&ClockState::manualOffset, seconds); }

void Clock::BeginFrame() {
    State().With([](ClockState& s) {
        double unscaled = 0;
        if (s.manual) {
            unscaled = s.frameDelta;
            const std::int64_t micros = SecondsToMicros(unscaled);
            s.manualUnixMicros += micros;
            s.manualRealtimeMicros += micros;
        } else {
            const auto now = SteadyClock::now();
            if (s.lastFrame) unscaled = std::chrono::duration<double>(now - *s.lastFrame).count();
            s.lastFrame = now;
            unscaled = std::clamp(unscaled, 0.0, kMaximumDeltaTime);
        }
        s.unscaledDeltaTime = unscaled;
        s.unscaledTime += unscaled;
        s.deltaTime = unscaled * s.timeScale;
        s.time += s.deltaTime;
        ++s.frameCount;
    });
}

void Clock::ResetForTests() {
    State().With([](ClockState& s) {
        const auto startup = s.startup;
        s = ClockState{};
        s.startup = startup;
        s.manual = true;
        s.manualUnixMicros = kTestStartUnixSeconds * 1000000;
        s.manualOffset = 0;
    });
}

}  // namespace host
