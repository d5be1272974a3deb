/*
 * Checks the static switches that show and hide the header, the footer and the share-photo button
 * of the base scene. Setting a switch to a new value runs a handler of the current
 * BaseSceneHeader, which acts on its object if the tutorial is over; showing the header also
 * refreshes the mission badge from the player data. The tests prepare tutorial state and player
 * data first, then create the component, then set the switches. Switches, badge and player data
 * are static and outlive a component, so the fixture resets them around the tests.
 */
#include "game/foundation/scenes/BaseSceneHeader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "game/app/navigation/MainHeader.h"
#include "game/journey/travel/TutorialManager.h"
#include "game/session/APIServer.h"
#include "game/session/data/APIItemManager.h"
#include "host/engine/Engine.h"
#include "host/engine/GameObject.h"
#include "tests/game/support/GameFixture.h"

namespace Wamelo {
namespace {

namespace Model = OpenApi::Model;

// The base scene's header component over a header, a footer and a share-photo button, all
// shown as the scene gives them.
class BaseSceneHeaderTest : public testing::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        BaseSceneHeader::ResetForTests();
        MainHeader::ResetForTests();
        APIItemManager::ResetForTests();
        APIServer::ResetForTests();
    }
    void TearDown() override {
        BaseSceneHeader::ResetForTests();
        APIItemManager::ResetForTests();
        APIServer::ResetForTests();
        GameTest::TearDown();
    }
    // The slots are filled only after AddComponent has returned, so switches should be set after
    // this call, when the handlers have objects to act on. The parts start active, and they are
    // children of the root, so they go when it is destroyed.
    host::Ref<BaseSceneHeader> MakeHeader() {
        auto root = host::GameObject::Create("BaseScene");
        auto header = root->AddComponent<BaseSceneHeader>();
        for (auto* slot : {&header->_header, &header->_footer, &header->_snsPhotoObj}) {
            *slot = host::GameObject::Create("Part");
            (*slot)->SetParent(root);
        }
        return header;
    }
    // Can be called again during a test to change the data behind the badge. The badge itself does
    // not move until the header is next shown.
    static void GivePlayer(bool missionUpdated) {
        auto user = std::make_shared<Model::User>();
        user->SetMissionUpdated(missionUpdated);
        auto data = std::make_shared<Model::UserDataSet>();
        data->SetUser(std::make_shared<std::vector<std::shared_ptr<Model::User>>>(1, user));
        APIServer::SetUserDataSet(data);
        // Called after the new data set is in place.
        APIItemManager::SetUserdataInit();
    }
    std::vector<std::string> Warnings() {
        std::vector<std::string> out;
        // Keeps only warnings, so other log lines cannot upset an exact comparison.
        for (const auto& e : recorder->Entries())
            if (e.level == Pallex::LogLevel::Warn) out.push_back(e.message);
        return out;
    }
};

TEST_F(BaseSceneHeaderTest, TheTutorialKeepsEverythingHiddenAndTheBadgeUntouched) {
    // The player data asks for the badge, so a badge that is still off at the end shows that the
    // handler did not refresh it.
    GivePlayer(true);
    EXPECT_FALSE(BaseSceneHeader::Initialized());
    auto h = MakeHeader();
    EXPECT_TRUE(BaseSceneHeader::Initialized());
    EXPECT_TRUE(h->_header->ActiveSelf()) << "creation leaves the objects as the scene has them";

    BaseSceneHeader::HeaderFlag().SetValue(true);
    BaseSceneHeader::FooterFlag().SetValue(true);
    BaseSceneHeader::SnsPhotoFlag().SetValue(true);
    EXPECT_FALSE(h->_header->ActiveSelf());
    EXPECT_FALSE(h->_footer->ActiveSelf());
    EXPECT_FALSE(h->_snsPhotoObj->ActiveSelf());
    EXPECT_FALSE(MainHeader::MissionBadge());
}

