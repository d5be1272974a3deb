// Counts down to the comeback of the journey under way and, once the device clock says it has
// come, asks the game server's home status every 30 frames until the server's clock agrees;
// then runs the end action the journey controller gave. A component of the home screen, so it
// counts only while the home is shown. Main thread only.
#pragma once

#include <cstdint>
#include <functional>

#include "framework/core/UnixEpoch.h"
#include "host/engine/Component.h"
#include "host/tasks/Task.h"

namespace Wamelo {

class TravelTimeManager : public host::Component {
public:
    using DateTime = Pallex::UnixEpoch::DateTime;
    using Action = std::function<void()>;

    enum class Status : std::int32_t { Unknown = 0, Wait = 1, Zell = 2, CheckStart = 3, Checking = 4 };

    // Outlives the component; Unknown until the first home status has been applied.
    static inline Status TravelStatus = Status::Unknown;
    // Frames between two server checks.
    static constexpr int INTERVAL = 30;

    // The earliest date: "no comeback time".
    static DateTime MinDate();
    // The device's local date and time now, and a UTC Unix time as local date and time.
    static DateTime LocalNow();
    static DateTime ToLocal(std::int64_t unixSeconds);
    // a − b in whole seconds.
    static std::int64_t SecondsBetween(const DateTime& a, const DateTime& b);

    // Seeds from the home status's answer: 0 clears, any other value counts down to the
    // journey record's comeback and, when the server's clock has already passed it, ends the
    // journey at once.
    void InitialCheckZell(std::int32_t zell, Action endAction);
    void SetTargetTime(DateTime target, Action endAction);
    void ClearTargetTime();
    // The comeback of the last diff's journey record (updated, else created); the minimum date
    // without one.
    static DateTime GetComebackTimeFromDataDiff();
    // The comeback of the hub's data set's first journey record; the minimum date without one.
    static DateTime GetComebackTimeFromDataSet();
    // Only 1 with the server's time at or past the journey record's comeback is a return.
    static bool IsReturnedFromTravel(std::int32_t resultCode);
    host::Task<bool> CheckZellResult();
    void OnReturnFromTravel();
    static void ResetZellStatus();

    void Update() override;

    const DateTime& TargetTime() const { return targetTime; }
    int Interval() const { return interval; }

    static void ResetForTests();

private:
    // The countdown's and the check's frame step.
    [[gnu::noinline]] void Count();
    host::Task<void> RunCheck();

    Action onEnded;
    DateTime targetTime = MinDate();
    // Whether a target is set (it is not the minimum date), and the same moment as UTC Unix
    // seconds, so that the frame step reads no local time and builds no date.
    bool hasTarget = false;
    std::int64_t targetUnixSeconds = 0;
    int interval = 0;
};

}  // namespace Wamelo
