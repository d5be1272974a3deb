// The master records: their tables, constructors and the points where single records differ.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <functional>
#include <set>

#include "framework/core/Exceptions.h"
#include "game/api/model/MasterData.h"
#include "game/api/model/UserDataSet.h"
#include "game/api/model/records/Json.h"
#include "tests/game/api/model/RecordChecks.h"
#include "tests/game/api/model/SampleJson.h"

namespace Wamelo::OpenApi::Model {
namespace {

using Testing::ConstructorCase;
using Testing::ExpectConstructorCases;

// The tables of every record this library declares, master and user alike.
std::vector<const Records::RecordInfo*> AllTables() {
    // The vector borrows pointers to the tables that the classes own; nothing is copied here.
    std::vector<const Records::RecordInfo*> tables;
    // A member of the container is a list, so its own table is reached through the list's element
    // type. The element pointer is followed unchecked, which needs every container member to be a
    // list of records.
    for (const auto& m : MasterData::WireInfo().members) tables.push_back(&m.type->element->record());
    for (const auto& m : UserDataSet::WireInfo().members) tables.push_back(&m.type->element->record());
    // The two walks above yield only the tables of rows, so the containers and the records outside
    // their lists are added by hand. A table that a walk already reached would appear twice and
    // fail the uniqueness check in the first test.
    for (const auto* extra : {&MasterData::WireInfo(), &UserDataSet::WireInfo(), &UserDataDiff::WireInfo(),
                              &UserZellDestinationHintsInner::WireInfo(), &UserAd::WireInfo(),
                              &UserGift::WireInfo(), &UserMissionAction::WireInfo()})
        tables.push_back(extra);
    return tables;
}

// Turns a wire name into the expected member name: an underscore is dropped and raises the next
// letter, as the start of the name does. "end_time" gives "EndTime".
std::string MemberNameOf(std::string_view wire) {
    std::string name;
    bool upper = true;
    for (char c : wire) {
        if (c == '_') {
            upper = true;
        } else {
            // Only ASCII small letters are raised. A digit passes unchanged but still uses up the
            // pending capital, so "a_1b" gives "A1b".
            name += upper && c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
            upper = false;
        }
    }
    return name;
}

TEST(MasterRecords, MemberNamesFollowTheirWireNames) {
    const auto tables = AllTables();
    // The terms are the master lists, the user lists and the tables added by hand. A record added
    // to or taken from a container changes its term here.
    EXPECT_EQ(tables.size(), 35u + 18u + 7u);
    std::set<std::string_view> classes;
    for (const auto* info : tables) {
        classes.insert(info->className);
        for (const auto& m : info->members) {
            SCOPED_TRACE(std::string(info->className) + "." + std::string(m.name));
            const std::string expected = MemberNameOf(m.wireName);
            // The prefix is looked for in the member name, and the rest must still follow the wire
            // name: "message" gives "Message", so VarMessage passes.
            if (m.name.starts_with("Var"))
                EXPECT_EQ(m.name, "Var" + expected);
            else
                EXPECT_EQ(m.name, expected);
        }
    }
    // A set drops repeated names, so equal sizes mean that no two tables share a class name.
    EXPECT_EQ(classes.size(), tables.size());
    EXPECT_EQ(UserZellDestinationHintsInner::ContractName, "UserZellDestination_hints_inner");
}

TEST(MasterRecords, EveryMemberIsRequiredButTheShopEndAndTicketDescription) {
    // These ids join the class name to the wire name, not to the member name, and must match the
    // form built in the loop below.
    const std::set<std::string> optional = {"PaymentShop.end_time", "Ticket.description"};
    for (const auto& list : MasterData::WireInfo().members) {
        EXPECT_TRUE(list.Required()) << list.wireName;
        const auto& info = list.type->element->record();
        for (const auto& m : info.members) {
            const std::string id = std::string(info.className) + "." + std::string(m.wireName);
            SCOPED_TRACE(id);
            // One answer decides both flags: a required member is also written at its default
            // value, an optional one is left out then. A new optional member has to be entered in
            // the set above.
            const bool isOptional = optional.count(id) > 0;
            EXPECT_EQ(m.Required(), !isOptional);
            EXPECT_EQ(m.WriteDefault(), !isOptional);
        }
    }
}

TEST(MasterRecords, FullConstructorsRefuseTheirRequiredTextsInOrder) {
    // Both lists are empty but not null. The constructor refuses null alone, so they are enough
    // for the complete destination to succeed.
    const auto ids = std::make_shared<std::vector<Int>>();
    const auto decimals = std::make_shared<std::vector<Decimal>>();
    // Arguments left out at the end take their defaults, null for texts and lists.
    // ZellDestination(1, 2) therefore leaves several required members null, yet the error names
    // destinationNumber, the first of them. Zeros and empty texts are accepted. The expected
    // sentence is compared whole with the exception's ParamName().
    const ConstructorCase cases[] = {
        {"product without asset", [] { ExchangeShopProduct(1, 2, "n", "d", 0, 0, 0, 0, 0, 0, 0); },
         "assetName is a required property for ExchangeShopProduct and cannot be null"},
        {"product with texts, ints left out",
         [] { ExchangeShopProduct(0, 0, "n", "d", 0, 0, 0, 0, 0, 0, 0, "a"); }, nullptr},
        {"shop", [] { ExchangeShop(1, "n"); },
         "description is a required property for ExchangeShop and cannot be null"},
        {"payment product codes", [] { PaymentShopProduct(1, 2, "n", "d", 0, 0, 0, "ios"); },
         "productCodeAndroid is a required property for PaymentShopProduct and cannot be null"},
        {"banner link before asset", [] { PickupBanner(1, "n", "1"); },
         "linkTo is a required property for PickupBanner and cannot be null"},
        {"title logo", [] { TitleLogo(1, "n"); },
         "assetName is a required property for TitleLogo and cannot be null"},
        {"tier", [] { PaymentTier(1); }, "name is a required property for PaymentTier and cannot be null"},
        {"product item never refuses", [] { PaymentShopProductItem(1); }, nullptr},
        {"destination, feature ids null", [ids] { ZellDestination(1, 2, "01", "n", "k", "s", 0, 0, ids); },
         "featureItemIds is a required property for ZellDestination and cannot be null"},
        {"destination, number first", [] { ZellDestination(1, 2); },
         "destinationNumber is a required property for ZellDestination and cannot be null"},
        {"destination complete",
         [ids, decimals] { ZellDestination(1, 2, "", "", "", "", 0, 0, ids, decimals); }, nullptr},
        {"ticket description optional", [] { Ticket(10000, "x"); }, nullptr},
        {"area", [] { ZellArea(1); }, "name is a required property for ZellArea and cannot be null"},
        {"master data, first list", [] { MasterData(nullptr); },
         "accessory is a required property for MasterData and cannot be null"},
    };
    ExpectConstructorCases(cases);
    // With value members only, there is nothing to refuse, and an explicit zero cannot be told
    // from an argument left out.
    EXPECT_EQ(PaymentShopProductItem(0), PaymentShopProductItem());
}

TEST(MasterRecords, OptionalShopEndAndTicketDescription) {
    const auto shop = Json::Read<PaymentShop>(
        R"({"id":1,"name":"n","description":"d","start_time":5,"priority":0,"asset_name":"a"})");
    // An absent optional number reads as zero, so the record cannot tell an absent end time from
    // one sent as 0.
    EXPECT_EQ(shop.EndTime(), 0);
    // Zero is the default of an optional member, so writing leaves the key out again.
    EXPECT_EQ(Json::Write(shop).find("end_time"), std::string::npos);
    PaymentShop ending = shop;
    ending.SetEndTime(1);
    EXPECT_NE(Json::Write(ending).find(R"("end_time":1)"), std::string::npos);
    // This text lacks start_time as well as end_time. Since the read above passed without
    // end_time, start_time is what makes this one fail.
    EXPECT_THROW(
        Json::Read<PaymentShop>(R"({"id":1,"name":"n","description":"d","priority":0,"asset_name":"a"})"),
        Json::ReadException);

    const auto ticket = Json::Read<Ticket>(R"({"id": 10000, "name": "x"})");
    // An absent optional text stays null instead of becoming empty, and so the write below leaves
    // its key out.
    EXPECT_FALSE(ticket.Description().has_value());
    EXPECT_EQ(Json::Write(ticket), R"({"id":10000,"name":"x"})");
    EXPECT_THROW(Json::Read<Ticket>(R"({"id": 10000})"), Json::ReadException);
}

TEST(MasterRecords, DestinationListsAndLatitude) {
    // The shared start ends in a comma and lacks the last two keys, so that each case can append
    // its own feature list and latitude.
    const std::string head =
        R"({"id":1,"zell_area_id":2,"destination_number":"01","name":"n","name_kana":"k",)"
        R"("special_back":"s","accessory_id":0,"season_id":0,"baggage_item_ids":[4],)";
    // The feature ids are decimals and compare by value, so 3 and 3.0 make equal records. Their
    // hashes must then agree too, which rules out hashing the written digits.
    const auto a = Json::Read<ZellDestination>(head + R"("feature_item_ids":[3],"latitude":35.5})");
    const auto b = Json::Read<ZellDestination>(head + R"("feature_item_ids":[3.0],"latitude":35.5})");
    EXPECT_EQ(a, b);
    EXPECT_EQ(a.GetHashCode(), b.GetHashCode());
    // A list with the same number twice differs from a list with it once: length counts, not just
    // the set of values.
    EXPECT_NE(a, Json::Read<ZellDestination>(head + R"("feature_item_ids":[3,3],"latitude":35.5})"));
    EXPECT_EQ((*b.FeatureItemIds())[0].ToInt64(), 3);
    // Two things are needed for this equality: latitude accepts the text "NaN" and treats NaN as
    // equal to NaN, and 3 equals 3.00.
    EXPECT_EQ(Json::Read<ZellDestination>(head + R"("feature_item_ids":[3],"latitude":"NaN"})"),
              Json::Read<ZellDestination>(head + R"("feature_item_ids":[3.00],"latitude":"NaN"})"));
    // A quoted number is not converted for a decimal list, although latitude takes a quoted "NaN".
    EXPECT_THROW(Json::Read<ZellDestination>(head + R"("feature_item_ids":["3"],"latitude":1})"),
                 Json::ReadException);
    // The shared start already holds baggage_item_ids with [4]. The second occurrence is read as
    // well, and its fraction is refused because this list holds integers.
    EXPECT_THROW(Json::Read<ZellDestination>(
                     head + R"("feature_item_ids":[3],"latitude":1,"baggage_item_ids":[1.5]})"),
                 Json::ReadException);
}

TEST(MasterRecords, TextHasOneLinePerMemberAndNoEmptyValueWithoutReferences) {
    // Five different numbers make a swapped pair of members visible in the text. Each member takes
    // a line indented by two spaces, and the closing brace also ends its line.
    const std::string text = ExchangeShopProductItem(1, 2, 3, 4, 5).ToString();
    EXPECT_EQ(text,
              "class ExchangeShopProductItem {\n  Id: 1\n  ProductId: 2\n  ItemType: 3\n  ItemId: 4\n"
              "  ItemQuantity: 5\n}\n");
    // The two products differ only in the last number before the asset name, so this member must
    // take part in both equality and hash. The hash difference cannot vanish in later folds: each
    // multiplies it by 59, which is odd, so it stays non-zero in 32 bits.
    EXPECT_NE(ExchangeShopProduct(1, 2, "n", "d", 0, 0, 0, 0, 0, 0, 1, "a"),
              ExchangeShopProduct(1, 2, "n", "d", 0, 0, 0, 0, 0, 0, 2, "a"));
    EXPECT_NE(ExchangeShopProduct(1, 2, "n", "d", 0, 0, 0, 0, 0, 0, 1, "a").GetHashCode(),
              ExchangeShopProduct(1, 2, "n", "d", 0, 0, 0, 0, 0, 0, 2, "a").GetHashCode());
}

// Records without a reference member: their constructors take any numbers, their text has no
// empty value and every member, in order, moves their hash.
TEST(MasterRecords, ValueOnlyRecordsHashEveryMemberInOrder) {
    // Works out the expected hash apart from the records. Unsigned arithmetic wraps, where signed
    // overflow would be undefined. For 7, 8, 9 the steps are 41 * 59 + 7 = 2426, then 143142, then
    // 8445387.
    const auto fold = [](std::initializer_list<std::int32_t> values) {
        std::uint32_t h = 41;
        for (const std::int32_t v : values) h = h * 59u + static_cast<std::uint32_t>(v);
        return static_cast<std::int32_t>(h);
    };
    // A float enters the hash as its bit pattern, not as a rounded number.
    const auto bits = [](float f) { return std::bit_cast<std::int32_t>(f); };
    // Hash and text are held as functions so that records of unrelated classes fit into one array.
    struct Case {
        const char* what;
        std::function<std::int32_t()> hash;
        std::function<std::string()> text;
        std::int32_t expected;
    };
    // Negative zero is expected to fold as 0 and not as its own bits, because it equals positive
    // zero and equal records need equal hashes. The other floats fold as their bits.
    const Case cases[] = {
        {"accessory config", [] { return AccessoryConfig(-1, 2, 3, 4, 5).GetHashCode(); },
         [] { return AccessoryConfig(-1, 2, 3, 4, 5).ToString(); }, fold({-1, 2, 3, 4, 5})},
        {"furniture config", [] { return FurnitureConfig(1, 2, 0.5f, -0.0f, -2.0f, 6).GetHashCode(); },
         [] { return FurnitureConfig(1, 2, 0.5f, -0.0f, -2.0f, 6).ToString(); },
         fold({1, 2, bits(0.5f), 0, bits(-2.0f), 6})},
        {"furniture replace", [] { return FurnitureReplace(7, 8, 9).GetHashCode(); },
         [] { return FurnitureReplace(7, 8, 9).ToString(); }, fold({7, 8, 9})},
        {"swapped ids", [] { return FurnitureReplace(7, 9, 8).GetHashCode(); },
         [] { return FurnitureReplace(7, 9, 8).ToString(); }, fold({7, 9, 8})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.hash(), c.expected);
        // A colon, a blank and a line end in a row would be a member printed with no value, as a
        // null reference is. These records have no reference member.
        EXPECT_EQ(c.text().find(": \n"), std::string::npos) << c.text();
    }
    // The same three numbers in another order give 8445387 against 8445445, so position counts.
    EXPECT_NE(FurnitureReplace(7, 8, 9).GetHashCode(), FurnitureReplace(7, 9, 8).GetHashCode());
    EXPECT_EQ(FurnitureConfig(1, 2, 0.5f, 0.0f), FurnitureConfig(1, 2, 0.5f, -0.0f));
    EXPECT_EQ(FurnitureConfig(1, 2, 0.5f, 0.0f).GetHashCode(),
              FurnitureConfig(1, 2, 0.5f, -0.0f).GetHashCode());
    // The built-in comparison calls NaN unequal to itself; record equality does not, so a record
    // holding NaN still equals its copy.
    EXPECT_EQ(FurnitureConfig(1, 2, NAN), FurnitureConfig(1, 2, NAN));
}

}  // namespace
}  // namespace Wamelo::OpenApi::Model
