/*
 * Ties event registrations to engine objects and destroys those objects, to check when a
 * registration dies and what happens when a handler touches a destroyed component. A dead
 * registration is not removed at the moment of destruction but by the scan that the next
 * notification makes. The engine and the logger hold global state, so both are reset around each
 * test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/core/Logger.h"
#include "framework/observable/BindableObject.h"
#include "framework/observable/EventDispatcher.h"
#include "host/core/Errors.h"
#include "host/engine/Component.h"
#include "host/engine/Engine.h"
#include "host/engine/GameObject.h"

namespace Pallex {
namespace {

// Owns the handler it binds and records the values it was shown, so a test can see whether
// notifications still reach it.
class View : public host::Component {
public:
    std::vector<int> shown;
    // Binds itself as the target, as a screen component does.
    void Watch(BindableObject<int>& holder) { holder.Bind(this, handler); }
    BindableObject<int>::Handler handler{
        [this](const PropertyChangedEventArgs<int>& e) { shown.push_back(e.NewValue()); }};
};

// Keeps the log reports in order, so a test can count them and read their fields.
class Reports : public ILoggerHandler {
public:
    void HandleLog(const LoggerReport& report) override { reports.push_back(report); }
    std::vector<LoggerReport> reports;
};

class EngineTargetsTest : public ::testing::Test {
protected:
    void SetUp() override {
        host::Engine::ResetForTests();
        Logger::ResetForTests();
    }
    void TearDown() override {
        Logger::ResetForTests();
        host::Engine::ResetForTests();
    }
};

TEST_F(EngineTargetsTest, RegistrationTiedToADestroyedComponentIsDropped) {
    auto object = host::GameObject::Create("view");
    host::Ref<View> view = object->AddComponent<View>();
    BindableObject<int> holder(0);
    // The component passes itself as a raw this pointer here, while the binding below names the
    // same component through a Ref. Both forms must end with the component.
    view->Watch(holder);
    holder.SetValue(1);
    EXPECT_EQ(view->shown, (std::vector<int>{1}));

    std::vector<int> other;
    // This handler is a local of the test and outlives the component, so if it falls silent the
    // cause is the destroyed target, not a lost handler.
    BindableObject<int>::Handler byRef(
        [&](const PropertyChangedEventArgs<int>& e) { other.push_back(e.NewValue()); });
    holder.Bind(view, byRef);

    host::DestroyImmediate(object);
    EXPECT_FALSE(view);
    EXPECT_TRUE(holder.IsBinding());  // counted until the next scan
    // The notification drops both dead registrations before calling them, so the 2 reaches neither
    // list and no binding is left.
    holder.SetValue(2);
    EXPECT_FALSE(holder.IsBinding());
    EXPECT_TRUE(other.empty());
}

TEST_F(EngineTargetsTest, HandleOfAGoneObjectGivesADeadRegistrationAndAnEmptyOneAStrongOne) {
    auto object = host::GameObject::Create("gone");
    // A second handle, which still refers to the object after it is destroyed. It is not the same
    // as a handle that never referred to anything.
    host::Ref<host::GameObject> gone = object;
    host::DestroyImmediate(object);
    EventDispatcher<int> dispatcher;
    int calls = 0;
    EventHandler<int> count([&](const int&) { ++calls; });
    dispatcher.AddHandler(gone, count, false);
    dispatcher.Dispatch(1);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(dispatcher.HandlerIsEmpty());

    // An empty handle names no target whose life could end, so the registration is a strong one
    // and the handler runs.
    dispatcher.AddHandler(host::Ref<host::GameObject>(), count, false);
    dispatcher.Dispatch(2);
    EXPECT_EQ(calls, 1);
}

TEST_F(EngineTargetsTest, DestroyedObjectErrorIsLoggedAndTheNextHandlerRuns) {
    auto reports = std::make_shared<Reports>();
    Logger::AddHandler(reports);
    // The report expected below has level Debug, so the level is opened up before the dispatch.
    Logger::SetLogLevel(LogLevel::All);

    auto object = host::GameObject::Create("label");
    host::Ref<View> view = object->AddComponent<View>();
    host::DestroyImmediate(object);

    EventDispatcher<int> dispatcher;
    // Going through the Ref of a destroyed component raises the engine's missing reference error.
    // The dispatcher catches this kind, logs it and carries on with the next handler.
    EventHandler<int> touchesGoneView([&](const int&) { view->shown.push_back(0); });
    bool secondRan = false;
    EventHandler<int> second([&](const int&) { secondRan = true; });
    dispatcher.AddHandler(touchesGoneView, false);
    dispatcher.AddHandler(second, false);
    EXPECT_NO_THROW(dispatcher.Dispatch(1));
    EXPECT_TRUE(secondRan);
    EXPECT_FALSE(dispatcher.IsDispatching());

    ASSERT_EQ(reports->reports.size(), 1u);
    const LoggerReport& report = reports->reports[0];
    EXPECT_EQ(report.LogLevel(), LogLevel::Debug);
    // The report names the dispatcher as the caller, and its message carries both the error type
    // and the type of the gone component.
    EXPECT_NE(report.CallerName().find("EventDispatcher"), std::string::npos);
    EXPECT_NE(report.Message().find("MissingReferenceException"), std::string::npos);
    EXPECT_NE(report.Message().find("View"), std::string::npos);
}

}  // namespace
}  // namespace Pallex
