/*
 * Builds sample pop-ups whose opening times are set relative to a given day, so that open, ended
 * and coming ones exist whatever the date. A second function turns a row's asset name into its
 * picture name.
 */
#include "devserver/HomePopups.h"

#include <memory>

namespace devserver::sample {

namespace {

namespace Model = Wamelo::OpenApi::Model;

// Seconds in a day, as the times are in seconds.
constexpr std::int64_t kDay = 86400;

struct Texts {
    const char* Ja;
    const char* En;
    const char* Tw;
};

}  // namespace

void AddGeneratedHomePopups(Wamelo::Records::List<Model::HomePopup>& rows, int localeId, std::int64_t day) {
    auto say = [localeId](Texts t) { return std::string(localeId == 2 ? t.En : localeId == 3 ? t.Tw : t.Ja); };
    // The caller's list may be null; otherwise the new rows follow the existing ones.
    if (!rows) rows = std::make_shared<std::vector<std::shared_ptr<Model::HomePopup>>>();
    auto add = [&](int id, Texts name, const char* asset, std::int64_t start, std::int64_t end) {
        rows->push_back(std::make_shared<Model::HomePopup>(id, say(name), std::string(asset), start, end));
    };
    add(2, {"旅の週間", "Travel week", "旅行週"}, "", day - 30 * kDay, day + 60 * kDay);
    add(3, {"新しいお部屋", "A new room", "新房間"}, "new_room.png", day - 7 * kDay, day + 30 * kDay);
    add(4, {"秋のお知らせ", "Autumn news", "秋季公告"}, "autumn", day - 120 * kDay, day - 30 * kDay);
    add(5, {"夏のお知らせ", "Summer news", "夏季公告"}, "summer", day + 150 * kDay, day + 240 * kDay);
}

std::string HomePopupPictureName(const Model::HomePopup& row) {
    const std::string asset = row.AssetName().value_or("");
    if (asset.empty()) return std::to_string(row.Id());
    constexpr std::string_view png = ".png";
    // The length test keeps the subtraction from wrapping on short names. "new_room.png" gives
    // "new_room", while "autumn" stays whole.
    if (asset.size() >= png.size() && asset.compare(asset.size() - png.size(), png.size(), png) == 0)
        return asset.substr(0, asset.size() - png.size());
    return asset;
}

}  // namespace devserver::sample
