// A purchase cut by a real kill. The real wamelo-player runs as a child process against a local
// game server in this test's process, fed one command at a time, on a data directory of its
// own. A new player plays the first start to a quiet home and buys the coin shop's first pack
// from its tile; the program is killed with SIGKILL at one point of the purchase and starts
// again on the same data, the device's store keeping its purchases as a real one does, and the
// next start plays to the home. At every point the pack is delivered once, consumed once and
// counted once, and the header shows the coins the server holds.
//
// How each point is reached: the store's answer to the purchase kept after it was bought (the
// player's "store keep purchase"); the server holding the receipt check before it runs; the
// server holding its answer once the check has granted; the server's answer released into a
// store that holds the consume undone ("store hold on"); the store consuming at once and
// keeping the answer ("store keep consume").
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "devserver/DevServer.h"
#include "game/api/model/UserDataSet.h"
#include "game/api/model/records/Json.h"
#include "host/android/FakePlayStoreState.h"
#include "tests/support/DrivenProgram.h"

namespace Wamelo {
namespace {

namespace fs = std::filesystem;
namespace M = OpenApi::Model;

constexpr const char* kVerify = "/payment_shop/verify_receipt";
constexpr const char* kCoins = "BaseScene/SafeArea/MainHeader/TravelCoin/Label";
// The coin shop's first pack: 100 coins for 120 yen.
constexpr int kPackCoins = 100;
constexpr int kPackPrice = 120;
// Every command's answer comes within this much real time (a waitfor names less).
constexpr double kAnswerSeconds = 200;
// A wait for a state of the purchase, in real time.
constexpr double kStateSeconds = 60;

// The coin shop's first pack bought from its tile, up to the purchase dialog's OK.
constexpr const char* kBuyFirstPack = R"(tap BaseScene/SafeArea/MainHeader/ShopButton
waitfor dialog ShopDialog 10
tap BaseScene/PlaceHolder/ShopDialog/Window/Tabs/Tab1
waitfor BaseScene/PlaceHolder/ShopDialog/Window/Contents/View1/Layout/Product1 visible 30
wait 0.5
tap BaseScene/PlaceHolder/ShopDialog/Window/Contents/View1/Layout/Product1
waitfor dialog PayShopPurchaseDialog 10
wait 0.2
tap BaseScene/PlaceHolder/PayShopPurchaseDialog/Window/OkButton
)";

// The start after the kill, to the base scene.
constexpr const char* kNextStart = R"(waitfor scene Scene/TitleScene 90
waitfor Canvas/StartButton visible 30
tap Canvas/StartButton
waitfor scene Scene/BaseScene 60
)";

enum class Cut { BeforeTheCheck, CheckUnanswered, GrantedNotConsumed, ConsumeUnanswered, ConsumedUnanswered };

struct KillPoint {
    const char* name;
    Cut cut;
    // Whether the next start announces the delivery (the server grants it then).
    bool announced;
};

void PrintTo(const KillPoint& point, std::ostream* out) { *out << point.name; }

