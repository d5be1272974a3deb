// The item capacity extension against the local server: the labels and disabled looks of the
// dialog, and both roads with every outcome: the message, the merge of the answered diff only
// after its OK, the refresh raised after the merge, the overlay off at the end.
#include <algorithm>

#include "game/foundation/scenes/BaseSceneHeader.h"
#include "game/items/ItemStorageLimitupDialog.h"
#include "game/session/data/APIHelper.h"
#include "tests/devserver/RewardsFixture.h"

namespace devtest {
namespace {

using Wamelo::ItemStorageLimitupDialog;

class ItemStorageLimitupDialogTest : public RewardsFixture {
protected:
    // The dialog keeps its running extension and its outcome in static state, so it is reset
    // before and after each test.
    void SetUp() override {
        RewardsFixture::SetUp();
        ItemStorageLimitupDialog::ResetForTests();
        // emplace keeps an entry that is already there, so the ids below get these texts only if
        // the base table lacks them.
        auto table = Texts();
        // Each text carries its own id, so a check for "m10209" proves which message was picked.
        for (int id : {10029, 10092, 10094, 10203, 10208, 10209, 10247})
            table.emplace(id, "m" + std::to_string(id));
        // Keeps a placeholder, so the label shows that the count was filled in: "left 3" for three
        // extensions.
        table.emplace(10211, "left {0}");
        Wamelo::WameloMasterData::ResetForTests();
        Wamelo::WameloMasterData::Init(table, true);
    }
    void TearDown() override {
        ItemStorageLimitupDialog::ResetForTests();
        RewardsFixture::TearDown();
    }

    // A player of its own with that capacity, ad-skip tickets and advertisement extensions
    // left, logged in with the home status read, as the home has it.
    void Player(int capacity, int tickets, int adsLeft) {
        // The tests call this once per case, and the data of the previous player must be gone
        // before the new one logs in.
        Wamelo::APIItemManager::ResetForTests();
        const std::string token = NewPlayer();
        // Two logins are needed: this one yields the player id that the seeding asks for, and the
        // second brings the data with the seeded values.
        const auto first = LoginWith(token);
        ASSERT_TRUE(first && first->ResultCode() == 1);
        player = first->PlayerId().value_or("");
        server_->Control().SetItemCapacity(player, capacity);
        server_->Control().SetOwnedItems(player, 2, {{10001, tickets}});
        server_->Control().SetItemAdExtensions(player, adsLeft);
        const auto login = LoginWith(token);
        ASSERT_TRUE(login && login->ResultCode() == 1);
        // The data set is stored first and the item manager initialised after it, so that the
        // manager starts from the seeded login.
        APIServer::SetUserDataSet(login->UserDataSet());
        Wamelo::APIItemManager::SetUserdataInit();
        // The extensions left come with the home status and not with the login, so without this
        // request the dialog would lack their count.
        auto status = APIServer::HomeStatus();
        Finish(status);
    }

    // Runs one frame after the creation, so the dialog has had a turn to fill its labels before a
    // test reads them.
    host::Ref<ItemStorageLimitupDialog> Open() {
        auto dialog = Created<ItemStorageLimitupDialog>("no capacity dialog");
        if (dialog) host::Engine::Instance().Run(1);
        return dialog;
    }

    // The capacity in the client's own data, which changes when a diff is merged and not when the
    // server answers. It is -1 without a user row.
    static int Capacity() {
        const auto& data = Wamelo::APIItemManager::UserData();
        return data && data->User() && !data->User()->empty() ? data->User()->front()->ItemCapacity() : -1;
    }

