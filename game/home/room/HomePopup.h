// The home's dated announcements: the master data's pop-ups whose time window holds the present
// moment and that this device has not shown yet today, shown one after another, with a local
// log of what was shown on which date. Main thread only.
#pragma once

#include <cstdint>

#include "game/api/model/master/EventRecords.h"
#include "game/api/model/records/Record.h"
#include "host/tasks/Task.h"

namespace Wamelo {

// What this device showed on its last day with pop-ups, kept under CLS_HOME_POPUP_DATA.
class LogDataHomePopup {
    // clang-format off
    WAMELO_RECORD_BODY(LogDataHomePopup, "LogDataHomePopup", Standard,
        (DayTime, "DayTime", ::Wamelo::Records::DateTime, AlwaysWritten),
        (HomePopups, "HomePopups", ::Wamelo::Records::List<::Wamelo::OpenApi::Model::HomePopup>, AlwaysWritten))
    // clang-format on
};

class HomePopup {
public:
    // The head message of every pop-up.
    static constexpr std::int32_t HEAD_ID = 10252;

    HomePopup() = delete;

    // With isLogin the top dialog (the login bonus's reward) is closed first. The log is read:
    // a log of another local date starts over, one of today hides what it lists. The rows in
    // their window are logged (before anything shows, so a row counts as shown from then on,
    // also when nothing is to show), then their dialogs are made, the last row's first, and the
    // first row's dialog is shown; closing each shows the next in master order. Rows whose
    // picture cannot be had are left out of the chain. Completes once every dialog is made.
    static host::Task<void> Generate(bool isLogin);
};

}  // namespace Wamelo
