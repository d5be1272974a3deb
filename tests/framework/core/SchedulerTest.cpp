/*
 * Checks the Scheduler's timers by running engine frames by hand with a fixed frame time. A new
 * timer waits as pending, joins the workers late in a frame and gets its first update in the next
 * one. Timers by seconds add the real time since their construction in that first update, then one
 * frame's time per update. The expected frame numbers below all rest on this order, so a change to
 * joining or catching up shifts many of them.
 */
#include "framework/core/Scheduler.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "framework/core/Exceptions.h"
#include "host/engine/GameObject.h"
#include "tests/framework/core/CoreFixture.h"

namespace Pallex {
namespace {

// Frame times below are binary fractions, so sums of seconds are exact in float.
class SchedulerTest : public testing::CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        host::Clock::SetFrameDelta(0.25);
    }
    void Frame() { host::Engine::Instance().RunFrame(); }
    void Frames(int n) { host::Engine::Instance().Run(n); }
    // Frames until the flag is set; the number of frames it took, or -1.
    int FramesUntil(const bool& flag, int maxFrames = 200) {
        for (int i = 1; i <= maxFrames; ++i) {
            Frame();
            if (flag) return i;
        }
        return -1;
    }
};

TEST_F(SchedulerTest, FrameDelaysCountFromTheFrameAfterTheJoin) {
    std::vector<std::pair<std::string, std::int64_t>> ran;
    Frame();
    // Made during frame N, before the late calls: the timer joins in frame N.
    host::Engine::Instance().PostToMainLoop([&] {
        Scheduler::DelayFrame([&] { ran.emplace_back("one", host::Clock::FrameCount()); });
        Scheduler::DelayFrame(15, [&] { ran.emplace_back("fifteen", host::Clock::FrameCount()); });
        Scheduler::DelayFrame(0, [&] { ran.emplace_back("zero", host::Clock::FrameCount()); });
    });
    Frame();
    // This is the frame in which the posted work ran and the three timers joined, so the delays
    // count from here.
    const std::int64_t n = host::Clock::FrameCount();
    Frames(20);
    // A delay of 0 cannot run in the joining frame, so it falls in n + 1 like a delay of 1. Within
    // one frame timers run in the order they were made, hence "one" before "zero".
    EXPECT_THAT(ran, ::testing::ElementsAre(std::pair<std::string, std::int64_t>("one", n + 1),
                                            std::pair<std::string, std::int64_t>("zero", n + 1),
                                            std::pair<std::string, std::int64_t>("fifteen", n + 15)));
}

TEST_F(SchedulerTest, TimersMadeByATimerJoinAfterAllPerFrameCalls) {
    std::vector<std::int64_t> ran;
    Scheduler::DelayFrame([&] {
        ran.push_back(host::Clock::FrameCount());
        Scheduler::DelayFrame([&] { ran.push_back(host::Clock::FrameCount()); });
        // The inner timer is only pending while the outer one runs; the list of workers does not
        // grow during its own update.
        EXPECT_EQ(Scheduler::Instance().PendingCount(), 1u);
    });
    Frames(4);
    ASSERT_EQ(ran.size(), 2u);
    // The inner timer joins late in the frame that made it, so its first update, and with it its
    // action, comes one frame later.
    EXPECT_EQ(ran[1], ran[0] + 1);
}

TEST_F(SchedulerTest, SecondsFollowRealTimeUnlessAskedToFollowTheTimeScale) {
    // With a time scale of 0 a timer that follows the scale gains nothing from frames, while real
    // time still advances by 0.25 s each.
    host::Clock::SetTimeScale(0);
    bool unscaled = false;
    bool scaled = false;
    Scheduler::DelaySeconds(2.0f, [&] { unscaled = true; });
    Scheduler::DelaySeconds(
        2.0f, [&] { scaled = true; }, true);
    // Joined in frame 1; the first update in frame 2 counts the 0.5 s since construction
    // and its own 0.25 s, then 0.25 s a frame: 2 s are reached in frame 7.
    EXPECT_EQ(FramesUntil(unscaled), 7);
    Frames(20);
    EXPECT_FALSE(scaled);  // only the first-update catch-up counted, and it was short

    bool caughtUp = false;
    Scheduler::DelaySeconds(
        2.0f, [&] { caughtUp = true; }, true);
    Frame();                     // joins
    host::Clock::Advance(1.75);  // real time passes before its first update
    // The catch-up counts real time even for a timer that follows the time scale: 0.25 s of the
    // joining frame, 1.75 s advanced and 0.25 s of this frame make 2.25 s, past the 2 s asked for.
    EXPECT_EQ(FramesUntil(caughtUp), 1);
}

