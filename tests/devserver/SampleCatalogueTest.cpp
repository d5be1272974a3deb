// The generated sample catalogue: master data that reads and holds together, an asset catalog
// the asset system reads, pictures for every address scheme, and the server handing it out.
#include <fstream>
#include <map>
#include <set>

#include "devserver/sample/CatalogueEntries.h"
#include "devserver/sample/SampleCatalogue.h"
#include "devserver/sample/SampleMasterData.h"
#include "game/api/model/Model.h"
#include "host/assets/BundleArchive.h"
#include "host/assets/ContentCatalog.h"
#include "host/graphics/ImageConversion.h"
#include "tests/devserver/DevServerFixture.h"

namespace devtest {
namespace {

namespace Model = Wamelo::OpenApi::Model;
namespace sample = devserver::sample;

constexpr const char* kPrefix = "http://localhost";

template <class L>
std::set<int> IdsOf(const L& list) {
    std::set<int> ids;
    if (list)
        for (const auto& row : *list) ids.insert(row->Id());
    return ids;
}

TEST(SampleMasterDataTest, EveryLanguageReadsWithEveryListAndEveryMessage) {
    const sample::Catalogue catalogue = sample::Generate(kPrefix);
    ASSERT_EQ(catalogue.MasterData.size(), 3u);
    std::map<int, std::map<int, std::string>> texts;
    for (const auto& [locale, json] : catalogue.MasterData) {
        SCOPED_TRACE(locale);
        const auto data = Wamelo::Json::Read<Model::MasterData>(json);
        for (const auto& member : Model::MasterData::WireInfo().members) {
            EXPECT_TRUE(member.type->get(member.Address(&data))) << member.wireName;
        }
        std::set<int> seen;
        for (const auto& message : *data.Message()) {
            EXPECT_TRUE(seen.insert(message->Id()).second) << "message " << message->Id() << " twice";
            texts[locale][message->Id()] = message->VarMessage().value_or("");
        }
        for (const auto& text : sample::MessageTexts()) EXPECT_TRUE(seen.count(text.Id)) << text.Id;
    }
    // The ids the client shows first, and the formats with their items.
    for (int id : {1000, 1024, 10002, 10329, 10330, 10331, 1100, 1101, 1301, 1313, 7100, 7200, 9001, 9004, 9010, 9011, 9401, 9402, 10258, 10259})
        EXPECT_TRUE(texts[1].count(id)) << id;
    for (int locale : {1, 2, 3}) {
        EXPECT_NE(texts[locale][1101].find("{0}"), std::string::npos);
        EXPECT_NE(texts[locale][10113].find("{1}"), std::string::npos);
        EXPECT_NE(texts[locale][1202].find("{1}"), std::string::npos);
        EXPECT_NE(texts[locale][10333].find("{0}"), std::string::npos);
    }
    EXPECT_NE(texts[1][9001], texts[2][9001]);
    EXPECT_NE(texts[2][9001], texts[3][9001]);
}

TEST(SampleMasterDataTest, EveryReferenceBetweenListsResolves) {
    const Model::MasterData d = sample::BuildMasterData(2);
    const auto areas = IdsOf(d.ZellArea()), foods = IdsOf(d.Food()), events = IdsOf(d.VarEvent());
    const auto accessories = IdsOf(d.Accessory()), baggage = IdsOf(d.BaggageItem()), features = IdsOf(d.FeatureItem());
    const auto tickets = IdsOf(d.Ticket()), furniture = IdsOf(d.Furniture());
    auto eventOrNone = [&](int id) { return id == 0 || events.count(id) > 0; };
    // Item references by category: ticket 2, accessory 3, gourmet 4, furniture 5, currencies 6 to 8
    // (id 0), baggage 9, feature 10.
    auto item = [&](int type, int id) {
        switch (type) {
            case 2: return tickets.count(id) > 0;
            case 3: return accessories.count(id) > 0;
            case 4: return foods.count(id) > 0;
            case 5: return furniture.count(id) > 0;
            case 6: case 7: case 8: return id == 0;
            case 9: return baggage.count(id) > 0;
            case 10: return features.count(id) > 0;
            default: return false;
        }
    };
    for (const auto& a : *d.ZellArea()) {
        EXPECT_TRUE(foods.count(a->FoodId())) << "area " << a->Id();
        EXPECT_TRUE(eventOrNone(a->EventId())) << "area " << a->Id();
    }
    for (const auto& z : *d.ZellDestination()) {
        EXPECT_TRUE(areas.count(z->ZellAreaId())) << z->Id();
        EXPECT_TRUE(accessories.count(z->AccessoryId())) << z->Id();
        for (int id : *z->BaggageItemIds()) EXPECT_TRUE(baggage.count(id)) << z->Id();
        EXPECT_FALSE(z->FeatureItemIds()->empty());
    }
    for (const auto& a : *d.Accessory())
        EXPECT_TRUE(a->ReinforcementId() == 0 || accessories.count(a->ReinforcementId())) << a->Id();
    EXPECT_EQ(IdsOf(d.AccessoryConfig()), accessories);
    for (const auto& b : *d.BaggageItem()) EXPECT_TRUE(eventOrNone(b->EventId()));
    for (const auto& f : *d.FeatureItem()) EXPECT_TRUE(eventOrNone(f->EventId()));
    const auto categories = IdsOf(d.FurnitureCategory());
    for (const auto& f : *d.Furniture()) EXPECT_TRUE(categories.count(f->CategoryId())) << f->Id();
    for (const auto& c : *d.FurnitureConfig()) EXPECT_TRUE(furniture.count(c->FurnitureId()));
    for (const auto& r : *d.FurnitureReplace())
        EXPECT_TRUE(furniture.count(r->SrcId()) && furniture.count(r->DstId()));
    EXPECT_EQ(IdsOf(d.CharacterAnimalConfig()), IdsOf(d.CharacterAnimal()));
    for (const auto& c : *d.Commercial()) EXPECT_TRUE(item(c->ItemType(), c->ItemId())) << "commercial " << c->Id();

    const auto exchangeShops = IdsOf(d.ExchangeShop()), exchangeGroups = IdsOf(d.ExchangeShopProductGroup());
    const auto exchangeProducts = IdsOf(d.ExchangeShopProduct());
    for (const auto& p : *d.ExchangeShopProduct()) {
        EXPECT_TRUE(exchangeShops.count(p->ExchangeShopId()));
        EXPECT_TRUE(exchangeGroups.count(p->GroupId()));
        EXPECT_TRUE(item(p->CurrencyItemType(), p->CurrencyItemId()));
    }
    for (const auto& i : *d.ExchangeShopProductItem()) {
        EXPECT_TRUE(exchangeProducts.count(i->ProductId()));
        EXPECT_TRUE(item(i->ItemType(), i->ItemId()));
    }
    const auto paymentShops = IdsOf(d.PaymentShop()), paymentGroups = IdsOf(d.PaymentShopProductGroup());
    const auto paymentProducts = IdsOf(d.PaymentShopProduct()), tiers = IdsOf(d.PaymentTier());
    for (const auto& p : *d.PaymentShopProduct()) {
        EXPECT_TRUE(paymentShops.count(p->PaymentShopId()));
        EXPECT_TRUE(paymentGroups.count(p->GroupId()));
        EXPECT_TRUE(tiers.count(p->PriceTierId()));
    }
    for (const auto& i : *d.PaymentShopProductItem()) {
        EXPECT_TRUE(paymentProducts.count(i->ProductId()));
        EXPECT_TRUE(item(i->ItemType(), i->ItemId()));
    }
    // The three tickets the client names, and both kinds of achievement.
    EXPECT_EQ(tickets, (std::set<int>{10000, 10001, 10002}));
    std::set<int> kinds;
    for (const auto& a : *d.Achievement()) kinds.insert(a->Type());
    EXPECT_EQ(kinds, (std::set<int>{1, 2}));
}

TEST(SampleAssetsTest, TheCatalogReadsAndEveryEntryIsInItsBundle) {
    const sample::Catalogue catalogue = sample::Generate(kPrefix);
    const host::ContentCatalog catalog = host::ContentCatalog::Parse(catalogue.Assets.at("catalog.json"));
    std::map<std::string, host::BundleArchive> bundles;
    for (const auto& bundle : catalog.Bundles()) {
        ASSERT_EQ(bundle->InternalId.rfind(std::string(kPrefix) + "/", 0), 0u) << bundle->InternalId;
        const std::string name = bundle->InternalId.substr(std::string(kPrefix).size() + 1);
        ASSERT_TRUE(catalogue.Assets.count(name)) << name;
        const std::string& bytes = catalogue.Assets.at(name);
        EXPECT_EQ(static_cast<std::size_t>(bundle->Size), bytes.size());
        EXPECT_EQ(bundle->Hash, Sha256HexOf(bytes));
        bundles.emplace(bundle->PrimaryKey,
                        host::BundleArchive::Read(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size())));
    }
    std::size_t pictures = 0;
    for (const auto& asset : catalog.Assets()) {
        SCOPED_TRACE(asset->PrimaryKey);
        ASSERT_FALSE(asset->Dependencies.empty());
        const auto* entry = bundles.at(asset->Dependencies.front()->PrimaryKey).Find(asset->InternalId);
        ASSERT_NE(entry, nullptr);
        if (asset->Type == host::ResourceType::Sprite) {
            ++pictures;
            host::Texture2D texture(1, 1);
            EXPECT_TRUE(host::ImageConversion::LoadImage(texture, *entry));
            EXPECT_GT(texture.width(), 1);
            // A photo's background leaves room around the characters painted into it.
            if (asset->PrimaryKey.rfind("Sprites/Picture/Bg/", 0) == 0) {
                EXPECT_EQ(texture.width(), 128);
                EXPECT_EQ(texture.height(), 96);
            }
            EXPECT_EQ(asset->Labels, std::vector<std::string>{"#Sprite"});
        }
    }
    EXPECT_EQ(catalog.WithLabel("#Sprite").size(), pictures);

