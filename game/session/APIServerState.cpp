// What the hub holds: the server choice, the shared configuration, the tokens and the slots
// that the operations fill from the server's answers.
#include <array>

#include "framework/core/Logger.h"
#include "game/api/client/RequestTimeLimit.h"
#include "game/foundation/save/SaveDataManager.h"
#include "game/session/APIServer.h"
#include "game/session/APIServerAnswer.h"
#include "game/session/WameloAPIIdentifier.h"
#include "host/assets/Resources.h"
#include "host/engine/Application.h"
#include "host/engine/Clock.h"
#include "host/settings/Settings.h"

namespace Wamelo {

namespace SigningDetail {
void ForgetKeys();
}

namespace {

namespace M = OpenApi::Model;
using SaveId = SaveDataManager::SaveId;

Pallex::ILogger& Log() { return Pallex::Logger::Get<APIServer>(); }

struct HubState {
    APIServer::WameloServerID serverId = APIServer::WameloServerID::AWSPrd;
    APIServer::String serverUrl;
    APIServer::String userDefinedServerIp;
    std::shared_ptr<OpenApi::Client::Configuration> configuration =
        std::make_shared<OpenApi::Client::Configuration>();
    APIServer::String loginToken;
    APIServer::String sessionToken;
    APIServer::String linkToken;
    APIServer::Ptr<M::UserDataDiff> userDataDiff;
    APIServer::Ptr<M::UserDataSet> userDataSet;
    APIServer::List<M::ShopProductStock> shopProductStock;
    APIServer::List<M::UserGift> gifts;
    APIServer::List<M::Mission> missions;
    std::optional<APIServer::DateTime> updateDateTime;
};

HubState& State() {
    static HubState state;
    return state;
}

void StampUpdateDateTime() {
    const std::int64_t localMs =
        host::Clock::UnixTimeMilliseconds() + std::int64_t{host::Clock::LocalOffsetSeconds()} * 1000;
    State().updateDateTime =
        APIServer::DateTime{std::chrono::milliseconds(localMs), Pallex::UnixEpoch::DateTimeKind::Local};
}

std::string UrlSetting(const char* kind, int id) {
    return host::Settings::Require(std::string("WAMELO_") + kind + "_URL_" + std::to_string(id));
}

std::array<std::string, 5> UrlList(const char* kind) {
    std::array<std::string, 5> list;
    for (int id = 1; id < 5; ++id) list[static_cast<std::size_t>(id)] = UrlSetting(kind, id);
    return list;
}

// The identifier of this build, or none; logs what is wrong with the resource.
APIServer::String LoadIdentifier() {
    const std::optional<std::string> text = host::Resources::LoadText("WameloAPIIdentifier");
    std::shared_ptr<WameloAPIIdentifier> asset;
    if (text) {
        try {
            asset = Json::ReadNullable<WameloAPIIdentifier>(*text);
        } catch (const Records::ReadException&) {
            asset = nullptr;
        }
    }
    if (!asset) {
        Log().Warn("WameloAPIIdentifier is missing!!!");
        return std::nullopt;
    }
    if (!asset->Identifier() || asset->Identifier()->empty())
        Log().Warn("WameloAPIIdentifier is null or empty");
    return asset->Identifier();
}

void InstallHooks() {
    OpenApi::Client::ApiHooks::SetSignatureHook(
        [](OpenApi::Client::HttpRequestMessage& request) { APIServer::GenerateSignature(request); });
    OpenApi::Client::ApiHooks::SetDecryptHook([](const std::string& body) {
        return APIServer::DecryptResponse(
            std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(body.data()), body.size()));
    });
}

}  // namespace

APIServer::String APIServer::X_Zell_Identifier;
std::int64_t APIServer::X_Zell_Timestamp = 0;
APIServer::String APIServer::AccountTempToken;
APIServer::String APIServer::PlayerId;
APIServer::String APIServer::InvaiteCode;
bool APIServer::IsUnderage = false;
bool APIServer::AgreementRequired = false;
APIServer::String APIServer::CountryCode;
APIServer::Ptr<M::LinkedUser> APIServer::LinkedUser;
APIServer::List<M::RewardItem> APIServer::RewardItems;
APIServer::Ptr<M::UserPhoto> APIServer::UserPhoto;
APIServer::Ptr<M::Consumed> APIServer::Consumed;
std::int32_t APIServer::RecyclePoint = 0;
APIServer::List<std::int32_t> APIServer::FlashPaymentProductIds;
APIServer::Ptr<M::LoginBonusItem> APIServer::LoginBonusItem;
bool APIServer::EnableAd = false;
bool APIServer::EnableLoginBonus = false;
bool APIServer::HasFlashSale = false;
std::int32_t APIServer::FlashSaleEndTime = 0;
APIServer::Ptr<M::UserAd> APIServer::UserAd;
bool APIServer::EnableSnsHome = false;
bool APIServer::EnableSnsZell = false;
std::int32_t APIServer::ForceNews = 0;
std::map<std::int32_t, APIServer::Ptr<M::ShopProductStock>> APIServer::ShopProductStockDic;
std::int32_t APIServer::PurchaseAmount = 0;
std::int32_t APIServer::LimitPrice = 0;
std::int32_t APIServer::MonthPrice = 0;

