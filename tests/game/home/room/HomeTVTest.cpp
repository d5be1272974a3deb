/*
 * Checks the TV in the home: the number on its badge, the dialog that a touch opens, and that
 * dialog's buttons and picture of the pair. The badge is updated frame by frame from the
 * commercial counter, which gains points with time and loses one per view. The buttons share the
 * static flag BaseScene::_isOnClick, which a tap takes while its dialog opens and gives back
 * afterwards, even on failure. Travel state, events and the dialog catalog are set before the TV
 * dialog is opened, since it takes its look from them.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "game/app/navigation/InfoDialog.h"
#include "game/app/navigation/NavigationLayout.h"
#include "game/app/scenes/BaseScene.h"
#include "game/home/HomeTemplates.h"
#include "game/home/room/BGTVManager.h"
#include "game/home/room/TVCharacterSwitcher.h"
#include "game/home/room/TVDialog.h"
#include "game/items/ItemTemplates.h"
#include "game/items/TVCommercialManager.h"
#include "game/journey/JourneyTemplates.h"
#include "game/journey/travel/TravelController.h"
#include "game/shop/ShopDialog.h"
#include "game/shop/ShopTemplates.h"
#include "host/engine/Clock.h"
#include "host/ui/Selectable.h"
#include "tests/game/foundation/dialogs/CommonDialogFixture.h"
#include "tests/game/support/DialogCatalog.h"

namespace Wamelo::testing {
namespace {

namespace Model = OpenApi::Model;

// The TV set with its badge in a room, and the TV dialog over a catalog of the dialogs it
// opens (built by the program's own builders).
class HomeTVTest : public CommonDialogTest {
protected:
    // The counter, the travel state and the tap guard are static and outlive a test, so they are
    // cleared both here and in TearDown.
    void SetUp() override {
        CommonDialogTest::SetUp();
        TVCommercialManager::ResetForTests();
        TravelController::ResetForTests();
        BaseScene::_isOnClick = false;
    }
    // Undoes SetUp in reverse: the catalog goes first and the base fixture last.
    void TearDown() override {
        catalog.reset();
        BaseScene::_isOnClick = false;
        TravelController::ResetForTests();
        TVCommercialManager::ResetForTests();
        CommonDialogTest::TearDown();
    }

    // The builders given here return an empty reference, so the list only decides which names the
    // catalog has; the templates come from the Register calls. A name left out makes its dialog
    // impossible to open, which one test below uses.
    void UseCatalog(std::initializer_list<const char*> dialogs) {
        std::map<std::string, DialogCatalog::Builder> names;
        for (const char* name : dialogs)
            names[name] = [](const host::Ref<host::GameObject>&) { return host::Ref<host::GameObject>(); };
        catalog = std::make_unique<DialogCatalog>(names);
        RegisterNavigationTemplates();
        RegisterShopTemplates();
        RegisterItemTemplates();
        RegisterHomeTemplates();
        RegisterJourneyTemplates();
        InfoDialog::RegisterTemplate();
    }
    void UseAllDialogs() {
        UseCatalog({"TVDialog", "ShopDialog", "InfoDialog", "HowToPlayDialog", "HowToPlayEventDialog"});
    }

    // The badge is attached after the component is added but before any frame runs. Callers must
    // run at least one frame before reading it.
    host::Ref<BGTVManager> MakeTV() {
        auto tv = host::GameObject::Create("TV");
        tv->AddComponent<host::RectTransform>();
        auto manager = tv->AddComponent<BGTVManager>();
        manager->m_newsCounterObj = host::GameObject::Create("Badge");
        manager->m_newsCounterObj->SetParent(tv);
        manager->m_newsCounterText = manager->m_newsCounterObj->AddComponent<host::Text>();
        return manager;
    }

    // Reads Result only after a successful finish and otherwise returns an empty reference. The
    // EXPECT does not stop the test, so callers assert on the dialog themselves.
    host::Ref<TVDialog> OpenTV() {
        auto opening = DialogManager::Create<TVDialog>();
        RunUntilDone(opening);
        EXPECT_TRUE(opening.IsCompletedSuccessfully());
        auto dialog = opening.IsCompletedSuccessfully() ? opening.Result() : host::Ref<TVDialog>();
        Frames(2);
        return dialog;
    }
    // Searches hidden buttons too, which is needed for the event button, as it stays in the dialog
    // while hidden. An unknown name gives an empty reference.
    static host::Ref<host::Button> ButtonOf(const host::Ref<TVDialog>& dialog, const std::string& name) {
        for (const auto& b : dialog->gameObject().GetComponentsInChildren<host::Button>(true))
            if (b->gameObject().Name() == name) return b;
        return {};
    }
    // Counts by type name over the displayed dialogs, so a dialog opened twice shows up as 2.
    static int Count(const std::string& type) {
        int n = 0;
        for (const auto& d : DialogManager::DisplayedDialogs())
            if (d && d->TypeName() == type) ++n;
        return n;
    }
    // Each pair is a start and an end in seconds, and ids count up from 5. The whole master data
    // is replaced, so an empty vector means an empty event list.
    static void UseEvents(std::vector<std::pair<std::int64_t, std::int64_t>> windows) {
        auto md = std::make_shared<Model::MasterData>();
        auto events = std::make_shared<std::vector<std::shared_ptr<Model::Event>>>();
        int id = 5;
        for (const auto& [start, end] : windows)
            events->push_back(std::make_shared<Model::Event>(id++, "event", start, end));
        md->SetVarEvent(events);
        WameloMasterData::Init(md);
    }

    std::unique_ptr<DialogCatalog> catalog;
};

TEST_F(HomeTVTest, TheBadgeFollowsTheCountersPoints) {
    // Two views just before: the day's budget is spent for now.
    TVCommercialManager::Initialized();
    // A fresh counter starts at 2, so two views bring it to 0. The reset that follows clears the
    // running manager, yet the TV still starts at 0, so the views outlast it.
    TVCommercialManager::CMViewCount();
    TVCommercialManager::CMViewCount();
    TVCommercialManager::ResetForTests();

    auto tv = MakeTV();
    Frames(2);
    EXPECT_EQ(BGTVManager::newsCount, 0);
    EXPECT_FALSE(tv->m_newsCounterObj->ActiveSelf()) << "nothing to invite: no badge";

    // Each step of 10.5 s brings one more point, from 0 to 1 and then to 2. The frame after it
    // lets the TV pick up the new count.
    host::Clock::Advance(10.5);
    Frames(1);
    EXPECT_EQ(BGTVManager::newsCount, 1);
    EXPECT_TRUE(tv->m_newsCounterObj->ActiveSelf());
    EXPECT_EQ(tv->m_newsCounterText->text(), "1");

    host::Clock::Advance(10.5);
    Frames(1);
    EXPECT_EQ(tv->m_newsCounterText->text(), "2");

    // Three views take the count from 2 to 1, to 0 and then below. The badge has to be hidden for
    // anything under 1, not just at exactly 0.
    TVCommercialManager::CMViewCount();
    Frames(1);
    EXPECT_TRUE(tv->m_newsCounterObj->ActiveSelf()) << "from 2 to 1 the badge stays";
    EXPECT_EQ(tv->m_newsCounterText->text(), "1");

    TVCommercialManager::CMViewCount();
    Frames(1);
    EXPECT_FALSE(tv->m_newsCounterObj->ActiveSelf()) << "back to 0 hides it";
    TVCommercialManager::CMViewCount();
    Frames(1);
    EXPECT_FALSE(tv->m_newsCounterObj->ActiveSelf()) << "below 0 too";
}

// No view was made, so the count is full from the start. The text must be written without waiting
// for a change in the count.
TEST_F(HomeTVTest, AFullBadgeShowsItsNumberFromTheFirstFrame) {
    auto tv = MakeTV();
    Frames(2);
    EXPECT_EQ(BGTVManager::newsCount, 2);
    EXPECT_TRUE(tv->m_newsCounterObj->ActiveSelf());
    EXPECT_EQ(tv->m_newsCounterText->text(), "2");
}

TEST_F(HomeTVTest, TouchingTheTVOpensItsDialog) {
    UseAllDialogs();
    auto tv = MakeTV();
    Frames(1);
    tv->OnTouchTV();
    // Opening is not immediate, so some frames pass before the dialog is counted.
    Frames(10);
    EXPECT_EQ(Count("TVDialog"), 1);
}

// The second tap falls in the same frame as the first and the third comes three frames later,
// covering a tap before and during the opening. Neither may lead to a second shop.
TEST_F(HomeTVTest, TwoQuickShopTapsOpenOneShopAndGiveTheGuardBack) {
    UseAllDialogs();
    auto dialog = OpenTV();
    ASSERT_TRUE(dialog);
    auto shop = ButtonOf(dialog, "ShopButton");
    ASSERT_TRUE(shop);
    shop->onClick().Invoke();
    // Checked before any frame runs: the guard has to be taken inside the click itself, or the
    // next tap would get through.
    EXPECT_TRUE(BaseScene::_isOnClick) << "the first tap holds the guard while the shop opens";
    shop->onClick().Invoke();
    Frames(3);
    shop->onClick().Invoke();
    Frames(20);
    EXPECT_EQ(Count("ShopDialog"), 1);
    EXPECT_FALSE(BaseScene::_isOnClick) << "given back a moment later";
    EXPECT_EQ(DialogManager::TopDialog()->TypeName(), "ShopDialog");
}

TEST_F(HomeTVTest, EveryButtonWaitsForTheGuardAndFreesItWhateverHappens) {
    struct Case {
        const char* button;
        const char* opens;
    };
    // Each row pairs a button with the type name of the dialog it opens. No events are set up for
    // the last one, as ButtonOf finds it hidden or not.
    const Case cases[] = {{"ShopButton", "ShopDialog"},
                          {"InfoButton", "InfoDialog"},
                          {"HowToPlayButton", "HowToPlayDialog"},
                          {"EventButton", "HowToPlayEventDialog"}};
    UseAllDialogs();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // Dialogs of the row before are closed and played out first, so that the counts below
        // start from this row's TV dialog alone.
        DialogManager::CloseAll();
        Frames(30);
        auto dialog = OpenTV();
        ASSERT_TRUE(dialog);
        auto button = ButtonOf(dialog, c.button);
        ASSERT_TRUE(button);

        // Another of the base scene's buttons is busy: the tap does nothing.
        BaseScene::_isOnClick = true;
        button->onClick().Invoke();
        Frames(20);
        EXPECT_EQ(Count(c.opens), 0);
        // A tap that was turned away must not clear the flag either, since whoever took it is
        // still at work.
        EXPECT_TRUE(BaseScene::_isOnClick) << "someone else's guard is left alone";

        // Freed by hand, because the test took the guard and the ignored tap left it set. The same
        // button must then work.
        BaseScene::_isOnClick = false;
        button->onClick().Invoke();
        Frames(20);
        EXPECT_EQ(Count(c.opens), 1);
        EXPECT_FALSE(BaseScene::_isOnClick);
    }
}

TEST_F(HomeTVTest, ADialogThatCannotBeMadeStillGivesTheGuardBack) {
    // Three of the four dialogs are missing from this catalog, so opening them fails. If the guard
    // stayed taken after one failure, every later tap would be ignored.
    UseCatalog({"TVDialog", "HowToPlayDialog"});
    auto dialog = OpenTV();
    ASSERT_TRUE(dialog);
    for (const char* name : {"ShopButton", "InfoButton", "EventButton"}) {
        SCOPED_TRACE(name);
        ButtonOf(dialog, name)->onClick().Invoke();
        Frames(20);
        EXPECT_FALSE(BaseScene::_isOnClick);
        EXPECT_EQ(DialogManager::GetDialogCount(), 1) << "only the TV dialog";
    }
    // Comes after three failed openings, so it also shows that those left nothing behind to block
    // a dialog that can be made.
    ButtonOf(dialog, "HowToPlayButton")->onClick().Invoke();
    Frames(20);
    EXPECT_EQ(Count("HowToPlayDialog"), 1) << "the other buttons still work";
}

TEST_F(HomeTVTest, TheEventButtonShowsOnlyWhileAnEventRuns) {
    UseAllDialogs();
    const std::int64_t now = host::Clock::UnixTimeSeconds();
    struct Case {
        const char* name;
        std::vector<std::pair<std::int64_t, std::int64_t>> events;
        bool shown;
    };
    // The second row has one event that ended 100 s ago and one that starts in 100 s, so having
    // events in the list is not enough; one must include the present.
    const Case cases[] = {
        {"no event", {}, false},
        {"ended and future events", {{now - 200, now - 100}, {now + 100, now + 200}}, false},
        {"an event on now", {{now - 100, now + 100}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DialogManager::CloseAll();
        Frames(30);
        // Must come before OpenTV, which builds a new dialog for each row with these events in
        // place.
        UseEvents(c.events);
        auto dialog = OpenTV();
        ASSERT_TRUE(dialog);
        EXPECT_EQ(ButtonOf(dialog, "EventButton")->gameObject().ActiveSelf(), c.shown);
    }
}

TEST_F(HomeTVTest, ThePairsPictureShowsGhostsWhileTheyTravel) {
    UseAllDialogs();
    struct Case {
        TravelState state;
        const char* left;
        const char* right;
    };
    // "authored" marks the states in which the switcher leaves the template's own pictures. Those
    // are the pair at home, so the Return and None rows expect the same names as Athome.
    const Case cases[] = {{TravelState::Athome, "tobimo", "mofuri"},
                          {TravelState::Traveling, "ghostL", "ghostR"},
                          {TravelState::Return, "authored", "authored"},
                          {TravelState::None, "authored", "authored"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.state));
        DialogManager::CloseAll();
        Frames(30);
        // Set before the dialog is opened, so the switcher finds the state when it starts.
        TravelController::SetTravelState(c.state);
        auto dialog = OpenTV();
        ASSERT_TRUE(dialog);
        auto switcher = dialog->gameObject().GetComponentInChildren<TVCharacterSwitcher>(true);
        ASSERT_TRUE(switcher);
        // Names a sprite by comparing it with the switcher's own four, so the check does not
        // depend on asset names. Anything else becomes "other" and fails the row.
        auto nameOf = [&](const host::SpritePtr& sprite) -> std::string {
            if (sprite == switcher->_tobimo) return "tobimo";
            if (sprite == switcher->_mofuri) return "mofuri";
            if (sprite == switcher->_ghostL) return "ghostL";
            if (sprite == switcher->_ghostR) return "ghostR";
            return "other";
        };
        // The template draws the pair at home.
        const std::string authoredLeft = "tobimo", authoredRight = "mofuri";
        EXPECT_EQ(nameOf(switcher->_leftChara->sprite()),
                  std::string(c.left) == "authored" ? authoredLeft : std::string(c.left));
        EXPECT_EQ(nameOf(switcher->_rightChara->sprite()),
                  std::string(c.right) == "authored" ? authoredRight : std::string(c.right));
    }
}

// Only the left image and its ghost are set; the right image and the other sprites are missing.
// Travelling would call for the ghosts, but an incomplete switcher must change neither side, so
// the left image stays without a sprite.
TEST_F(HomeTVTest, ASwitcherWithoutItsImagesDoesNothing) {
    auto object = host::GameObject::Create("Pair");
    auto switcher = object->AddComponent<TVCharacterSwitcher>();
    auto left = object->AddComponent<host::Image>();
    switcher->_leftChara = left;
    switcher->_ghostL = host::Sprite::FromTexture(std::make_shared<host::Texture2D>(2, 2), 100.0f);
    TravelController::SetTravelState(TravelState::Traveling);
    Frames(2);
    EXPECT_FALSE(left->sprite());
}

}  // namespace
}  // namespace Wamelo::testing
