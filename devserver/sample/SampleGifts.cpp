/*
 * Turns a fixed table of three presents into Gift records for one player: each text is picked by
 * locale and each end time is counted from the caller's clock. Nothing is kept between calls, so
 * the same arguments give the same gifts, with the same ids.
 */
#include "devserver/sample/SampleGifts.h"

#include <string>

namespace devserver::sample {

namespace {

constexpr std::int64_t kOpenSeconds = 30 * 86400;

struct Words {
    const char* Ja;
    const char* En;
    const char* Tw;
};

struct Welcome {
    int GiftId;
    Words Name;
    Words Description;
    int ItemType;
    int ItemId;
    int Quantity;
};

// Travel coins, ad-skip tickets for the TV and an accessory: one of each kind the box grants.
const Welcome kWelcome[] = {
    {9001,
     {"ようこそプレゼント", "Welcome present", "歡迎禮物"},
     {"旅のはじまりにコインをどうぞ。", "Coins to start your travels.", "送你旅行起步的硬幣。"},
     6,
     0,
     100},
    {9002,
     {"CMスキップ券", "Ad skip tickets", "廣告略過券"},
     {"TVチャンネルを広告なしで見られます。", "Watch a TV channel without its ad.",
      "不看廣告就能觀看電視頻道。"},
     2,
     10001,
     2},
    {9003,
     {"むぎわら帽子", "Straw hat", "草帽"},
     {"はじめての旅のおともに。", "For your first journey.", "陪你踏上第一次旅行。"},
     3,
     1,
     1},
};

std::string Say(int localeId, const Words& w) { return localeId == 2 ? w.En : localeId == 3 ? w.Tw : w.Ja; }

}  // namespace

std::vector<Gift> WelcomeGifts(int localeId, std::int64_t nowUnixSeconds) {
    std::vector<Gift> gifts;
    // Gift is filled by position, so this order has to follow the order of its fields. With a
    // clock of 1000 all three end at 1000 + 2592000 = 2593000.
    for (const Welcome& w : kWelcome)
        gifts.push_back({1, w.GiftId, Say(localeId, w.Name), Say(localeId, w.Description), w.ItemType,
                         w.ItemId, w.Quantity, nowUnixSeconds + kOpenSeconds});
    return gifts;
}

}  // namespace devserver::sample
