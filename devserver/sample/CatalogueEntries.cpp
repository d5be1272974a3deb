#include "devserver/sample/CatalogueEntries.h"

#include <cstdio>
#include <set>

#include "devserver/HomePopups.h"

namespace devserver::sample {

namespace Model = Wamelo::OpenApi::Model;
using Addresses = std::vector<std::string>;

namespace {

// The interface languages as the addresses spell them, "NONE" before one is chosen.
const char* const kLanguages[] = {"JA", "EN", "TW", "NONE"};

std::string D5(int n) {
    char text[16];
    std::snprintf(text, sizeof text, n < 0 ? "-%05d" : "%05d", n < 0 ? -n : n);
    return text;
}

template <class L, class F>
void Each(const L& list, F&& f) {
    if (list)
        for (const auto& row : *list)
            if (row) f(*row);
}

CatalogueRow Fixed(EntryKind kind, Addresses addresses) {
    return {kind, [addresses = std::move(addresses)](const Model::MasterData&) { return addresses; }};
}

CatalogueRow Pictures(std::function<Addresses(const Model::MasterData&)> f) { return {EntryKind::Picture, std::move(f)}; }

Addresses Dialogs(std::initializer_list<const char*> names) {
    Addresses out;
    for (const char* name : names) out.push_back(std::string("Dialog/") + name);
    return out;
}

// Icons of one category for the ids of one master list.
template <class L>
Addresses Icons(const char* category, const L& list) {
    Addresses out;
    Each(list, [&](const auto& row) { out.push_back(std::string("Sprites/Icon/") + category + "/" + std::to_string(row.Id())); });
    return out;
}

Addresses PerLanguage(const std::string& stem) {
    Addresses out;
    for (const char* language : kLanguages) out.push_back(stem + "_" + language);
    return out;
}

}  // namespace

const std::vector<CatalogueRow>& CatalogueRows() {
    static const std::vector<CatalogueRow> rows = {
        // Scenes and stored templates, loaded by class name.
        Fixed(EntryKind::Scene, {"Scene/TitleScene", "Scene/BaseScene"}),
        Fixed(EntryKind::Template, Dialogs({"AnnounceDialog",
                                            "ConfirmLanguageDialog",
                                            "ConfirmSkipTicketUseDialog",
                                            "DataLinkageDialog",
                                            "DataLinkageUserDialog",
                                            "GourmetBonusDialog",
                                            "InfoDialog",
                                            "InvitationInputDialog",
                                            "InvitationInputDialog",
                                            "ItemCommonContentDialog",
                                            "ItemContentDialog",
                                            "ItemListDialog",
                                            "LanguageMenuSelectDialog",
                                            "LoginBonusDialog",
                                            "ConfirmLoginBounusWatchDialog",
                                            "ConfirmCMWatchDialog",
                                            "CMDialog",
                                            "MenuDialog",
                                            "HowToPlayDialog",
                                            "HowToPlayEventDialog",
                                            "MissionListDialog",
                                            "PhotoUploadRewardDialog",
                                            "PhotographDialog",
                                            "PresentBoxDialog",
                                            "RewardDialog",
                                            "SettingDialog",
                                            "ShopDialog",
                                            "TVDialog",
                                            "ToolStorageDialog",
                                            "TosConfimDialog",
                                            "TravelConfimDialog",
                                            "TravelDepartDialog",
                                            "TravelResultDialog",
                                            "TutorialDialog",
                                            "TutorialTravelDepartDialog",
                                            "TutorialTravelResultDialog"})),
        // The item detail, the sale's confirmation and the remake.
        Fixed(EntryKind::Template, Dialogs({"SouvenirContentDialog", "ConfirmSellItemDialog", "RemakeDialog",
                                            "SuccessRemakeDialog"})),
        // The age and spending-limit dialogs of the payment shop.
        Fixed(EntryKind::Template, Dialogs({"BirthMonthDialog", "ConfimBirthMonthDialog",
                                            "ParentConfimDialog", "PayShopOverLimitDialog"})),
        // The inventory's dialogs.
        Fixed(EntryKind::Template, Dialogs({"ItemStorageLimitupDialog"})),
        Fixed(EntryKind::Template, {"Templates/Parts/FurniturePanel"}),
        // The title menu's deletion dialogs.
        Fixed(EntryKind::Template,
              Dialogs({"AccountDeleteDialog", "AccountDeleteConfimDialog", "AccountDeleteSuccessDialog"})),
        // The shop's purchase dialogs.
        Fixed(EntryKind::Template,
              Dialogs({"PayShopPurchaseDialog", "ExShopPurchaseDialog", "XchShopPurchaseDialog"})),
        Fixed(EntryKind::Template,
              {"Templates/Common/DownloadBar", "Templates/Parts/ItemPanel", "Templates/Parts/PresentButton",
               "Templates/Parts/MissionPanel", "Subscene/HomeSubscene", "Subscene/OtherSubscene"}),
        // The journey's animations and the picker's panel.
        Fixed(EntryKind::Template,
              {"GotoTravelAnim", "SkipticketUseAnim", "TravelResultAnim", "Prefabs/Parts/ToolPanel"}),
        // The tutorial's own go and result buttons.
        Fixed(EntryKind::Template, {"TutorialTravelButton", "TutorialTravelResultButton"}),
        // The photo screens: the photo dialog, the unused save confirmation and the photo tile.
        Fixed(EntryKind::Template,
              {"Dialog/PhotoDialog", "Dialog/ConfirmSavePhotoDialog", "Prefabs/Parts/PhotoPanel"}),
        // The album and its capacity extension.
        Fixed(EntryKind::Template, {"Subscene/AlbumSubscene", "Dialog/PhotoStorageLimitupDialog"}),
        // The collection: the souvenir list and its row, the detail and the hint unlock.
        Fixed(EntryKind::Template,
              {"Subscene/SouvenirListSubscene", "Prefabs/Parts/PrefecturesItem",
               "Dialog/TravelCollectionDetailDialog", "Dialog/TravelCollectionUnlockHintDialog"}),
        // The two accessory templates of the room editor.
        Fixed(EntryKind::Template,
              {"Prefabs/HomeDecoration/WallInterior", "Prefabs/HomeDecoration/FloorInterior"}),
        // The room editor and its lists.
        Fixed(EntryKind::Template,
              {"Subscene/HomeDecoSubScene", "Dialog/FurnitureListDialog", "Dialog/HomeDecoItemListDIalog"}),

        // Item icons of every category; the currencies have the one id 0.
        Pictures([](const Model::MasterData& d) {
            Addresses out;
            auto add = [&](Addresses more) { out.insert(out.end(), more.begin(), more.end()); };
            add(Icons("Ticket", d.Ticket()));
            add(Icons("Accessory", d.Accessory()));
            add(Icons("Gourmet", d.Food()));
            add(Icons("Furniture", d.Furniture()));
            add(Icons("Handy", d.BaggageItem()));
            add(Icons("Zellper", d.FeatureItem()));
            for (const char* currency : {"TravelCoin", "Mile", "RecyclePoint"})
                out.push_back(std::string("Sprites/Icon/") + currency + "/0");
            return out;
        }),
        // Tutorial pages: a shared folder, and one of its own for English and Chinese.
        Pictures([](const Model::MasterData&) {
            Addresses out;
            for (int page = 10000; page <= 10010; ++page)
                for (const char* folder : {"", "EN/", "TW/"})
                    out.push_back(std::string("Sprites/Tutorial/") + folder + std::to_string(page));
            return out;
        }),
        // The journey photo: characters and destination backgrounds.
        Pictures([](const Model::MasterData& d) {
            Addresses out;
            Each(d.CharacterPhoto(), [&](const auto& c) { out.push_back("Sprites/Picture/Chr/" + std::to_string(c.Id())); });
            Each(d.ZellDestination(), [&](const auto& z) { out.push_back("Sprites/Picture/Bg/" + std::to_string(z.Id())); });
            return out;
        }),
        // The seasonal backgrounds (numbered after the plain ones), and the first-run
        // tutorial's fixed photo: its destination's background and its characters.
        Pictures([](const Model::MasterData& d) {
            Addresses out;
            Each(d.ZellDestination(), [&](const auto& z) {
                out.push_back("Sprites/Picture/Bg/" + std::to_string(z.Id() + 1000000));
            });
            out.push_back("Sprites/Picture/Bg/10002");
            out.push_back("Sprites/Picture/Chr/10000");
            return out;
        }),
        // The room: accessories (both facings), foods at home and furniture.
        Pictures([](const Model::MasterData& d) {
            Addresses out;
            Each(d.Accessory(), [&](const auto& a) {
                out.push_back("Sprites/House/Accessory/" + D5(a.Id()));
                out.push_back("Sprites/House/Accessory/" + D5(a.Id()) + "_r");
            });
            Each(d.Food(), [&](const auto& f) { out.push_back("Sprites/House/Gourmet/" + D5(f.Id())); });
            Each(d.Furniture(), [&](const auto& f) { out.push_back("Sprites/House/Furniture/" + std::to_string(f.Id())); });
            return out;
        }),
        // The title pictures of the events, and of no event (a first start, before any event
        // id is saved), per interface language.
        {EntryKind::TitlePicture,
         [](const Model::MasterData& d) {
             Addresses out;
             auto add = [&](Addresses more) { out.insert(out.end(), more.begin(), more.end()); };
             add(PerLanguage("Sprites/Event/TITLE_0"));
             Each(d.VarEvent(),
                  [&](const auto& e) { add(PerLanguage("Sprites/Event/TITLE_" + std::to_string(e.Id()))); });
             return out;
         }},
        // Pictures per interface language: home pop-ups, event pictures, TV banners, shop panels
        // and tabs.
        Pictures([](const Model::MasterData& d) {
            Addresses out;
            auto add = [&](Addresses more) { out.insert(out.end(), more.begin(), more.end()); };
            Each(d.HomePopup(), [&](const auto& p) { add(PerLanguage("Sprites/HomePopup/" + HomePopupPictureName(p))); });
            Each(d.VarEvent(), [&](const auto& e) {
                for (const char* name : {"BTN_GOTO", "BTN_HOWTO"})
                    add(PerLanguage(std::string("Sprites/Event/") + name + "_" + std::to_string(e.Id())));
            });
            Each(d.PickupBanner(), [&](const auto& b) { add(PerLanguage("Sprites/Tv/" + b.AssetName().value_or(""))); });
            auto product = [&](const auto& p) { add(PerLanguage("Sprites/Shop/Product/" + p.AssetName().value_or(""))); };
            Each(d.ExchangeShopProduct(), product);
            Each(d.PaymentShopProduct(), product);
            Each(d.ExchangeShopProductGroup(), product);
            Each(d.PaymentShopProductGroup(), product);
            auto tab = [&](const auto& s) { add(PerLanguage("Sprites/Shop/Tab/" + s.AssetName().value_or(""))); };
            Each(d.ExchangeShop(), tab);
            Each(d.PaymentShop(), tab);
            return out;
        }),
        // Shop pictures by number.
        Pictures([](const Model::MasterData& d) {
            Addresses out;
            Each(d.PaymentShopProduct(), [&](const auto& p) {
                out.push_back("Sprites/Shop/Sale/Fl_" + D5(p.Id()));
                out.push_back("Sprites/Shop/Product/" + D5(p.Id()));
            });
            return out;
        }),
        // Home characters' frames: animations 5000 to 5009 of the main pair and the gourmet
        // visitor (two frames each), the ghost's frames, the animals.
        Pictures([](const Model::MasterData& d) {
            Addresses out;
            for (int frame = 0; frame < 20; ++frame) {
                out.push_back("Sprites/TobimoMofuri/" + std::to_string(frame));
                out.push_back("Sprites/Character/Gourmet/" + std::to_string(frame));
            }
            Each(d.CharacterGhost(), [&](const auto& g) {
                for (int frame = 0; frame < 20; ++frame) out.push_back("Sprites/Ghost/" + std::to_string(g.Id() + frame));
            });
            Each(d.CharacterAnimal(), [&](const auto& a) { out.push_back("Sprites/Character/Animal/" + std::to_string(a.Id())); });
            return out;
        }),
        // The two frames of every home character as the client numbers them: the pair's
        // animations wrap over their rows, animals from 20000 and visitors from 21000 over the
        // visitors' rows.
        Pictures([](const Model::MasterData& d) {
            Addresses out;
            const auto count = [](const auto& list) { return list ? static_cast<std::int64_t>(list->size()) : 0; };
            const std::int64_t homes = count(d.CharacterHome());
            const std::int64_t visitors = count(d.CharacterFood());
            auto two = [&](const std::string& folder, std::int64_t first) {
                for (std::int64_t i = 0; i < 2; ++i) out.push_back(folder + std::to_string(first + i));
            };
            Each(d.CharacterHome(), [&](const auto& h) {
                const std::int64_t n = homes == 0 ? h.Id() : 10000 + (static_cast<std::int64_t>(h.Id()) - 10000) % homes;
                two("Sprites/TobimoMofuri/", 2 * n - 10000);
            });
            Each(d.CharacterGhost(), [&](const auto& g) { two("Sprites/Ghost/", g.Id()); });
            Each(d.CharacterAnimal(), [&](const auto& a) {
                std::int64_t n = a.Id();
                if (n >= 20000) n = (visitors == 0 ? n - 20000 : (n - 20000) % visitors) * 2;
                two("Sprites/Character/Animal/", n + 10000);
            });
            Each(d.CharacterFood(), [&](const auto& f) {
                std::int64_t n = f.Id();
                if (n >= 21000) n = visitors == 0 ? n - 21000 : (n - 21000) % visitors;
                two("Sprites/Character/Gourmet/", 2 * (n + 10000) - 10000);
            });
            return out;
        }),
        // Login bonus ranks.
        Pictures([](const Model::MasterData&) {
            Addresses out;
            for (int rank = 1; rank <= 5; ++rank)
                out.push_back("Sprites/Loginbonus/Rank/2-3-" + std::to_string(rank));
            return out;
        }),
    };
    return rows;
}

std::vector<CatalogueAddress> CatalogueAddresses(const Model::MasterData& data) {
    std::vector<CatalogueAddress> out;
    std::set<std::string> seen;
    for (const CatalogueRow& row : CatalogueRows())
        for (std::string& address : row.Addresses(data))
            if (seen.insert(address).second) out.push_back({std::move(address), row.Kind});
    return out;
}

}  // namespace devserver::sample
