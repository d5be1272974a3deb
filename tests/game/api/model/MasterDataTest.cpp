// The master data document: 35 required lists, read as a whole or not at all.
#include <gtest/gtest.h>

#include "framework/core/Exceptions.h"
#include "game/api/model/MasterData.h"
#include "game/api/model/records/Json.h"
#include "game/api/model/records/MsgPack.h"
#include "tests/game/api/model/RecordChecks.h"
#include "tests/game/api/model/SampleJson.h"

namespace Wamelo::OpenApi::Model {
namespace {

using Testing::JsonReadError;

// A document with one element per list (two members of every kind), with one key of one list
// left out or replaced.
std::string Document(std::string_view omitList = {}, std::string_view replaceList = {},
                     const std::string& replacement = {}) {
    std::string json = "{";
    int seed = 1;
    for (const auto& list : MasterData::WireInfo().members) {
        // Advances before the omission check, so a list's seed depends on its position alone: the
        // first list gets 2 and the 35th gets 36, whichever list is left out. The expected values
        // in the tests below rely on this.
        ++seed;
        if (list.wireName == omitList) continue;
        // Tests what has been written rather than the loop position, so leaving out the first list
        // does not produce a leading comma.
        if (json.size() > 1) json += ',';
        json += '"' + std::string(list.wireName) + "\":";
        if (list.wireName == replaceList)
            json += replacement;
        else
            json += "[" + Testing::SampleObject(list.type->element->record(), seed) + "]";
    }
    return json + "}";
}

TEST(MasterDataDocument, EmptyListsReadAsEmptyLists) {
    std::string json = "{";
    for (const auto& list : MasterData::WireInfo().members)
        json += (json.size() > 1 ? ",\"" : "\"") + std::string(list.wireName) + "\":[]";
    const auto data = Json::Read<MasterData>(json + "}");
    for (const auto& list : MasterData::WireInfo().members) {
        // Goes through the type description instead of 35 getters: Address finds the member inside
        // the object, and get yields the vector behind it, which must exist even when it has no
        // elements.
        const void* vector = list.type->get(list.Address(&data));
        ASSERT_NE(vector, nullptr) << list.wireName;
        EXPECT_EQ(list.type->size(vector), 0u) << list.wireName;
    }
}

TEST(MasterDataDocument, CompleteDocumentReadsEveryListInOrder) {
    const auto data = Json::Read<MasterData>(Document());
    ASSERT_EQ(data.Accessory()->size(), 1u);
    EXPECT_EQ((*data.Accessory())[0]->Name(), "text 2 東京");
    ASSERT_EQ(data.VarEvent()->size(), 1u);
    // Event is the 32nd list, so its seed is 33. The added 2^40 lies beyond 32 bits, so a time cut
    // to 32 bits would fail here.
    EXPECT_EQ((*data.VarEvent())[0]->StartTime(), 33 + (std::int64_t{1} << 40));
    EXPECT_EQ((*data.HomePopup())[0]->Id(), 36);
    // Destinations are the 22nd list with seed 23, and the second id in the sample is one above
    // the seed.
    EXPECT_EQ((*(*data.ZellDestination())[0]->FeatureItemIds())[1], Decimal(24));
    // Written back and read again, the document is unchanged; so is its MessagePack form.
    EXPECT_EQ(Json::Read<MasterData>(data.ToJson()), data);
    EXPECT_EQ(FromMsgPack<MasterData>(ToMsgPack(data)), data);
    // Keys in any order, and unknown keys, change nothing.
    std::string reordered = "{\"version\":3," + Document().substr(1);
    const auto at = reordered.find(",\"home_popup\"");
    // Moves the last list to the front. The first piece runs from after the comma to before the
    // closing brace, the second from after the opening brace up to that comma, giving
    // {"home_popup":...,"version":3,"accessory":...}.
    reordered =
        "{" + reordered.substr(at + 1, reordered.size() - at - 2) + "," + reordered.substr(1, at - 1) + "}";
    EXPECT_EQ(Json::Read<MasterData>(reordered), data);
}

TEST(MasterDataDocument, FailsAsAWholeOrReadsNullLists) {
    struct Case {
        const char* what;
        std::string json;
        const char* path;  // null: the read succeeds
    };
    // An empty path means the document itself. A missing key is reported at the object that lacks
    // it, so an event without end_time gives "event[0]", and indexes count from zero. A required
    // key must be present but may hold null, for a list as well as for a text. A wrong kind of
    // value is reported where it stands: the element for "[1]", the list for "{}".
    const Case cases[] = {
        {"no home_popup", Document("home_popup"), ""},
        {"no accessory", Document("accessory"), ""},
        {"home_popup null", Document({}, "home_popup", "null"), nullptr},
        {"event without end_time", Document({}, "event", R"([{"id":1,"name":"e","start_time":1}])"),
         "event[0]"},
        {"second accessory incomplete",
         Document({}, "accessory",
                  "[" + Testing::SampleObject(Accessory::WireInfo(), 1) + "," +
                      Testing::SampleObject(Accessory::WireInfo(), 2, "display_order") + "]"),
         "accessory[1]"},
        {"message without text", Document({}, "message", R"([{"id":1}])"), "message[0]"},
        {"message text null", Document({}, "message", R"([{"id":1,"message":null}])"), nullptr},
        {"item quantity missing",
         Document({}, "exchange_shop_product_item",
                  "[" + Testing::SampleObject(ExchangeShopProductItem::WireInfo(), 1, "item_quantity") + "]"),
         "exchange_shop_product_item[0]"},
        {"list holds a number", Document({}, "food", "[1]"), "food[0]"},
        {"list is an object", Document({}, "food", "{}"), "food"},
        {"cut short", Document().substr(0, Document().size() / 2), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.path == nullptr) {
            EXPECT_NO_THROW(Json::Read<MasterData>(c.json));
            continue;
        }
        if (const auto e = JsonReadError<MasterData>(c.json)) {
            EXPECT_EQ(e->Path(), c.path) << e->what();
        }
    }
    // A null list reads as a null pointer, unlike "[]", which gives an empty vector, so code using
    // the lists has to tell the two apart.
    const auto nullPopups = Json::Read<MasterData>(Document({}, "home_popup", "null"));
    EXPECT_EQ(nullPopups.HomePopup(), nullptr);
    EXPECT_NE(nullPopups.Accessory(), nullptr);
    const auto nullText = Json::Read<MasterData>(Document({}, "message", R"([{"id":1,"message":null}])"));
    EXPECT_FALSE((*nullText.Message())[0]->VarMessage().has_value());
}

TEST(MasterDataDocument, MissingKeyNamesTheKey) {
    if (const auto e = JsonReadError<MasterData>(Document("title_logo"))) {
        // The reason separates an absent key from other read failures, and the message has to
        // quote the key because the path names just the enclosing object.
        EXPECT_EQ(e->Reason(), Json::ReadFailure::MissingMember);
        EXPECT_NE(std::string(e->what()).find("'title_logo'"), std::string::npos);
    }
}

// The constructor is stricter than the reader: JSON null is accepted for a list, but a null list
// passed here throws.
TEST(MasterDataDocument, ConstructorNamesTheFirstNullList) {
    const auto data = Json::Read<MasterData>(Document());
    // Every list but the last: the last one is named.
    try {
        // Passes 34 lists in declaration order and leaves out homePopup, which then counts as
        // null. The others come from a complete document, so none of them can be the one reported.
        MasterData(data.Accessory(), data.AccessoryConfig(), data.Commercial(), data.ExchangeShop(),
                   data.ExchangeShopProduct(), data.ExchangeShopProductGroup(),
                   data.ExchangeShopProductItem(), data.Food(), data.Furniture(), data.FurnitureConfig(),
                   data.FurnitureCategory(), data.FurnitureReplace(), data.Item(), data.Message(),
                   data.PaymentShop(), data.PaymentShopProduct(), data.PaymentShopProductGroup(),
                   data.PaymentShopProductItem(), data.PaymentTier(), data.Ticket(), data.ZellArea(),
                   data.ZellDestination(), data.CharacterHome(), data.CharacterPhoto(), data.CharacterGhost(),
                   data.CharacterAnimal(), data.CharacterAnimalConfig(), data.CharacterFood(),
                   data.BaggageItem(), data.FeatureItem(), data.Achievement(), data.VarEvent(),
                   data.PickupBanner(), data.TitleLogo());
        ADD_FAILURE();
    } catch (const Pallex::ArgumentNullException& e) {
        // ParamName carries the whole sentence, not the bare parameter name, so a change to the
        // wording breaks this check.
        EXPECT_EQ(e.ParamName(), "homePopup is a required property for MasterData and cannot be null");
    }
    // The same call with an empty vector in the last place succeeds: the check is for null, not
    // for emptiness.
    const MasterData copy(
        data.Accessory(), data.AccessoryConfig(), data.Commercial(), data.ExchangeShop(),
        data.ExchangeShopProduct(), data.ExchangeShopProductGroup(), data.ExchangeShopProductItem(),
        data.Food(), data.Furniture(), data.FurnitureConfig(), data.FurnitureCategory(),
        data.FurnitureReplace(), data.Item(), data.Message(), data.PaymentShop(), data.PaymentShopProduct(),
        data.PaymentShopProductGroup(), data.PaymentShopProductItem(), data.PaymentTier(), data.Ticket(),
        data.ZellArea(), data.ZellDestination(), data.CharacterHome(), data.CharacterPhoto(),
        data.CharacterGhost(), data.CharacterAnimal(), data.CharacterAnimalConfig(), data.CharacterFood(),
        data.BaggageItem(), data.FeatureItem(), data.Achievement(), data.VarEvent(), data.PickupBanner(),
        data.TitleLogo(), std::make_shared<std::vector<Ptr<HomePopup>>>());
    EXPECT_EQ(copy.HomePopup()->size(), 0u);
}

TEST(MasterDataDocument, TextPrintsListsNotElements) {
    const std::string text = Json::Read<MasterData>(Document()).ToString();
    // A search limited to position 0 acts as a starts-with test. Lines show the C++ member name
    // and then the element type, which can differ, as in VarEvent and Event below.
    EXPECT_EQ(text.rfind("class MasterData {\n  Accessory: List<Accessory>\n", 0), 0u);
    EXPECT_NE(text.find("\n  VarEvent: List<Event>\n"), std::string::npos);
    // The sample names contain this text, so its absence shows that element contents are not
    // printed.
    EXPECT_EQ(text.find("東京"), std::string::npos);
    // One opening line, 35 lists and one closing line make 37 line breaks; adding a list to the
    // document changes this number.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 37);
}

}  // namespace
}  // namespace Wamelo::OpenApi::Model
