/*
 * Runs the home's pop-up routine against master data installed by each test and checks which
 * announcements open, in what order, and what is written to the saved log. The routine picks rows
 * whose time window includes the present and which the log does not list for the current local
 * day, then stacks one dialog per row with the first on top. The clock, the preferences and the
 * master data are shared state, so a test sets them before calling Generate. Dialogs are told
 * apart by the width of their picture, which links the catalog filled in SetUp to the names the
 * tests compare.
 */
#include <gmock/gmock.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/foundation/assets/AssetAddressHelper.h"
#include "game/foundation/save/SaveDataManager.h"
#include "game/home/room/AnnounceDialog.h"
#include "game/home/room/HomePopup.h"
#include "host/prefs/Preferences.h"
#include "tests/game/foundation/dialogs/CommonDialogFixture.h"
#include "tests/game/support/PictureCatalog.h"

namespace Wamelo::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
namespace Model = OpenApi::Model;
using SaveId = SaveDataManager::SaveId;

constexpr std::int64_t kDay = 86400;
// 2026-03-05T12:00:00Z.
constexpr std::int64_t kMarch5 = 1772712000;

// The home's pop-ups over an asset catalog served on loopback: the announce dialog's template
// and one picture per name, each picture a square of its own size, so a shown dialog tells
// which pop-up it is.
class HomePopupTest : public CommonDialogTest {
protected:
    // "7" is here for the row with id 7 and an empty asset name, whose picture is looked up by its
    // id.
    static constexpr const char* kNames[] = {"A", "B", "C", "D", "7"};

    void SetUp() override {
        CommonDialogTest::SetUp();
        AnnounceDialog::ResetForTests();
        host::Clock::SetUnixTime(kMarch5);
        catalog.AddTemplate("Dialog/AnnounceDialog");
        // Sides grow by 4, giving A 4, B 8, C 12, D 16 and "7" 20. They must stay distinct,
        // because NameOf finds a name by width alone.
        int side = 4;
        for (const char* name : kNames) {
            catalog.AddPicture(AssetAddressHelper::GetHomePopupAddress(name),
                               host::Texture2D(side, side, {200, 100, 50, 255}));
            sides[side] = name;
            side += 4;
        }
        // Template and pictures are added before serving starts. A failed ASSERT in SetUp keeps
        // the test body from running.
        ASSERT_EQ(catalog.Serve(), host::AssetOperation<void>::Status::Succeeded);
    }
    void TearDown() override {
        AnnounceDialog::ResetForTests();
        CommonDialogTest::TearDown();
    }

    // A pop-up row open from `start` to `end`.
    static std::shared_ptr<Model::HomePopup> Row(int id, const std::string& asset, std::int64_t start,
                                                 std::int64_t end) {
        return std::make_shared<Model::HomePopup>(id, "popup " + std::to_string(id), asset, start, end);
    }
    // Rows open for a year around the test's dates.
    static std::shared_ptr<Model::HomePopup> Open(int id, const std::string& asset) {
        // The window reaches 200 days each way. The tests move the clock by 31 days at most, so
        // these rows stay open throughout.
        return Row(id, asset, kMarch5 - 200 * kDay, kMarch5 + 200 * kDay);
    }
    // Replaces the whole master data with one that holds only these rows. An empty vector gives an
    // empty list, which differs from having no list at all.
    static void Install(std::vector<std::shared_ptr<Model::HomePopup>> rows) {
        auto md = std::make_shared<Model::MasterData>();
        md->SetHomePopup(std::make_shared<std::vector<std::shared_ptr<Model::HomePopup>>>(std::move(rows)));
        WameloMasterData::Init(md);
    }