TEST_F(SchedulerTest, MillisecondsAreSecondsOverAThousand) {
    bool bySeconds = false;
    bool byMillis = false;
    Scheduler::DelaySeconds(1.5f, [&] { bySeconds = true; });
    Scheduler::DelayMilliSeconds(1500, [&] { byMillis = true; });
    // Comparing after every frame shows that both fire in the same one. The totals are 0.75 s in
    // frame 2 and then 0.25 s more a frame, so 1.5 s is reached in frame 5.
    for (int i = 0; i < 10; ++i) {
        Frame();
        EXPECT_EQ(bySeconds, byMillis) << "frame " << i;
    }
    EXPECT_TRUE(byMillis);
    // This timer is built directly to read its properties; the delay is held in seconds, so 1500
    // ms reads as 1.5.
    TimeoutScheduler timer(1500, [](IScheduler&) {});
    EXPECT_FLOAT_EQ(timer.Delay(), 1.5f);
    EXPECT_EQ(timer.Name(), "Scheduler Delay by Time");
}

TEST_F(SchedulerTest, IntervalRunsAtMostOncePerFrameAndCarriesTheSurplus) {
    host::Clock::SetFrameDelta(0.0625);
    std::vector<std::int64_t> ranIn;
    Scheduler::Schedule(0.125f, [&] { ranIn.push_back(host::Clock::FrameCount()); });
    Frame();  // joins
    Frame();  // first update: 0.125 catch-up + 0.0625 -> runs, 0.0625 carried
    ASSERT_EQ(ranIn.size(), 1u);
    // The number of the next frame, the one that lasts 0.5 s.
    const std::int64_t longFrame = host::Clock::FrameCount() + 1;
    host::Clock::SetFrameDelta(0.5);
    Frame();  // 0.5625 carried
    host::Clock::SetFrameDelta(0.0625);
    Frames(10);
    // Runs in the long frame and in each following frame until the carry is spent:
    // 0.4375, 0.5, ... 0.125 after the long frame's run, then 0.0625 (no run), 0.125 (run).
    std::vector<std::int64_t> expected;
    // The long frame runs once and leaves 0.4375. Each later frame adds 0.0625 and spends 0.125,
    // so the rest shrinks by 0.0625 a frame and pays for seven more runs, up to longFrame + 7.
    for (std::int64_t f = longFrame; f <= longFrame + 7; ++f) expected.push_back(f);
    // The carry is 0 after longFrame + 7, so the interval needs two frames to fill again and
    // longFrame + 8 has no run.
    expected.push_back(longFrame + 9);
    EXPECT_EQ(std::vector<std::int64_t>(ranIn.begin() + 1, ranIn.end()), expected);
}

TEST_F(SchedulerTest, IntervalSecondsAreWholeMilliseconds) {
    // Seconds are rounded to the nearest millisecond, not cut off: 0.0005 gives 1, 1.2345 gives
    // 1235 and -0.0015 gives -2, where cutting off would give 0, 1234 and -1.
    const std::pair<float, std::int64_t> cases[] = {{0.1f, 100},     {0.0004f, 0},   {0.0005f, 1},
                                                    {1.2345f, 1235}, {-0.0015f, -2}, {2.0f, 2000}};
    for (const auto& [seconds, millis] : cases) {
        IntervalScheduler timer(seconds, [](IScheduler&) {});
        // A TimeSpan counts units of 100 nanoseconds, 10000 to a millisecond, so 0.1 s is 1000000.
        EXPECT_EQ(timer.Interval().count(), millis * 10000) << seconds;
    }
    IntervalScheduler span(TimeSpan(2500000), [](IScheduler&) {});
    EXPECT_FLOAT_EQ(span.Seconds(), 0.25f);
    EXPECT_EQ(span.Name(), "Scheduler Schedule");
}

