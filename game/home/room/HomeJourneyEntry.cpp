/*
 * Runs the journey's steps on entering the home, one after another, because later ones use what
 * earlier ones fetched. The home status comes first and its answer feeds the countdown's check. If
 * that request fails on the network, the controller is still bound and the error then goes on to
 * the caller.
 */
#include "game/home/room/HomeJourneyEntry.h"

#include <exception>

#include "game/app/navigation/MainHeader.h"
#include "game/journey/travel/GotoTravelButtonView.h"
#include "game/journey/travel/TravelController.h"
#include "game/journey/travel/TravelTimeManager.h"
#include "game/journey/travel/TutorialManager.h"
#include "game/session/APIServer.h"
#include "game/session/data/APIItemManager.h"
#include "game/session/gameservice/SocialGameServiceManager.h"
#include "host/net/HttpTransport.h"

namespace Wamelo {

namespace {

// Null covers a missing set, a missing list and an empty one.
std::shared_ptr<OpenApi::Model::UserZell> FirstZell(const std::shared_ptr<OpenApi::Model::UserDataSet>& set) {
    if (!set || !set->UserZell() || set->UserZell()->empty()) return nullptr;
    return set->UserZell()->front();
}

}  // namespace

host::Task<void> HomeJourneyEntry::Run(host::Ref<TravelTimeManager> travelTimeManager,
                                       std::shared_ptr<TravelController> travelController,
                                       host::Ref<GotoTravelButtonView> gotoTravelButton,
                                       host::Ref<host::GameObject> animParent) {
    std::int32_t zell = 0;
    // Holds the network error until the controller is bound, keeping its type for the caller.
    // Other exceptions leave at once, without that binding.
    std::exception_ptr unanswered;
    try {
        auto status = APIServer::HomeStatus();
        zell = co_await status;
    } catch (const host::net::HttpTimeoutException&) {
        unanswered = std::current_exception();
    } catch (const host::net::HttpRequestException&) {
        unanswered = std::current_exception();
    }
    if (unanswered) {
        // The entry stops at this step, but the go button stays the player's way on, with the
        // journey state known so far.
        if (travelController) travelController->Init(gotoTravelButton, animParent, travelTimeManager);
        std::rethrow_exception(unanswered);
    }

    const auto served = FirstZell(APIServer::UserDataSet());
    auto report =
        SocialGameServiceManager::UnachievedAchievementUnlock(TutorialManager::IsEndTutorial(), served ? served->ZellCount() : 0);
    co_await report;

    if (GotoTravelButtonView* button = gotoTravelButton.Get()) {
        // Comes before the read below, so the season is taken from the updated user data.
        APIItemManager::UpdateUserData();
        if (const auto zellRecord = FirstZell(APIItemManager::UserData())) button->SeasonId().SetValue(zellRecord->Season());
    }

    // The callback may outlive the controller: a weak pointer neither keeps it alive nor calls
    // into one that is gone.
    const std::weak_ptr<TravelController> weak = travelController;
    if (TravelTimeManager* countdown = travelTimeManager.Get())
        countdown->InitialCheckZell(zell, [weak] {
            if (auto controller = weak.lock()) controller->Homecoming();
        });

    MainHeader::UpdateMissionUpdated();

    // Reached only when the status was answered, so Init runs once on either path.
    if (travelController) travelController->Init(gotoTravelButton, animParent, travelTimeManager);
}

}  // namespace Wamelo
