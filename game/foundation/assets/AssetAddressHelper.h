// Every address under which the asset catalog stores the game's pictures and templates.
// Pure builders: each answers a string and touches nothing else. Names given by the caller
// (from server data among others) go in unchanged; they are only ever looked up as catalog
// keys. Language-specific addresses carry the upper-case name of the language ("JA", "EN",
// "TW", or "NONE" before one is chosen).
#pragma once

#include <cstdint>
#include <string>

#include "game/foundation/language/Configure.h"
#include "game/foundation/masterdata/ItemCategory.h"

namespace Wamelo {

class AssetAddressHelper {
public:
    using LocaleCode = Configure::LocaleCode;
    using ItemCategory = ::Wamelo::ItemCategory;

    AssetAddressHelper() = delete;

    static std::string GetItemImageAddress(ItemCategory category, std::int32_t id);
    static std::string GetIconAddress(ItemCategory category, std::int32_t no);
    static std::string GetTutorialImageAddress(std::int32_t id, LocaleCode lang);
    static std::string GetCharacterImageAddress(std::int32_t id);
    static std::string GetPhotoAddress(std::int32_t id);
    static std::string GetHomePopupAddress(const std::string& fileName, LocaleCode lang);
    static std::string GetHouseAccessoryAddress(std::int32_t no, bool reverse);
    static std::string GetHouseGourmetAddress(std::int32_t no);
    static std::string GetFurnitureAddress(std::int32_t no);
    static std::string GetEventSpriteAddress(const std::string& resname, std::int32_t no, LocaleCode lang);
    static std::string GetTvBannerAddress(const std::string& name, LocaleCode lang);
    static std::string GetShopSaleAddress(std::int32_t no);
    static std::string GetShopProductAddress(std::int32_t no);
    static std::string GetShopProductAddress(const std::string& name, LocaleCode lang);
    static std::string GetShopTabAddress(const std::string& name, LocaleCode lang);
    // Two frames per animation: animation 5000 gives frames 0 and 1, 5001 gives 2 and 3.
    static std::string GetTobimoMofuriAddress(std::int32_t animno, std::int32_t index);
    static std::string GetGhostAddress(std::int32_t animno, std::int32_t index);
    static std::string GetGourmetCharaAddress(std::int32_t animno, std::int32_t index);
    static std::string GetAnimalAddress(std::int32_t spriteno);
    static std::string GetLoginbonusRankAddress(std::int32_t rank);
    // Template addresses take a class name without namespace.
    static std::string GetDialogAddress(const std::string& name);
    static std::string GetCommonTemplateAddress(const std::string& name);
    static std::string GetPartsTemplateAddress(const std::string& name);

    // The same, in the language in use by the language manager at the moment of the call.
    static std::string GetTutorialImageAddress(std::int32_t id);
    static std::string GetHomePopupAddress(const std::string& fileName);
    static std::string GetEventSpriteAddress(const std::string& resname, std::int32_t no);
    static std::string GetTvBannerAddress(const std::string& name);
    static std::string GetShopProductAddress(const std::string& name);
    static std::string GetShopTabAddress(const std::string& name);

    // The pieces the builders are made of.
    // The language's member name in upper case: "JA", "EN", "TW", "NONE".
    static std::string LanguageToken(LocaleCode lang);
    // The category's member name as written, or its decimal number when no member has it.
    static std::string CategoryToken(ItemCategory category);
    // At least five digits, zero-padded on the left; a minus sign goes before the digits.
    static std::string Padded5(std::int32_t value);
};

}  // namespace Wamelo
