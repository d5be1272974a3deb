// The generated sample catalogue: master data that reads and holds together, an asset catalog
// the asset system reads, pictures for every address scheme, and the server handing it out.
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "devserver/sample/CatalogueEntries.h"
#include "devserver/sample/SampleCatalogue.h"
#include "devserver/sample/SampleMasterData.h"
#include "game/api/model/Model.h"
#include "host/assets/BundleArchive.h"
#include "host/assets/ContentCatalog.h"
#include "host/engine/Clock.h"
#include "host/graphics/ImageConversion.h"
#include "host/video/MediaDescription.h"
#include "tests/devserver/DevServerFixture.h"

namespace devtest {
namespace {

namespace Model = Wamelo::OpenApi::Model;
namespace sample = devserver::sample;

// Kept free of a trailing slash and a port. It is 16 characters long, a length the serving test
// below cuts off as a literal number, so changing this text means changing that number too.
constexpr const char* kPrefix = "http://localhost";
// The first second of a UTC day. The dating tests rely on that: kNow + 86399 still belongs to the
// same day, and kNow + 86400 opens the next.
constexpr std::int64_t kNow = host::Clock::kTestStartUnixSeconds;

// Collects the ids of one master data list. A null list gives an empty set, so references into it
// then fail by name instead of crashing here. Repeated ids collapse into one, so comparing two of
// these sets says nothing about duplicates.
template <class L>
std::set<int> IdsOf(const L& list) {
    std::set<int> ids;
    if (list)
        for (const auto& row : *list) ids.insert(row->Id());
    return ids;
}

TEST(SampleMasterDataTest, EveryLanguageReadsWithEveryListAndEveryMessage) {
    const sample::Catalogue catalogue = sample::Generate(kPrefix, kNow);
    // One JSON text for each locale id, 1 to 3, which are the keys used for the texts further
    // down.
    ASSERT_EQ(catalogue.MasterData.size(), 3u);
    std::map<int, std::map<int, std::string>> texts;
    for (const auto& [locale, json] : catalogue.MasterData) {
        SCOPED_TRACE(locale);
        const auto data = Wamelo::Json::Read<Model::MasterData>(json);
        // Walks the model's own wire description instead of a hand-written list of names, so a
        // member added to the model is checked here without touching this test. A member the JSON
        // leaves out is reported under its wire name.
        for (const auto& member : Model::MasterData::WireInfo().members) {
            EXPECT_TRUE(member.type->get(member.Address(&data))) << member.wireName;
        }
        // Started afresh for each locale, since the same message id is expected once in each
        // language. The insert reports false for an id already present, which is how a duplicate
        // shows.
        std::set<int> seen;
        for (const auto& message : *data.Message()) {
            EXPECT_TRUE(seen.insert(message->Id()).second) << "message " << message->Id() << " twice";
            // A message with no text still counts as present but is stored as an empty string, so
            // the placeholder checks below fail for it.
            texts[locale][message->Id()] = message->VarMessage().value_or("");
        }
        for (const auto& text : sample::MessageTexts()) EXPECT_TRUE(seen.count(text.Id)) << text.Id;
    }
    // The ids the client shows first, and the formats with their items.
    for (int id : {1000, 1024, 10002, 10329, 10330, 10331, 1100, 1101, 1301, 1313, 7100, 7200, 9001, 9004, 9010, 9011, 9401, 9402, 10258, 10259})
        EXPECT_TRUE(texts[1].count(id)) << id;
    // Placeholders count from zero, so "{1}" shows that a format takes a second value. Indexing
    // the map creates an empty text for an absent id, and a search in that finds nothing, so a
    // missing message fails here just like one without its placeholder.
    for (int locale : {1, 2, 3}) {
        EXPECT_NE(texts[locale][1101].find("{0}"), std::string::npos);
        EXPECT_NE(texts[locale][10113].find("{1}"), std::string::npos);
        EXPECT_NE(texts[locale][1202].find("{1}"), std::string::npos);
        EXPECT_NE(texts[locale][10333].find("{0}"), std::string::npos);
    }
    // A text left the same in two of the compared languages fails here, and so does an id missing
    // from both, because two empty strings are equal.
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
        // Decides whether a pair of item category and id points at something real. For example,
        // (2, 10001) passes because that ticket exists, (7, 0) passes as a currency, and (7, 5)
        // fails because currencies have no rows to point at.
        switch (type) {
            case 2: return tickets.count(id) > 0;
            case 3: return accessories.count(id) > 0;
            case 4: return foods.count(id) > 0;
            case 5: return furniture.count(id) > 0;
            case 6: case 7: case 8: return id == 0;
            case 9: return baggage.count(id) > 0;
            case 10: return features.count(id) > 0;
            // A category without a case counts as a broken reference, so a new item category used
            // by the sample needs its own case here first.
            default: return false;
        }
    };
    // An area must name an existing food, whereas its event may be 0, meaning it belongs to none.
    for (const auto& a : *d.ZellArea()) {
        EXPECT_TRUE(foods.count(a->FoodId())) << "area " << a->Id();
        EXPECT_TRUE(eventOrNone(a->EventId())) << "area " << a->Id();
    }
    for (const auto& z : *d.ZellDestination()) {
        EXPECT_TRUE(areas.count(z->ZellAreaId())) << z->Id();
        EXPECT_TRUE(accessories.count(z->AccessoryId())) << z->Id();
        // An empty baggage list passes, as there is nothing to look up, but the feature list below
        // must hold at least one id.
        for (int id : *z->BaggageItemIds()) EXPECT_TRUE(baggage.count(id)) << z->Id();
        EXPECT_FALSE(z->FeatureItemIds()->empty());
    }
    // A reinforcement id of 0 means the accessory leads to no other one. Any other value must be
    // an accessory in this same list.
    for (const auto& a : *d.Accessory())
        EXPECT_TRUE(a->ReinforcementId() == 0 || accessories.count(a->ReinforcementId())) << a->Id();
    // Equality checks both directions: an accessory without a config fails, and so does a config
    // for an accessory that does not exist. The animal configs further down are held to the same
    // rule.
    EXPECT_EQ(IdsOf(d.AccessoryConfig()), accessories);
    for (const auto& b : *d.BaggageItem()) EXPECT_TRUE(eventOrNone(b->EventId()));
    for (const auto& f : *d.FeatureItem()) EXPECT_TRUE(eventOrNone(f->EventId()));
    const auto categories = IdsOf(d.FurnitureCategory());
    for (const auto& f : *d.Furniture()) EXPECT_TRUE(categories.count(f->CategoryId())) << f->Id();
    // These rows have ids of their own and point at furniture through a separate field, so they
    // are looked up one by one instead of comparing whole id sets.
    for (const auto& c : *d.FurnitureConfig()) EXPECT_TRUE(furniture.count(c->FurnitureId()));
    for (const auto& r : *d.FurnitureReplace())
        EXPECT_TRUE(furniture.count(r->SrcId()) && furniture.count(r->DstId()));
    EXPECT_EQ(IdsOf(d.CharacterAnimalConfig()), IdsOf(d.CharacterAnimal()));
    for (const auto& c : *d.Commercial()) EXPECT_TRUE(item(c->ItemType(), c->ItemId())) << "commercial " << c->Id();