std::string APIServer::ServerIDName(WameloServerID id) {
    switch (id) {
        case WameloServerID::UserDefined:
            return "UserDefined";
        case WameloServerID::NoServer:
            return "NoServer";
        case WameloServerID::Localhost:
            return "Localhost";
        case WameloServerID::AWSDev:
            return "AWSDev";
        case WameloServerID::AWSStg:
            return "AWSStg";
        case WameloServerID::AWSPrd:
            return "AWSPrd";
        case WameloServerID::Release:
            return "Release";
    }
    return std::to_string(static_cast<std::int32_t>(id));
}

void APIServer::Init(WameloServerID serverid, const String& serveripadr) {
    Log().Debug("APIServer.Init: " + ServerIDName(serverid) + "   " + serveripadr.value_or(""));
    const auto number = static_cast<std::int32_t>(serverid);
    if (number < -1 || number > 4) {
        Log().Error("APIServer.Init: no server has the id " + std::to_string(number) + "; none is selected");
        serverid = WameloServerID::NoServer;
    }
    // Everything the choice needs is read before anything changes, so a missing setting leaves
    // the hub as it was.
    String url;
    if (number >= 1 && serverid != WameloServerID::NoServer)
        url = UrlSetting("API", number);
    else if (serverid == WameloServerID::UserDefined)
        url = serveripadr;
    ZellRequest::LoadKeys();
    const int timeout = OpenApi::Client::RequestTimeLimit();

    HubState& state = State();
    state.serverId = serverid;
    if (serverid == WameloServerID::UserDefined) state.userDefinedServerIp = serveripadr;
    state.serverUrl = url;
    state.configuration->SetBasePath(state.serverUrl);
    state.configuration->SetTimeout(timeout);
    state.configuration->AddApiKey(KEY_PLATFORM,
                                   std::to_string(static_cast<std::int32_t>(ApplicationPlatform)));
    state.configuration->AddApiKey(KEY_VERSION, host::Application::Version());
    Log().Debug("APIServer.Init: configuration.BasePath=" + state.configuration->BasePath().value_or(""));

    X_Zell_Identifier = LoadIdentifier();
    state.configuration->AddApiKey(KEY_IDENTIFIER, X_Zell_Identifier.value_or(""));
    InstallHooks();
}

const std::shared_ptr<OpenApi::Client::Configuration>& APIServer::GetConfiguration() {
    State().configuration->AddApiKey(KEY_TIMESTAMP, std::to_string(host::Clock::UnixTimeSeconds()));
    return State().configuration;
}

const std::shared_ptr<OpenApi::Client::Configuration>& APIServer::Configuration() {
    return State().configuration;
}

APIServer::WameloServerID APIServer::ServerID() { return State().serverId; }
void APIServer::SetServerID(WameloServerID value) { State().serverId = value; }
const APIServer::String& APIServer::ServerURL() { return State().serverUrl; }
const APIServer::String& APIServer::UserDefinedServerIP() { return State().userDefinedServerIp; }

std::array<std::string, 5> APIServer::ServerApiUrlList() { return UrlList("API"); }
std::array<std::string, 5> APIServer::ServerWebUrlList() { return UrlList("WEB"); }

std::string APIServer::ServerRevWebUrl() {
    std::string url = host::Settings::Require("WAMELO_REVIEW_WEB_URL");
    if (url.back() != '/') throw host::SettingsError("Settings: WAMELO_REVIEW_WEB_URL must end with \"/\"");
    return url;
}

APIServer::String APIServer::WebServerUrl() {
    const auto id = static_cast<std::int32_t>(ServerID());
    if (id >= 1 && id <= 4) return UrlSetting("WEB", id);
    if (ServerID() == WameloServerID::UserDefined) return UserDefinedServerIP();
    return std::nullopt;
}