    // Runs the routine to its end; answers whether it completed without error.
    static bool Generate(bool isLogin = false) {
        // The two frames after the task let the new dialogs settle before they are inspected. An
        // error inside the routine shows up as false, not as an exception in the test.
        auto task = HomePopup::Generate(isLogin);
        RunUntilDone(task);
        Frames(2);
        return task.IsCompletedSuccessfully();
    }
    // The picture of each open announce dialog, bottom first, and the one shown.
    std::vector<std::string> Stack() {
        std::vector<std::string> names;
        // Dialogs of other types are skipped, while hidden announcements are included. That is how
        // a whole waiting chain can be compared at once.
        for (const auto& d : DialogManager::DisplayedDialogs())
            if (auto a = host::Ref<AnnounceDialog>(dynamic_cast<AnnounceDialog*>(d.Get())))
                names.push_back(NameOf(a));
        return names;
    }
    // Like Stack but limited to active dialogs; in a chain that should be a single name.
    std::vector<std::string> Shown() {
        std::vector<std::string> names;
        for (const auto& d : DialogManager::DisplayedDialogs())
            if (auto a = host::Ref<AnnounceDialog>(dynamic_cast<AnnounceDialog*>(d.Get())))
                if (a->gameObject().ActiveSelf()) names.push_back(NameOf(a));
        return names;
    }
    // A width of 8 gives "B". A missing sprite, a missing texture or an unknown width gives "?",
    // so a wrong picture fails the comparison and does not crash.
    std::string NameOf(const host::Ref<AnnounceDialog>& a) {
        const auto& sprite = a->_image->sprite();
        if (!sprite || !sprite->texture()) return "?";
        auto it = sides.find(sprite->texture()->width());
        return it == sides.end() ? "?" : it->second;
    }
    // Closes the shown announcement and lets its closing play out.
    void CloseShown() {
        // Stops after one dialog. Closing it brings up the next in the chain, which the same loop
        // could otherwise close as well.
        for (const auto& d : DialogManager::DisplayedDialogs())
            if (d && d->gameObject().ActiveSelf() && dynamic_cast<AnnounceDialog*>(d.Get())) {
                d->OnClickOK();
                break;
            }
        Frames(40);
    }
    void CloseAll() {
        DialogManager::CloseAll();
        Frames(40);
    }
    // Reads the saved log back from storage. No log and a log without rows both give an empty
    // result, so tests that care about the difference also ask Exists.
    static std::vector<int> LoggedIds() {
        std::vector<int> ids;
        const auto log =
            SaveDataManager::Load<std::shared_ptr<LogDataHomePopup>>(SaveId::CLS_HOME_POPUP_DATA, nullptr);
        if (log && log->HomePopups())
            for (const auto& row : *log->HomePopups()) ids.push_back(row->Id());
        return ids;
    }
    // Seconds since the epoch of the log's time, or 0 when no log is saved.
    static std::int64_t LoggedAt() {
        const auto log =
            SaveDataManager::Load<std::shared_ptr<LogDataHomePopup>>(SaveId::CLS_HOME_POPUP_DATA, nullptr);
        return log ? Pallex::UnixEpoch::FromDateTime(log->DayTime()) : 0;
    }

    std::map<int, std::string> sides;
    PictureCatalog catalog;
};

// Dialogs are created from the last row to the first, so the stack from the bottom reads C, B, A
// while the user sees A, B, C. Each close must activate exactly one more.
TEST_F(HomePopupTest, RowsShowFirstToLastEachOnTheCloseOfTheOneBefore) {
    Install({Open(1, "A"), Open(2, "B.png"), Open(3, "C")});
    ASSERT_TRUE(Generate());
    EXPECT_THAT(Stack(), ElementsAre("C", "B", "A")) << "made from the last row; the first lies on top";
    EXPECT_THAT(Shown(), ElementsAre("A"));
    EXPECT_THAT(LoggedIds(), ElementsAre(1, 2, 3));
    CloseShown();
    EXPECT_THAT(Shown(), ElementsAre("B")) << "\".png\" is cut from the asset name";
    CloseShown();
    EXPECT_THAT(Shown(), ElementsAre("C"));
    CloseShown();
    EXPECT_THAT(Stack(), IsEmpty());
}