    const auto exchangeShops = IdsOf(d.ExchangeShop()), exchangeGroups = IdsOf(d.ExchangeShopProductGroup());
    const auto exchangeProducts = IdsOf(d.ExchangeShopProduct());
    // The price of an exchange product is itself an item reference, so it goes through the same
    // category check as the goods handed out for it.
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
    // Payment products are priced by tier instead of by item, so the tier id takes the place of
    // the currency check made for exchange products.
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
    const sample::Catalogue catalogue = sample::Generate(kPrefix, kNow);
    const host::ContentCatalog catalog = host::ContentCatalog::Parse(catalogue.Assets.at("catalog.json"));
    // Keyed by the bundle's primary key, because that is what an asset's dependency leads to in
    // the second loop.
    std::map<std::string, host::BundleArchive> bundles;
    for (const auto& bundle : catalog.Bundles()) {
        ASSERT_EQ(bundle->InternalId.rfind(std::string(kPrefix) + "/", 0), 0u) << bundle->InternalId;
        const std::string name = bundle->InternalId.substr(std::string(kPrefix).size() + 1);
        ASSERT_TRUE(catalogue.Assets.count(name)) << name;
        const std::string& bytes = catalogue.Assets.at(name);
        // Size and hash describe the whole bundle file as it is served, so any change to the
        // packed bytes has to be carried into the catalog as well.
        EXPECT_EQ(static_cast<std::size_t>(bundle->Size), bytes.size());
        EXPECT_EQ(bundle->Hash, Sha256HexOf(bytes));
        bundles.emplace(bundle->PrimaryKey,
                        host::BundleArchive::Read(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size())));
    }
    std::size_t pictures = 0;
    for (const auto& asset : catalog.Assets()) {
        SCOPED_TRACE(asset->PrimaryKey);
        // The first dependency is taken to be the bundle holding the asset, so the list must not
        // be empty. The lookup below throws if that bundle was not among those read above.
        ASSERT_FALSE(asset->Dependencies.empty());
        const auto* entry = bundles.at(asset->Dependencies.front()->PrimaryKey).Find(asset->InternalId);
        ASSERT_NE(entry, nullptr);
        if (asset->Type == host::ResourceType::Sprite) {
            ++pictures;
            // Starts at one pixel, so a width above 1 afterwards proves that the decoded picture
            // replaced the initial size.
            host::Texture2D texture(1, 1);
            EXPECT_TRUE(host::ImageConversion::LoadImage(texture, *entry));
            EXPECT_GT(texture.width(), 1);
            // A photo's background leaves room around the characters painted into it.
            if (asset->PrimaryKey.rfind("Sprites/Picture/Bg/", 0) == 0) {
                EXPECT_EQ(texture.width(), 128);
                EXPECT_EQ(texture.height(), 96);
            }
            // Compares the whole label list, so an extra label fails as well as a missing one.
            EXPECT_EQ(asset->Labels, std::vector<std::string>{"#Sprite"});
        }
    }
    // Each sprite was just shown to carry this label, so equal counts mean that nothing other than
    // a sprite carries it.
    EXPECT_EQ(catalog.WithLabel("#Sprite").size(), pictures);