std::string APIServer::GetWebServerUrl(const String& route) {
    return WebServerUrl().value_or("") + "/" + route.value_or("");
}

APIServer::String APIServer::GetLoginToken() { return SaveDataManager::LoadString(SaveId::STR_LOGIN_TOKEN); }

bool APIServer::IsAccountExist() {
    const String token = GetLoginToken();
    return token && !token->empty();
}

bool APIServer::IsLinkTokenExist() {
    const String& token = LinkToken();
    return token && !token->empty();
}

const APIServer::String& APIServer::LoginToken() { return State().loginToken; }

void APIServer::SetLoginToken(const String& value) {
    State().loginToken = value;
    SaveDataManager::SaveString(SaveId::STR_LOGIN_TOKEN, value);
}

const APIServer::String& APIServer::SessionToken() { return State().sessionToken; }

void APIServer::SetSessionToken(const String& value) {
    State().sessionToken = value;
    State().configuration->AddApiKey(KEY_SESSION_TOKEN, value.value_or(""));
}

const APIServer::String& APIServer::LinkToken() {
    HubState& state = State();
    if (!state.linkToken) state.linkToken = SaveDataManager::LoadString(SaveId::STR_LINK_TOKEN);
    return state.linkToken;
}

void APIServer::SetLinkToken(const String& value) {
    State().linkToken = value;
    if (!value || value->empty())
        SaveDataManager::Delete(SaveId::STR_LINK_TOKEN);
    else
        SaveDataManager::SaveString(SaveId::STR_LINK_TOKEN, value);
    StampUpdateDateTime();
}

APIServer::String APIServer::DrovikCode() { return SaveDataManager::LoadString(SaveId::STR_DROVIK_CODE); }

void APIServer::SetDrovikCode(const String& value) {
    SaveDataManager::SaveString(SaveId::STR_DROVIK_CODE, value);
}

const APIServer::Ptr<M::UserDataDiff>& APIServer::UserDataDiff() { return State().userDataDiff; }
void APIServer::SetUserDataDiff(Ptr<M::UserDataDiff> value) {
    State().userDataDiff = std::move(value);
    StampUpdateDateTime();
}
const APIServer::Ptr<M::UserDataSet>& APIServer::UserDataSet() { return State().userDataSet; }
void APIServer::SetUserDataSet(Ptr<M::UserDataSet> value) {
    State().userDataSet = std::move(value);
    StampUpdateDateTime();
}
const APIServer::List<M::ShopProductStock>& APIServer::ShopProductStock() { return State().shopProductStock; }
void APIServer::SetShopProductStock(List<M::ShopProductStock> value) {
    State().shopProductStock = std::move(value);
    StampUpdateDateTime();
}
const APIServer::List<M::UserGift>& APIServer::Gifts() { return State().gifts; }
void APIServer::SetGifts(List<M::UserGift> value) {
    State().gifts = std::move(value);
    StampUpdateDateTime();
}
const APIServer::List<M::Mission>& APIServer::Missions() { return State().missions; }
void APIServer::SetMissions(List<M::Mission> value) {
    State().missions = std::move(value);
    StampUpdateDateTime();
}
const std::optional<APIServer::DateTime>& APIServer::UpdateDateTime() { return State().updateDateTime; }

void APIServer::JumpToStore() {
    host::Application::OpenURL("market://details?id=" + host::Application::Identifier());
}

void APIServer::ResetForTests() {
    State() = HubState{};
    X_Zell_Identifier.reset();
    X_Zell_Timestamp = 0;
    SessionDetail::ClockNoticeOpen() = false;
    AccountTempToken.reset();
    PlayerId.reset();
    InvaiteCode.reset();
    IsUnderage = false;
    AgreementRequired = false;
    CountryCode.reset();
    LinkedUser.reset();
    RewardItems.reset();
    UserPhoto.reset();
    Consumed.reset();
    RecyclePoint = 0;
    FlashPaymentProductIds.reset();
    LoginBonusItem.reset();
    EnableAd = false;
    EnableLoginBonus = false;
    HasFlashSale = false;
    FlashSaleEndTime = 0;
    UserAd.reset();
    EnableSnsHome = false;
    EnableSnsZell = false;
    ForceNews = 0;
    ShopProductStockDic.clear();
    PurchaseAmount = 0;
    LimitPrice = 0;
    MonthPrice = 0;
    SigningDetail::ForgetKeys();
    OpenApi::Client::ApiHooks::ResetForTests();
}

}  // namespace Wamelo
