// The inventory played in this process against the local game server, as a returning player
// meets it: accessories (one copy standing in the saved room), foods and tickets on the
// server, the capacity at 100. The footer's item button shows the journey items, the home
// tab the fill level, the filter cycles; an accessory is sold through the stepper, another
// remade; the capacity grows by a ticket and by an ad; a piece of furniture is put and the
// decoration opens with it on its slot.
#include <gtest/gtest.h>

#include <string>

#include "app/wamelo/Road.h"
#include "devserver/Controls.h"
#include "game/api/model/records/Json.h"
#include "game/foundation/save/SaveDataManager.h"
#include "game/home/editor/DecoPresetManager.h"
#include "game/home/editor/HomeDecoData.h"
#include "game/home/editor/MiniInteriorManager.h"
#include "game/journey/travel/TutorialManager.h"
#include "game/session/APIServer.h"
#include "host/player/ScriptedPlayer.h"
#include "host/prefs/Preferences.h"
#include "host/screen/Screen.h"
#include "tests/e2e/RoadFixture.h"

namespace Wamelo {
namespace {

// The scene paths the scripts tap and read. L, D and C append to the first three, so a renamed
// window needs changing here only.
constexpr const char* kList = "BaseScene/PlaceHolder/ItemListDialog/Window/Lists";
constexpr const char* kDetail = "BaseScene/PlaceHolder/SouvenirContentDialog/Window";
constexpr const char* kConfirm = "BaseScene/PlaceHolder/ConfirmSellItemDialog/Window";
constexpr const char* kEditor = "BaseScene/HomeBG/HomeDecoSubScene";

// Each check pairs what the screen shows, read by a played script, with what the server holds,
// read through its controls.
class ItemsRoadTest : public testing::RoadFixture {
protected:
    // The assertion returns from Step only. After a failed step the test body still goes on, with
    // the road's output in the message.
    void Step(const std::string& script) { ASSERT_EQ(Play(script), Road::kOnBaseScene) << output.str(); }
    static std::string L(const std::string& rest) { return std::string(kList) + "/" + rest; }
    static std::string D(const std::string& rest) { return std::string(kDetail) + "/" + rest; }
    static std::string C(const std::string& rest) { return std::string(kConfirm) + "/" + rest; }

    // What the server holds of the player's item.
    int Held(int itemType, int itemId) { return session->Server().Control().ItemQuantity(player, itemType, itemId); }
    // Reads the player's data afresh on each call and returns a copy of the user row, so a value
    // taken earlier doesn't follow later sales or extensions.
    OpenApi::Model::User ServerUser() {
        const auto set = Json::Read<OpenApi::Model::UserDataSet>(session->Server().Control().PlayerData(player));
        return *set.User()->front();
    }

