/*
 * Builds the whole sample catalogue in memory for one locale and one moment, and can write it as
 * JSON or move its dates later. BuildMasterData fills one list per record kind, row by row through
 * Add, and hands the lists to a MasterData at the end. Dated rows take their window from
 * OpenWindow or EndedWindow, both counted from DatingDay, so two builds on one UTC day agree in
 * their dates. Rows refer to each other by ids written out by hand, so an id changed in one list
 * must be changed wherever another list points at it.
 */
#include "devserver/sample/SampleMasterData.h"

#include <memory>

#include "devserver/HomePopups.h"
#include "game/api/model/records/Json.h"
#include "host/engine/Clock.h"

namespace devserver::sample {

using namespace Wamelo::OpenApi::Model;
namespace Model = Wamelo::OpenApi::Model;

namespace {

constexpr std::int64_t kDay = 86400;

struct Words {
    const char* Ja;
    const char* En;
    const char* Tw;
};

// Appends one record, made with its full constructor, to a list of records.
template <class L, class... Args>
void Add(L& list, Args&&... args) {
    using Record = typename L::element_type::value_type::element_type;
    // The list is created by its first row, so a list that nothing is added to stays null rather
    // than empty; ShiftRows checks for that.
    if (!list) list = std::make_shared<typename L::element_type>();
    // Arguments reach the constructor in the order written, and the compiler cannot tell
    // neighbouring ints apart, so two swapped ids would still build.
    list->push_back(std::make_shared<Record>(std::forward<Args>(args)...));
}

}  // namespace

// The table is made once, on the first call, from the rows of the included file, and lives until
// the program ends, so the returned reference stays valid.
const std::vector<MessageText>& MessageTexts() {
    static const std::vector<MessageText> texts = {
#include "devserver/sample/MessageTexts.inc"
    };
    return texts;
}

// Rounds down to a multiple of 86400, below zero too, where plain integer division would round
// towards zero and land on the following day. 100000 gives 86400; -1 gives -((1 + 86399) / 86400)
// = -1 day, so -86400; and -86400 stays as it is.
std::int64_t DatingDay(std::int64_t nowUnixSeconds) {
    const std::int64_t day =
        nowUnixSeconds >= 0 ? nowUnixSeconds / kDay : -((-nowUnixSeconds + kDay - 1) / kDay);
    return day * kDay;
}

// Opens 365 days before the day and closes 7300 days after it, so a reader whose clock is somewhat
// behind the server's still finds the row open.
Window OpenWindow(std::int64_t nowUnixSeconds) {
    const std::int64_t day = DatingDay(nowUnixSeconds);
    return {day - 365 * kDay, day + 20 * 365 * kDay};
}

// Both ends lie in the past, 400 and 200 days back, which gives a reader that filters by date
// something to leave out.
Window EndedWindow(std::int64_t nowUnixSeconds) {
    const std::int64_t day = DatingDay(nowUnixSeconds);
    return {day - 400 * kDay, day - 200 * kDay};
}

// Reads the clock once and passes it on, so every date in the result is counted from the same
// moment. Callers that need repeatable dates use the form that takes the time.
MasterData BuildMasterData(int localeId) { return BuildMasterData(localeId, host::Clock::UnixTimeSeconds()); }

// The lists are filled as locals and attached to `d` only at the end, so a new kind of record
// needs three edits: a list here, its rows below and its setter call at the bottom. Without the
// setter the rows are built and then lost.
MasterData BuildMasterData(int localeId, std::int64_t nowUnixSeconds) {
    const Window open = OpenWindow(nowUnixSeconds);
    const Window ended = EndedWindow(nowUnixSeconds);
    // Makes a std::string of the chosen text. The locale is captured once, so all the texts of one
    // build are in the same language.
    auto say = [localeId](Words w) { return std::string(localeId == 2 ? w.En : localeId == 3 ? w.Tw : w.Ja); };
    MasterData d;
    Wamelo::Records::List<Model::Accessory> accessory;
    Wamelo::Records::List<Model::AccessoryConfig> accessoryConfig;
    Wamelo::Records::List<Model::Commercial> commercial;
    Wamelo::Records::List<Model::ExchangeShop> exchangeShop;
    Wamelo::Records::List<Model::ExchangeShopProduct> exchangeProduct;
    Wamelo::Records::List<Model::ExchangeShopProductGroup> exchangeGroup;
    Wamelo::Records::List<Model::ExchangeShopProductItem> exchangeItem;
    Wamelo::Records::List<Model::Food> food;
    Wamelo::Records::List<Model::Furniture> furniture;
    Wamelo::Records::List<Model::FurnitureConfig> furnitureConfig;
    Wamelo::Records::List<Model::FurnitureCategory> furnitureCategory;
    Wamelo::Records::List<Model::FurnitureReplace> furnitureReplace;
    Wamelo::Records::List<Model::Item> item;
    Wamelo::Records::List<Model::Message> message;
    Wamelo::Records::List<Model::PaymentShop> paymentShop;
    Wamelo::Records::List<Model::PaymentShopProduct> paymentProduct;
    Wamelo::Records::List<Model::PaymentShopProductGroup> paymentGroup;
    Wamelo::Records::List<Model::PaymentShopProductItem> paymentItem;
    Wamelo::Records::List<Model::PaymentTier> paymentTier;
    Wamelo::Records::List<Model::Ticket> ticket;
    Wamelo::Records::List<Model::ZellArea> area;
    Wamelo::Records::List<Model::ZellDestination> destination;
    Wamelo::Records::List<Model::CharacterHome> characterHome;
    Wamelo::Records::List<Model::CharacterPhoto> characterPhoto;
    Wamelo::Records::List<Model::CharacterGhost> characterGhost;
    Wamelo::Records::List<Model::CharacterAnimal> characterAnimal;
    Wamelo::Records::List<Model::CharacterAnimalConfig> characterAnimalConfig;
    Wamelo::Records::List<Model::CharacterFood> characterFood;
    Wamelo::Records::List<Model::BaggageItem> baggage;
    Wamelo::Records::List<Model::FeatureItem> feature;
    Wamelo::Records::List<Model::Achievement> achievement;
    Wamelo::Records::List<Model::Event> event;
    Wamelo::Records::List<Model::PickupBanner> banner;
    Wamelo::Records::List<Model::TitleLogo> titleLogo;
    Wamelo::Records::List<Model::HomePopup> homePopup;

    // Items of every category (ticket 2, accessory 3, gourmet 4, furniture 5, the currencies
    // 6 to 8, baggage 9, feature 10), each named and pictured.
    Add(ticket, 10000, say({"特急券", "Express ticket", "特快券"}), say({"旅をすぐ終えます。", "Ends a journey at once.", "立即結束旅行。"}));
    // This ticket has nullopt for its description where the other two have a text, so readers of
    // the list have to cope with a missing one.
    Add(ticket, 10001, say({"CMスキップ券", "Ad skip ticket", "廣告略過券"}), std::nullopt);
    Add(ticket, 10002, say({"リメイク券", "Remake ticket", "改造券"}), say({"アクセサリーを作り直します。", "Remakes an accessory.", "重新製作飾品。"}));
    // The index is the accessory's id less one. `placements` follows the same order, so a new
    // accessory needs a row in both and a higher loop bound. The shop products further down take
    // the names of the hat and the scarf from entries 0 and 1.
    const Words accessories[] = {{"むぎわら帽子", "Straw hat", "草帽"},
                                 {"マフラー", "Scarf", "圍巾"},
                                 {"サングラス", "Sunglasses", "太陽眼鏡"},
                                 {"ポスター", "Poster", "海報"}};
    // How each stands in the room: grid kind (6 wall, 7 floor, 8 floor or furniture top) and
    // footprint x, y and height.
    const int placements[][4] = {{7, 2, 1, 1}, {6, 1, 3, 1}, {8, 2, 2, 2}, {6, 1, 1, 1}};
    // Ids 1 and 2 get the next id and a 2 in the two fields after the description (1 gets 2 and 2,
    // 2 gets 3 and 2), while 3 and 4 get zeros there. The last two fields are ten times the id and
    // the id itself: 30 and 3 for the sunglasses.
    for (int id = 1; id <= 4; ++id) {
        Add(accessory, id, 1, say(accessories[id - 1]), say({"旅のおみやげ。", "A souvenir of a journey.", "旅行的紀念品。"}),
            id < 3 ? id + 1 : 0, id < 3 ? 2 : 0, 10 * id, id);
        // Accessory 2, the scarf, reads row 1, {6, 1, 3, 1}: a wall piece, 1 by 3, of height 1.
        const int* p = placements[id - 1];
        Add(accessoryConfig, id, p[0], p[1], p[2], p[3]);
    }
    const Words foods[] = {{"おにぎり", "Rice ball", "飯糰"}, {"ぎょうざ", "Dumplings", "餃子"}};
    for (int id = 1; id <= 2; ++id) Add(food, id, say(foods[id - 1]), say({"ごちそうです。", "A treat.", "美味佳餚。"}));
    // A currency's id in this list is its category number. Rows elsewhere that pay with or hold a
    // currency name the category and give 0 as the item id, as in 6, 0, 100 for a hundred travel
    // coins.
    Add(item, 6, say({"トラベルコイン", "Travel coins", "旅行幣"}));
    Add(item, 7, say({"マイル", "Miles", "里程"}));
    Add(item, 8, say({"リサイクルポイント", "Recycle points", "回收點數"}));
    Add(baggage, 1, say({"地図", "Map", "地圖"}), say({"道に迷いません。", "Keeps you on the way.", "不會迷路。"}), 0);
    Add(baggage, 2, say({"カメラ", "Camera", "相機"}), say({"写真が増えます。", "More photos.", "照片變多。"}), 0);
    Add(feature, 1, say({"お守り", "Lucky charm", "護身符"}), say({"いいことがあるかも。", "Something good may happen.", "也許會有好事。"}), 0);
    Add(feature, 2, say({"たこ", "Kite", "風箏"}), say({"遠くまで行けます。", "Takes you further.", "可以去更遠。"}), 1);

    // Furniture: every piece of the default room (ids 10000 to 10019, one per slot), a second
    // piece for Wall1, Wall2 and Bed2, one category per slot (its id is the slot's value) and
    // the replacements that swap the symmetric pieces (walls, floors, door frames) both ways.
    const int slotTypes[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 17, 18, 19, 20, 21};
    // Unlike slotTypes, which leaves out 16 and 22, this list names all 22 slots, TV1 (16) and
    // Roof (22) included, because a category's id is its position here plus one. An entry put in
    // the middle would renumber those after it.
    const char* const categories[] = {"Wall2", "DoorFrame2", "Floor2", "Window2", "DeskChair2", "Chest2", "SmalShelf2",
                                      "Bed2", "NightTable2", "Carpet2", "Wall1", "DoorFrame1", "Floor1", "Window1",
                                      "BigShelf1", "TV1", "TVStand1", "FirePlace1", "SoloSofa1", "Table1", "Carpet1", "Roof"};
    for (int c = 1; c <= 22; ++c) Add(furnitureCategory, c, std::string(categories[c - 1]));
    // What a player reads of each default piece, by slot: Wall2, DoorFrame2, Floor2, Window2,
    // DeskChair2, Chest2, SmalShelf2, Bed2, NightTable2, Carpet2, Wall1, DoorFrame1, Floor1,
    // Window1, BigShelf1, TVStand1, FirePlace1, SoloSofa1, Table1, Carpet1.
    const Words pieces[] = {{"かべ 2", "Wall 2", "牆壁 2"},
                            {"ドア枠 2", "Door frame 2", "門框 2"},
                            {"ゆか 2", "Floor 2", "地板 2"},
                            {"まど 2", "Window 2", "窗戶 2"},
                            {"つくえといす", "Desk and chair", "書桌椅"},
                            {"たんす", "Chest", "衣櫃"},
                            {"小さな棚", "Small shelf", "小架子"},
                            {"ベッド", "Bed", "床"},
                            {"ナイトテーブル", "Night table", "床頭櫃"},
                            {"カーペット 2", "Carpet 2", "地毯 2"},
                            {"かべ 1", "Wall 1", "牆壁 1"},
                            {"ドア枠 1", "Door frame 1", "門框 1"},
                            {"ゆか 1", "Floor 1", "地板 1"},
                            {"まど 1", "Window 1", "窗戶 1"},
                            {"大きな棚", "Big shelf", "大架子"},
                            {"テレビ台", "TV stand", "電視櫃"},
                            {"だんろ", "Fireplace", "壁爐"},
                            {"ひとりがけソファ", "Armchair", "單人沙發"},
                            {"テーブル", "Table", "桌子"},
                            {"カーペット 1", "Carpet 1", "地毯 1"}};
    // Id, slot and name run side by side by index: i = 15 gives furniture 10015, slot 17 and the
    // TV stand, since slotTypes skips 16. Both arrays therefore need 20 entries in the same order.
    for (int i = 0; i < 20; ++i)
        Add(furniture, 10000 + i, slotTypes[i], say(pieces[i]), say({"お部屋の家具。", "Furniture for the room.", "房間的家具。"}));
    // The slot of each second piece is that of the default piece it stands beside: 11 as for
    // 10010, 1 as for 10000 and 8 as for 10007.
    Add(furniture, 10020, 11, say({"もようのかべ 1", "Patterned wall 1", "花紋牆壁 1"}), say({"もうひとつのかべ。", "Another wall.", "另一面牆。"}));
    Add(furniture, 10021, 1, say({"もようのかべ 2", "Patterned wall 2", "花紋牆壁 2"}), say({"もうひとつのかべ。", "Another wall.", "另一面牆。"}));
    Add(furniture, 10022, 8, say({"二段ベッド", "Bunk bed", "雙層床"}), say({"もうひとつのベッド。", "Another bed.", "另一張床。"}));
    // The tiles on top of the seven pieces that carry accessories, in the room's tile order:
    // the piece, its number of tiles and their height.
    const int tops[][3] = {{10016, 3, 1}, {10013, 4, 2}, {10014, 3, 3}, {10008, 1, 1},
                           {10006, 2, 2}, {10005, 3, 1}, {10004, 3, 1}};
    // Config ids run on across the pieces, 1 to 19 in all, so a tile added to an early piece
    // renumbers the tiles of the later ones.
    int configId = 1;
    // Tiles stand 60 apart and are centred on the piece: three get -60, 0 and 60, two get -30 and
    // 30, a single one gets 0. The next value is 40 plus 10 per unit of height, so the fireplace
    // (10016, height 1) has 50 and the big shelf (10014, height 3) has 70.
    for (const auto& top : tops)
        for (int k = 0; k < top[1]; ++k)
            Add(furnitureConfig, configId++, top[0], 60.0f * static_cast<float>(k) - 30.0f * static_cast<float>(top[1] - 1),
                40.0f + 10.0f * static_cast<float>(top[2]), 0.0f, top[2]);
    const int pairs[][2] = {{10010, 10000}, {10020, 10021}, {10012, 10002}, {10011, 10001}};
    int replaceId = 1;
    // A pair becomes two rows, one per direction, so the four pairs give ids 1 to 8. Patterned
    // walls are paired with each other and not with the plain ones, so a swap keeps the pattern.
    for (const auto& pair : pairs) {
        Add(furnitureReplace, replaceId++, pair[0], pair[1]);
        Add(furnitureReplace, replaceId++, pair[1], pair[0]);
    }

    // Journeys: two areas of three destinations each, with their foods, items and souvenirs.
    Add(event, 1, say({"春のおでかけ", "Spring outing", "春季出遊"}), open.From, open.Until);
    // An event that is already over, beside the open one above: its window closed 200 days before
    // the day of the build.
    Add(event, 2, say({"冬のおでかけ", "Winter outing", "冬季出遊"}), ended.From, ended.Until);
    Add(area, 1, say({"北のエリア", "North area", "北部地區"}), 1, 0);
    Add(area, 2, say({"南のエリア", "South area", "南部地區"}), 2, 1);
    // A name's reading is the name itself outside Japanese: it is what the photo and its
    // shared text show.
    const Words places[] = {{"みなと", "Harbour", "港口"}, {"やま", "Mountain", "山"}, {"しま", "Island", "島"}, {"もり", "Forest", "森林"}};
    // Integer division spreads the four places over two areas: i = 0 and 1 give ids 101 and 102, i
    // = 2 and 3 give 201 and 202, so the hundreds of an id name its area. The later rows 103 and
    // 203 keep to that scheme. The last field climbs from 35 to 38.
    for (int i = 0; i < 4; ++i) {
        const int areaId = i / 2 + 1;
        const int id = areaId * 100 + i % 2 + 1;
        // The two vectors are made anew for each destination, so no two records share one and a
        // change to one record stays there.
        Add(destination, id, areaId, std::to_string(i + 1), say(places[i]), say(places[i]), std::string(),
            i % 3 + 1, 1, std::make_shared<std::vector<Wamelo::Records::Int>>(std::vector<Wamelo::Records::Int>{1, 2}),
            std::make_shared<std::vector<Wamelo::Records::Decimal>>(std::vector<Wamelo::Records::Decimal>{1, 2}),
            35.0f + static_cast<float>(i));
    }
    // A third destination of the first area, south of the others.
    Add(destination, 103, 1, std::string("5"), say({"かわ", "River", "河流"}), say({"かわ", "River", "河流"}), std::string(), 2, 1,
        std::make_shared<std::vector<Wamelo::Records::Int>>(std::vector<Wamelo::Records::Int>{1, 2}),
        std::make_shared<std::vector<Wamelo::Records::Decimal>>(std::vector<Wamelo::Records::Decimal>{1, 2}), 34.5f);

    // A third destination of the event's area: each area has a destination for every photo slot
    // of its row, so that a row can be completed.
    Add(destination, 203, 2, std::string("6"), say({"みずうみ", "Lake", "湖泊"}),
        say({"みずうみ", "Lake", "湖泊"}), std::string(), 3, 1,
        std::make_shared<std::vector<Wamelo::Records::Int>>(std::vector<Wamelo::Records::Int>{1, 2}),
        std::make_shared<std::vector<Wamelo::Records::Decimal>>(std::vector<Wamelo::Records::Decimal>{1, 2}),
        33.5f);

    // Home and photo characters.
    // The pair's animations at home: one from the start, one after three destinations.
    Add(characterHome, 10000, say({"ひなたぼっこ", "Sunbathing", "曬太陽"}), 0);
    Add(characterHome, 10001, say({"おひるね", "Napping", "午睡"}), 3);
    Add(characterPhoto, 101, say({"トビモ", "Tobimo", "托比莫"}), 0);
    Add(characterPhoto, 102, say({"モフリ", "Mofuri", "莫芙莉"}), 0);
    Add(characterGhost, 10, say({"おばけ", "Ghost", "幽靈"}), 0);
    Add(characterGhost, 102701, say({"ねむりおばけ", "Sleepy ghost", "愛睏幽靈"}), 1);
    const Words animals[] = {{"ことり", "Little bird", "小鳥"}, {"りす", "Squirrel", "松鼠"}, {"うさぎ", "Rabbit", "兔子"}};
    // The last field of an animal is its id less one, so the three get 0, 1 and 2. Each also needs
    // a placement row under the same id, whose first value here is the id as a float.
    for (int id = 1; id <= 3; ++id) {
        Add(characterAnimal, id, say(animals[id - 1]), id - 1);
        Add(characterAnimalConfig, id, static_cast<float>(id), 0.0f, 0.0f);
    }
    Add(characterFood, 21000, say({"くいしんぼう", "Gourmet visitor", "美食客"}), 0);
    Add(characterFood, 21001, say({"はらぺこ", "Hungry visitor", "餓肚子客"}), 2);

    // Advertisements, achievements, the shops and the dated pictures.
    Add(commercial, 1, say({"チケットチャンネル", "Ticket channel", "票券頻道"}), 2, 10001, 1, 1);
    // Category and item id follow the name: this row names travel coins (6, 0), the one above
    // names the ad skip ticket (2, 10001), which has to exist in the ticket list.
    Add(commercial, 2, say({"コインチャンネル", "Coin channel", "硬幣頻道"}), 6, 0, 10, 50);
    Add(achievement, 1, say({"はじめての旅", "First steps", "第一次旅行"}), 1, 0, "tutorial", "ach_tutorial");
    Add(achievement, 2, say({"旅人", "Traveller", "旅人"}), 2, 1, "travel_1", "ach_travel_1");
    // The count and the two keys belong together, 10 with travel_10 here and 1 with travel_1 in
    // the row above, so they have to change together.
    Add(achievement, 3, say({"ベテラン旅人", "Seasoned traveller", "資深旅人"}), 2, 10, "travel_10", "ach_travel_10");

    Add(exchangeShop, 1, say({"リサイクルショップ", "Recycle shop", "回收商店"}), say({"ポイントと交換", "Trade your points", "用點數交換"}), 1, "recycle", 8);
    Add(exchangeGroup, 1, say({"おすすめ", "Picks", "推薦"}), say({"今週のおすすめ", "This week's picks", "本週推薦"}), 1, "10401");
    Add(exchangeProduct, 1, 1, say(accessories[0]), say({"アクセサリー", "An accessory", "飾品"}), 0, 0, 8, 0, 100, 1, 1, "hat");
    Add(exchangeProduct, 2, 1, say({"特急券", "Express ticket", "特快券"}), say({"チケット", "A ticket", "票券"}), 1, 3, 8, 0, 50, 1, 2, "express");
    // An item row reads id, product, category, item id, quantity: product 1 holds one accessory 1,
    // the straw hat, and product 2 holds one ticket 10000. Product names are separate texts, so a
    // product given another item needs a new name too.
    Add(exchangeItem, 1, 1, 3, 1, 1);
    Add(exchangeItem, 2, 2, 2, 10000, 1);
    // The item shop: four tiles a row, paid with travel coins; the scarf two at a time.
    Add(exchangeShop, 2, say({"アイテムショップ", "Item shop", "道具商店"}), say({"コインで旅の道具を", "Travel goods for coins", "用硬幣換旅行道具"}), 2, "items", 1);
    Add(exchangeGroup, 2, say({"旅の道具", "Travel goods", "旅行道具"}), say({"旅に役立つ道具", "Goods for the road", "旅行用道具"}), 1, "10403");
    // Ids carry on from the recycle shop (products and items 3 and 4, group 2), because both shops
    // fill the same lists.
    Add(exchangeProduct, 3, 2, say({"特急券", "Express ticket", "特快券"}), say({"旅をすぐに終える券", "Ends a journey at once", "立即結束旅行的券"}), 0, 0, 6, 0, 100, 2, 1, "express");
    Add(exchangeProduct, 4, 2, say(accessories[1]), say({"旅のアクセサリー", "An accessory for the road", "旅行飾品"}), 1, 2, 6, 0, 50, 2, 2, "scarf");
    Add(exchangeItem, 3, 3, 2, 10000, 1);
    Add(exchangeItem, 4, 4, 3, 2, 1);

    Add(paymentTier, 1, "tier1", 120);
    Add(paymentTier, 2, "tier2", 610);
    // Payment shops carry a window, unlike the exchange shops above, which is why ShiftDates moves
    // this list and not theirs.
    Add(paymentShop, 1, say({"コインショップ", "Coin shop", "硬幣商店"}),
        say({"コインを買う", "Buy coins", "購買硬幣"}), open.From, open.Until, 1, "coins");
    Add(paymentGroup, 1, say({"コイン", "Coins", "硬幣"}), say({"コインのセット", "Coin packs", "硬幣組合"}), 1, "10402");
    Add(paymentProduct, 1, 1, say({"コイン100", "100 coins", "100硬幣"}), say({"コイン100枚", "A pack of 100", "100枚硬幣"}), 100, 0, 1, "coin_100", "coin_100", 1, 1, "pack100");
    // The two numbers after the texts add up to the coins in the pack's item row: 500 + 50 = 550
    // here, 100 + 0 and 1000 + 200 for the other packs. The number after them is the price tier,
    // so this pack costs tier 2's 610.
    Add(paymentProduct, 2, 1, say({"コイン550", "550 coins", "550硬幣"}), say({"コイン550枚", "A pack of 550", "550枚硬幣"}), 500, 50, 2, "coin_550", "coin_550", 1, 2, "pack550");
    Add(paymentItem, 1, 1, 6, 0, 100);
    Add(paymentItem, 2, 2, 6, 0, 550);
    // The larger pack brings an express ticket besides its coins.
    Add(paymentItem, 4, 2, 2, 10000, 1);
    // A pack the store does not sell: the shop leaves it out.
    Add(paymentTier, 3, "tier3", 1220);
    Add(paymentProduct, 3, 1, say({"コイン1200", "1200 coins", "1200硬幣"}), say({"コイン1200枚", "A pack of 1200", "1200枚硬幣"}), 1000, 200, 3, "coin_1200", "coin_1200", 1, 3, "pack1200");
    Add(paymentItem, 3, 3, 6, 0, 1200);

    Add(banner, 1, say({"お知らせ", "News", "公告"}), "1", "information/", "banner1", 1, open.From,
        open.Until);
    Add(titleLogo, 1, say({"タイトル", "Title", "標題"}), "TITLE", open.From, open.Until);
    // Both logos have the key TITLE, so their windows are what tells the one in season from the
    // one that is over.
    Add(titleLogo, 2, say({"冬のタイトル", "Winter title", "冬季標題"}), "TITLE", ended.From, ended.Until);
    Add(homePopup, 1, say({"春のお知らせ", "Spring news", "春季公告"}), "spring", open.From, open.Until);
    // Works on the list that already holds pop-up 1. It is given the start of the day and not the
    // exact second, so the time of day cannot reach its dates.
    AddGeneratedHomePopups(homePopup, localeId, DatingDay(nowUnixSeconds));

    // The language is settled here: the document carries one text per message id, so another
    // language means another build.
    for (const MessageText& text : MessageTexts())
        Add(message, text.Id, std::string(localeId == 2 ? text.En : localeId == 3 ? text.Tw : text.Ja));

    d.SetAccessory(accessory);
    d.SetAccessoryConfig(accessoryConfig);
    d.SetCommercial(commercial);
    d.SetExchangeShop(exchangeShop);
    d.SetExchangeShopProduct(exchangeProduct);
    d.SetExchangeShopProductGroup(exchangeGroup);
    d.SetExchangeShopProductItem(exchangeItem);
    d.SetFood(food);
    d.SetFurniture(furniture);
    d.SetFurnitureConfig(furnitureConfig);
    d.SetFurnitureCategory(furnitureCategory);
    d.SetFurnitureReplace(furnitureReplace);
    d.SetItem(item);
    d.SetMessage(message);
    d.SetPaymentShop(paymentShop);
    d.SetPaymentShopProduct(paymentProduct);
    d.SetPaymentShopProductGroup(paymentGroup);
    d.SetPaymentShopProductItem(paymentItem);
    d.SetPaymentTier(paymentTier);
    d.SetTicket(ticket);
    d.SetZellArea(area);
    d.SetZellDestination(destination);
    d.SetCharacterHome(characterHome);
    d.SetCharacterPhoto(characterPhoto);
    d.SetCharacterGhost(characterGhost);
    d.SetCharacterAnimal(characterAnimal);
    d.SetCharacterAnimalConfig(characterAnimalConfig);
    d.SetCharacterFood(characterFood);
    d.SetBaggageItem(baggage);
    d.SetFeatureItem(feature);
    d.SetAchievement(achievement);
    d.SetVarEvent(event);
    d.SetPickupBanner(banner);
    d.SetTitleLogo(titleLogo);
    d.SetHomePopup(homePopup);
    return d;
}

// Builds and serialises anew on each call; nothing is cached, so a caller that needs the text
// often does better to keep it.
std::string MasterDataJson(int localeId, std::int64_t nowUnixSeconds) {
    return Wamelo::Json::Write(BuildMasterData(localeId, nowUnixSeconds));
}

namespace {

// A zero end is "no end" and stays so.
template <class L>
void ShiftRows(const L& list, std::int64_t seconds) {
    // A null list is one that never received a row, as Add makes lists on first use.
    if (!list) return;
    // Rows are changed through the shared pointers in the list, so the list need not be set again,
    // and whoever else holds the same rows sees the new dates.
    for (const auto& row : *list) {
        if (!row) continue;
        row->SetStartTime(row->StartTime() + seconds);
        if (row->EndTime() != 0) row->SetEndTime(row->EndTime() + seconds);
    }
}

}  // namespace

// Adds to what the rows hold now, so calls add up: 86400 twice is two days, and a negative amount
// moves the rows back. These five lists are the ones BuildMasterData gives a window. A new dated
// list has to be named here as well, or its rows stay at the day they were built for.
void ShiftDates(MasterData& data, std::int64_t seconds) {
    ShiftRows(data.VarEvent(), seconds);
    ShiftRows(data.TitleLogo(), seconds);
    ShiftRows(data.HomePopup(), seconds);
    ShiftRows(data.PickupBanner(), seconds);
    ShiftRows(data.PaymentShop(), seconds);
}

}  // namespace devserver::sample
