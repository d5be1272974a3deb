// The hamburger menu's gift badges against the local server's present box, through the game's
// own client.
#include "devserver/Controls.h"
#include "devserver/Store.h"
#include "game/app/navigation/BaseSceneMenuButton.h"
#include "host/engine/Clock.h"
#include "host/engine/Engine.h"
#include "host/tasks/WorkerPool.h"
#include "tests/devserver/RealClientFixture.h"

namespace devtest {
namespace {

// Opens the hamburger menu through the game's own client and compares its gift badges with the
// server's present box. Activating the menu object starts a refresh, Open waits for it and reads
// the badges, and the object is then deactivated for the next opening. The player id from the
// login ties the gifts that the controls add or remove to the account the menu asks about.
class MenuGiftBadgesTest : public RealClientTest {
protected:
    void SetUp() override {
        RealClientTest::SetUp();
        player = LoginWith(NewPlayer())->PlayerId().value_or("");
        auto content = host::GameObject::Create("MenuContent");
        // Kept inactive while the component and its badges are set up, so that the first refresh
        // starts in Open.
        content->SetActive(false);
        menu = content->AddComponent<Wamelo::BaseSceneMenuButton>();
        for (const char* name : {"PresentIcon", "PresentIcon2"}) {
            auto badge = host::GameObject::Create(name);
            badge->SetParent(content);
            menu->_presentIcons.push_back(badge);
        }
        menu->_presentIcons.push_back({});  // a missing badge is passed over
    }
    void TearDown() override {
        host::Engine::ResetForTests();
        RealClientTest::TearDown();
    }
    // Opens the menu and waits for the refresh it starts; answers the badges' states.
    std::vector<bool> Open() {
        menu->gameObject().SetActive(true);
        // Each round lets the worker threads finish and then runs a frame, so that a refresh using
        // both can move on. The limit of 2000 rounds turns a stuck refresh into a failure instead
        // of a hang.
        for (int i = 0; i < 2000 && !menu->BadgeRefresh()->IsCompleted(); ++i) {
            host::WorkerPool::WaitIdle();
            host::Engine::Instance().RunFrame();
        }
        EXPECT_TRUE(menu->BadgeRefresh()->IsCompleted());
        std::vector<bool> shown;
        for (const auto& badge : menu->_presentIcons)
            if (badge) shown.push_back(badge->ActiveSelf());
        // Without this the next Open would find the menu already active, and no new refresh would
        // start.
        menu->gameObject().SetActive(false);
        return shown;
    }

    std::string player;
    host::Ref<Wamelo::BaseSceneMenuButton> menu;
};

TEST_F(MenuGiftBadgesTest, BadgesFollowTheServersGiftListAtEveryOpening) {
    EXPECT_EQ(Open(), (std::vector<bool>{true, true})) << "a new account's welcome presents";
    server_->Control().RemoveGifts(player);
    // The badges are switched on by hand, so a false below can only come from the refresh.
    for (const auto& badge : menu->_presentIcons)
        if (badge) badge->SetActive(true);
    EXPECT_EQ(Open(), (std::vector<bool>{false, false})) << "an empty box";

    server_->Control().AddGift(
        player, {1, 3, "Welcome", "A present", 6, 0, 100, host::Clock::UnixTimeSeconds() + 3600});
    EXPECT_EQ(Open(), (std::vector<bool>{true, true})) << "one gift shows every badge";
}

}  // namespace
}  // namespace devtest