TEST_F(BaseSceneHeaderTest, OnceClearedTheSwitchesShowAndHideAndTheHeaderRefreshesTheBadge) {
    // Set before any switch changes, since the handlers act differently while the tutorial is
    // running.
    TutorialManager::SetIsEndTutorial(true);
    GivePlayer(true);
    auto h = MakeHeader();
    BaseSceneHeader::HeaderFlag().SetValue(true);
    EXPECT_TRUE(h->_header->ActiveSelf());
    EXPECT_TRUE(MainHeader::MissionBadge());

    // Only a real change calls the handler: the badge is not read again for the same value.
    GivePlayer(false);
    BaseSceneHeader::HeaderFlag().SetValue(true);
    EXPECT_TRUE(MainHeader::MissionBadge());
    BaseSceneHeader::HeaderFlag().SetValue(false);
    EXPECT_FALSE(h->_header->ActiveSelf());
    EXPECT_TRUE(MainHeader::MissionBadge()) << "hiding does not refresh";

    struct Case {
        // A reference, so that SetValue acts on the live switch and its handler and not on a copy.
        BaseSceneHeader::Flag& flag;
        host::Ref<host::GameObject> object;
    };
    for (const Case& c : {Case{BaseSceneHeader::FooterFlag(), h->_footer},
                          Case{BaseSceneHeader::SnsPhotoFlag(), h->_snsPhotoObj}}) {
        // The object starts active, so it is hidden by hand first. If it shows again, the handler
        // did it.
        c.object->SetActive(false);
        c.flag.SetValue(true);
        EXPECT_TRUE(c.object->ActiveSelf());
        c.object->SetActive(false);
        c.flag.SetValue(true);  // no change, no call
        EXPECT_FALSE(c.object->ActiveSelf());
        c.flag.SetValue(false);
        EXPECT_FALSE(c.object->ActiveSelf());
    }
}

TEST_F(BaseSceneHeaderTest, WithoutAPlayerRowTheBadgeStaysAndAWarningIsLogged) {
    TutorialManager::SetIsEndTutorial(true);
    GivePlayer(true);
    auto h = MakeHeader();
    BaseSceneHeader::HeaderFlag().SetValue(true);
    // Switching off first makes the later true a real change; otherwise the handler would not run
    // and no warning would appear.
    BaseSceneHeader::HeaderFlag().SetValue(false);
    // The data set exists but its User list was never filled, which is the case the handler must
    // survive. The badge keeps its earlier true.
    APIServer::SetUserDataSet(std::make_shared<Model::UserDataSet>());
    APIItemManager::SetUserdataInit();
    BaseSceneHeader::HeaderFlag().SetValue(true);
    EXPECT_TRUE(h->_header->ActiveSelf()) << "the header still shows";
    EXPECT_TRUE(MainHeader::MissionBadge());
    EXPECT_THAT(Warnings(), ::testing::ElementsAre("UpdateMissionUpdated: the player data has no User row"));
}

TEST_F(BaseSceneHeaderTest, ANewBaseSceneReplacesTheSwitchesAndTheOldComponentGoesQuiet) {
    TutorialManager::SetIsEndTutorial(true);
    auto first = MakeHeader();
    // Held separately so that the old part can still be checked once the second component has
    // taken over the switches.
    auto oldFooter = first->_footer;
    auto second = MakeHeader();
    EXPECT_FALSE(BaseSceneHeader::FooterFlag().Value()) << "a new switch starts false";
    // Hidden by hand, so that a leftover handler of the first component would give itself away by
    // showing it.
    oldFooter->SetActive(false);
    BaseSceneHeader::FooterFlag().SetValue(true);
    EXPECT_TRUE(second->_footer->ActiveSelf());
    EXPECT_FALSE(oldFooter->ActiveSelf()) << "the first component's handler is not bound to the new switch";

    // After the base scene is gone the switches are still set, and nothing reaches the dead component.
    host::DestroyImmediate(second->GameObjectRef());
    // The footer switch was true and the header switch false, so both calls are real changes and
    // would reach a handler that was still bound.
    BaseSceneHeader::FooterFlag().SetValue(false);
    BaseSceneHeader::HeaderFlag().SetValue(true);
    // Stays true after the component is gone: it tells that the switches exist, not that a header
    // is alive.
    EXPECT_TRUE(BaseSceneHeader::Initialized());
}

}  // namespace
}  // namespace Wamelo
