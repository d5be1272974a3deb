// A developer overlay that keeps the latest logger reports in memory and shows them
// full-screen, newest first, with a search field and a clear button; lifting the third
// finger of a three-finger touch shows or hides it. One component, made on first request
// in its own scene object that survives scene loads. Reports may arrive from any thread;
// drawing and touches run on the main thread.
#pragma once

#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "framework/core/ILoggerHandler.h"
#include "framework/core/LoggerReport.h"
#include "host/engine/Component.h"
#include "host/engine/gui/ImmediateGui.h"

namespace Pallex {

class GuiLogHandler : public host::Component, public ILoggerHandler {
public:
    static constexpr int DefaultLogSize = 1000;
    static constexpr const char* ObjectName = "GuiLogHandler";

    // The live component, made (on the main thread) when there is none.
    static host::Ref<GuiLogHandler> Instance();

    // Registers with the logger once, in a debug build or when asked to ignore the build.
    void StartLog(bool ignoreBuildConfiguration);
    void SetLogSize(int size);
    int LogSize() const;
    void Show() { isDisplay_ = true; }
    void Hide() { isDisplay_ = false; }
    bool IsDisplay() const { return isDisplay_; }
    bool LogHasBeenStarted() const { return logHasBeenStarted_; }
    host::gui::Vector2 ScrollPosition() const { return scrollPosition_; }
    const std::string& SearchString() const { return searchString_; }
    // A copy of the kept reports, oldest first.
    std::vector<LoggerReport> Reports() const;

    void HandleLog(const LoggerReport& report) override;

    void OnWake() override;
    void Update() override;
    void OnDestroy() override;
    // Draws the overlay (nothing while hidden); run by the GUI each frame.
    void OnGUI();

private:
    // What the logger holds: it stays valid if the component goes away first.
    class Sink final : public ILoggerHandler {
    public:
        void HandleLog(const LoggerReport& report) override;
        void Trim();
        std::deque<LoggerReport> reports;
        int logSize = DefaultLogSize;
    };

    std::shared_ptr<Sink> sink_ = std::make_shared<Sink>();
    bool isDisplay_ = false;
    bool logHasBeenStarted_ = false;
    host::gui::Vector2 scrollPosition_{0, 0};
    std::string searchString_;
    host::gui::Gui::DrawerId drawer_ = 0;
};

}  // namespace Pallex
