#include "framework/core/GuiLogHandler.h"

#include "framework/core/BuildFlavor.h"
#include "framework/core/Logger.h"
#include "host/engine/Application.h"
#include "host/engine/GameObject.h"
#include "host/engine/gui/TouchInput.h"

namespace Pallex {

namespace {

// Guards creation of the component and every component's report queue.
std::recursive_mutex& LockObject() {
    static std::recursive_mutex lock;
    return lock;
}

host::Ref<GuiLogHandler>& InstanceRef() {
    static host::Ref<GuiLogHandler> instance;
    return instance;
}

}  // namespace

host::Ref<GuiLogHandler> GuiLogHandler::Instance() {
    std::lock_guard guard(LockObject());
    host::Ref<GuiLogHandler>& instance = InstanceRef();
    if (!instance) {
        host::Ref<host::GameObject> object = host::GameObject::Create(ObjectName);
        instance = object->AddComponent<GuiLogHandler>();
    }
    return instance;
}

void GuiLogHandler::OnWake() {
    host::GameObject::DontDestroyOnLoad(GameObjectRef());
    drawer_ = host::gui::Gui::AddDrawer([self = host::Ref<GuiLogHandler>(this)] {
        if (GuiLogHandler* handler = self.Get()) handler->OnGUI();
    });
}

void GuiLogHandler::OnDestroy() {
    host::gui::Gui::RemoveDrawer(drawer_);
    if (logHasBeenStarted_) Logger::RemoveHandler(sink_);
    std::lock_guard guard(LockObject());
    if (InstanceRef().Get() == this || InstanceRef().IsMissing()) InstanceRef().Reset();
}

void GuiLogHandler::StartLog(bool ignoreBuildConfiguration) {
    if (!(ignoreBuildConfiguration || IsDebugBuild())) return;
    if (logHasBeenStarted_) return;
    Logger::AddHandler(sink_);
    logHasBeenStarted_ = true;
}

void GuiLogHandler::SetLogSize(int size) {
    std::lock_guard guard(LockObject());
    sink_->logSize = size;
    sink_->Trim();
}

int GuiLogHandler::LogSize() const {
    std::lock_guard guard(LockObject());
    return sink_->logSize;
}

std::vector<LoggerReport> GuiLogHandler::Reports() const {
    std::lock_guard guard(LockObject());
    return {sink_->reports.begin(), sink_->reports.end()};
}

void GuiLogHandler::HandleLog(const LoggerReport& report) { sink_->HandleLog(report); }

void GuiLogHandler::Sink::HandleLog(const LoggerReport& report) {
    std::lock_guard guard(LockObject());
    reports.push_back(report);
    Trim();
}

void GuiLogHandler::Sink::Trim() {
    while (static_cast<int>(reports.size()) > logSize && !reports.empty()) reports.pop_front();
}

void GuiLogHandler::Update() {
    using host::gui::TouchInput;
    using host::gui::TouchPhase;
    const int count = TouchInput::TouchCount();
    const bool thirdEnded = count >= 3 && TouchInput::GetTouch(2).phase == TouchPhase::Ended;
    if (isDisplay_) {
        if (count >= 1) {
            const host::gui::Touch first = TouchInput::GetTouch(0);
            if (first.phase == TouchPhase::Moved) {
                scrollPosition_.x -= first.deltaPosition.x;
                scrollPosition_.y += first.deltaPosition.y;
            }
        }
        if (thirdEnded) {
            Hide();
            return;
        }
    }
    if (thirdEnded) Show();
}

void GuiLogHandler::OnGUI() {
    using host::gui::Gui;
    using host::gui::Rect;
    if (!isDisplay_) return;
    if (Gui::Button(Rect{10, 10, 100, 50}, "Clear")) {
        std::lock_guard guard(LockObject());
        sink_->reports.clear();
    }
    searchString_ = Gui::TextField(Rect{120, 10, 300, 50}, searchString_);
    const float lineHeight = static_cast<float>(Gui::Skin().label.fontSize + 10);
    const auto width = static_cast<float>(host::Application::ScreenWidth());
    const auto height = static_cast<float>(host::Application::ScreenHeight());
    Gui::Box(Rect{0, 0, width, height}, "");
    const std::vector<LoggerReport> reports = Reports();
    scrollPosition_ =
        Gui::BeginScrollView(Rect{0, 80, width, height - 80}, scrollPosition_,
                             Rect{0, 80, 10000, lineHeight * static_cast<float>(reports.size()) - 80});
    int n = 0;
    for (auto it = reports.rbegin(); it != reports.rend(); ++it) {
        const std::string text = it->ToString();
        if (!searchString_.empty() && text.find(searchString_) == std::string::npos) continue;
        Gui::Label(Rect{0, 80 + lineHeight * static_cast<float>(n), 10000, lineHeight}, text);
        ++n;
    }
    Gui::EndScrollView();
}

}  // namespace Pallex
