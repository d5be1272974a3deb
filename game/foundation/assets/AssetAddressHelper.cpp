/*
 * Builds catalog keys by joining a fixed folder with a number, a name or a language token. The
 * overloads without a language read the current one and forward to the explicit overload, so each
 * address format is written down once. Numbers go in plain or padded to five digits depending on
 * the folder, and the choice has to match the keys in the catalog.
 */
#include "game/foundation/assets/AssetAddressHelper.h"

#include <cctype>

#include "game/foundation/language/LanguageManager.h"

namespace Wamelo {

namespace {

std::string N(std::int32_t value) { return std::to_string(value); }

// Frame numbers are plain 32-bit arithmetic: an overflow wraps as the game's integers do.
std::int32_t Wrap(std::int64_t value) { return static_cast<std::int32_t>(static_cast<std::uint32_t>(value)); }

std::int32_t TwoFrameIndex(std::int32_t animno, std::int32_t index) {
    // The sum is formed in 64 bits, where two 32-bit inputs cannot overflow, and only then
    // reduced. Animation 5001 with index 1 gives 1 + 10002 - 10000 = 3.
    return Wrap(static_cast<std::int64_t>(index) + static_cast<std::int64_t>(animno) * 2 - 10000);
}

}  // namespace

std::string AssetAddressHelper::LanguageToken(LocaleCode lang) {
    std::string name = Configure::LocaleCodeName(lang);
    // toupper is defined only for unsigned char values and EOF, hence the cast before the call.
    for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return name;
}

std::string AssetAddressHelper::CategoryToken(ItemCategory category) {
    // There is no default label, so a compiler can warn when a new category is left out. The
    // strings are folder names in the catalog, so changing one changes every icon address of that
    // category.
    switch (category) {
        case ItemCategory::None:
            return "None";
        case ItemCategory::Ticket:
            return "Ticket";
        case ItemCategory::Accessory:
            return "Accessory";
        case ItemCategory::Gourmet:
            return "Gourmet";
        case ItemCategory::Furniture:
            return "Furniture";
        case ItemCategory::TravelCoin:
            return "TravelCoin";
        case ItemCategory::Mile:
            return "Mile";
        case ItemCategory::RecyclePoint:
            return "RecyclePoint";
        case ItemCategory::Handy:
            return "Handy";
        case ItemCategory::Zellper:
            return "Zellper";
    }
    // Reached by a number cast to the enum without a matching member; the address is still well
    // formed and simply names a folder by that number.
    return N(static_cast<std::int32_t>(category));
}

std::string AssetAddressHelper::Padded5(std::int32_t value) {
    const bool negative = value < 0;
    // The magnitude of the smallest integer does not fit in 32 bits.
    const std::int64_t magnitude = negative ? -static_cast<std::int64_t>(value) : value;
    std::string digits = std::to_string(magnitude);
    // Only short numbers are padded: 42 becomes "00042", -42 becomes "-00042", and 123456 stays as
    // it is.
    if (digits.size() < 5) digits.insert(0, 5 - digits.size(), '0');
    return negative ? "-" + digits : digits;
}

std::string AssetAddressHelper::GetItemImageAddress(ItemCategory category, std::int32_t id) {
    // Item pictures and icons share one set of addresses, so a change to the icon format moves
    // both.
    return GetIconAddress(category, id);
}

std::string AssetAddressHelper::GetIconAddress(ItemCategory category, std::int32_t no) {
    return "Sprites/Icon/" + CategoryToken(category) + "/" + N(no);
}

std::string AssetAddressHelper::GetTutorialImageAddress(std::int32_t id, LocaleCode lang) {
    // Only these two languages have a folder of their own; every other value, including the one
    // used before a language is chosen, shares the pictures directly under Tutorial. The folder
    // takes the member name as written, not the upper-case token.
    if (lang == LocaleCode::EN || lang == LocaleCode::TW)
        return "Sprites/Tutorial/" + Configure::LocaleCodeName(lang) + "/" + N(id);
    return "Sprites/Tutorial/" + N(id);
}

std::string AssetAddressHelper::GetCharacterImageAddress(std::int32_t id) {
    return "Sprites/Picture/Chr/" + N(id);
}

std::string AssetAddressHelper::GetPhotoAddress(std::int32_t id) { return "Sprites/Picture/Bg/" + N(id); }

std::string AssetAddressHelper::GetHomePopupAddress(const std::string& fileName, LocaleCode lang) {
    return "Sprites/HomePopup/" + fileName + "_" + LanguageToken(lang);
}

std::string AssetAddressHelper::GetHouseAccessoryAddress(std::int32_t no, bool reverse) {
    // Number 7 gives "Sprites/House/Accessory/00007", and "_r" is added for the reversed picture.
    return "Sprites/House/Accessory/" + Padded5(no) + (reverse ? "_r" : "");
}

std::string AssetAddressHelper::GetHouseGourmetAddress(std::int32_t no) {
    return "Sprites/House/Gourmet/" + Padded5(no);
}

std::string AssetAddressHelper::GetFurnitureAddress(std::int32_t no) {
    // Unlike accessories and gourmet, furniture numbers are not padded: 7 stays "7".
    return "Sprites/House/Furniture/" + N(no);
}

std::string AssetAddressHelper::GetEventSpriteAddress(const std::string& resname, std::int32_t no,
                                                      LocaleCode lang) {
    // The language token comes last, after the number, so one event picture needs a catalog entry
    // for each language.
    return "Sprites/Event/" + resname + "_" + N(no) + "_" + LanguageToken(lang);
}

std::string AssetAddressHelper::GetTvBannerAddress(const std::string& name, LocaleCode lang) {
    return "Sprites/Tv/" + name + "_" + LanguageToken(lang);
}

std::string AssetAddressHelper::GetShopSaleAddress(std::int32_t no) {
    return "Sprites/Shop/Sale/Fl_" + Padded5(no);
}

std::string AssetAddressHelper::GetShopProductAddress(std::int32_t no) {
    // Numbered products carry no language, whereas the overload taking a name adds a language
    // token.
    return "Sprites/Shop/Product/" + Padded5(no);
}

std::string AssetAddressHelper::GetShopProductAddress(const std::string& name, LocaleCode lang) {
    return "Sprites/Shop/Product/" + name + "_" + LanguageToken(lang);
}

std::string AssetAddressHelper::GetShopTabAddress(const std::string& name, LocaleCode lang) {
    return "Sprites/Shop/Tab/" + name + "_" + LanguageToken(lang);
}

std::string AssetAddressHelper::GetTobimoMofuriAddress(std::int32_t animno, std::int32_t index) {
    return "Sprites/TobimoMofuri/" + N(TwoFrameIndex(animno, index));
}

std::string AssetAddressHelper::GetGhostAddress(std::int32_t animno, std::int32_t index) {
    // Here the animation number is itself the first frame and the index is added to it, without
    // the two-frame scheme of its neighbours: 10 and 1 give 11.
    return "Sprites/Ghost/" + N(Wrap(static_cast<std::int64_t>(animno) + index));
}

std::string AssetAddressHelper::GetGourmetCharaAddress(std::int32_t animno, std::int32_t index) {
    return "Sprites/Character/Gourmet/" + N(TwoFrameIndex(animno, index));
}

std::string AssetAddressHelper::GetAnimalAddress(std::int32_t spriteno) {
    return "Sprites/Character/Animal/" + N(spriteno);
}

std::string AssetAddressHelper::GetLoginbonusRankAddress(std::int32_t rank) {
    return "Sprites/Loginbonus/Rank/2-3-" + N(rank);
}

std::string AssetAddressHelper::GetTutorialImageAddress(std::int32_t id) {
    // The language is read at each call, so an address built before a language switch keeps the
    // old language.
    return GetTutorialImageAddress(id, LanguageManager::CurrentLocaleCode());
}

std::string AssetAddressHelper::GetHomePopupAddress(const std::string& fileName) {
    return GetHomePopupAddress(fileName, LanguageManager::CurrentLocaleCode());
}

std::string AssetAddressHelper::GetEventSpriteAddress(const std::string& resname, std::int32_t no) {
    return GetEventSpriteAddress(resname, no, LanguageManager::CurrentLocaleCode());
}

std::string AssetAddressHelper::GetTvBannerAddress(const std::string& name) {
    return GetTvBannerAddress(name, LanguageManager::CurrentLocaleCode());
}

std::string AssetAddressHelper::GetShopProductAddress(const std::string& name) {
    return GetShopProductAddress(name, LanguageManager::CurrentLocaleCode());
}

std::string AssetAddressHelper::GetShopTabAddress(const std::string& name) {
    return GetShopTabAddress(name, LanguageManager::CurrentLocaleCode());
}

// The name is expected to match the class name exactly, as nothing here adjusts its case or strips
// a namespace.
std::string AssetAddressHelper::GetDialogAddress(const std::string& name) { return "Dialog/" + name; }

std::string AssetAddressHelper::GetCommonTemplateAddress(const std::string& name) {
    return "Templates/Common/" + name;
}

std::string AssetAddressHelper::GetPartsTemplateAddress(const std::string& name) {
    return "Templates/Parts/" + name;
}

}  // namespace Wamelo