    // Counts only lines added since the mark that begin with the prefix; rfind with position 0
    // matches at the very start of the message and nowhere later.
    int ErrorLines(const std::string& prefix, std::size_t from) {
        int count = 0;
        const auto& entries = recorder->Entries();
        for (std::size_t i = from; i < entries.size(); ++i)
            if (entries[i].level == Pallex::LogLevel::Error && entries[i].message.rfind(prefix, 0) == 0)
                ++count;
        return count;
    }
};

// The four cases cover tickets and extensions being there or not, independently, so a button wired
// to the wrong counter fails in "tickets only" or "ads only".
TEST_F(ItemStorageLimitupDialogTest, TheLabelsShowTheCapacityTicketsAndExtensionsLeftWithTheDisabledLooks) {
    struct Case {
        const char* name;
        int tickets;
        int adsLeft;
    };
    const Case cases[] = {{"neither", 0, 0}, {"both", 2, 3}, {"tickets only", 1, 0}, {"ads only", 0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Player(100, c.tickets, c.adsLeft);
        const auto dialog = Open();
        ASSERT_TRUE(dialog);
        EXPECT_EQ(dialog->_beforeCapacity->text(), "100");
        EXPECT_EQ(dialog->_afterCapacity->text(), "105");
        EXPECT_EQ(dialog->_ticketCount->text(), "\u00D7" + std::to_string(c.tickets));
        EXPECT_EQ(dialog->_timesLeft->text(), "left " + std::to_string(c.adsLeft));
        EXPECT_EQ(dialog->_button->IsInteractable(), c.tickets > 0);
        EXPECT_EQ(dialog->_button2->IsInteractable(), c.adsLeft > 0);
        // Compared for equality in both directions: grey without tickets, and any other colour
        // with them.
        const host::Color grey = ItemStorageLimitupDialog::_colorFrame;
        EXPECT_EQ(dialog->_imageFrame->color() == grey, c.tickets == 0) << "greyed without tickets";
        const host::Color greyText = ItemStorageLimitupDialog::_colorText;
        EXPECT_EQ(dialog->_FrameText->color() == greyText, c.tickets == 0);
        // Closes the dialog and gives it frames to go, so the next case does not find the old one
        // on the stack.
        DialogManager::CloseAll();
        host::Engine::Instance().Run(20);
    }
}

enum class Road { Ticket, Ad };
// The positive values are the result codes themselves and are handed to the server as they are.
// NoAnswer is no code; it selects a dropped connection.
enum Answer { Extended = 1, Refused = 2, AtLimit = 3, Unknown = 5, NoAnswer = -1 };

// Follows each road from the tap to the end in two steps: first the request, tracked by
// Extending(), then what happens after the message's OK, tracked by Outcome().
TEST_F(ItemStorageLimitupDialogTest, EachRoadAndOutcomeShowsItsMessageAndMergesOnlyASuccessAfterItsOk) {
    struct Case {
        const char* name;
        Road road;
        Answer answer;
        int title;  // of the outcome message, 0 for none
        const char* text;
        // The beginning of the expected error line. An empty text means the log is not checked for
        // that case.
        const char* errorLine;
    };
    const Case cases[] = {
        {"ticket, extended", Road::Ticket, Extended, 10208, "m10209", ""},
        {"ticket, refused", Road::Ticket, Refused, 10092, "m10247",
         "FailureLimitUp2: ItemExtendCapacity Failure Result 2"},
        {"ticket, at the limit", Road::Ticket, AtLimit, 10092, "m10203",
         "FailureLimitUp: ItemExtendCapacity Failure Result 3"},
        {"ticket, unknown", Road::Ticket, Unknown, 0, "", ""},
        {"ticket, no answer", Road::Ticket, NoAnswer, 0, "", "ItemExtendCapacity: no answer"},
        {"ad, extended", Road::Ad, Extended, 10208, "m10209", ""},
        {"ad, refused", Road::Ad, Refused, 10092, "m10247",
         "FailureLimitUp2: ItemExtendCapacity Failure Result 2"},
        {"ad, no answer", Road::Ad, NoAnswer, 0, "", "ItemExtendCapacity: no answer"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Enough tickets, extensions and room for both roads, so a refusal in a case comes from
        // the queued code alone.
        Player(100, 2, 3);
        // Clears the tasks of the case before, otherwise the checks on Extending() and Outcome()
        // could be met by old ones.
        ItemStorageLimitupDialog::ResetForTests();
        const auto dialog = Open();
        ASSERT_TRUE(dialog);
        int refreshes = 0;
        int capacityAtRefresh = 0;
        // Notes the capacity at the moment of the call, which is how the order of merge and
        // refresh becomes visible: 105 if merged first, 100 if not.
        dialog->OnCapacityUpdate = [&] {
            ++refreshes;
            capacityAtRefresh = Capacity();
        };
        switch (c.answer) {
            case Refused:
            case AtLimit:
            case Unknown:
                server_->Control().QueueResultCode("/item/extend_capacity", c.answer);
                break;
            case NoAnswer:
                server_->Control().DropNextConnectionBeforeRule("/item/extend_capacity");
                break;
            // Nothing is queued, so the server applies its own rules and answers with a real diff
            // from 100 to 105.
            case Extended:
                break;
        }
        // Player() has sent requests of its own, a home status among them; the counts below must
        // cover this case only.
        server_->Control().ClearRequests();
        const std::size_t mark = recorder->Entries().size();
        // Switched on beforehand, so that finding it off afterwards shows the dialog did it.
        Wamelo::BaseSceneHeader::HeaderFlag().SetValue(true);
        if (c.road == Road::Ticket) {
            dialog->OnClickSkipButton();
        } else {
            dialog->OnClickCommercialStart();
            // The advertisement has to run its course before this road can send the request.
            SettleAds();
        }
        EXPECT_FALSE(OnStack<ItemStorageLimitupDialog>()) << "the dialog closes as the road starts";
        EXPECT_FALSE(Wamelo::BaseSceneHeader::HeaderFlag().Value());
        ASSERT_TRUE(ItemStorageLimitupDialog::Extending());
        RunFramesUntil([] { return ItemStorageLimitupDialog::Extending()->IsCompleted(); });
        ASSERT_TRUE(ItemStorageLimitupDialog::Extending()->IsCompleted());
        // Leaves a little time for what follows the task's end, such as the message and the
        // overlay.
        host::Engine::Instance().Run(2);
        EXPECT_FALSE(overlay->IsActive()) << "the overlay is off once the answer is in";
        EXPECT_EQ(RequestsOf("/item/extend_capacity"), 1);

        const auto message = Top();
        // An unknown code and a lost answer both end quietly: no message, hence no OK and no
        // outcome task.
        if (c.title == 0) {
            EXPECT_FALSE(message);
            EXPECT_FALSE(ItemStorageLimitupDialog::Outcome());
        } else {
            ASSERT_TRUE(message);
            EXPECT_EQ(TitleOf(message), c.title);
            EXPECT_EQ(TextOf(message), c.text);
            EXPECT_EQ(Capacity(), 100) << "nothing merged before the OK";
            EXPECT_EQ(refreshes, 0);
            // The merge hangs on this tap. Only afterwards is there an outcome task to wait for,
            // and it covers the merge and the refresh.
            message->OnClickOK();
            ASSERT_TRUE(ItemStorageLimitupDialog::Outcome());
            RunFramesUntil([] { return ItemStorageLimitupDialog::Outcome()->IsCompleted(); });
            host::Engine::Instance().Run(2);
            EXPECT_EQ(DialogManager::GetDialogCount(), 0);
        }
        if (c.answer == Extended) {
            EXPECT_EQ(Capacity(), 105);
            EXPECT_EQ(refreshes, 1);
            EXPECT_EQ(capacityAtRefresh, 105) << "raised after the merge";
            EXPECT_EQ(RequestsOf("/home/status"), 1) << "the server's counters read again";
            if (c.road == Road::Ad) {
                // The advertisement road uses one of three extensions and keeps both tickets; the
                // ticket road below goes from two tickets to one and keeps the three.
                EXPECT_EQ(APIServer::UserAd->ItemCount(), 2);
                EXPECT_EQ(Wamelo::APIHelper::GetTicketQuantity(10001), 2);
            } else {
                EXPECT_EQ(APIServer::UserAd->ItemCount(), 3);
                EXPECT_EQ(Wamelo::APIHelper::GetTicketQuantity(10001), 1);
            }
        } else {
            // Every other outcome leaves the client's capacity and tickets as they were, even
            // where a message was confirmed.
            EXPECT_EQ(Capacity(), 100);
            EXPECT_EQ(refreshes, 0);
            EXPECT_EQ(Wamelo::APIHelper::GetTicketQuantity(10001), 2);
        }
        if (*c.errorLine) {
            EXPECT_EQ(ErrorLines(c.errorLine, mark), 1);
        }
        EXPECT_FALSE(Wamelo::BaseSceneHeader::HeaderFlag().Value()) << "the header and footer stay off";
        EXPECT_FALSE(overlay->IsActive());
        DialogManager::CloseAll();
        host::Engine::Instance().Run(20);
    }
}

}  // namespace
}  // namespace devtest