    // One address of every scheme the client builds, and the stored templates by class name.
    for (const char* address :
         {"Sprites/Icon/Accessory/1", "Sprites/Icon/Ticket/10001", "Sprites/Icon/Gourmet/2", "Sprites/Icon/Furniture/10007",
          "Sprites/Icon/Handy/1", "Sprites/Icon/Zellper/2", "Sprites/Icon/TravelCoin/0", "Sprites/Icon/Mile/0",
          "Sprites/Icon/RecyclePoint/0", "Sprites/Tutorial/10003", "Sprites/Tutorial/EN/10003", "Sprites/Tutorial/TW/10008",
          "Sprites/Picture/Chr/101", "Sprites/Picture/Bg/201", "Sprites/HomePopup/spring_JA", "Sprites/HomePopup/spring_NONE",
          "Sprites/House/Accessory/00002", "Sprites/House/Accessory/00002_r", "Sprites/House/Gourmet/00001",
          "Sprites/House/Furniture/10010", "Sprites/House/Furniture/10000", "Sprites/House/Furniture/10019", "Sprites/Event/TITLE_1_JA", "Sprites/Event/TITLE_0_EN", "Sprites/Event/BTN_GOTO_1_EN",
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
    const sample::Catalogue catalogue = sample::Generate(kPrefix, kNow);
    sample::WriteTo(catalogue, dir);
    const sample::Catalogue read = sample::ReadFrom(dir);
    // The three fields are compared separately, so a failure tells whether the texts, the files or
    // the day was lost on the way through the folder.
    EXPECT_EQ(read.MasterData, catalogue.MasterData);
    EXPECT_EQ(read.Assets, catalogue.Assets);
    EXPECT_EQ(read.DatedFrom, catalogue.DatedFrom);
    for (const char* line : {"A ../outside\n", "A /etc/passwd\n", "M 1 masterdata/../../x\n", "X thing\n",
                             "D soon\n", "D 1767225601\n", "D 1767225600\nD 1767225600\n"}) {
        // Each round replaces the whole index with one bad example: paths that climb out or are
        // absolute, a climb hidden behind a valid folder, an unknown kind, a day that is no
        // number, a day one second past midnight, and the day given twice. The temporary stream
        // closes at the end of this statement, so the text is on disk before it is read.
        std::ofstream(dir / "catalogue.index", std::ios::trunc) << line;
        EXPECT_THROW(sample::ReadFrom(dir), std::runtime_error) << line;
    }
    // With an error code the removal reports trouble instead of throwing, so a leftover scratch
    // folder cannot fail the test.
    std::error_code ignored;
    fs::remove_all(dir, ignored);
}

// Every dated row, with its window: what a server compares with its clock.
std::vector<std::string> DatedRows(const Model::MasterData& d) {
    std::vector<std::string> rows;
    // Takes any list whose rows have an id, a start and an end, and skips a null one. A row
    // becomes text such as "event 1 100..200". The dating test takes that text apart again, so the
    // two must change together.
    auto add = [&](const char* list, const auto& l) {
        if (!l) return;
        for (const auto& r : *l)
            rows.push_back(std::string(list) + " " + std::to_string(r->Id()) + " " +
                           std::to_string(r->StartTime()) + ".." + std::to_string(r->EndTime()));
    };
    add("event", d.VarEvent());
    add("logo", d.TitleLogo());
    add("popup", d.HomePopup());
    add("banner", d.PickupBanner());
    add("shop", d.PaymentShop());
    return rows;
}

TEST(SampleDatingTest, ItsDatesCountFromTheServersDayAndAnOldCatalogueIsMovedToIt) {
    // A written catalogue carries the day it was dated from; a server that starts on another
    // day moves it there, to what it would have generated that day.
    const std::int64_t written = kNow + 3600;
    const fs::path dir = MakeScratch("sample-catalogue-dated");
    sample::WriteTo(sample::Generate(kPrefix, written), dir);
    // The catalogue was written one hour into the day of kNow. The moments tried are the last
    // second of that day, where nothing should move, the first second of the next, the end of a
    // February, a leap day, and a day 400 days earlier, which moves the dates backwards.
    for (const std::int64_t now :
         {kNow + 86399, kNow + 86400, std::int64_t{1803816000} /* 2027-02-28T12:00Z */,
          std::int64_t{1835438400} /* 2028-02-29T12:00Z */, kNow - 400 * 86400}) {
        SCOPED_TRACE(now);
        // Read anew for each moment, because redating changes the catalogue in place and the next
        // round must start from the written day again.
        sample::Catalogue read = sample::ReadFrom(dir);
        sample::Redate(read, now);
        const sample::Catalogue fresh = sample::Generate(kPrefix, now);
        EXPECT_EQ(read.DatedFrom, sample::DatingDay(now));
        // Compares the JSON texts themselves, so a moved catalogue must match a freshly generated
        // one in formatting and order as well as in its dates.
        EXPECT_EQ(read.MasterData, fresh.MasterData);
        // And what is open on that day is what the sample means to be open: the always-open
        // rows, three pop-ups, one title logo and one event, whatever the day.
        const auto d = Wamelo::Json::Read<Model::MasterData>(read.MasterData.at(2));
        int open = 0, total = 0;
        for (const std::string& row : DatedRows(d)) {
            ++total;
            // The last space separates the window from the list name and id. In "event 1 100..200"
            // the space is at 7 and the dots at 11, so the start is the three characters from 8,
            // "100", and the end is what follows the dots, "200".
            const auto space = row.rfind(' ');
            const auto dots = row.find("..", space);
            const std::int64_t from = std::stoll(row.substr(space + 1, dots - space - 1));
            const std::int64_t until = std::stoll(row.substr(dots + 2));
            // An end of 0 means the row never closes. Otherwise the end second itself still counts
            // as open.
            if (from <= now && (until == 0 || now <= until)) ++open;
        }
        // Fixes the total too, so a row dropped from the sample cannot go unnoticed when it
        // happens to be closed. Of the 11 rows, 4 are outside their window on each day tried.
        EXPECT_EQ(total, 11);
        EXPECT_EQ(open, 7) << "event 1, logo 1, pop-ups 1 to 3, the banner and the shop";
    }
    std::error_code ignored;
    fs::remove_all(dir, ignored);
}

TEST(SampleDatingTest, ACatalogueWithoutItsDayKeepsItsOwnDates) {
    sample::Catalogue catalogue = sample::Generate(kPrefix, kNow);
    // Without the day it was dated from there is no distance to move by, so redating has to leave
    // the texts untouched even 30 days later.
    catalogue.DatedFrom.reset();
    const auto before = catalogue.MasterData;
    sample::Redate(catalogue, kNow + 30 * 86400);
    EXPECT_EQ(catalogue.MasterData, before);
    // The day of the same moment everywhere, before 1970 too.
    EXPECT_EQ(sample::DatingDay(kNow + 86399), kNow);
    // The second before 1970 belongs to the day that starts at -86400. Plain integer division
    // rounds towards zero and would give day 0 instead, so the day has to be rounded down.
    EXPECT_EQ(sample::DatingDay(-1), -86400);
}

using SampleServingTest = DevServerTest;

TEST_F(SampleServingTest, TheCatalogAndItsBundlesAreServedWhereTheRewrittenLocationsPoint) {
    const Reply meta = Call("GET", "/metadata/?locale_id=1");
    const std::string assetBase = Wamelo::Json::Read<Model::GetMetadata200Response>(meta.Json).AssetCatalogUrl().value_or("");
    // A missing address became an empty string above and stops the test here, before the server's
    // base is cut off to leave the path that requests are made with.
    ASSERT_EQ(assetBase.rfind(server_->BaseUrl(), 0), 0u);
    const std::string base = assetBase.substr(server_->BaseUrl().size());
    const Reply catalogReply = Send("GET", base + "/catalog.json", {});
    ASSERT_EQ(catalogReply.Status, 200);
    const host::ContentCatalog catalog = host::ContentCatalog::Parse(catalogReply.Body);
    const sample::Catalogue expected = sample::Generate(kPrefix, kNow);
    for (const auto& bundle : catalog.Bundles()) {
        // What the client's location transform makes of the id: the asset base, then the rest.
        const std::string rest = bundle->InternalId.substr(16);
        const Reply reply = Send("GET", base + rest, {});
        ASSERT_EQ(reply.Status, 200) << rest;
        EXPECT_EQ(reply.Body, expected.Assets.at(rest.substr(1)));
    }
}

TEST_F(SampleServingTest, TheMovieHostDescribesTheOpeningMovieOfEachLanguageAndNothingElse) {
    // The trailing slash belongs to the address, as movie paths such as
    // "assets/Movie/Zell_OP_JA.mp4" follow it directly.
    ASSERT_EQ(server_->MovieBaseUrl(), server_->BaseUrl() + "/movie/");
    for (const char* language : {"JA", "EN", "TW"}) {
        SCOPED_TRACE(language);
        const Reply reply = Send("GET", std::string("/movie/assets/Movie/Zell_OP_") + language + ".mp4", {});
        ASSERT_EQ(reply.Status, 200);
        const auto movie = host::ParseMediaDescription(reply.Body);
        // Stops the test when the reply cannot be parsed, because the duration and frames are read
        // through this result next.
        ASSERT_TRUE(movie) << reply.Body;
        EXPECT_GT(movie->durationSeconds, 2) << "long enough for the skip button";
        EXPECT_FALSE(movie->frames.empty());
    }
    // Near misses must not be answered: a language without a movie, a known name with something
    // appended, the bare folder, and a path that climbs from the movies to the asset catalog,
    // which does exist on this server.
    for (const char* path : {"/movie/assets/Movie/Zell_OP_NONE.mp4", "/movie/assets/Movie/Zell_OP_EN.mp4.bak",
                             "/movie/", "/movie/../assets/catalog.json"})
        EXPECT_EQ(Send("GET", path, {}).Status, 404) << path;
}

TEST_F(SampleServingTest, AServerStartedOnALaterDayServesAWrittenCatalogueDatedFromItsOwnDay) {
    // As the build's catalogue is: written some time before the server starts.
    const std::int64_t now = host::Clock::UnixTimeSeconds();
    const fs::path dir = scratch_ / "written-catalogue";
    // Dated 90 days back, so serving the folder unchanged would give dates that differ from those
    // compared at the end.
    sample::WriteTo(sample::Generate(kPrefix, now - 90 * 86400), dir);
    // The fixture's own client and server are taken down before the replacement starts. The client
    // has to be built again afterwards, since it is tied to the port of the server it was made
    // for.
    client_.reset();
    server_.reset();
    devserver::DevServerOptions options;
    // A separate folder, so nothing the fixture's first server stored carries over into this one.
    options.DataDir = scratch_ / "data-of-a-later-day";
    options.CatalogDir = dir;
    options.Log = [](const std::string&) {};
    server_ = std::make_unique<devserver::DevServer>(options);
    server_->Start();
    client_ = std::make_unique<httplib::Client>("127.0.0.1", server_->Port());
    client_->set_read_timeout(10, 0);

    const Reply meta = Call("GET", "/metadata/?locale_id=2");
    ASSERT_EQ(meta.Status, 200);
    const std::string url = Wamelo::Json::Read<Model::GetMetadata200Response>(meta.Json).MasterDataUrl().value_or("");
    // The client already knows the host and port, so the address from the metadata is cut down to
    // its path.
    const Reply master = Call("GET", url.substr(server_->BaseUrl().size()));
    ASSERT_EQ(master.Status, 200);
    // Compared with what would be generated for today, so the match holds only if the server moved
    // the written dates forward by the 90 days.
    EXPECT_EQ(master.Json, sample::Generate(kPrefix, now).MasterData.at(2));
}

TEST_F(SampleServingTest, ItsSettingsNameASampleSupportAddress) {
    std::ifstream in(server_->SettingsFile());
    std::stringstream text;
    text << in.rdbuf();
    // The line breaks on both sides make this match a complete line, so neither a longer key
    // ending in this name nor extra text after the address would pass. It also means the setting
    // cannot be the file's first line.
    EXPECT_NE(text.str().find("\nWAMELO_SUPPORT_MAIL=support@wamelo.example\n"), std::string::npos)
        << text.str();
}

}  // namespace
}  // namespace devtest