TEST_F(SchedulerTest, PauseResumeAndRestart) {
    bool fired = false;
    auto timer = Scheduler::DelaySeconds(2.0f, [&] { fired = true; });
    auto* timeout = dynamic_cast<TimeoutScheduler*>(timer.get());
    ASSERT_NE(timeout, nullptr);
    Frames(2);  // join, first update: 0.75 s
    EXPECT_FLOAT_EQ(timeout->TotalDeltaTime(), 0.75f);
    timer->Pause();
    EXPECT_EQ(timer->State(), SchedulerState::Waiting);
    // Time that passes during a pause is not counted, neither now nor on resuming: the frame after
    // Resume adds just its own 0.25 s.
    Frames(10);
    EXPECT_FLOAT_EQ(timeout->TotalDeltaTime(), 0.75f);
    timer->Resume();
    Frame();
    EXPECT_FLOAT_EQ(timeout->TotalDeltaTime(), 1.0f);
    timer->Restart();
    EXPECT_FLOAT_EQ(timeout->TotalDeltaTime(), 0.0f);
    // Restart sets the total to 0 and gives no second catch-up, so 2 s takes exactly 8 frames of
    // 0.25 s.
    EXPECT_EQ(FramesUntil(fired), 8);
    EXPECT_EQ(timer->State(), SchedulerState::Done);
    timer->Resume();
    timer->Restart();
    EXPECT_EQ(timer->State(), SchedulerState::Done);  // Done is final
    EXPECT_EQ(Scheduler::Instance().WorkerCount(), 0u);
}

TEST_F(SchedulerTest, TimerPausedBeforeItsFirstUpdateLosesTheCatchUp) {
    bool fired = false;
    auto timer = Scheduler::DelaySeconds(1.0f, [&] { fired = true; });
    timer->Pause();
    host::Clock::Advance(5);
    Frames(3);
    timer->Resume();
    // The 5 s advanced during the pause would have been enough to fire at once. They are not
    // counted, so 1 s needs four full frames.
    EXPECT_EQ(FramesUntil(fired), 4);  // 0.25 s a frame from now on
}

TEST_F(SchedulerTest, FinishAndFinishWithAction) {
    int finished = 0;
    int finishedWithAction = 0;
    auto plain = Scheduler::DelayFrame(2, [&] { ++finished; });
    auto withAction = Scheduler::DelayFrame(2, [&] { ++finishedWithAction; });
    plain->Finish();  // before it even joined
    // The action runs inside this call, without waiting for a frame, and leaves the timer done.
    // That is why the second call does not run it again.
    withAction->FinishWithAction();
    EXPECT_EQ(finishedWithAction, 1);
    withAction->FinishWithAction();
    Frames(5);
    EXPECT_EQ(finished, 0);
    EXPECT_EQ(finishedWithAction, 1);
    EXPECT_EQ(Scheduler::Instance().WorkerCount(), 0u);  // finished timers left at their next update
}

TEST_F(SchedulerTest, FailingActionGoesToTheCallbackAndTheTimerCarriesOn) {
    std::vector<std::string> errors;
    // The exception goes to the timer's own callback. A one-shot timer is done after its action
    // even when the action throws.
    auto once = Scheduler::DelayFrame([] { throw InvalidOperationException("once failed"); });
    once->SetExceptionCallback([&](std::exception_ptr e) { errors.push_back(DescribeException(e)); });
    int runs = 0;
    auto repeating = Scheduler::Schedule(0.25f, [&](IScheduler&) {
        ++runs;
        throw FormatException("interval failed");
    });
    repeating->SetExceptionCallback(nullptr);  // the default: an Error line
    Frames(4);
    EXPECT_THAT(errors, ::testing::ElementsAre("once failed"));
    EXPECT_EQ(once->State(), SchedulerState::Done);
    EXPECT_GE(runs, 2);
    // A failure does not end a repeating timer; it stays among the workers and throws again at its
    // next interval.
    EXPECT_EQ(repeating->State(), SchedulerState::Working);
    EXPECT_EQ(Scheduler::Instance().WorkerCount(), 1u);
    const auto lines = recorder->Lines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], "Error Pallex.SchedulerBase Pallex.FormatException: interval failed");
}