TEST_F(HomePopupTest, TheLogDecidesByTheFullLocalDate) {
    struct Case {
        const char* name;
        std::int64_t first;   // when the log is written
        std::int64_t second;  // when the home is entered again
        int offset;           // the device's zone, seconds east
        bool sameDay;
    };
    // With a zone of nine hours, 23:30 UTC on the 5th and 01:00 UTC on the 6th are 08:30 and 10:00
    // on the 6th, one day. 01:00 and 15:00 UTC on the 5th are 10:00 on the 5th and midnight
    // starting the 6th, two days. The next-month row shares its day number, so comparing only that
    // would fail.
    const Case cases[] = {
        {"later the same day", kMarch5, kMarch5 + 3 * 3600, 0, true},
        {"the next day", kMarch5 - kDay, kMarch5, 0, false},
        {"the same day of the next month", kMarch5, kMarch5 + 31 * kDay, 0, false},
        {"the 31st against the 1st", kMarch5 + 26 * kDay, kMarch5 + 27 * kDay, 0, false},
        {"a day behind (the clock set back)", kMarch5, kMarch5 - kDay, 0, false},
        {"two UTC dates, one local date", kMarch5 + 11 * 3600 + 1800, kMarch5 + 13 * 3600, 9 * 3600, true},
        {"one UTC date, two local dates", kMarch5 - 11 * 3600, kMarch5 + 3 * 3600, 9 * 3600, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the log of the row before, so the first Generate starts without one.
        host::Preferences::DeleteAll();
        host::Clock::SetLocalOffsetSeconds(c.offset);
        Install({Open(1, "A"), Open(2, "B")});
        host::Clock::SetUnixTime(c.first);
        ASSERT_TRUE(Generate());
        CloseAll();
        // A row whose window opened since.
        Install({Open(1, "A"), Open(2, "B"), Open(3, "C")});
        host::Clock::SetUnixTime(c.second);
        ASSERT_TRUE(Generate());
        // The logged ids are 1, 2, 3 either way: appended on the same day, written anew otherwise.
        // Only the stack tells the two apart.
        if (c.sameDay) {
            EXPECT_THAT(Stack(), ElementsAre("C")) << "only the row not shown yet";
            EXPECT_THAT(LoggedIds(), ElementsAre(1, 2, 3)) << "appended to the day's log";
        } else {
            EXPECT_THAT(Stack(), ElementsAre("C", "B", "A")) << "a new log";
            EXPECT_THAT(LoggedIds(), ElementsAre(1, 2, 3));
        }
        // The log's time moves to the second visit even when rows were only appended to it.
        EXPECT_EQ(LoggedAt(), c.second);
        CloseAll();
    }
    // The last row leaves nine hours set, so the zone goes back to UTC.
    host::Clock::SetLocalOffsetSeconds(0);
}

// Start and end are whole seconds but compared in milliseconds. A start at now + 1 is still 1 ms
// away at now * 1000 + 999, and an end at now is already over at now * 1000 + 1.
TEST_F(HomePopupTest, BothEndsOfTheWindowCountToTheMillisecond) {
    struct Case {
        const char* name;
        std::int64_t start, end;
        std::int64_t nowMs;
        bool shown;
    };
    const std::int64_t now = kMarch5;
    const Case cases[] = {
        {"opening this very second", now, now + 100, now * 1000, true},
        {"opening a second later", now + 1, now + 100, now * 1000 + 999, false},
        {"ending at the start of this second", now - 100, now, now * 1000, true},
        {"ended a millisecond ago", now - 100, now, now * 1000 + 1, false},
        {"ended long ago", now - 200, now - 100, now * 1000, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case uses row 1 on the same day. Without this the log from the first case would
        // hide the row in the third.
        host::Preferences::DeleteAll();
        Install({Row(1, "A", c.start, c.end)});
        host::Clock::SetUnixTimeMilliseconds(c.nowMs);
        ASSERT_TRUE(Generate());
        EXPECT_EQ(Stack().size(), c.shown ? 1u : 0u);
        EXPECT_EQ(LoggedIds().size(), c.shown ? 1u : 0u);
        CloseAll();
    }
}

// The only row opens 100 s from now. Exists together with an empty id list proves that an empty
// log was saved, not that none was.
TEST_F(HomePopupTest, NothingToShowStillRewritesTheLogWithThePresentTime) {
    Install({Row(1, "A", kMarch5 + 100, kMarch5 + 200)});
    ASSERT_TRUE(Generate());
    EXPECT_THAT(Stack(), IsEmpty());
    EXPECT_TRUE(SaveDataManager::Exists(SaveId::CLS_HOME_POPUP_DATA));
    EXPECT_THAT(LoggedIds(), IsEmpty());
    EXPECT_EQ(LoggedAt(), kMarch5);
}

// The master data has no pop-up list here, unlike an empty one. The routine still completes
// without error but leaves storage untouched.
TEST_F(HomePopupTest, WithoutAMasterListNothingIsSaved) {
    WameloMasterData::Init(std::make_shared<Model::MasterData>());
    ASSERT_TRUE(Generate());
    EXPECT_FALSE(SaveDataManager::Exists(SaveId::CLS_HOME_POPUP_DATA));
}

TEST_F(HomePopupTest, AtTheLoginTheTopDialogIsClosedFirstEvenWithNothingToShow) {
    Install({});
    auto notice = DialogManager::CreateCommonDialogOk(10, 11);
    Frames(5);
    ASSERT_EQ(DialogManager::GetDialogCount(), 1);
    ASSERT_TRUE(Generate(true));
    // The list is empty, so the drop to 0 comes from the login flag alone.
    EXPECT_EQ(DialogManager::GetDialogCount(), 0);

    auto reward = DialogManager::CreateCommonDialogOk(10, 11);
    Frames(5);
    Install({Open(1, "A")});
    ASSERT_TRUE(Generate(true));
    EXPECT_THAT(Stack(), ElementsAre("A"));
    // One dialog is left and the stack holds "A", so the dialog that was open before has gone.
    EXPECT_EQ(DialogManager::GetDialogCount(), 1) << "the reward dialog went";
}

TEST_F(HomePopupTest, ARowWithoutItsPictureIsLeftOutOfTheChain) {
    // The catalog has no picture called "missing", and the empty name of row 7 is replaced by "7",
    // which it does have.
    Install({Open(1, "A"), Open(2, "missing"), Open(7, ""), Open(4, "D")});
    ASSERT_TRUE(Generate());
    EXPECT_THAT(Stack(), ElementsAre("D", "7", "A")) << "no hidden dialog stays for the lost picture";
    EXPECT_THAT(Shown(), ElementsAre("A"));
    CloseShown();
    EXPECT_THAT(Shown(), ElementsAre("7")) << "an empty asset name is the id";
    CloseShown();
    EXPECT_THAT(Shown(), ElementsAre("D")) << "the chain goes on past the gap";
    CloseShown();
    EXPECT_EQ(DialogManager::GetDialogCount(), 0);
    // The ids follow the list's order, not their value, and row 2 is among them although it never
    // appeared.
    EXPECT_THAT(LoggedIds(), ElementsAre(1, 2, 7, 4)) << "a row counts as shown once logged";
}

TEST_F(HomePopupTest, RowsShownTodayReturnOnALaterDayOfTheSameRun) {
    Install({Open(1, "A"), Open(2, "B")});
    ASSERT_TRUE(Generate());
    CloseAll();
    ASSERT_TRUE(Generate());
    EXPECT_THAT(Stack(), IsEmpty()) << "shown today";
    // Leaving out rows already shown must not remove them from the shared list, or the next day's
    // run below would find nothing.
    EXPECT_EQ(WameloMasterData::MasterData()->HomePopup()->size(), 2u) << "the installed list stays whole";
    host::Clock::SetUnixTime(kMarch5 + kDay);
    ASSERT_TRUE(Generate());
    EXPECT_THAT(Stack(), ElementsAre("B", "A"));
}

TEST_F(HomePopupTest, AnUnreadableLogCountsAsNoneAndIsReplaced) {
    // Bytes that do not load as a log. The routine must complete, show the row as on a first visit
    // and leave a readable log in their place.
    const SaveDataManager::Bytes junk = {0x93, 0x01, 0x02};
    host::Preferences::SetBytes(SaveDataManager::KeyOf(SaveId::CLS_HOME_POPUP_DATA), junk);
    Install({Open(1, "A")});
    ASSERT_TRUE(Generate());
    EXPECT_THAT(Stack(), ElementsAre("A"));
    EXPECT_THAT(LoggedIds(), ElementsAre(1));
    bool warned = false;
    // The fallback must not be silent: a warning about the unreadable data has to be recorded.
    for (const auto& e : recorder->Entries())
        if (e.level == Pallex::LogLevel::Warn && e.message.find("cannot be read") != std::string::npos)
            warned = true;
    EXPECT_TRUE(warned);
}

}  // namespace
}  // namespace Wamelo::testing
