/*
 * Takes a journey from the departure dialog through the server's answer to the homecoming and its
 * result dialog. The static travelState_ goes from Traveling to Return to Athome, and the go
 * button is told of the changes so that it offers the fitting action. Server calls, dialogs and
 * animations run as coroutines wrapped in Logged, which hold the controller alive where they use
 * it across a wait; callbacks given to other objects hold only weak pointers. Init must come
 * first, since it supplies the button, the countdown, the animation parent and the logger the rest
 * relies on.
 */
#include "game/journey/travel/TravelController.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "framework/core/Logger.h"
#include "game/app/services/NotificationManager.h"
#include "game/foundation/dialogs/DialogManager.h"
#include "game/foundation/save/SaveDataManager.h"
#include "game/home/room/HomeTobimoMofuriController.h"
#include "game/journey/travel/ConfirmSkipTicketUseDialog.h"
#include "game/journey/travel/GotoTravelButtonView.h"
#include "game/journey/photo/PhotoData.h"
#include "game/journey/travel/TravelAnimations.h"
#include "game/journey/travel/TravelDepartDialog.h"
#include "game/journey/travel/TravelResultDialog.h"
#include "game/journey/travel/TravelTimeManager.h"
#include "game/journey/travel/TutorialManager.h"
#include "game/session/APIServer.h"
#include "game/session/data/APIHelper.h"
#include "game/session/data/APIItemManager.h"
#include "game/session/gameservice/SocialGameServiceManager.h"
#include "host/assets/Addressables.h"
#include "host/engine/Log.h"
#include "host/net/HttpTransport.h"

