// What the main header and the wallet header share: the three currency counters and the
// mission badge, with statics of each header type's own (the labels and the badge of the
// header of that type that woke last), the mission list's close and the shop both open.
// Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "framework/core/Logger.h"
#include "framework/observable/BindableObject.h"
#include "framework/observable/EventHandler.h"
#include "game/app/navigation/NavigationGuard.h"
#include "game/session/data/APIItemManager.h"
#include "host/engine/Component.h"
#include "host/engine/GameObject.h"
#include "host/engine/Ref.h"
#include "host/tasks/Task.h"
#include "host/ui/Graphic.h"

namespace Wamelo {

namespace HeaderActions {

// Writes the client's quantity of each currency into its label; a label that went is passed over.
void WriteCounters(const host::Ref<host::Text>& mile, const host::Ref<host::Text>& recyclePoint,
                   const host::Ref<host::Text>& travelCoin);
// The mission flag of the first player row of the client's copy; empty without one.
std::optional<bool> MissionFlag();
// Closes the top dialog under the base scene's one-action guard, which is released however the
// closing ends; nothing while another action holds the guard.
void CloseUnderGuard();
// Closes the top dialog and opens the shop on its pay page.
void CreateShop();
// The body of a guarded mission button: the flags off, the sound, the mission list with
// `onClose` behind its close button, then `wait` seconds before the guard lets go.
host::Task<void> OpenMissionList(float wait, std::function<void(const std::vector<std::int32_t>&)> onClose);

}  // namespace HeaderActions

template <class Header>
class HeaderBase : public host::Component {
public:
    using Badge = Pallex::BindableObject<bool>;

    // Set in the layout.
    host::Ref<host::Text> _mile;
    host::Ref<host::Text> _recyclePoint;
    host::Ref<host::Text> _travelCoin;
    host::Ref<host::GameObject> _missionUpdate;

    // The mission badge of the header that woke last; a new holder at every wake.
    static Badge& IsMissionUpdate() { return *isMissionUpdate_; }

    // Rewrites the three counters of the header that woke last; nothing before a header woke
    // or once its labels are gone.
    static void UpdateMainHeader() {
        if (!isInit_) return;
        HeaderActions::WriteCounters(mileInstance_, recyclePointInstance_, travelCoinInstance_);
    }
    // Takes the badge from the first player row of the client's copy; without one the badge
    // stays as it is.
    static void UpdateMissionUpdated() {
        const std::optional<bool> updated = HeaderActions::MissionFlag();
        if (!updated) {
            // A header switch calls this while dialogs open; failing here would fail the dialog.
            Pallex::Logger::Get<Header>().Warn("UpdateMissionUpdated: the player data has no User row");
            return;
        }
        isMissionUpdate_->SetValue(*updated);
    }

    static const host::Ref<host::Text>& MileInstance() { return mileInstance_; }
    static const host::Ref<host::Text>& RecyclePointInstance() { return recyclePointInstance_; }
    static const host::Ref<host::Text>& TravelCoinInstance() { return travelCoinInstance_; }

    void OnDestroy() override { APIItemManager::OnUpdate().RemoveHandler(counterRefresh_); }

    void OnCloseMissionButton(const std::vector<std::int32_t>&) { HeaderActions::CloseUnderGuard(); }
    void CreateShop() { HeaderActions::CreateShop(); }

protected:
    // Makes this header the one the statics speak of, writes its counters, gives it a new badge
    // and follows each merged change of the client's copy until it goes.
    void WakeCounters() {
        mileInstance_ = _mile;
        recyclePointInstance_ = _recyclePoint;
        travelCoinInstance_ = _travelCoin;
        isInit_ = true;
        UpdateMainHeader();
        const host::Ref<HeaderBase> self(this);
        isMissionUpdate_ = std::make_shared<Badge>(false);
        isMissionUpdate_->Bind([self](const Pallex::PropertyChangedEventArgs<bool>& args) {
            if (HeaderBase* header = self.Get()) header->OnChangeMissionUpdate(args.NewValue());
        });
    }
    // One handler per header, removed with it: a refresh never reaches a header that went.
    void FollowCounters() {
        counterRefresh_ = Pallex::EventHandler<APIItemManager::UpdateEventArgs>(
            [](const APIItemManager::UpdateEventArgs&) { UpdateMainHeader(); });
        APIItemManager::OnUpdate().AddHandler(counterRefresh_, false);
    }

    // The guarded mission button's action: its list's close button comes back to this header's
    // OnCloseMissionButton while the header is there.
    NavigationGuard::Action MissionListAction(float wait) {
        const host::Ref<HeaderBase> self(this);
        return [self, wait] {
            std::function<void(const std::vector<std::int32_t>&)> onClose =
                [self](const std::vector<std::int32_t>& ids) {
                    if (HeaderBase* header = self.Get()) header->OnCloseMissionButton(ids);
                };
            return HeaderActions::OpenMissionList(wait, std::move(onClose));
        };
    }

    static void ResetCounters() {
        mileInstance_.Reset();
        recyclePointInstance_.Reset();
        travelCoinInstance_.Reset();
        isInit_ = false;
        isMissionUpdate_ = std::make_shared<Badge>(false);
    }

private:
    void OnChangeMissionUpdate(bool value) {
        if (_missionUpdate) _missionUpdate->SetActive(value);
    }

    Pallex::EventHandler<APIItemManager::UpdateEventArgs> counterRefresh_;

    static inline host::Ref<host::Text> mileInstance_;
    static inline host::Ref<host::Text> recyclePointInstance_;
    static inline host::Ref<host::Text> travelCoinInstance_;
    static inline bool isInit_ = false;
    static inline std::shared_ptr<Badge> isMissionUpdate_ = std::make_shared<Badge>(false);
};

}  // namespace Wamelo
