// The hub's home status and the check of the device clock against the server's.
#include <charconv>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "framework/core/Exceptions.h"
#include "game/api/endpoints/HomeApi.h"
#include "game/app/services/TimeManager.h"
#include "game/foundation/dialogs/DialogManager.h"
#include "game/foundation/scenes/SceneLoder.h"
#include "game/session/APIServer.h"
#include "game/session/APIServerAnswer.h"

namespace Wamelo {

namespace Api = OpenApi::Api;
namespace M = OpenApi::Model;
using SessionDetail::Exchange;

namespace {

// A device clock this far ahead of the server's, or more, is refused.
constexpr std::int64_t kClockAheadLimitSeconds = 1801;
// Title and text of the clock notice.
constexpr std::int32_t kClockNoticeTitle = 9010;
constexpr std::int32_t kClockNoticeText = 9011;

template <class T>
APIServer::List<T> ListOf(std::shared_ptr<T> element) {
    return std::make_shared<std::vector<std::shared_ptr<T>>>(std::vector<std::shared_ptr<T>>{std::move(element)});
}

}  // namespace

host::Task<std::int32_t> APIServer::HomeStatus(Token token) {
    Api::HomeApi api(GetConfiguration());
    auto sent = api.GetHomeStatusWithHttpInfoAsync(std::move(token));
    const auto keep = [](const auto& response) {
        const auto& answer = response.Data();
        EnableLoginBonus = answer->EnableLoginBonus();
        if (!UserDataSet()) SetUserDataSet(std::make_shared<M::UserDataSet>());
        const auto& data = UserDataSet();
        data->SetUserZell(ListOf(answer->UserZell()));
        HasFlashSale = answer->HasFlashSale();
        FlashSaleEndTime = answer->FlashSaleEndTime();
        data->SetUserAnimal(answer->UserAnimal());
        data->SetUserFoodAnimal(ListOf(answer->UserFoodAnimal()));
        UserAd = answer->UserAd();
        EnableSnsHome = answer->EnableSnsHome();
        EnableSnsZell = answer->EnableSnsZell();
        ForceNews = answer->ForceNews();
        if (response.Headers()) GetAndCheckServerTime(*response.Headers());
        return static_cast<std::int32_t>((*data->UserZell())[0]->Status());
    };
    co_return co_await Exchange(std::move(sent), "HomeStatus", keep);
}

void APIServer::GetAndCheckServerTime(const OpenApi::Client::HeaderMultimap& headers) {
    OpenApi::Client::HeaderMultimap::ListPtr values;
    if (!headers.TryGetValue(KEY_TIMESTAMP, values) || !values || values->empty()) return;
    const std::string& text = values->front();
    std::int64_t serverTime = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), serverTime);
    if (error != std::errc() || end != text.data() + text.size())
        throw Pallex::FormatException("X-Zell-Timestamp is no decimal integer: \"" + text + "\"");
    X_Zell_Timestamp = serverTime;
    if (TimeManager::GetSecondsToNowFromUnixTimeUTC(serverTime) < kClockAheadLimitSeconds) return;
    // The home's entry and its header each ask the status as the home opens: the player is
    // told once, not once per answer.
    if (SessionDetail::ClockNoticeOpen()) return;
    SessionDetail::ClockNoticeOpen() = true;
    // Not awaited: the home status completes while the notice is open.
    host::Forget([]() -> host::Task<void> {
        co_await DialogManager::CreateCommonDialogTopOk(kClockNoticeTitle, kClockNoticeText, [] {
            SceneLoder::Load(SessionDetail::kTitleSceneName, nullptr);
        });
        // Answered, or taken off the stack some other way.
        SessionDetail::ClockNoticeOpen() = false;
    }());
}

bool& SessionDetail::ClockNoticeOpen() {
    static bool open = false;
    return open;
}

}  // namespace Wamelo