    // Empty until the test has started and the player id is known; Held and ServerUser must not be
    // called before that.
    std::string player;
};

// The steps form one chain: each starts from the filter, the counts and the open list the previous
// one left, so moving or dropping one changes the numbers expected later.
TEST_F(ItemsRoadTest, APlayerSellsRemakesExtendsAndPutsFromTheInventory) {
    ASSERT_EQ(session->Start(), "");
    host::Screen::SetResolution(1080, 2400);
    TutorialManager::SetIsEndTutorial(true);
    Step(ReturningRoadScript());
    ASSERT_TRUE(CloseHomePopups()) << output.str();
    WaitForRoom();
    ASSERT_TRUE(APIServer::PlayerId);
    player = *APIServer::PlayerId;

    // What the player owns on the server, and accessory 1 standing in the saved room.
    auto& control = session->Server().Control();
    // Four copies of accessory 1 are just enough: one is sold (3 left), the remake takes two (1
    // left), and the last is the one standing in the room.
    control.SetOwnedItems(player, 3, {{1, 4}});
    control.SetOwnedItems(player, 4, {{1, 2}});
    // One of each: the remake uses up 10002 and the first capacity extension 10001, so both are
    // expected at 0 later.
    control.SetOwnedItems(player, 2, {{10001, 1}, {10002, 1}});
    control.SetItemCapacity(player, 100);
    HomeDecoData record = *DecoPresetManager::DefaultRecord();
    record.decoData->miniInteriorData->push_back({0, 276, false, 1});
    // The order matters: the record is saved and the preferences written out before the manager is
    // reset, so that the restart loads the room with the accessory in it.
    SaveDataManager::SaveRecordBytes(SaveDataManager::SaveId::CLS_HOME_DECO_DATA, record.Encode());
    host::Preferences::Save();
    DecoPresetManager::ResetForTests();
    // A fatal failure inside the helper would end only the helper; the wrapper stops the test here
    // too.
    ASSERT_NO_FATAL_FAILURE(RestartToRoom("a returning player's start"));
    ASSERT_EQ(MiniInteriorManager::miniInteriorList.size(), 1u) << "accessory 1 stands in the room";
    // Baselines read after the items are set up, so the expectations below are relative to them
    // and don't depend on the rest of the sample player.
    const int total = ServerUser().ItemTotal();
    const int points = ServerUser().RecyclePoint();

    // The count is hidden for the journey items and appears with the home tab. Two filter taps end
    // on Accessory, which makes the first ItemPanel accessory 1 for the next step.
    Step("# step: the footer's items show the journey items\n"
         "tap BaseScene/SafeArea/MainFooter/ItemButton\n"
         "waitfor dialog ItemListDialog 30\n"
         "waitfor " + L("List/ItemPanel") + " visible 30\n"
         "expect hidden " + L("ItemCount") + "\n"
         "# step: the home tab shows the fill level\n"
         "tap " + L("Tabs/HomeDecoTab") + "\n"
         "waitfor " + L("ItemCount") + " visible 10\n"
         "expect text " + L("ItemCount/Label") + " " + std::to_string(total) + "/100\n"
         "# step: the filter cycles\n"
         "tap " + L("Filter") + "\n"
         "expect text " + L("Filter/Label") + " Gourmet\n"
         "tap " + L("Filter") + "\n"
         "expect text " + L("Filter/Label") + " Accessory\n"
         "wait 1\n");

    // One tap up and one down bring the stepper back to its starting number, so a single copy is
    // sold: 4 becomes 3, for 10 points. The filter must still read Accessory, since the remake
    // taps the first panel again.
    Step("# step: accessory 1 sold through the stepper\n"
         "tap " + L("List/ItemPanel") + "\n"
         "waitfor dialog SouvenirContentDialog 30\n"
         "wait 0.5\n"
         "tap " + D("SellButton") + "\n"
         "waitfor dialog ConfirmSellItemDialog 30\n"
         "wait 1\n"
         "tap " + C("NumSelect/AddButton") + "\n"
         "tap " + C("NumSelect/SubButton") + "\n"
         "tap " + C("OKButton") + "\n"
         "waitfor BaseScene/PlaceHolder/ConfirmSellItemDialog gone 30\n"
         "wait 1\n"
         "expect text BaseScene/SafeArea/MainHeader/RecyclePoint/Label " + std::to_string(points + 10) + "\n"
         "expect text " + L("Filter/Label") + " Accessory\n");
    EXPECT_EQ(Held(3, 1), 3);
    EXPECT_EQ(ServerUser().RecyclePoint(), points + 10);

    // Of the three copies left one stands in the room, so exactly two are free for the remake.
    // Afterwards the filter is back at All, from which the furniture step counts its taps.
    Step(
        "# step: accessory 1 remade into accessory 2\n"
        "tap " +
        L("List/ItemPanel") +
        "\n"
        "waitfor dialog SouvenirContentDialog 30\n"
        "wait 0.5\n"
        "tap " +
        D("RemakeButton") +
        "\n"
        "waitfor dialog RemakeDialog 30\n"
        "wait 1\n"
        "tap BaseScene/PlaceHolder/RemakeDialog/Window/OKButton\n"
        "waitfor dialog SuccessRemakeDialog 30\n"
        "wait 0.5\n"
        "tap BaseScene/PlaceHolder/SuccessRemakeDialog/Window/OKButton\n"
        "waitfor BaseScene/PlaceHolder/SuccessRemakeDialog gone 30\n"
        "wait 1\n"
        "# the home items rebuilt from the start\n"
        "expect text " +
        L("Filter/Label") + " All\n");
    EXPECT_EQ(Held(3, 1), 1) << "two free copies taken";
    EXPECT_EQ(Held(3, 2), 1);
    EXPECT_EQ(Held(2, 10002), 0);

    // Read again because the sale and the remake changed the total. Both extensions expect this
    // same number, so spending the ticket must not alter the fill level.
    const std::string after = std::to_string(ServerUser().ItemTotal());
    // The capacity dialog opened from the list and read, paid by its button, its confirmation
    // closed, until the list's count shows the new capacity.
    const auto extend = [&](const std::string& step, const std::string& reads, const std::string& button,
                            int confirmation, int capacity) {
        const std::string extension = "BaseScene/PlaceHolder/ItemStorageLimitupDialog/Window/";
        std::string script = "# step: " + step + "\n";
        script += "tap " + L("LimitUpButton") + "\n";
        script += "waitfor dialog ItemStorageLimitupDialog 30\n";
        script += "expect text " + extension + reads + "\n";
        script += "tap " + extension + button + "\n";
        script += "waitfor dialog CommonDialog " + std::to_string(confirmation) + "\n";
        script += "tap text OK\n";
        script += "waitfor BaseScene/PlaceHolder/CommonDialog gone 10\n";
        // Waits for the label instead of checking it once, as the new capacity may show only some
        // time after the confirmation closes.
        script +=
            "waitfor " + L("ItemCount/Label") + " text=" + after + "/" + std::to_string(capacity) + " 30\n";
        return script;
    };
    // Each extension adds 5: 100 to 105 by the ticket, then 105 to 110 by the ad. The second
    // dialog's BeforeCapacity shows that the first extension was taken up.
    Step(extend("the capacity by a ticket", "AfterCapacity 105", "TicketButton", 30, 105) +
         extend("again by an ad", "BeforeCapacity 105", "AdButton", 60, 110));
    EXPECT_EQ(ServerUser().ItemCapacity(), 110);
    EXPECT_EQ(Held(2, 10001), 0) << "the ticket is spent";
    EXPECT_EQ(session->Server().Control().ItemAdExtensions(player), 2);

    // From All, three taps pass Gourmet and Accessory and stop at Furniture.
    Step("# step: a piece of furniture put at home\n"
         "tap " + L("Filter") + "\n"
         "tap " + L("Filter") + "\n"
         "tap " + L("Filter") + "\n"
         "expect text " + L("Filter/Label") + " Furniture\n"
         "wait 1\n");
    // The second wall piece the new room does not show.
    int index = -1, n = 0;
    const auto held = Json::Read<OpenApi::Model::UserDataSet>(session->Server().Control().PlayerData(player));
    // Turns the server's rows into a position in the list, counting only rows with a quantity.
    // With quantities 1, 0, 2 and 10020 in the third row, n is 1 there, so index becomes 1. This
    // relies on the list keeping the server's order.
    for (const auto& row : *held.UserFurniture()) {
        if (row->FurnitureId() == 10020) index = n;
        if (row->Quantity() > 0) ++n;
    }
    // Still -1 if no row has 10020; stopping here avoids building a path to a panel that can't
    // exist.
    ASSERT_GE(index, 0);
    // The first panel is addressed without a suffix, later ones by a zero-based number: index 2
    // gives "List/ItemPanel[2]".
    const std::string cell = index == 0 ? "List/ItemPanel" : "List/ItemPanel[" + std::to_string(index) + "]";
    Step("tap " + L(cell) + "\n"
         "waitfor dialog SouvenirContentDialog 30\n"
         "wait 0.5\n"
         "tap " + D("PutButton") + "\n"
         "waitfor " + std::string(kEditor) + " visible 60\n");
    WaitForRoom();
    Step("wait 1\n");
    // The sprite on the Wall1 slot proves that the editor opened with the chosen piece already
    // placed, not merely that it opened.
    EXPECT_EQ(host::ScriptedPlayer::SpriteName(std::string(kEditor) + "/Room/Furniture/Wall1"),
              "Sprites/House/Furniture/10020");
}

}  // namespace
}  // namespace Wamelo
