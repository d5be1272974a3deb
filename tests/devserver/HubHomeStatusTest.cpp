// The home status against the local server: what the hub keeps of the answer, the three lists
// it puts into the player's data set, and the check of the device clock against the server's.
#include <memory>
#include <string>
#include <vector>

#include "devserver/RecordFill.h"
#include "game/api/model/records/Json.h"
#include "tests/devserver/HubDialogFixture.h"

namespace devtest {
namespace {

using Wamelo::OpenApi::Client::HeaderMultimap;

class HubHomeStatusTest : public HubDialogFixture {
protected:
    // An answer whose every member differs from the hub's defaults; the animal list is empty.
    static std::string DistinctAnswer() {
        auto answer = devserver::Filled<Model::GetHomeStatus200Response>();
        answer.SetEnableLoginBonus(true);
        auto zell = devserver::Filled<Model::UserZell>();
        zell.SetStatus(Model::UserZell::StatusEnum::NUMBER_2);
        zell.SetComebackTime(1767229200);
        answer.SetUserZell(std::make_shared<Model::UserZell>(zell));
        answer.SetHasFlashSale(true);
        answer.SetFlashSaleEndTime(1767300000);
        answer.SetUserAnimal(std::make_shared<std::vector<std::shared_ptr<Model::UserAnimal>>>());
        auto visitor = devserver::Filled<Model::UserFoodAnimal>();
        answer.SetUserFoodAnimal(std::make_shared<Model::UserFoodAnimal>(visitor));
        answer.SetEnableSnsHome(true);
        answer.SetEnableSnsZell(true);
        answer.SetForceNews(7);
        return Wamelo::Json::Write(answer);
    }
    static HeaderMultimap ServerTime(const std::string& value) {
        HeaderMultimap headers;
        headers.Add(APIServer::KEY_TIMESTAMP, value);
        return headers;
    }
    static std::string SecondsAgo(std::int64_t seconds) {
        return std::to_string(host::Clock::UnixTimeSeconds() - seconds);
    }
};

TEST_F(HubHomeStatusTest, BeforeAnyLoginTheHubGetsADataSetOfTheThreeLists) {
    ASSERT_TRUE(LoginWith(NewPlayer()));
    ASSERT_FALSE(APIServer::UserDataSet());
    server_->Control().QueueAnswer("/home/status", 200, DistinctAnswer());

    const std::int64_t sent = host::Clock::UnixTimeSeconds();
    EXPECT_EQ(Value(APIServer::HomeStatus()), 2);
    // The server's clock, read while it answered.
    EXPECT_GE(APIServer::X_Zell_Timestamp, sent);
    EXPECT_LE(APIServer::X_Zell_Timestamp, host::Clock::UnixTimeSeconds());
    EXPECT_TRUE(APIServer::EnableLoginBonus);
    EXPECT_TRUE(APIServer::HasFlashSale);
    EXPECT_EQ(APIServer::FlashSaleEndTime, 1767300000);
    EXPECT_TRUE(APIServer::UserAd);
    EXPECT_TRUE(APIServer::EnableSnsHome);
    EXPECT_TRUE(APIServer::EnableSnsZell);
    EXPECT_EQ(APIServer::ForceNews, 7);

    const auto& data = APIServer::UserDataSet();
    ASSERT_TRUE(data);
    ASSERT_TRUE(data->UserZell());
    ASSERT_EQ(data->UserZell()->size(), 1u);
    EXPECT_EQ((*data->UserZell())[0]->ComebackTime(), 1767229200);
    ASSERT_TRUE(data->UserFoodAnimal());
    EXPECT_EQ(data->UserFoodAnimal()->size(), 1u);
    ASSERT_TRUE(data->UserAnimal()) << "the answer's empty list, not none";
    EXPECT_TRUE(data->UserAnimal()->empty());
    Model::UserDataSet rest = *data;
    rest.SetUserZell(nullptr);
    rest.SetUserAnimal(nullptr);
    rest.SetUserFoodAnimal(nullptr);
    EXPECT_EQ(rest, Model::UserDataSet()) << "the other fifteen lists stay none";
}

TEST_F(HubHomeStatusTest, AfterTheLoginOnlyTheThreeListsOfItsDataSetChange) {
    ASSERT_EQ(Value(APIServer::Login(false, true)), 1);
    const auto data = APIServer::UserDataSet();
    ASSERT_TRUE(data);
    const auto users = data->User();
    const auto items = data->UserItem();
    APIServer::EnableAd = true;

    const int status = Value(APIServer::HomeStatus());
    EXPECT_EQ(APIServer::UserDataSet(), data) << "the same set, changed in place";
    EXPECT_EQ(data->User(), users);
    EXPECT_EQ(data->UserItem(), items);
    ASSERT_TRUE(data->UserZell());
    ASSERT_EQ(data->UserZell()->size(), 1u);
    EXPECT_EQ(status, static_cast<int>((*data->UserZell())[0]->Status()));
    EXPECT_TRUE(APIServer::EnableAd) << "not the home status's to change";
}

TEST_F(HubHomeStatusTest, TheClockNoticeFromEighteenHundredAndOneSecondsAhead) {
    struct Case {
        const char* name;
        std::int64_t deviceAhead;
        bool notice;
    };
    for (const Case& c : {Case{"1800 s ahead", 1800, false}, Case{"1801 s ahead", 1801, true},
                          Case{"a day ahead", 86400, true}, Case{"behind", -86400, false}}) {
        SCOPED_TRACE(c.name);
        DialogManager::CloseAll();
        host::Engine::Instance().Run(30);
        const std::string serverTime = SecondsAgo(c.deviceAhead);
        APIServer::GetAndCheckServerTime(ServerTime(serverTime));
        EXPECT_EQ(std::to_string(APIServer::X_Zell_Timestamp), serverTime);
        host::Engine::Instance().Run(10);
        EXPECT_EQ(DialogManager::GetDialogCount(), c.notice ? 1 : 0);
    }
}

TEST_F(HubHomeStatusTest, OneClockNoticeAtATimeAndAgainOnceItIsGone) {
    const auto notices = [] {
        int count = 0;
        for (const auto& shown : DialogManager::DisplayedDialogs())
            if (const auto dialog = shown->gameObject().GetComponent<CommonDialog>()) count += TitleOf(dialog) == 9010;
        return count;
    };
    // The home's entry and its header both ask as the home opens.
    APIServer::GetAndCheckServerTime(ServerTime(SecondsAgo(3600)));
    host::Engine::Instance().Run(10);
    APIServer::GetAndCheckServerTime(ServerTime(SecondsAgo(3600)));
    host::Engine::Instance().Run(10);
    EXPECT_EQ(notices(), 1);

    // Taken off by other means (another error's close-all), a later status tells again.
    DialogManager::CloseAll();
    host::Engine::Instance().Run(30);
    ASSERT_EQ(DialogManager::GetDialogCount(), 0);
    APIServer::GetAndCheckServerTime(ServerTime(SecondsAgo(3600)));
    host::Engine::Instance().Run(10);
    EXPECT_EQ(notices(), 1);
}

TEST_F(HubHomeStatusTest, NoServerTimeChecksNothingAndAMalformedOneFails) {
    APIServer::X_Zell_Timestamp = 1234;
    APIServer::GetAndCheckServerTime(HeaderMultimap());
    // The name is matched exactly.
    HeaderMultimap lower;
    lower.Add("x-zell-timestamp", SecondsAgo(100000));
    APIServer::GetAndCheckServerTime(lower);
    EXPECT_EQ(APIServer::X_Zell_Timestamp, 1234);

    EXPECT_THROW(APIServer::GetAndCheckServerTime(ServerTime("12x")), Pallex::FormatException);
    EXPECT_THROW(APIServer::GetAndCheckServerTime(ServerTime("")), Pallex::FormatException);
    EXPECT_EQ(APIServer::X_Zell_Timestamp, 1234);
    host::Engine::Instance().Run(10);
    EXPECT_EQ(DialogManager::GetDialogCount(), 0);
}

TEST_F(HubHomeStatusTest, AServerClockFarBehindShowsTheNoticeWhileTheStatusCompletes) {
    ASSERT_TRUE(LoginWith(NewPlayer()));
    server_->Control().SetClockOffset(-3600);

    auto task = APIServer::HomeStatus();
    Finish(task);
    EXPECT_TRUE(task.IsCompletedSuccessfully());
    const auto dialog = DialogOf(task);
    ASSERT_TRUE(dialog);
    EXPECT_EQ(TitleOf(dialog), 9010);
    EXPECT_EQ(TextOf(dialog), "m9011");
    EXPECT_EQ(TitleLoads(), 0);

    dialog->OnClickOK();
    host::Engine::Instance().Run(10);
    EXPECT_EQ(TitleLoads(), 1);
}

}  // namespace
}  // namespace devtest
