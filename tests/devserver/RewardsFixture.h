// The reward screens against the local server: the hub's dialogs, a fresh account whose data
// set is the client's copy, the server's asset catalogue, the loading overlay, and the
// rewarded-ad stand-in set up as the game sets it up.
#pragma once

#include <string>

#include "devserver/Controls.h"
#include "game/foundation/loading/LoadingScreen.h"
#include "game/items/AdManager.h"
#include "game/items/AdSettings.h"
#include "game/items/RewardAdManager.h"
#include "game/session/data/APIItemManager.h"
#include "host/ads/MediationService.h"
#include "host/settings/Settings.h"
#include "tests/devserver/HubDialogFixture.h"
#include "tests/game/support/SampleCatalog.h"

namespace devtest {

class RewardsFixture : public HubDialogFixture {
protected:
    void SetUp() override {
        HubDialogFixture::SetUp();
        Wamelo::RewardAdManager::ResetForTests();
        player = SignInNewPlayer();
        ASSERT_FALSE(player.empty());
        // The server's catalogue, its bundles named on the local host as the device sees them.
        ASSERT_NO_FATAL_FAILURE(Wamelo::testing::UseSampleCatalog(*server_));
        overlay = Wamelo::LoadingScreen::Instance();
        host::Settings::ResetForTests();
        host::Settings::Override(Wamelo::AdSettings::SdkKeySetting, std::string(80, 'Q') + "x_7-Yz");
        host::Settings::Override(Wamelo::AdSettings::RewardedAdUnitIdSetting, "00ff00ff00ff00ff");
        host::Settings::Override(Wamelo::AdSettings::AttributionDevKeySetting, "Zy9Xw8Vu7Ts6Rq5Po4Nm3L");
        Wamelo::AdManager::Instance()->Init();
        Wamelo::AdManager::Instance()->InitAdSDK();
        Wamelo::RewardAdManager::Initialize();
    }
    void TearDown() override {
        Wamelo::RewardAdManager::ResetForTests();
        host::Settings::ResetForTests();
        host::Addressables::SetInternalIdTransform(nullptr);
        Wamelo::APIItemManager::ResetForTests();
        HubDialogFixture::TearDown();
    }

    // Message texts "m" + id for the given ids besides the hub's own.
    static void UseTexts(std::initializer_list<int> ids) {
        auto table = Texts();
        for (int id : ids) table.emplace(id, "m" + std::to_string(id));
        Wamelo::WameloMasterData::ResetForTests();
        Wamelo::WameloMasterData::Init(table, true);
    }

    // Lets the ad stand-in answer and its answers reach the main loop.
    static void SettleAds(int frames = 3) {
        for (int i = 0; i < frames; ++i) {
            host::ads::MediationService::Instance().WaitIdle();
            host::Engine::Instance().Run(1);
        }
    }

    // The dialogs on the stack, bottom first, as their kinds' names.
    template <class T>
    static host::Ref<T> OnStack() {
        for (const auto& dialog : DialogManager::DisplayedDialogs())
            if (auto found = host::Ref<T>(dynamic_cast<T*>(dialog.Get()))) return found;
        return {};
    }

    std::string player;
    host::Ref<Wamelo::LoadingScreen> overlay;
};

}  // namespace devtest
