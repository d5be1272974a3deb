// The home's side of the local server: the sample's dated pop-ups around the server's day
// with their pictures, and the forced news page the home status names.
#include <set>

#include "devserver/sample/SampleCatalogue.h"
#include "game/api/model/Model.h"
#include "game/foundation/masterdata/WameloMasterData.h"
#include "host/assets/ContentCatalog.h"
#include "host/engine/Clock.h"
#include "tests/devserver/HubDialogFixture.h"

namespace devtest {
namespace {

namespace sample = devserver::sample;

TEST(SampleHomePopupsTest, RowsInBeforeAndAfterTheServersDayEachWithItsPictures) {
    for (const std::int64_t start :
         {host::Clock::kTestStartUnixSeconds, std::int64_t{1803816000} /* 2027-02-28T12:00Z */,
          std::int64_t{1835438400} /* 2028-02-29T12:00Z */}) {
        SCOPED_TRACE(start);
        const sample::Catalogue catalogue = sample::Generate("http://localhost", start);
        const host::ContentCatalog catalog = host::ContentCatalog::Parse(catalogue.Assets.at("catalog.json"));
        for (const auto& [locale, json] : catalogue.MasterData) {
            SCOPED_TRACE(locale);
            const auto data = Wamelo::Json::Read<Model::MasterData>(json);
            ASSERT_TRUE(data.HomePopup());
            std::vector<int> open;
            int before = 0, after = 0;
            bool emptyName = false, png = false;
            for (const auto& row : *data.HomePopup()) {
                if (row->EndTime() < start)
                    ++before;
                else if (row->StartTime() > start)
                    ++after;
                else
                    open.push_back(row->Id());
                emptyName = emptyName || row->AssetName().value_or("x").empty();
                png = png || row->AssetName().value_or("").ends_with(".png");
                // The address the client asks for, in every language it may speak.
                const std::string name =
                    Wamelo::WameloMasterData::StripAssetName(row->AssetName(), row->Id());
                for (const char* language : {"JA", "EN", "TW", "NONE"})
                    EXPECT_NE(catalog.Find("Sprites/HomePopup/" + name + "_" + language), nullptr)
                        << name << language;
            }
            EXPECT_EQ(open, (std::vector<int>{1, 2, 3})) << "three open on the server's day, in master order";
            EXPECT_EQ(before, 1);
            EXPECT_EQ(after, 1);
            EXPECT_TRUE(emptyName);
            EXPECT_TRUE(png);
        }
    }
}

class ForceNewsTest : public HubDialogFixture {};

TEST_F(ForceNewsTest, TheHomeStatusNamesTheControlsNewsPageAndNoneAtFirst) {
    ASSERT_TRUE(LoginWith(NewPlayer()));
    EXPECT_EQ(server_->Control().ForceNews(), 0);
    Value(APIServer::HomeStatus());
    EXPECT_EQ(APIServer::ForceNews, 0);

    server_->Control().SetForceNews(7);
    Value(APIServer::HomeStatus());
    EXPECT_EQ(APIServer::ForceNews, 7);
    EXPECT_EQ(server_->Control().ForceNews(), 7) << "kept in the server's store";

    server_->Control().SetForceNews(0);
    Value(APIServer::HomeStatus());
    EXPECT_EQ(APIServer::ForceNews, 0);
}

}  // namespace
}  // namespace devtest
