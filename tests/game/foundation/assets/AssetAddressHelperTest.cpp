/*
 * Checks the address strings the game builds for its sprites, dialogs and templates by comparing
 * helper results with literal paths. The helper calls are static and take just numbers, names and
 * enum values, so the tests need no fixture, catalog or server and can run in any order. One table
 * holds a built address and its full expected path per row; two smaller tests cover a rule across
 * many inputs and the language token that ends several paths. Because the expected text is spelled
 * out in full, a changed folder, separator or padding shows up as a failed row.
 */
#include "game/foundation/assets/AssetAddressHelper.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace {

using Wamelo::AssetAddressHelper;
using Lang = Wamelo::Configure::LocaleCode;
using Cat = Wamelo::ItemCategory;

// The helper has already run when a row exists, so the checking loop does not need to know which
// function made the string. The label is what a failure prints, which is why it describes the
// input and not the path.
struct AddressCase {
    const char* what;
    std::string built;
    std::string expected;
};

// Padding to five places counts digits and not the sign, so -12 gives -00012, while 123456 and
// INT_MIN are longer already and stay whole. A category without a name falls back to its number,
// so value 1 gives Sprites/Icon/1/5. Tutorial paths have a language folder for EN and TW but none
// for JA or None, whereas the suffixed paths do carry _JA or _NONE.
TEST(AssetAddressHelperTest, BuildsEveryAddress) {
    // The main pair rows fit (first - 5000) * 2 + second in 32 bits: 5001 and 1 give 3, 4999 and 1
    // give -1. INT_MAX and 0 make 4294957294, which wraps to -10002. The ghost rows fit a plain
    // sum, where INT_MAX + 1 wraps to -2147483648. Signed overflow is undefined in C++, so plain
    // int arithmetic can't be relied on for these results.
    const std::vector<AddressCase> cases = {
        {"item image", AssetAddressHelper::GetItemImageAddress(Cat::Accessory, 12),
         "Sprites/Icon/Accessory/12"},
        {"icon", AssetAddressHelper::GetIconAddress(Cat::Zellper, 3), "Sprites/Icon/Zellper/3"},
        {"icon of None", AssetAddressHelper::GetIconAddress(Cat::None, 0), "Sprites/Icon/None/0"},
        {"category without member", AssetAddressHelper::GetIconAddress(static_cast<Cat>(1), 5),
         "Sprites/Icon/1/5"},
        {"negative icon number", AssetAddressHelper::GetIconAddress(Cat::Mile, -7), "Sprites/Icon/Mile/-7"},
        {"tutorial EN", AssetAddressHelper::GetTutorialImageAddress(4, Lang::EN), "Sprites/Tutorial/EN/4"},
        {"tutorial TW", AssetAddressHelper::GetTutorialImageAddress(4, Lang::TW), "Sprites/Tutorial/TW/4"},
        {"tutorial JA", AssetAddressHelper::GetTutorialImageAddress(4, Lang::JA), "Sprites/Tutorial/4"},
        {"tutorial before a choice", AssetAddressHelper::GetTutorialImageAddress(4, Lang::None),
         "Sprites/Tutorial/4"},
        {"character", AssetAddressHelper::GetCharacterImageAddress(101), "Sprites/Picture/Chr/101"},
        {"photo", AssetAddressHelper::GetPhotoAddress(101), "Sprites/Picture/Bg/101"},
        {"home pop-up", AssetAddressHelper::GetHomePopupAddress("spring", Lang::JA),
         "Sprites/HomePopup/spring_JA"},
        {"home pop-up before a choice", AssetAddressHelper::GetHomePopupAddress("spring", Lang::None),
         "Sprites/HomePopup/spring_NONE"},
        {"accessory reversed", AssetAddressHelper::GetHouseAccessoryAddress(12, true),
         "Sprites/House/Accessory/00012_r"},
        {"accessory", AssetAddressHelper::GetHouseAccessoryAddress(12, false),
         "Sprites/House/Accessory/00012"},
        {"accessory six digits", AssetAddressHelper::GetHouseAccessoryAddress(123456, false),
         "Sprites/House/Accessory/123456"},
        {"accessory negative", AssetAddressHelper::GetHouseAccessoryAddress(-12, false),
         "Sprites/House/Accessory/-00012"},
        {"accessory smallest integer", AssetAddressHelper::GetHouseAccessoryAddress(INT_MIN, false),
         "Sprites/House/Accessory/-2147483648"},
        {"gourmet", AssetAddressHelper::GetHouseGourmetAddress(7), "Sprites/House/Gourmet/00007"},
        {"furniture", AssetAddressHelper::GetFurnitureAddress(25), "Sprites/House/Furniture/25"},
        {"event", AssetAddressHelper::GetEventSpriteAddress("TITLE", 3, Lang::JA),
         "Sprites/Event/TITLE_3_JA"},
        {"event zero", AssetAddressHelper::GetEventSpriteAddress("TITLE", 0, Lang::JA),
         "Sprites/Event/TITLE_0_JA"},
        {"tv banner", AssetAddressHelper::GetTvBannerAddress("banner1", Lang::TW), "Sprites/Tv/banner1_TW"},
        {"shop sale", AssetAddressHelper::GetShopSaleAddress(2), "Sprites/Shop/Sale/Fl_00002"},
        {"shop product number", AssetAddressHelper::GetShopProductAddress(2), "Sprites/Shop/Product/00002"},
        {"shop product name", AssetAddressHelper::GetShopProductAddress("pack", Lang::EN),
         "Sprites/Shop/Product/pack_EN"},
        {"shop tab", AssetAddressHelper::GetShopTabAddress("coin", Lang::EN), "Sprites/Shop/Tab/coin_EN"},
        {"main pair 5001/1", AssetAddressHelper::GetTobimoMofuriAddress(5001, 1), "Sprites/TobimoMofuri/3"},
        {"main pair 5000/0", AssetAddressHelper::GetTobimoMofuriAddress(5000, 0), "Sprites/TobimoMofuri/0"},
        {"main pair 4999/1", AssetAddressHelper::GetTobimoMofuriAddress(4999, 1), "Sprites/TobimoMofuri/-1"},
        {"main pair wraps", AssetAddressHelper::GetTobimoMofuriAddress(INT_MAX, 0),
         "Sprites/TobimoMofuri/-10002"},
        {"ghost", AssetAddressHelper::GetGhostAddress(10, 1), "Sprites/Ghost/11"},
        {"ghost wraps", AssetAddressHelper::GetGhostAddress(INT_MAX, 1), "Sprites/Ghost/-2147483648"},
        {"gourmet visitor", AssetAddressHelper::GetGourmetCharaAddress(5002, 0),
         "Sprites/Character/Gourmet/4"},
        {"animal", AssetAddressHelper::GetAnimalAddress(6), "Sprites/Character/Animal/6"},
        {"login bonus rank", AssetAddressHelper::GetLoginbonusRankAddress(1),
         "Sprites/Loginbonus/Rank/2-3-1"},
        {"dialog", AssetAddressHelper::GetDialogAddress("ShopDialog"), "Dialog/ShopDialog"},
        {"common template", AssetAddressHelper::GetCommonTemplateAddress("DownloadBar"),
         "Templates/Common/DownloadBar"},
        {"parts template", AssetAddressHelper::GetPartsTemplateAddress("ItemPanel"),
         "Templates/Parts/ItemPanel"},
        // Names from server data go in exactly as given; resolving them is the catalog's business.
        {"path-like name unchanged", AssetAddressHelper::GetTvBannerAddress("../x", Lang::JA),
         "Sprites/Tv/../x_JA"},
    };
    // EXPECT_EQ lets the loop go on after a mismatch, so one run lists each wrong address with its
    // label.
    for (const auto& c : cases) EXPECT_EQ(c.built, c.expected) << c.what;
}

