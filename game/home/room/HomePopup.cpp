#include "game/home/room/HomePopup.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/Logger.h"
#include "game/api/model/records/ReadException.h"
#include "game/app/services/TimeManager.h"
#include "game/foundation/dialogs/DialogManager.h"
#include "game/foundation/masterdata/WameloMasterData.h"
#include "game/foundation/save/SaveDataManager.h"
#include "game/home/room/AnnounceDialog.h"
#include "host/engine/Clock.h"
#include "host/engine/GameObject.h"

namespace Wamelo {

namespace {

using SaveId = SaveDataManager::SaveId;
using Row = std::shared_ptr<OpenApi::Model::HomePopup>;
using Rows = std::vector<Row>;

Pallex::ILogger& Logger() {
    static Pallex::ILogger& logger = Pallex::Logger::Get("HomePopup");
    return logger;
}

// The device's local calendar date of a moment.
struct LocalDate {
    int Year, Month, Day;
    bool operator==(const LocalDate&) const = default;
};

LocalDate DateOf(std::int64_t unixSeconds) {
    const auto local = TimeManager::UnixTimeToLocalTime(unixSeconds);
    return {local.Year, local.Month, local.Day};
}

LocalDate DateOf(const Records::DateTime& moment) {
    return DateOf(std::chrono::floor<std::chrono::seconds>(Pallex::UnixEpoch::UtcSinceEpoch(moment)).count());
}

Records::DateTime LocalNow(std::int64_t nowMs) {
    const std::int64_t offset = host::Clock::LocalOffsetSecondsAt(nowMs / 1000);
    return Records::DateTime{std::chrono::milliseconds(nowMs + offset * 1000),
                             Pallex::UnixEpoch::DateTimeKind::Local};
}

bool Contains(const Rows& rows, const Row& row) {
    return std::any_of(rows.begin(), rows.end(), [&](const Row& r) { return r && row && *r == *row; });
}

std::shared_ptr<LogDataHomePopup> LoadLog() {
    try {
        return SaveDataManager::Load<std::shared_ptr<LogDataHomePopup>>(SaveId::CLS_HOME_POPUP_DATA, nullptr);
    } catch (const Records::ReadException& e) {
        // A damaged log must not stop every entry to the home: it counts as none and the
        // routine writes a fresh one.
        Logger().Warn(std::string("LogDataHomePopup: the saved log cannot be read, a new one is started: ") +
                      e.what());
        return nullptr;
    }
}

void Show(const host::Ref<AnnounceDialog>& dialog) {
    if (!dialog) return;
    dialog->gameObject().SetActive(true);
    if (dialog->_animator) dialog->_animator->AdvanceBy(0);
}

}  // namespace

host::Task<void> HomePopup::Generate(bool isLogin) {
    if (isLogin) DialogManager::Close(host::Ref<DialogParent>());

    std::shared_ptr<LogDataHomePopup> log = LoadLog();
    const auto& master = WameloMasterData::MasterData();
    if (!master || !master->HomePopup()) co_return;
    // The master list itself stays whole: a row shown today comes back on a later day.
    Rows popups(master->HomePopup()->begin(), master->HomePopup()->end());

    const std::int64_t nowMs = host::Clock::UnixTimeMilliseconds();
    if (log) {
        if (DateOf(log->DayTime()) == DateOf(nowMs / 1000)) {
            const Rows shown = log->HomePopups() ? *log->HomePopups() : Rows{};
            std::erase_if(popups, [&](const Row& row) { return Contains(shown, row); });
        } else {
            log.reset();
        }
    }

    // Both ends count: a row is in its window up to the very start of its end second.
    Rows toShow;
    for (const Row& row : popups)
        if (row && row->StartTime() * 1000 <= nowMs && nowMs <= row->EndTime() * 1000) toShow.push_back(row);

    auto record = std::make_shared<LogDataHomePopup>();
    record->SetDayTime(LocalNow(nowMs));
    auto logged = std::make_shared<Rows>();
    if (log) {
        if (log->HomePopups()) *logged = *log->HomePopups();
        for (const Row& row : toShow)
            if (!Contains(*logged, row)) logged->push_back(row);
    } else {
        *logged = toShow;
    }
    record->SetHomePopups(logged);
    SaveDataManager::Save(SaveId::CLS_HOME_POPUP_DATA, record);

    if (toShow.empty()) co_return;

    AnnounceDialog::AnnounceDialogs.clear();
    AnnounceDialog::DicNo = 0;

    // Made from the last row to the first, so the first lies on top; only the dialogs that
    // loaded their picture are numbered, so the chain runs on past a missing one.
    std::vector<host::Ref<AnnounceDialog>> made;
    try {
        for (auto it = toShow.rbegin(); it != toShow.rend(); ++it) {
            const Row& row = *it;
            auto creating = DialogManager::CreateHomeAnnounceDialogOk(
                WameloMasterData::StripAssetName(row->AssetName(), row->Id()), HEAD_ID);
            host::Ref<AnnounceDialog> dialog = co_await creating;
            if (dialog) made.push_back(dialog);
        }
    } catch (...) {
        // The hidden dialogs made so far would hold the stack for good.
        for (const auto& dialog : made)
            if (dialog) {
                dialog->LeaveChain();
                DialogManager::Close(dialog);
            }
        throw;
    }

    int number = 0;
    for (auto it = made.rbegin(); it != made.rend(); ++it)
        if (*it) AnnounceDialog::AnnounceDialogs[number++] = *it;
    if (auto first = AnnounceDialog::AnnounceDialogs.find(0); first != AnnounceDialog::AnnounceDialogs.end())
        Show(first->second);
}

}  // namespace Wamelo