std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class KilledPurchaseRoadTest : public ::testing::TestWithParam<KillPoint> {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/wamelo-killed-purchase-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        root_ = pattern;
        device_ = root_ / "device";
        devserver::DevServerOptions options;
        options.DataDir = root_ / "server";
        options.Log = [](const std::string&) {};
        server_ = std::make_unique<devserver::DevServer>(options);
        server_->Start();
        ASSERT_TRUE(player_.Start({WAMELO_PLAYER_PROGRAM, "--data", device_.string(), "--server",
                                   server_->BaseUrl(), "--server-settings", server_->SettingsFile().string()},
                                  root_ / "player.err"));
    }
    void TearDown() override {
        player_.Kill();
        // The program the driver ran dies with it; nothing that ran on this device is left.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!testsupport::ProcessesNaming(device_.string()).empty() &&
               std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        EXPECT_TRUE(testsupport::ProcessesNaming(device_.string()).empty()) << "a program of the run is left";
        if (server_) server_->Stop();
        std::error_code ignored;
        if (!HasFailure()) fs::remove_all(root_, ignored);
    }

    devserver::Controls& Control() { return server_->Control(); }

    // What the player said last and what its program logged, for a failure's message.
    std::string Diagnosis() const {
        const std::string err = ReadText(root_ / "player.err");
        const auto tail = [](const std::string& text, std::size_t n) {
            return text.size() > n ? "..." + text.substr(text.size() - n) : text;
        };
        return "--- the player (kept in " + root_.string() + ") ---\n" + tail(transcript_, 6000) +
               "\n--- its program's log ---\n" + tail(err, 4000);
    }

    // One command and its one-line answer.
    ::testing::AssertionResult Say(const std::string& line, std::string* answer = nullptr) {
        transcript_ += "> " + line + "\n";
        const auto reply = player_.Ask(line, kAnswerSeconds);
        if (!reply) {
            transcript_ += player_.Rest(5);
            return ::testing::AssertionFailure() << "no answer to '" << line << "'\n" << Diagnosis();
        }
        transcript_ += *reply + "\n";
        if (reply->rfind("fail:", 0) == 0 || reply->rfind("error:", 0) == 0) {
            transcript_ += player_.Rest(5);
            return ::testing::AssertionFailure() << "'" << line << "' did not pass\n" << Diagnosis();
        }
        if (answer) *answer = *reply;
        return ::testing::AssertionSuccess();
    }

    // Every command of the script, the screen dumps (answered on several lines) left out.
    ::testing::AssertionResult Play(const std::string& script) {
        std::istringstream in(script);
        std::string line;
        while (std::getline(in, line)) {
            const auto first = line.find_first_not_of(" \t");
            if (first == std::string::npos || line[first] == '#') continue;
            if (line.compare(first, 6, "screen") == 0 || line.compare(first, 4, "snap") == 0) continue;
            if (auto said = Say(line); !said) return said;
        }
        return ::testing::AssertionSuccess();
    }

    // The program runs frame by frame at about the real pace until the condition holds.
    ::testing::AssertionResult Until(const std::function<bool()>& condition, const std::string& what) {
        const auto until = std::chrono::steady_clock::now() +
                           std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                               std::chrono::duration<double>(kStateSeconds));
        while (!condition()) {
            if (std::chrono::steady_clock::now() >= until)
                return ::testing::AssertionFailure() << what << ": not within " << kStateSeconds << " s\n"
                                                     << Diagnosis();
            if (auto said = Say("frames 1"); !said) return said;
            std::this_thread::sleep_for(std::chrono::milliseconds(16));
        }
        return ::testing::AssertionSuccess();
    }

    // The device's store as it has saved itself.
    host::android::FakePlayStoreState Store() const {
        return host::android::ReadFakePlayStoreState(ReadText(device_ / "play-store.json"))
            .value_or(host::android::FakePlayStoreState{});
    }
    std::string StoreHeld() {
        std::string held;
        return Say("store held", &held) ? held : "(no answer)";
    }
    std::size_t Deliveries() { return Control().Deliveries(player_id_).size(); }
    int ServerCoins() {
        const auto set = Json::Read<M::UserDataSet>(Control().PlayerData(player_id_));
        return set.UserZellCoin() && !set.UserZellCoin()->empty() ? set.UserZellCoin()->front()->TotalCoin()
                                                                  : -1;
    }
    int ShownCoins() {
        std::string shown;
        return Say("text " + std::string(kCoins), &shown) ? std::atoi(shown.c_str()) : -1;
    }

    fs::path root_;
    fs::path device_;
    std::unique_ptr<devserver::DevServer> server_;
    testsupport::DrivenProgram player_;
    std::string transcript_;
    std::string player_id_;
};

