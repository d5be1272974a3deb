// A generated master data document of about 20 MB for the benchmarks: every list filled with
// rows of mixed Japanese and Latin text, the sizes growing with one scale.
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "game/api/model/MasterData.h"
#include "game/api/model/records/Json.h"

namespace bench::sample {

using namespace Wamelo::OpenApi::Model;

// 29 entries, which Text picks by remainder, so adding or removing one changes the generated texts
// and the document's size.
inline const char* const kWords[] = {"東京",   "タワー",   "の",       "置物", "ふわふわ", "クッション",
                              "旅",     "おみやげ", "京都",     "抹茶", "北海道",   "ラーメン",
                              "ランプ", "木製",     "テーブル", "桜",   "Tobimo",   "Mofuri",
                              "とびも", "もふり",   "お出かけ", "写真", "思い出",   "温泉",
                              "富士山", "海",       "夏祭り",   "雪",   "紅葉"};

// Strings words together without spaces, with a full stop after every fifth. The result depends on
// the arguments alone, so each run generates the same text. Text(0, 2) steps the seed to 12345,
// whose upper bits give index 0, then to 3554416254, whose upper bits give 54236 and index 6:
// "東京旅". A count of zero gives an empty string.
inline std::string Text(unsigned seed, int words) {
    std::string s;
    for (int i = 0; i < words; ++i) {
        // A linear congruential step; unsigned arithmetic wraps, where a signed seed would
        // overflow with undefined behaviour.
        seed = seed * 1103515245u + 12345u;
        // The low bits of such a generator repeat after short periods, so the index is taken from
        // the bits above the sixteenth.
        s += kWords[(seed >> 16) % (sizeof kWords / sizeof kWords[0])];
        if (i % 5 == 4) s += "。";
    }
    return s;
}

// Builds a list from make(0) to make(count - 1). The callers name R explicitly, which lets their
// lambdas convert to the plain function pointer; that conversion needs lambdas without captures,
// so a row can depend on its index but not on the scale. A count of zero gives an empty list, not
// a null one; a negative count would become a huge reserve.
template <class R>
inline List<R> Rows(int count, R (*make)(int)) {
    auto list = std::make_shared<std::vector<Ptr<R>>>();
    list->reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) list->push_back(std::make_shared<R>(make(i)));
    return list;
}

inline std::string Named(const char* prefix, int i) { return std::string(prefix) + std::to_string(i); }