namespace Wamelo {

namespace {

namespace M = OpenApi::Model;

// Gives the first entry of the user's list, or null when the user data or the list is absent or
// empty; callers must test for null.
std::shared_ptr<M::UserZell> PlayerZell() {
    const auto& data = APIItemManager::UserData();
    if (!data || !data->UserZell() || data->UserZell()->empty()) return nullptr;
    return data->UserZell()->front();
}

// Converts to whole milliseconds; duration_cast cuts off any finer fraction.
Pallex::LocalDateTime ToNotifyTime(const TravelTimeManager::DateTime& dt) {
    return Pallex::LocalDateTime(std::chrono::duration_cast<std::chrono::milliseconds>(dt.sinceEpoch));
}

// What the result dialog is opened with, taken from the answer before the merge.
struct ResultSnapshot {
    std::vector<TravelResultDialog::RewardItemViewData> rewards;
    std::vector<std::int32_t> consumedFeatures;
    std::int32_t consumedBaggage = 0;
    std::int32_t destinationId = 0;
    std::shared_ptr<PhotoData> photo;
};

// Copies the values out of APIServer's shared answer, so the result dialog can use them long after
// the call. Absent parts keep their defaults: empty lists, 0 for the ids and a null photo. Null
// rewards are skipped, and only the first baggage item is kept.
ResultSnapshot TakeSnapshot() {
    ResultSnapshot snapshot;
    if (APIServer::RewardItems)
        for (const auto& item : *APIServer::RewardItems)
            if (item) snapshot.rewards.emplace_back(item->ItemId(), item->ItemQuantity(), item->ItemType());
    if (const auto& consumed = APIServer::Consumed) {
        if (consumed->FeatureItems())
            snapshot.consumedFeatures.assign(consumed->FeatureItems()->begin(), consumed->FeatureItems()->end());
        if (consumed->BaggageItems() && !consumed->BaggageItems()->empty())
            snapshot.consumedBaggage = consumed->BaggageItems()->front();
    }
    if (const auto& photo = APIServer::UserPhoto) {
        snapshot.destinationId = photo->ZellDestinationId();
        snapshot.photo = std::make_shared<PhotoData>();
        snapshot.photo->Id = photo->Id();
        snapshot.photo->ZellAreaId = photo->ZellAreaId();
        snapshot.photo->ZellDestinationId = photo->ZellDestinationId();
        snapshot.photo->CharacterId = photo->CharacterId();
        snapshot.photo->CharacterXpos = photo->CharacterXpos();
        snapshot.photo->Season = photo->Season();
    }
    return snapshot;
}

// Wraps a task so that a std::exception ends in the log instead of reaching whoever started it.
// The task is taken by value and so lives in this coroutine's frame until it finishes. Only the
// pointer in what is kept, so pass a string literal. A null logger is allowed; the error is then
// dropped silently.
host::Task<void> Logged(host::Task<void> task, Pallex::ILogger* logger, const char* what) {
    try {
        co_await task;
    } catch (const std::exception& e) {
        if (logger) logger->Error(std::string(what) + ": " + e.what());
    }
}

}  // namespace

// Lets the tutorial set the state directly; once the tutorial has ended the call has no effect.
void TravelController::TutorialTraveStateChange(Wamelo::TravelState state) {
    if (!TutorialManager::IsEndTutorial()) travelState_ = state;
}

// The controller must already be owned by a shared_ptr, as weak_from_this would otherwise give
// pointers that never lock. The running journey is read from TravelStatus before the button is set
// up, because the button receives travelState_ as its starting state.
void TravelController::Init(host::Ref<GotoTravelButtonView> buttonView, host::Ref<host::GameObject> animParent,
                            host::Ref<TravelTimeManager> timeManager) {
    _travelTimeManager = std::move(timeManager);
    if (TravelTimeManager::TravelStatus == TravelTimeManager::Status::Zell) travelState_ = Wamelo::TravelState::Traveling;
    _travelButtonView = std::move(buttonView);
    if (GotoTravelButtonView* button = _travelButtonView.Get()) {
        const std::weak_ptr<TravelController> weak = weak_from_this();
        button->Init(
            travelState_,
            [weak] {
                if (auto self = weak.lock()) self->CreateTravelDepartDialog();
            },
            [weak] {
                if (auto self = weak.lock()) self->CreateConfirmSkipTicketUseDialog();
            });
        button->OnResultClick = [weak] {
            if (auto self = weak.lock()) self->TravelResult();
        };
    }
    _animParent = std::move(animParent);
    _logger = &Pallex::Logger::Get<TravelController>();
}

// Builds the callback for the end of the countdown or of the skip animation. If the controller has
// gone by then, the static state still records the return, and a later controller's Init hands
// Return to its button unless TravelStatus says a journey is running.
std::function<void()> TravelController::HomecomingAction() {
    const std::weak_ptr<TravelController> weak = weak_from_this();
    return [weak] {
        if (auto self = weak.lock())
            self->Homecoming();
        else
            travelState_ = Wamelo::TravelState::Return;
    };
}

// ---- Departure ----

void TravelController::CreateTravelDepartDialog() { host::Forget(Logged(OpenDepartDialog(), _logger, "CreateTravelDepartDialog")); }

host::Task<void> TravelController::OpenDepartDialog() {
    // Holds the controller alive while the dialog is being created, since its members are used
    // after the wait.
    auto self = shared_from_this();
    const host::Ref<GotoTravelButtonView> button = _travelButtonView;
    auto creating = DialogManager::Create<TravelDepartDialog>([button] {
        DialogManager::Close(host::Ref<DialogParent>());
        if (GotoTravelButtonView* view = button.Get()) view->Redraw(true);
    });
    host::Ref<TravelDepartDialog> dialog = co_await creating;
    // No dialog means its close callback will not come, so the button is redrawn here instead.
    if (!dialog) {
        if (GotoTravelButtonView* view = button.Get()) view->Redraw(true);
        co_return;
    }
    _travelDepartcontroller = dialog->gameObject().GetComponent<TravelDepartController>();
    dialog->SetView(APIHelper::GetTicketQuantity(SkipTicketId));
    if (TravelDepartController* controller = _travelDepartcontroller.Get()) {
        const std::weak_ptr<TravelController> weak = weak_from_this();
        controller->OnClickGotoTravelButton.push_back([weak](bool useTicket) {
            if (auto owner = weak.lock()) owner->OnDepart(useTicket);
        });
    }
}

// In the slots, 0 stands for an empty place. With slots 12, 0, 7 the server is sent 12, 7, while
// the saved record keeps 12, 0, 7, so each item can return to its own place. Baggage 0 is sent as
// an empty list but saved as 0.
void TravelController::OnDepart(bool useTicket) {
    TravelDepartController* controller = _travelDepartcontroller.Get();
    if (!controller) return;
    const std::vector<std::int32_t> slots = controller->FeatureItem();
    std::vector<std::int32_t> features;
    std::copy_if(slots.begin(), slots.end(), std::back_inserter(features), [](std::int32_t id) { return id != 0; });
    std::vector<std::int32_t> baggage;
    if (controller->Baggageitem() != 0) baggage.push_back(controller->Baggageitem());
    GotoTravel(std::move(baggage), std::move(features), useTicket);
    // Saved before the server answers, whatever it answers.
    SaveDataManager::Save(SaveDataManager::SaveId::CLS_TRAVEL_DEPART_ITEM_DATA,
                          std::make_shared<TravelDepartItem>(
                              std::make_shared<std::vector<Records::Int>>(slots.begin(), slots.end()),
                              controller->Baggageitem()));
}

void TravelController::GotoTravel(std::vector<std::int32_t> baggageItems, std::vector<std::int32_t> featureItems,
                                  bool usedSkipTicket) {
    // The task is kept in a member instead of being forgotten; the next departure replaces it.
    lastDeparture_ = std::make_unique<host::Task<void>>(
        Logged(Depart(std::move(baggageItems), std::move(featureItems), usedSkipTicket), _logger, "GotoTravel"));
}

// Sends the departure and acts on the answer code. Codes 1 and 2 return from inside the switch
// after the success path; the others fall through to the end, which closes the dialogs and gives
// the button back, after a notice if there is a text for the code.
host::Task<void> TravelController::Depart(std::vector<std::int32_t> baggage, std::vector<std::int32_t> features,
                                          bool useTicket) {
    auto self = shared_from_this();
    auto request = APIServer::ZellGo(std::make_shared<std::vector<std::int32_t>>(std::move(baggage)),
                                     std::make_shared<std::vector<std::int32_t>>(std::move(features)), useTicket,
                                     DebugReturnSec);
    // Stays 0 after a timeout. That reaches the default case, so no notice is shown, the dialogs
    // close and the button is redrawn. Other exceptions are not caught here and end in Logged.
    std::int32_t result = 0;
    try {
        result = co_await request;
    } catch (const host::net::HttpTimeoutException& e) {
        // The server stopped answering: the departure did not go, and the go button comes back.
        _logger->Error(std::string("GotoTravel: ") + e.what());
    }
    std::int32_t errorText = 0;
    switch (result) {
        case 1: {
            const auto zell = PlayerZell();
            // The journey count is read before SuccessTail updates the user data; without an entry
            // it is reported as 0.
            auto report = SocialGameServiceManager::ReportUnlock(TutorialManager::IsEndTutorial(),
                                                                 zell ? zell->ZellCount() : 0);
            co_await report;
            auto tail = SuccessTail(useTicket);
            co_await tail;
            co_return;
        }
        // The server says a journey is already under way. After the notice the client follows the
        // success path, so that its state and countdown match the server's instead of offering
        // another departure.
        case 2: {
            _logger->Error("既に旅行中です");
            auto notice = DialogManager::CreateCommonDialogOk(MSG_ERROR_TITLE, MSG_NOW_TRAVEL);
            co_await notice;
            DialogManager::CloseAll();
            auto tail = SuccessTail(useTicket);
            co_await tail;
            co_return;
        }
        // Codes 3, 4 and 5 mean an item that is not owned, a missing skip ticket and an expired
        // item. Each logs its cause and picks the text for the shared notice below.
        case 3:
            _logger->Error("所有していないアイテムが指定されています");
            errorText = MSG_ERROR_ITEM;
            break;
        case 4:
            _logger->Error("スキップチケットを所持していません");
            errorText = MSG_ERROR_SKIP_TICKET;
            break;
        case 5:
            _logger->Error("アイテムの使用期限がきれています");
            errorText = MSG_ERROR_ITEM_TIMELIMIT;
            break;
        default:
            break;
    }
    if (errorText != 0) {
        auto notice = DialogManager::CreateCommonDialogOk(MSG_ERROR_TITLE, errorText);
        co_await notice;
    }
    DialogManager::CloseAll();
    if (GotoTravelButtonView* button = _travelButtonView.Get()) button->Redraw(true);
}

// Brings the client in line with a journey the server has confirmed. The user data is updated
// before the comeback time is asked for. With a ticket the countdown is cleared and the skip
// animation leads straight to the homecoming, with no notification; without one, the countdown and
// the notification are both set to the comeback time and the departure animation plays.
host::Task<void> TravelController::SuccessTail(bool useTicket) {
    APIItemManager::UpdateUserData();
    const TravelTimeManager::DateTime comeback = TravelTimeManager::GetComebackTimeFromDataDiff();
    TravelTimeManager* countdown = _travelTimeManager.Get();
    if (useTicket) {
        if (countdown) countdown->ClearTargetTime();
        ShowSkipTicketAnim(HomecomingAction());
    } else {
        if (countdown) countdown->SetTargetTime(comeback, HomecomingAction());
        NotificationManager::SetTravelNotify(ToNotifyTime(comeback));
    }
    // Code 2 has already closed every dialog before coming here, hence the count check.
    if (DialogManager::GetDialogCount() > 0) DialogManager::Close(host::Ref<DialogParent>());
    travelState_ = Wamelo::TravelState::Traveling;
    if (useTicket) co_return;
    auto self = shared_from_this();
    auto creating = host::Addressables::InstantiateAsync(GotoTravelAnim::Address, _animParent);
    host::Ref<host::GameObject> anim = co_await creating;
    if (!anim) co_return;
    // Passes the current state rather than a fixed Traveling: if the countdown ended while the
    // animation was loading, travelState_ is already Return and must not be overwritten on the
    // button.
    if (GotoTravelButtonView* button = _travelButtonView.Get()) button->State().SetValue(travelState_);
}

// ---- Skip ticket ----

void TravelController::CreateConfirmSkipTicketUseDialog() {
    const std::weak_ptr<TravelController> weak = weak_from_this();
    // The coroutine lambda captures nothing and takes its data as a parameter. Parameters are
    // copied or moved into the coroutine's frame, whereas captures would die with the temporary
    // lambda at the end of this statement, while the coroutine may still be waiting.
    host::Forget(Logged(
        [](DialogManager::Action ok) -> host::Task<void> {
            auto creating = DialogManager::Create<ConfirmSkipTicketUseDialog>(nullptr, std::move(ok));
            co_await creating;
        }([weak] {
            if (auto self = weak.lock()) self->OnTapSkipTicketUse();
        }),
        _logger, "CreateConfirmSkipTicketUseDialog"));
}

void TravelController::OnTapSkipTicketUse() {
    DialogManager::Close(host::Ref<DialogParent>());
    host::Forget(Logged(Skip(), _logger, "OnTapSkipTicketUse"));
}

// Asks the server to end the running journey by ticket. Code 1 updates the user data and starts
// the skip animation; code 3, no ticket, is only logged.
host::Task<void> TravelController::Skip() {
    auto self = shared_from_this();
    auto request = APIServer::ZellSkip();
    const std::int32_t result = co_await request;
    switch (result) {
        case 1:
            APIItemManager::UpdateUserData();
            UsedSkipTicket();
            break;
        case 2:
            // Code 2 means the server sees no journey. If the button already shows Return, the
            // countdown ended first, so the tap is treated as one on the button itself; otherwise
            // the mismatch is logged.
            if (GotoTravelButtonView* button = _travelButtonView.Get();
                button && button->State().Value() == Wamelo::TravelState::Return)
                button->OnClickTravelButton();
            else
                _logger->Error("旅行中ではありません");
            break;
        case 3:
            _logger->Error("スキップチケットが存在しません");
            break;
        default:
            break;
    }
}

// Clears the button's target time and sets the status to Wait at once, but the state becomes
// Return only when the animation's end runs HomecomingAction. The result is always true.
bool TravelController::UsedSkipTicket() {
    if (GotoTravelButtonView* button = _travelButtonView.Get()) button->TargetTime().SetValue(TravelTimeManager::MinDate());
    TravelTimeManager::TravelStatus = TravelTimeManager::Status::Wait;
    ShowSkipTicketAnim(HomecomingAction());
    return true;
}

void TravelController::ShowSkipTicketAnim(std::function<void()> onEndAnim) {
    host::Log::Info("ShowSkipTicketAnim: ");
    // Here too the parent and the callback travel as parameters, so they stay valid in the
    // coroutine while the animation loads.
    host::Forget(Logged(
        [](host::Ref<host::GameObject> parent, std::function<void()> end) -> host::Task<void> {
            auto creating = host::Addressables::InstantiateAsync(SkipticketUseAnim::Address, parent);
            host::Ref<host::GameObject> anim = co_await creating;
            if (!anim) co_return;
            if (auto component = anim->GetComponent<SkipticketUseAnim>()) component->onEndAnim = std::move(end);
        }(_animParent, std::move(onEndAnim)),
        _logger, "ShowSkipTicketAnim"));
}

// Changes the static state and the button together; the button then leads to TravelResult when its
// result click is raised.
void TravelController::Homecoming() {
    travelState_ = Wamelo::TravelState::Return;
    if (GotoTravelButtonView* button = _travelButtonView.Get()) button->State().SetValue(Wamelo::TravelState::Return);
}

// ---- Result ----

void TravelController::TravelResult() { host::Forget(Logged(ShowResult(), _logger, "TravelResult")); }

// Shows the homecoming and, at its end, the result dialog. The snapshot must be taken before
// UpdateUserData, and it is shared because the end callback needs it after this coroutine has
// finished. The season is read after the update, so the button gets the new one.
host::Task<void> TravelController::ShowResult() {
    auto self = shared_from_this();
    auto snapshot = std::make_shared<ResultSnapshot>(TakeSnapshot());
    _logger->Debug("TravelResult: destination " + std::to_string(snapshot->destinationId));
    APIItemManager::UpdateUserData();
    NotificationManager::CancelTravelNotify();
    if (GotoTravelButtonView* button = _travelButtonView.Get())
        if (const auto zell = PlayerZell()) button->SeasonId().SetValue(zell->Season());
    HomeTobimoMofuriController::TravelReturn();

    auto creating = host::Addressables::InstantiateAsync(TravelResultAnim::Address, _animParent);
    host::Ref<host::GameObject> object = co_await creating;
    host::Ref<TravelResultAnim> anim = object ? object->GetComponent<TravelResultAnim>() : host::Ref<TravelResultAnim>();
    if (!anim) co_return;
    const std::weak_ptr<TravelController> weak = weak_from_this();
    // Any callback already on the animation is moved out and run first by the new one, so it is
    // not lost.
    auto previous = std::move(anim->onEndAnim);
    // Works without the controller: the static state still becomes Athome and the dialog still
    // opens. Only the button update is skipped, and Logged gets a null logger.
    anim->onEndAnim = [previous, weak, snapshot] {
        if (previous) previous();
        travelState_ = Wamelo::TravelState::Athome;
        auto owner = weak.lock();
        if (owner)
            if (GotoTravelButtonView* button = owner->_travelButtonView.Get()) button->State().SetValue(travelState_);
        host::Forget(Logged(
            [](std::shared_ptr<ResultSnapshot> shot) -> host::Task<void> {
                auto creating = DialogManager::Create<TravelResultDialog>();
                host::Ref<TravelResultDialog> dialog = co_await creating;
                if (dialog)
                    dialog->SetView(shot->rewards, shot->consumedFeatures, shot->consumedBaggage, shot->destinationId,
                                    shot->photo);
            }(snapshot),
            owner ? owner->_logger : nullptr, "TravelResultDialog"));
    };
    const auto& rewards = snapshot->rewards;
    // The best kind of reward decides the reveal. An accessory together with a gourmet item gives
    // 4, an accessory alone 3; with neither, AnimState stays 0 and the plain reveal plays. Setting
    // it after the load is early enough, as it is read only at the result tap.
    const auto has = [&](std::int32_t type) {
        return std::any_of(rewards.begin(), rewards.end(), [type](const auto& r) { return r.Type == type; });
    };
    if (has(static_cast<std::int32_t>(APIHelper::ItemCategory::Gourmet)))
        anim->AnimState = TravelResultAnim::AnimStateRare;
    else if (has(static_cast<std::int32_t>(APIHelper::ItemCategory::Accessory)))
        anim->AnimState = TravelResultAnim::AnimStateNormal;
}

}  // namespace Wamelo