TEST_P(KilledPurchaseRoadTest, ThePackIsDeliveredConsumedAndCountedOnceAfterTheKill) {
    const KillPoint& point = GetParam();
    ASSERT_TRUE(Play(ReadText(WAMELO_ROAD_SCRIPT)));
    const auto players = Control().Players();
    ASSERT_EQ(players.size(), 1u);
    player_id_ = players.front();
    Control().SetBirthMonth(player_id_, "1990-04");
    // The server checks receipts against the key of this device's store.
    const auto key = Store().key;
    ASSERT_TRUE(key) << "the store saved no key";
    server_->TrustStoreKey(host::android::PublicKeyBase64(*key));
    const int coinsBefore = ServerCoins();
    ASSERT_GE(coinsBefore, 0);

    switch (point.cut) {
        case Cut::BeforeTheCheck:
            ASSERT_TRUE(Say("store keep purchase"));
            break;
        case Cut::CheckUnanswered:
        case Cut::ConsumeUnanswered:
            Control().HoldAnswers(kVerify);
            break;
        case Cut::GrantedNotConsumed:
            Control().HoldAnswersAfterRule(kVerify);
            break;
        case Cut::ConsumedUnanswered:
            ASSERT_TRUE(Say("store keep consume"));
            break;
    }
    ASSERT_TRUE(Play(kBuyFirstPack));

    // Up to the kill point, each checked as it stands when the program dies.
    switch (point.cut) {
        case Cut::BeforeTheCheck:
            ASSERT_TRUE(Until([&] { return StoreHeld() == "purchase"; }, "the store's answer kept"));
            EXPECT_EQ(Store().owned.size(), 1u) << "bought in the store";
            EXPECT_EQ(Control().HeldCount(), 0u);
            EXPECT_EQ(Deliveries(), 0u);
            break;
        case Cut::CheckUnanswered:
            ASSERT_TRUE(Until([&] { return Control().HeldCount() == 1; }, "the receipt check held"));
            EXPECT_EQ(Deliveries(), 0u);
            break;
        case Cut::GrantedNotConsumed:
            ASSERT_TRUE(Until([&] { return Control().HeldCount() == 1; }, "the check's answer held"));
            EXPECT_EQ(Deliveries(), 1u) << "granted";
            break;
        case Cut::ConsumeUnanswered:
            ASSERT_TRUE(Until([&] { return Control().HeldCount() == 1; }, "the receipt check held"));
            ASSERT_TRUE(Say("store hold on"));
            Control().ReleaseHeld();
            ASSERT_TRUE(
                Until([&] { return StoreHeld().find("consume") != std::string::npos; }, "the consume held"));
            EXPECT_EQ(Deliveries(), 1u);
            EXPECT_TRUE(Store().consumed.empty()) << "not consumed yet";
            break;
        case Cut::ConsumedUnanswered:
            ASSERT_TRUE(Until([&] { return StoreHeld().find("consume") != std::string::npos; },
                              "the consume's answer kept"));
            EXPECT_EQ(Deliveries(), 1u);
            EXPECT_EQ(Store().consumed.size(), 1u) << "consumed in the store";
            break;
    }
    const auto bought = Store();
    const std::string token = bought.owned.empty() ? "" : bought.owned.front().purchaseToken;

    // Killed and started again on the same data; an answer the server still holds for the dead
    // program never goes out.
    ASSERT_TRUE(Say("restart"));
    Control().DropHeld();
    ASSERT_TRUE(Play(kNextStart));
    if (point.announced) {
        ASSERT_TRUE(
            Play("waitfor dialog CommonDialog 60\n"
                 "wait 0.3\n"
                 "expect text BaseScene/CommonDialog/Body/Window/Wording \"Your earlier unfinished purchase "
                 "has been "
                 "completed.\"\n"
                 "tap BaseScene/CommonDialog/Body/Window/Buttons/OkButton\n"));
    }
    ASSERT_TRUE(Play("waitfor BaseScene/HomeBG/HomeSubscene visible 60\n"));

    const auto settled = [&] {
        const auto store = Store();
        return store.owned.empty() && !store.consumed.empty() && Deliveries() >= 1;
    };
    ASSERT_TRUE(Until(settled, "the purchase finished"));
    ASSERT_TRUE(Say("wait 2"));  // whatever else the start was going to do with the purchase
    const auto store = Store();
    EXPECT_TRUE(store.owned.empty());
    ASSERT_EQ(store.consumed.size(), 1u) << "consumed once";
    if (!token.empty()) {
        EXPECT_EQ(store.consumed.front(), token);
    }
    const auto deliveries = Control().Deliveries(player_id_);
    ASSERT_EQ(deliveries.size(), 1u) << "delivered once";
    EXPECT_EQ(Control().Spending(player_id_, deliveries.front().Month), kPackPrice) << "counted once";
    EXPECT_EQ(ServerCoins(), coinsBefore + kPackCoins);
    EXPECT_TRUE(Until([&] { return ShownCoins() == ServerCoins(); }, "the header's coins as the server's"));
    EXPECT_EQ(player_.Finish(60), 0) << Diagnosis();
}

INSTANTIATE_TEST_SUITE_P(
    KillPoints, KilledPurchaseRoadTest,
    ::testing::Values(KillPoint{"AfterTheStorePurchaseBeforeTheCheck", Cut::BeforeTheCheck, true},
                      KillPoint{"AfterTheCheckIsSentBeforeItAnswers", Cut::CheckUnanswered, true},
                      KillPoint{"AfterTheGrantBeforeTheConsume", Cut::GrantedNotConsumed, false},
                      KillPoint{"DuringTheConsumeBeforeTheStoreConsumed", Cut::ConsumeUnanswered, false},
                      KillPoint{"DuringTheConsumeAfterTheStoreConsumed", Cut::ConsumedUnanswered, false}),
    [](const ::testing::TestParamInfo<KillPoint>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Wamelo