// Passes the lists to the constructor by position, so their order here must follow its parameters.
// Most sizes are multiples or fractions of scale, and the + 1 after a division keeps a list from
// being empty at a small scale: scale / 10 + 1 is 101 at 1000 and still 1 at 5. A few lists have a
// fixed length, so the document does not grow in exact proportion to scale.
inline MasterData Generate(int scale) {
    const auto u = static_cast<unsigned>(scale);
    (void)u;
    return MasterData(
        Rows<Accessory>(scale * 8,
                        [](int i) {
                            // The longer text is seeded with i + 1, so it opens with the four
                            // words that the next row has as its short text. The conditional gives
                            // i + 1 to every third row and 0 to the others: rows 0 to 3 get 1, 0,
                            // 0, 4.
                            return Accessory(i, i % 7, Text(i, 4), Text(i + 1, 24), i % 3 ? 0 : i + 1, 3,
                                             100 + i, i);
                        }),
        Rows<AccessoryConfig>(scale * 8,
                              [](int i) { return AccessoryConfig(i, i % 3, 1 + i % 2, 1, 1 + i % 4); }),
        Rows<Commercial>(scale, [](int i) { return Commercial(i, Text(i, 3), 3, i, 1, 5); }),
        Rows<ExchangeShop>(
            scale / 10 + 1,
            [](int i) { return ExchangeShop(i, Text(i, 3), Text(i, 16), i, Named("shop_", i), 1); }),
        Rows<ExchangeShopProduct>(scale * 4,
                                  [](int i) {
                                      // Both texts start from the same seed, so the longer one
                                      // begins with the shorter. The remainders keep their values
                                      // in small cycles however long the list: 100 * (i % 9 + 1)
                                      // runs from 100 to 900 and starts again.
                                      return ExchangeShopProduct(i, i % 5, Text(i, 4), Text(i, 20), i % 2, 5,
                                                                 7, 0, 100 * (i % 9 + 1), i % 11, i,
                                                                 Named("product_", i));
                                  }),
        Rows<ExchangeShopProductGroup>(scale / 2 + 1,
                                       [](int i) {
                                           return ExchangeShopProductGroup(i, Text(i, 3), Text(i, 12), i,
                                                                           Named("group_", i));
                                       }),
        Rows<ExchangeShopProductItem>(scale * 6,
                                      [](int i) { return ExchangeShopProductItem(i, i / 2, 3, i, 1); }),
        Rows<Food>(scale * 4, [](int i) { return Food(i, Text(i, 3), Text(i, 22)); }),
        Rows<Furniture>(scale * 6, [](int i) { return Furniture(i, i % 12, Text(i, 4), Text(i, 22)); }),
        Rows<FurnitureConfig>(scale * 12,
                              [](int i) {
                                  // i / 2 gives each value to two neighbouring rows; over scale *
                                  // 12 rows it covers 0 to scale * 6 - 1, the same range as the
                                  // indices of the Furniture rows above. The multiples of 0.25 and
                                  // 0.125 are exact in binary floating point, so no rounding
                                  // enters these values.
                                  return FurnitureConfig(i, i / 2, 0.25f * static_cast<float>(i % 16), -1.5f,
                                                         0.125f * static_cast<float>(i % 8), i % 4);
                              }),
        Rows<FurnitureCategory>(12, [](int i) { return FurnitureCategory(i, Text(i, 2)); }),
        Rows<FurnitureReplace>(scale, [](int i) { return FurnitureReplace(i, i, i + 1); }),
        Rows<Item>(scale * 2, [](int i) { return Item(i, Text(i, 3)); }),
        Rows<Message>(scale * 20, [](int i) { return Message(100000 + i, Text(i * 7, 14)); }),
        Rows<PaymentShop>(8,
                          [](int i) {
                              // Even rows carry 1900000000 and odd rows 0. The LL suffix makes the
                              // whole conditional a long long, whichever branch is taken.
                              return PaymentShop(i, Text(i, 3), Text(i, 14), 1700000000LL + i,
                                                 i % 2 ? 0 : 1900000000LL, i, Named("pshop_", i));
                          }),
        Rows<PaymentShopProduct>(scale / 2 + 1,
                                 [](int i) {
                                     // i % 8 stays within the indices of the eight PaymentShop
                                     // rows above.
                                     return PaymentShopProduct(i, i % 8, Text(i, 3), Text(i, 16), 100 * i,
                                                               10 * i, i % 6, Named("ios.coin.", i),
                                                               Named("android.coin.", i), i % 4, i,
                                                               Named("coin_", i));
                                 }),
        Rows<PaymentShopProductGroup>(8,
                                      [](int i) {
                                          return PaymentShopProductGroup(i, Text(i, 3), Text(i, 12), i,
                                                                         Named("pgroup_", i));
                                      }),
        Rows<PaymentShopProductItem>(scale,
                                     [](int i) { return PaymentShopProductItem(i, i / 2, 6, 0, 100); }),
        Rows<PaymentTier>(20, [](int i) { return PaymentTier(i, Named("tier", i), 120 * (i + 1)); }),
        Rows<Ticket>(8, [](int i) { return Ticket(10000 + i, Text(i, 3), Text(i, 18)); }),
        Rows<ZellArea>(scale / 4 + 1, [](int i) { return ZellArea(i, Text(i, 2), i, i % 5 ? 0 : i); }),
        Rows<ZellDestination>(
            scale * 3,
            [](int i) {
                // make_shared cannot deduce a type from a bare braced list, so the
                // initializer_list is spelled out. Row 5 gets 5, 6 and 7.
                auto baggage =
                    std::make_shared<std::vector<Int>>(std::initializer_list<Int>{i, i + 1, i + 2});
                auto features = std::make_shared<std::vector<Decimal>>(
                    std::initializer_list<Decimal>{Decimal(i), Decimal(i + 1), Decimal(i + 2)});
                // i / 12 puts twelve consecutive rows under one value. Over scale * 3 rows it
                // stays below the scale / 4 + 1 rows of ZellArea: at scale 1000 it ends at 249,
                // against 251 areas.
                return ZellDestination(i, i / 12, Named("No.", i), Text(i, 3), Text(i + 3, 3),
                                       Named("back_", i), i, 1 + i % 4, baggage, features,
                                       35.0f + 0.001f * static_cast<float>(i));
            }),
        Rows<CharacterHome>(40, [](int i) { return CharacterHome(i, Text(i, 2), i * 3); }),
        Rows<CharacterPhoto>(40, [](int i) { return CharacterPhoto(i, Text(i, 2), i * 3); }),
        Rows<CharacterGhost>(20, [](int i) { return CharacterGhost(i, Text(i, 2), i * 3); }),
        Rows<CharacterAnimal>(scale / 4 + 1, [](int i) { return CharacterAnimal(i, Text(i, 2), i); }),
        Rows<CharacterAnimalConfig>(
            scale / 4 + 1,
            [](int i) { return CharacterAnimalConfig(i, 0.5f * static_cast<float>(i), 0.0f, -2.25f); }),
        Rows<CharacterFood>(scale / 4 + 1, [](int i) { return CharacterFood(i, Text(i, 2), i); }),
        Rows<BaggageItem>(scale * 2, [](int i) { return BaggageItem(i, Text(i, 3), Text(i, 18), i % 5); }),
        Rows<FeatureItem>(scale * 2, [](int i) { return FeatureItem(i, Text(i, 3), Text(i, 18), i % 5); }),
        Rows<Achievement>(scale / 2 + 1,
                          [](int i) {
                              return Achievement(i, Text(i, 3), i % 4, 10 * i, Named("ios.ach.", i),
                                                 Named("CgkI-android-", i));
                          }),
        Rows<Event>(scale / 10 + 1,
                    [](int i) { return Event(i, Text(i, 3), 1700000000LL + i, 1800000000LL + i); }),
        Rows<PickupBanner>(30,
                           [](int i) {
                               // Odd rows get "1" and even rows "2", starting with "2" for row 0.
                               return PickupBanner(i, Text(i, 3), i % 2 ? "1" : "2", Named("/info/", i),
                                                   Named("banner_", i), i, 1700000000LL, 1900000000LL);
                           }),
        Rows<TitleLogo>(
            20,
            [](int i) { return TitleLogo(i, Text(i, 2), Named("logo_", i), 1700000000LL, 1900000000LL); }),
        Rows<HomePopup>(scale / 10 + 1, [](int i) {
            return HomePopup(i, Text(i, 3), Named("popup_", i), 1700000000LL, 1800000000LL);
        }));
}

// The document's JSON text, made once.
inline const std::string& Document() {
    // The static's initialiser runs on the first call only, and later calls return the same
    // string. That first call generates and writes the data twice, so it belongs outside a timed
    // loop.
    static const std::string doc = [] {
        // Grow the scale until the document reaches about 20 MB.
        int scale = 1000;
        // A trial document, written only to learn how many bytes this scale gives.
        std::string json = Wamelo::Json::Write(Generate(scale));
        // One proportional correction, not a loop: a trial of 16 MB would give 1000 * 20 / 16 =
        // 1250, and one above 20 MB would lower the scale. The product is formed in double because
        // 1000 * 20e6 does not fit a 32-bit int.
        scale = static_cast<int>(static_cast<double>(scale) * 20e6 / static_cast<double>(json.size()));
        // The size lands near the target, not on it, since the fixed lists do not scale and larger
        // indices take more digits.
        json = Wamelo::Json::Write(Generate(scale));
        std::printf("document: %.1f MB, scale %d\n", static_cast<double>(json.size()) / 1e6, scale);
        return json;
    }();
    return doc;
}

}  // namespace bench::sample
