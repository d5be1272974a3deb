// The player's data set, its diff, and the user records inside them.
#include <gtest/gtest.h>

#include <functional>

#include "framework/core/Exceptions.h"
#include "game/api/model/UserDataSet.h"
#include "game/api/model/records/Json.h"
#include "game/api/model/records/MsgPack.h"
#include "tests/game/api/model/RecordChecks.h"
#include "tests/game/api/model/SampleJson.h"

namespace Wamelo::OpenApi::Model {
namespace {

using Testing::ConstructorCase;
using Testing::ExpectConstructorCases;
using Testing::JsonReadError;

// A set with two rows in every list.
std::string FullSet(int seed = 1) {
    std::string json = "{";
    for (const auto& list : UserDataSet::WireInfo().members) {
        // The opening brace is one character, so a size above 1 means a list has already been
        // written and a comma is due.
        if (json.size() > 1) json += ',';
        // The seed moves on by one per list while a list's two rows take seed and seed + 1. From
        // seed 1 the first list holds rows built from 1 and 2, the second rows from 2 and 3, so
        // the rows inside a list differ.
        json += '"' + std::string(list.wireName) + "\":" + Testing::SampleValue(*list.type, seed++);
    }
    return json + "}";
}

TEST(UserDataSetRecord, EmptySet) {
    const UserDataSet empty;
    // Reads each member through the table's type-erased getter, so a list added to the table is
    // checked here without a change to the test.
    for (const auto& list : UserDataSet::WireInfo().members)
        EXPECT_EQ(list.type->get(list.Address(&empty)), nullptr);
    EXPECT_EQ(empty, UserDataSet());
    // 41 is the hash's starting value; null lists leave it as it is.
    EXPECT_EQ(empty.GetHashCode(), 41);
    // Null lists are left out of the JSON altogether, unlike the null sets of a UserDataDiff,
    // which are written as null.
    EXPECT_EQ(Json::Write(empty), "{}");
    EXPECT_EQ(empty.ToJson(), "{}");
    // ToString, unlike the JSON, keeps a line for each null list, with nothing after the colon. It
    // uses the member name, not the wire name.
    std::string text = "class UserDataSet {\n";
    for (const auto& list : UserDataSet::WireInfo().members) text += "  " + std::string(list.name) + ": \n";
    EXPECT_EQ(empty.ToString(), text + "}\n");
    // The expected text comes from the same table as the output, so a renamed or moved member
    // would pass unnoticed above. These two literal lines pin the names and order of one pair.
    EXPECT_NE(text.find("  UserZellDestination: \n  UserZellCoin: \n"), std::string::npos);
    EXPECT_EQ(Json::Read<UserDataSet>("{}"), empty);
}

TEST(UserDataSetRecord, WholeSetReadsComparesAndRoundTrips) {
    const auto a = Json::Read<UserDataSet>(FullSet());
    const auto b = Json::Read<UserDataSet>(FullSet());
    EXPECT_EQ(a, b);  // distinct lists and rows, equal by value
    // The accessors return shared pointers, so this compares addresses and shows that the equality
    // above did not come from shared lists.
    EXPECT_NE(a.UserAccessory(), b.UserAccessory());
    EXPECT_EQ(a.GetHashCode(), b.GetHashCode());
    EXPECT_NE(a, Json::Read<UserDataSet>(FullSet(2)));
    ASSERT_EQ(a.UserZell()->size(), 2u);
    // Ties the sample to the table order: from seed 1 the tenth list's first row is built from 10.
    // Putting a list ahead of UserZell, or taking one away, changes this number.
    EXPECT_EQ(static_cast<int>((*a.UserZell())[0]->Status()), 10);
    // Hints is a list inside a row, and SampleValue gives nested lists two elements as well.
    ASSERT_EQ((*a.UserZellDestination())[1]->Hints()->size(), 2u);
    EXPECT_EQ(Json::Read<UserDataSet>(a.ToJson()), a);
    EXPECT_EQ(FromMsgPack<UserDataSet>(ToMsgPack(a)), a);

    // Order matters; an empty list is not an absent one.
    auto swapped = Json::Read<UserDataSet>(FullSet());
    // Swaps only the row pointers, and in a set read separately, so `a` keeps its order. The two
    // rows come from neighbouring seeds and so differ.
    std::swap((*swapped.UserPhoto())[0], (*swapped.UserPhoto())[1]);
    EXPECT_NE(swapped, a);
    UserDataSet emptyItems;
    emptyItems.SetUserItem(std::make_shared<std::vector<Ptr<UserItem>>>());
    EXPECT_NE(emptyItems, UserDataSet());
    EXPECT_EQ(Json::Write(emptyItems), R"({"user_item":[]})");
    // A set takes any subset of its keys; a list given as null stays null.
    const auto partial =
        Json::Read<UserDataSet>(R"({"user_ticket":null,"user_event":[{"event_id":3}],"other":1})");
    // The unknown key "other" is skipped without an error, and the keys not given need no mention.
    EXPECT_EQ(partial.UserTicket(), nullptr);
    EXPECT_EQ(partial.UserEvent()->size(), 1u);
}

TEST(UserDataSetRecord, ClientOnlyFlagsStayOffTheWire) {
    UserZellArea a(4, 2);
    UserZellArea b(4, 2);
    // From here the two areas differ in this flag alone, so each check below would fail if the
    // flag took part in equality, hash, JSON or text.
    b.SetIsFirstFood(true);
    EXPECT_EQ(a, b);
    EXPECT_EQ(a.GetHashCode(), b.GetHashCode());
    // ToJson indents by two spaces and puts a space after the colon; Json::Write gives the compact
    // form.
    EXPECT_EQ(b.ToJson(), "{\n  \"zell_area_id\": 4,\n  \"food_count\": 2\n}");
    EXPECT_EQ(b.ToString(), "class UserZellArea {\n  ZellAreaId: 4\n  FoodCount: 2\n}\n");
    EXPECT_FALSE(
        Json::Read<UserZellArea>(R"({"zell_area_id":4,"food_count":2,"is_first_food":true})").IsFirstFood());

    UserDataSet one;
    UserDataSet other;
    // Each set gets its own list holding one copied row, so equality has to reach the rows, where
    // only the flag differs.
    one.SetUserZellArea(
        std::make_shared<std::vector<Ptr<UserZellArea>>>(1, std::make_shared<UserZellArea>(a)));
    other.SetUserZellArea(
        std::make_shared<std::vector<Ptr<UserZellArea>>>(1, std::make_shared<UserZellArea>(b)));
    EXPECT_EQ(one, other);

    UserZellDestination d;
    d.SetIsFirstSouvenir(true);
    EXPECT_EQ(d, UserZellDestination());
    EXPECT_NE(d.ToJson().find("\"hints\": null"), std::string::npos);  // required, so written as null
}

TEST(UserDataDiffRecord, ReadsAllThreeSetsOrFails) {
    const auto empty = Json::Read<UserDataDiff>(R"({"created": {}, "updated": {}, "removed": {}})");
    // An empty object yields a real, empty set; only a JSON null yields a null pointer.
    ASSERT_NE(empty.Created(), nullptr);
    EXPECT_EQ(*empty.Created(), UserDataSet());
    EXPECT_EQ(*empty.Removed(), UserDataSet());

    // A required key may be null but may not be missing: this read succeeds, while the one without
    // "removed" fails with MissingMember.
    const auto nullCreated = Json::Read<UserDataDiff>(R"({"created": null, "updated": {}, "removed": {}})");
    EXPECT_EQ(nullCreated.Created(), nullptr);
    EXPECT_NE(nullCreated, empty);
    EXPECT_EQ(UserDataDiff().GetHashCode(), 41);
    EXPECT_EQ(Json::Write(UserDataDiff()), R"({"created":null,"updated":null,"removed":null})");

    if (const auto e = JsonReadError<UserDataDiff>(R"({"created": {}, "updated": {}})")) {
        EXPECT_EQ(e->Reason(), Json::ReadFailure::MissingMember);
        EXPECT_NE(std::string(e->what()).find("'removed'"), std::string::npos);
    }

    // Different seeds keep created and updated apart, so a reader or writer that alone mixed up
    // the two would break the round trip below.
    const std::string body = "{\"created\":" + FullSet(1) + ",\"updated\":" + FullSet(3) + ",\"removed\":{}}";
    const auto a = Json::Read<UserDataDiff>(body);
    const auto b = Json::Read<UserDataDiff>(body);
    EXPECT_EQ(a, b);
    EXPECT_EQ(a.GetHashCode(), b.GetHashCode());
    EXPECT_EQ(Json::Read<UserDataDiff>(a.ToJson()), a);
    // The same body except that removed is null instead of {}, which is enough to make the diffs
    // unequal.
    EXPECT_NE(a, Json::Read<UserDataDiff>("{\"created\":" + FullSet(1) + ",\"updated\":" + FullSet(3) +
                                          ",\"removed\":null}"));
    // A user row that lacks a key fails the whole diff, wherever it stands.
    EXPECT_THROW(
        Json::Read<UserDataDiff>(R"({"created":{},"updated":{"user_zell":[{"status":1}]},"removed":{}})"),
        Json::ReadException);
}

TEST(UserDataDiffRecord, TextNestsTheSetsAndConstructorChecksInOrder) {
    const UserDataDiff diff(std::make_shared<UserDataSet>(), std::make_shared<UserDataSet>(),
                            std::make_shared<UserDataSet>());
    const std::string set = UserDataSet().ToString();
    // The nested text goes in as it is, without further indent. It already ends in a line break,
    // so the added one leaves a blank line after each set.
    EXPECT_EQ(diff.ToString(), "class UserDataDiff {\n  Created: " + set + "\n  Updated: " + set +
                                   "\n  Removed: " + set + "\n}\n");
    UserDataDiff partly;
    partly.SetUpdated(std::make_shared<UserDataSet>());
    EXPECT_EQ(partly.ToString(),
              "class UserDataDiff {\n  Created: \n  Updated: " + set + "\n  Removed: \n}\n");

    try {
        // Both updated and removed are null, and the message names updated: checking follows the
        // member order and stops at the first null.
        UserDataDiff(std::make_shared<UserDataSet>(), nullptr, nullptr);
        // Reached only if the constructor returns normally, which must fail the test.
        ADD_FAILURE();
    } catch (const Pallex::ArgumentNullException& e) {
        // ParamName() carries the whole sentence here, not just the member's name.
        EXPECT_EQ(e.ParamName(), "updated is a required property for UserDataDiff and cannot be null");
    }
}

TEST(UserRecords, ConstructorsCheckOnlyTheirRequiredTexts) {
    // Each case has a label, a construction to run and the expected message, with nullptr where
    // none is expected.
    const ConstructorCase cases[] = {
        {"destination hints", [] { UserZellDestination(1, 2, 3, 4, 5); },
         "hints is a required property for UserZellDestination and cannot be null"},
        {"gift description", [] { UserGift(1, 2, "n"); },
         "description is a required property for UserGift and cannot be null"},
        {"mission action", [] { UserMissionAction(1); },
         "name is a required property for UserMissionAction and cannot be null"},
        {"food animal copy", [] { UserFoodAnimal(1, 2, true, 2147483647); }, nullptr},
        {"zell status any value", [] { UserZell(UserZell::StatusEnum{9}); }, nullptr},
        {"ad", [] { UserAd(1); }, nullptr},
        {"link", [] { UserDataLink(1, -1, -2); }, nullptr},
    };
    ExpectConstructorCases(cases);
    EXPECT_EQ(UserZell().Status(), UserZell::StatusEnum::NUMBER_0);
}

TEST(UserRecords, ReadingWritingAndTheirFigures) {
    const auto zell = Json::Read<UserZell>(
        R"({"status": 2, "comeback_time": 900, "season": 3, "destination_count": 5, "zell_count": 9})");
    EXPECT_EQ(zell.Status(), UserZell::StatusEnum::NUMBER_2);
    // The text shows the enumerator's name, while the JSON carries the bare number 2.
    EXPECT_NE(zell.ToString().find("\n  Status: NUMBER_2\n  ComebackTime: 900\n"), std::string::npos);
    EXPECT_THROW(
        Json::Read<UserZell>(R"({"status": 2, "comeback_time": 900, "season": 3, "destination_count": 5})"),
        Json::ReadException);
    // SampleObject drops a key only on an exact match with the table's wire name. With another
    // spelling nothing would be left out and no exception would come from a missing key.
    EXPECT_THROW(Json::Read<UserMissionAction>(
                     Testing::SampleObject(UserMissionAction::WireInfo(), 1, "accuired_count")),
                 Json::ReadException);
    // A 32-bit time refuses what only fits in 64 bits.
    EXPECT_THROW(Json::Read<UserFoodAnimal>(
                     R"({"character_id":1,"food_id":1,"enable_reward":true,"update_time":4294967296})"),
                 Json::ReadException);

    // The hash multiplies by 59 and adds the member: 41 * 59 + 7 = 2426. For the event below, 41 *
    // 59 - 2419 = 0.
    EXPECT_EQ(UserAchievement(7).GetHashCode(), 2426);
    EXPECT_EQ(UserAchievement(7), UserAchievement(7));
    EXPECT_EQ(UserEvent(-2419).GetHashCode(), 0);

    const auto gift =
        Json::Read<UserGift>(R"({"type":1,"gift_id":2,"name":null,"description":"d","item_type":3,)"
                             R"("item_id":4,"item_quantity":5,"end_time":6})");
    // A null text reads as an empty optional and prints as nothing after the colon.
    EXPECT_FALSE(gift.Name().has_value());
    EXPECT_NE(gift.ToString().find("\n  Name: \n  Description: d\n"), std::string::npos);

    // Zero and false members are still written, so the default user lists all its keys, in table
    // order.
    const std::string user = Json::Write(User());
    EXPECT_EQ(user,
              R"({"zell_coin":0,"paid_zell_coin":0,"free_zell_coin":0,"miles":0,"recycle_point":0,)"
              R"("album_capacity":0,"album_total":0,"item_capacity":0,"item_total":0,"is_japanese":false,)"
              R"("mission_updated":false,"locale_id":0})");

    // Hints compare row by row, in order.
    auto hints = [](std::initializer_list<std::pair<int, bool>> rows) {
        auto list = std::make_shared<std::vector<Ptr<UserZellDestinationHintsInner>>>();
        for (auto [type, unlocked] : rows)
            list->push_back(std::make_shared<UserZellDestinationHintsInner>(type, unlocked));
        // The other arguments are fixed, so two results can differ only in their hints. Each call
        // builds new rows, so equality cannot come from shared pointers.
        return UserZellDestination(1, 0, 0, 0, 0, list);
    };
    EXPECT_EQ(hints({{0, true}, {2, false}}), hints({{0, true}, {2, false}}));
    EXPECT_NE(hints({{0, true}, {2, false}}), hints({{2, false}, {0, true}}));
}

}  // namespace
}  // namespace Wamelo::OpenApi::Model