    // One address of every scheme the client builds, and the stored templates by class name.
    for (const char* address :
         {"Sprites/Icon/Accessory/1", "Sprites/Icon/Ticket/10001", "Sprites/Icon/Gourmet/2", "Sprites/Icon/Furniture/10007",
          "Sprites/Icon/Handy/1", "Sprites/Icon/Zellper/2", "Sprites/Icon/TravelCoin/0", "Sprites/Icon/Mile/0",
          "Sprites/Icon/RecyclePoint/0", "Sprites/Tutorial/10003", "Sprites/Tutorial/EN/10003", "Sprites/Tutorial/TW/10008",
          "Sprites/Picture/Chr/101", "Sprites/Picture/Bg/201", "Sprites/HomePopup/spring_JA", "Sprites/HomePopup/spring_NONE",
          "Sprites/House/Accessory/00002", "Sprites/House/Accessory/00002_r", "Sprites/House/Gourmet/00001",
          "Sprites/House/Furniture/10010", "Sprites/House/Furniture/10000", "Sprites/House/Furniture/10019", "Sprites/Event/TITLE_1_JA", "Sprites/Event/BTN_GOTO_1_EN",
          "Sprites/Event/BTN_HOWTO_1_TW", "Sprites/Tv/banner1_TW", "Sprites/Shop/Sale/Fl_00001",
          "Sprites/Shop/Product/00002", "Sprites/Shop/Product/pack100_EN", "Sprites/Shop/Product/hat_JA",
          "Sprites/Shop/Tab/coins_EN", "Sprites/Shop/Tab/recycle_TW", "Sprites/TobimoMofuri/3", "Sprites/Ghost/11",
          "Sprites/Character/Gourmet/4", "Sprites/Character/Animal/2", "Sprites/Loginbonus/Rank/2-3-1",
          "Dialog/ShopDialog", "Dialog/DataLinkageDialog", "Templates/Common/DownloadBar", "Templates/Parts/ItemPanel",
          "Scene/TitleScene", "Scene/BaseScene", "Sprites/Picture/Bg/1000201", "Sprites/Picture/Bg/10002",
          "Sprites/Picture/Chr/10000", "Dialog/PhotoDialog", "Prefabs/Parts/PhotoPanel"})
        EXPECT_NE(catalog.Find(address), nullptr) << address;
    EXPECT_EQ(catalog.Find("Scene/TitleScene")->Type, host::ResourceType::Scene);
    EXPECT_EQ(catalog.Find("Dialog/ShopDialog")->Type, host::ResourceType::Template);
}

TEST(SampleAssetsTest, WrittenAndReadBackItIsTheSameAndTheIndexCannotLeaveItsFolder) {
    const fs::path dir = MakeScratch("sample-catalogue");
    const sample::Catalogue catalogue = sample::Generate(kPrefix);
    sample::WriteTo(catalogue, dir);
    const sample::Catalogue read = sample::ReadFrom(dir);
    EXPECT_EQ(read.MasterData, catalogue.MasterData);
    EXPECT_EQ(read.Assets, catalogue.Assets);
    for (const char* line : {"A ../outside\n", "A /etc/passwd\n", "M 1 masterdata/../../x\n", "X thing\n"}) {
        std::ofstream(dir / "catalogue.index", std::ios::trunc) << line;
        EXPECT_THROW(sample::ReadFrom(dir), std::runtime_error) << line;
    }
    std::error_code ignored;
    fs::remove_all(dir, ignored);
}

using SampleServingTest = DevServerTest;

TEST_F(SampleServingTest, TheCatalogAndItsBundlesAreServedWhereTheRewrittenLocationsPoint) {
    const Reply meta = Call("GET", "/metadata/?locale_id=1");
    const std::string assetBase = Wamelo::Json::Read<Model::GetMetadata200Response>(meta.Json).AssetCatalogUrl().value_or("");
    ASSERT_EQ(assetBase.rfind(server_->BaseUrl(), 0), 0u);
    const std::string base = assetBase.substr(server_->BaseUrl().size());
    const Reply catalogReply = Send("GET", base + "/catalog.json", {});
    ASSERT_EQ(catalogReply.Status, 200);
    const host::ContentCatalog catalog = host::ContentCatalog::Parse(catalogReply.Body);
    const sample::Catalogue expected = sample::Generate(kPrefix);
    for (const auto& bundle : catalog.Bundles()) {
        // What the client's location transform makes of the id: the asset base, then the rest.
        const std::string rest = bundle->InternalId.substr(16);
        const Reply reply = Send("GET", base + rest, {});
        ASSERT_EQ(reply.Status, 200) << rest;
        EXPECT_EQ(reply.Body, expected.Assets.at(rest.substr(1)));
    }
}

}  // namespace
}  // namespace devtest