TEST(AssetAddressHelperTest, ItemImageAndIconAgreeForEveryCategory) {
    // Thirteen raw values by four ids make 52 comparisons. Walking integers instead of named
    // members brings in values without a name, such as 1.
    for (int raw = -1; raw <= 11; ++raw) {
        for (int id : {0, 1, 99999, -3}) {
            const auto cat = static_cast<Cat>(raw);
            EXPECT_EQ(AssetAddressHelper::GetItemImageAddress(cat, id),
                      AssetAddressHelper::GetIconAddress(cat, id))
                << raw << "/" << id;
        }
    }
}

// None turns into NONE, and a value without a member, here 9, gives its decimal number instead of
// failing.
TEST(AssetAddressHelperTest, LanguageTokenIsUpperCaseMemberName) {
    EXPECT_EQ(AssetAddressHelper::LanguageToken(Lang::None), "NONE");
    EXPECT_EQ(AssetAddressHelper::LanguageToken(Lang::JA), "JA");
    EXPECT_EQ(AssetAddressHelper::LanguageToken(Lang::EN), "EN");
    EXPECT_EQ(AssetAddressHelper::LanguageToken(Lang::TW), "TW");
    EXPECT_EQ(AssetAddressHelper::LanguageToken(static_cast<Lang>(9)), "9");
}

}  // namespace
