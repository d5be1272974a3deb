// The food at home and its gourmet visitor against the local server: when the visitor comes
// and goes, its reward button and claim, and the food put with and without a room.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/items/GourmetBonusDialog.h"

#include "tests/game/home/room/CharacterRoomFixture.h"

namespace devtest {
namespace {

using Wamelo::HomeGourmetController;

// Builds on the shared room fixture. Spot and Visitor go through the live manager, so they may be
// used only while a room exists.
class HomeGourmetTest : public CharacterRoomFixture {
protected:
    HomeGourmetController& Spot() const { return *manager->homeGourmetController; }
    Wamelo::HomeGourmetCharaController& Visitor() const { return *Spot().homeGourmetCharaController; }
    host::Button& BonusButton() const { return *Visitor().gourmetBonusButton; }
    // Returns a reference to the list's own pointer, so assigning to Record() swaps the client's
    // record in place. The list must not be empty, since front() needs an element.
    static std::shared_ptr<M::UserFoodAnimal>& Record() {
        return Wamelo::APIItemManager::UserData()->UserFoodAnimal()->front();
    }
    static std::int64_t Now() { return host::Clock::UnixTimeSeconds(); }
    // A food from a journey's result, by the skip ticket.
    void GainFood(int foodId) {
        // The reward has to be set before the journey is sent and its result fetched. A failed
        // ASSERT here leaves only this helper, so the calling test would run on without the food.
        server_->Control().SetNextRewards({{4, foodId, 1}});
        ASSERT_EQ(Value(APIServer::ZellGo(Ints({}), Ints({}), true, 60)), 1);
        ASSERT_EQ(Value(APIServer::ZellResult()), 1);
        Wamelo::APIItemManager::UpdateUserData();
    }
};

// The rows sit on both sides of each limit. With a reward, 9 s is too early and 10 s brings the
// visitor. Without one, 59 s still shows the visitor and 60 s ends the visit and takes the food.
TEST_F(HomeGourmetTest, TheVisitorComesTenSecondsAfterItsTimeWithARewardAndLeavesAMinuteAfterWithout) {
    StartRoom();
    host::Clock::SetFrameDelta(0.0);  // hold the clock: each case's age stays as set
    struct Case {
        const char* name;
        bool reward;
        std::int64_t age;
        bool shown;
        bool button;
        bool food;
    };
    const Case cases[] = {
        {"reward, 9 s", true, 9, false, false, true},
        {"reward, 10 s", true, 10, true, true, true},
        {"no reward, 59 s", false, 59, true, false, true},
        {"no reward, 60 s", false, 60, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both calls run before every row, so a visitor shown by the row before does not decide
        // the next result.
        Visitor().SetAnimation(0, false);
        Spot().GourmetDisposition(1);
        // The start time is counted back from now: an age of 59 means a record stamped Now() - 59.
        // Only the client's record is replaced; the server is not told.
        Record() =
            std::make_shared<M::UserFoodAnimal>(21001, 1, c.reward, static_cast<std::int32_t>(Now() - c.age));
        Refresh();
        EXPECT_EQ(Visitor().Active(), c.shown);
        // True only if the button is both active and interactable, so either one being off
        // satisfies a row that expects no button.
        EXPECT_EQ(BonusButton().gameObject().ActiveSelf() && BonusButton().interactable(), c.button);
        EXPECT_EQ(Spot().IsActiveGourmet(), c.food);
        if (c.shown) {
            EXPECT_EQ(Visitor().homeGourmetCharaView->characterImage->sprite()->name(),
                      "Sprites/Character/Gourmet/10002");
        }
    }
    // Relies on the last row being the one that removes the food; a row added after it would
    // change what is checked here.
    EXPECT_FALSE(Spot().homeGourmetView->m_image->Enabled()) << "the food went with the visitor";
    // An age of 0 without a reward is well inside the minute, so only the missing food can keep
    // the visitor away.
    Record() = std::make_shared<M::UserFoodAnimal>(21001, 1, false, static_cast<std::int32_t>(Now()));
    Refresh();
    EXPECT_FALSE(Visitor().Active()) << "no food at home: no visitor timing";
}

TEST_F(HomeGourmetTest, TheVisitorsClaimDisablesItsButtonOnceAndTheVisitorStaysWithoutIt) {
    host::Clock::SetFrameDelta(0.0);  // hold the clock: the visitor's age stays as set
    // Ten seconds is the first age at which a visitor with a reward appears, and the held clock
    // keeps it there. The server must have this before StartRoom.
    server_->Control().SetVisitor(player, 21000, 1, true, Now() - 10);
    StartRoom();
    ASSERT_TRUE(Spot().IsActiveGourmet());
    Refresh();
    ASSERT_TRUE(Visitor().Active());
    ASSERT_TRUE(BonusButton().interactable());
    Tap(BonusButton());
    // The second tap comes with no frame between, before any reply can have been handled, so the
    // button has to be disabled by the first tap itself.
    Tap(BonusButton());
    EXPECT_FALSE(BonusButton().interactable());
    ASSERT_TRUE(RunFramesUntil([&] { return !Record()->EnableReward(); }));
    // The extra frames give a second request time to arrive; counting straight after the first
    // reply could miss it.
    Frames(30);
    EXPECT_EQ(Requests("/home/accept_character_reward"), 1);
    Refresh();
    EXPECT_TRUE(Visitor().Active()) << "eating on, now without a reward";
    EXPECT_FALSE(BonusButton().gameObject().ActiveSelf());

    // The bonus dialog shows the first reward; its OK sends the present flying.
    ASSERT_TRUE(RunFramesUntil([] { return DialogManager::TopDialog().Get() != nullptr; }));
    auto* bonus = dynamic_cast<Wamelo::GourmetBonusDialog*>(DialogManager::TopDialog().Get());
    ASSERT_NE(bonus, nullptr);
    // The text is filled in by a task, so that must finish before the word is read. Only the
    // ending of the text is compared.
    Finish(bonus->Filling());
    EXPECT_THAT(bonus->m_getWord->text(), ::testing::EndsWith("50"));
    auto& mile = *Visitor().m_mile;
    EXPECT_FALSE(mile.gameObject().ActiveSelf());
    Tap(*bonus->_okButton);
    // Stops at the first frame in which the present is active, while it is still at its starting
    // point; later frames would find it on its way.
    ASSERT_TRUE(RunFramesUntil([&] { return mile.gameObject().ActiveSelf(); }));
    EXPECT_EQ(host::RectTransform::Of(mile.gameObject())->position(),
              host::RectTransform::Of(Visitor().homeGourmetCharaView->gameObject())->position())
        << "the present flies from the visitor";
}

// Both foods are gained before the room starts, so PutFood(1) and PutFood(2) differ only in
// whether a food is already out.
TEST_F(HomeGourmetTest, AFoodPutWhileTheRoomIsThereShowsAtOnceAndOtherwiseAtTheNextEntry) {
    GainFood(1);
    GainFood(2);
    StartRoom();
    EXPECT_FALSE(Spot().IsActiveGourmet());
    ASSERT_TRUE(Value(HomeGourmetController::PutFood(1)));
    EXPECT_EQ(Spot().m_id, 1);
    // The id changes as soon as PutFood returns, but the picture may take some frames, so the
    // image is waited for.
    ASSERT_TRUE(RunFramesUntil([&] { return Spot().homeGourmetView->m_image->Enabled(); }));
    EXPECT_EQ(Spot().homeGourmetView->m_image->sprite()->name(), "Sprites/House/Gourmet/00001");

    EXPECT_FALSE(Value(HomeGourmetController::PutFood(2))) << "a food is at home";
    EXPECT_TRUE(Logged(Pallex::LogLevel::Warn, "PutFood: APIServer.HomePutFood(2) -> 3"));
    // Food 9 was never gained here. It gets code 2 and not 3 although food 1 is still out, so that
    // check comes before the one for an occupied place.
    EXPECT_FALSE(Value(HomeGourmetController::PutFood(9)));
    EXPECT_TRUE(Logged(Pallex::LogLevel::Warn, "PutFood: APIServer.HomePutFood(9) -> 2"));

    // Without a room: the server and the client copy change; the next room shows the food.
    host::DestroyImmediate(room);
    // Server and client copy are both emptied. With food 1 still on the server, PutFood(2) would
    // be refused with code 3 as above.
    server_->Control().SetVisitor(player, 0, 0, false, Now());
    Record() = std::make_shared<M::UserFoodAnimal>(0, 0, false, static_cast<std::int32_t>(Now()));
    ASSERT_TRUE(Value(HomeGourmetController::PutFood(2)));
    EXPECT_EQ(Record()->FoodId(), 2);
    BuildRoom();
    ASSERT_TRUE(RunFramesUntil(
        [&] { return manager->m_isInitialized && Spot().homeGourmetView->m_image->Enabled(); }));
    EXPECT_EQ(Spot().m_id, 2);
}

}  // namespace
}  // namespace devtest