TEST_F(SchedulerTest, ActionReceivesItsTimerAndCanFinishIt) {
    int runs = 0;
    // An interval of 0 is due in every update but still runs at most once a frame, so the third
    // run comes in the third update.
    Scheduler::Schedule("ticker", TimeSpan(0), [&](IScheduler& self) {
        EXPECT_EQ(self.Name(), "ticker");
        // Finishing from inside the action has to hold at once: the remaining frames must not
        // bring a fourth run.
        if (++runs == 3) self.Finish();
    });
    Frames(10);
    EXPECT_EQ(runs, 3);
    EXPECT_EQ(Scheduler::Instance().WorkerCount(), 0u);
}

TEST_F(SchedulerTest, ClearDropsEverythingAndTheNextTimerBuildsANewScheduler) {
    bool pending = false;
    bool joined = false;
    Scheduler::DelayFrame(3, [&] { joined = true; });
    // This frame lets the first timer join. The next one is made after it and is still pending, so
    // Clear has to drop timers in both states.
    Frame();
    Scheduler::DelayFrame([&] { pending = true; });
    Scheduler::Clear();
    Frames(5);
    EXPECT_FALSE(pending);
    EXPECT_FALSE(joined);
    // The scheduler lives on a game object with this name, and clearing removes that object too.
    EXPECT_FALSE(host::GameObject::Find("Scheduler"));

    bool fresh = false;
    Scheduler::DelayFrame([&] {
        fresh = true;
        Scheduler::Clear();  // from inside a timer's own update
    });
    // This timer joins together with the one above and comes after it in the same update. Clear
    // must therefore stop the pass that is under way, not just empty the list for the next frame.
    Scheduler::DelayFrame([&] { ADD_FAILURE() << "cleared with the scheduler"; });
    Frames(4);
    EXPECT_TRUE(fresh);
}

}  // namespace
}  // namespace Pallex

namespace Pallex {
namespace {

// Fails the delivery of the timers' own error lines, so a failure gets past the timer.
class FailingErrorHandler : public ILoggerHandler {
public:
    void HandleLog(const LoggerReport& report) override {
        // Only lines from Pallex.SchedulerBase fail. The Scheduler logs as Pallex.Scheduler, so
        // its own line about the dropped timer still gets through.
        if (report.CallerName() == "Pallex.SchedulerBase") throw InvalidOperationException("log sink is full");
    }
};

TEST_F(SchedulerTest, ATimerWhoseStepThrowsIsDroppedAndTheOthersKeepRunning) {
    Logger::AddHandler(std::make_shared<FailingErrorHandler>());
    int ticks = 0;
    auto steady = Scheduler::Schedule("steady", 0.25f, [&](IScheduler&) { ++ticks; });
    auto later = Scheduler::DelayFrame(3, [&] { ++ticks; });
    auto bad = Scheduler::DelayFrame("bad", 1, [] { throw FormatException("step failed"); });
    // Rethrowing makes the callback fail as well. The timer is left with its error line, and the
    // handler above makes that fail too.
    bad->SetExceptionCallback([](std::exception_ptr e) { std::rethrow_exception(e); });
    Frames(2);
    EXPECT_EQ(bad->State(), SchedulerState::Done);
    // Only the bad timer is gone; the steady one and the frame delay of 3, which is not due yet,
    // remain.
    EXPECT_EQ(Scheduler::Instance().WorkerCount(), 2u);
    const int afterFailure = ticks;
    Frames(4);
    // The steady timer adds one tick in each of the four frames and the frame delay adds one, so
    // five are expected. More than three cannot be reached if updates stopped with the failure.
    EXPECT_GT(ticks, afterFailure + 3) << "the steady timer and the frame delay still fire";
    EXPECT_EQ(later->State(), SchedulerState::Done);
    EXPECT_EQ(steady->State(), SchedulerState::Working);
    std::vector<std::string> schedulerLines;
    for (const std::string& line : recorder->Lines()) {
        // The blank after the name keeps lines from Pallex.SchedulerBase out of the match.
        if (line.rfind("Error Pallex.Scheduler ", 0) == 0) schedulerLines.push_back(line);
    }
    EXPECT_THAT(schedulerLines, ::testing::ElementsAre(::testing::HasSubstr("The timer 'bad' failed and was dropped: ")));
}

}  // namespace
}  // namespace Pallex
