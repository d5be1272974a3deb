// The hub's start-up operations: the metadata, the master data download with its device
// cache, and the service status.
#include <algorithm>
#include <cctype>
#include <chrono>
#include <exception>
#include <optional>
#include <string>
#include <utility>

#include "framework/core/Logger.h"
#include "framework/platform/Uri.h"
#include "game/api/client/ApiException.h"
#include "game/api/client/HttpClient.h"
#include "game/api/endpoints/MetadataApi.h"
#include "game/api/endpoints/ServiceApi.h"
#include "game/app/services/TimeManager.h"
#include "game/foundation/dialogs/DialogManager.h"
#include "game/foundation/language/LanguageManager.h"
#include "game/foundation/masterdata/WameloMasterData.h"
#include "game/foundation/save/SaveDataManager.h"
#include "game/session/APIServer.h"
#include "game/session/APIServerAnswer.h"
#include "game/session/MasterDataDownload.h"
#include "host/engine/Application.h"
#include "host/tasks/Awaitables.h"

namespace Wamelo {

namespace Api = OpenApi::Api;
namespace M = OpenApi::Model;
using OpenApi::Client::ApiException;
using SessionDetail::Answered;
using SaveId = SaveDataManager::SaveId;

namespace {

// Title for a download status other than 200. A 200 answer that cannot be opened is shown under
// MSG_API_ERROR_TITLE instead.
constexpr std::int32_t kMasterDataGetErrorTitle = 9002;

Pallex::ILogger& Log() { return Pallex::Logger::Get<APIServer>(); }

// The status's name as the platform's HTTP layer spells it, or its number.
std::string StatusName(int status) {
    switch (status) {
        case 204: return "NoContent";
        case 301: return "MovedPermanently";
        case 302: return "Found";
        case 304: return "NotModified";
        case 400: return "BadRequest";
        case 401: return "Unauthorized";
        case 403: return "Forbidden";
        case 404: return "NotFound";
        case 408: return "RequestTimeout";
        case 429: return "TooManyRequests";
        case 500: return "InternalServerError";
        case 502: return "BadGateway";
        case 503: return "ServiceUnavailable";
        case 504: return "GatewayTimeout";
        // A status without a name above is logged as its number, for example "418".
        default: return std::to_string(status);
    }
}

// The failed answer as the log shows it; the body is not written out.
std::string DescribeResponse(const host::net::HttpResponse& response) {
    return "StatusCode: " + std::to_string(response.StatusCode) + ", ReasonPhrase: '" + response.ReasonPhrase +
           "', Version: " + response.Version;
}

// Gives the media type and body size, such as "Content: text/html, 512 bytes", or the size alone
// without that header. Header names are compared regardless of case, and the length test of 12
// comes first so that the comparison never runs past the literal.
std::string DescribeContent(const host::net::HttpResponse& response) {
    for (const host::net::HttpHeader& header : response.Headers)
        if (header.Name.size() == 12 && std::equal(header.Name.begin(), header.Name.end(), "Content-Type",
                                                   [](char a, char b) { return std::tolower(a) == std::tolower(b); }))
            return "Content: " + header.Value + ", " + std::to_string(response.Body.size()) + " bytes";
    return "Content: " + std::to_string(response.Body.size()) + " bytes";
}

}  // namespace

// Completes with none only after an API error. If just the master data fails to download, the URLs
// are still returned and WameloMasterData is not initialised here.
host::Task<std::optional<APIServer::MetaDataUrls>> APIServer::MetaData(Token token) {
    Api::MetadataApi api(GetConfiguration());
    const auto locale = static_cast<int>(LanguageManager::CurrentLocaleCode());
    Ptr<M::GetMetadata200Response> answer;
    std::optional<ApiException> error;
    try {
        auto call = api.GetMetadataAsync(locale, token);
        answer = co_await call;
    } catch (const ApiException& e) {
        error = e;
    }
    // The error is handled out here because co_await is not allowed inside a catch handler.
    if (error) {
        auto handled = DoAPIException(std::move(error), "MetaData");
        co_await handled;
        co_return std::nullopt;
    }
    Answered(answer, "MetaData");

    // Index 0 is the master data URL and index 1 the asset catalog URL. An absent or empty catalog
    // URL is replaced by the user-defined server's address, or by none on any other server.
    MetaDataUrls urls{answer->MasterDataUrl(), answer->AssetCatalogUrl()};
    if (!urls[1] || urls[1]->empty())
        urls[1] = ServerID() == WameloServerID::UserDefined ? UserDefinedServerIP() : std::nullopt;

    const std::string masterDataUrl = urls[0].value_or("");
    const String stored = SaveDataManager::LoadString(SaveId::STR_MASTER_DATA);
    // A missing URL on either side counts as different, so the cache is not consulted then.
    const bool sameUrl = stored && urls[0] && *stored == *urls[0];
    // The cached document stands only for the URL it was saved with. If it does not load, control
    // falls through and the same URL is downloaded again.
    if (sameUrl) {
        if (Ptr<M::MasterData> cached = MasterDataDownload::LoadCached()) {
            WameloMasterData::Init(std::move(cached));
            co_return urls;
        }
    }
    auto download = GetMasterDataFromServer(masterDataUrl, token);
    Ptr<M::MasterData> downloaded = co_await download;
    if (downloaded) {
        // Paired with its document only once that is cached, so that a failed download never
        // leaves the new URL standing for an older document.
        if (!sameUrl) SaveDataManager::SaveString(SaveId::STR_MASTER_DATA, urls[0]);
        WameloMasterData::Init(std::move(downloaded));
    }
    co_return urls;
}

// Sends its own request instead of using an endpoint class, so a bad status does not pass through
// DoAPIException. A bad URL, a status other than 200 or an unreadable document gives null; an
// exception thrown by the transfer itself is not caught here and fails the task.
host::Task<APIServer::Ptr<M::MasterData>> APIServer::GetMasterDataFromServer(std::string url, Token token) {
    if (!Pallex::Uri::TryCreate(url)) {
        Log().Error("Cannot create uri: " + url);
        co_return nullptr;
    }
    OpenApi::Client::HttpRequestMessage message;
    message.Method = "GET";
    message.RequestUri = url;
    message.AddHeader(KEY_TIMESTAMP, std::to_string(TimeManager::GetUnixTimeNow()));
    message.AddHeader(KEY_PLATFORM, std::to_string(static_cast<std::int32_t>(ApplicationPlatform)));
    message.AddHeader(KEY_VERSION, host::Application::Version());
    message.AddHeader(KEY_IDENTIFIER, X_Zell_Identifier.value_or(""));
    // Signing must come before the URL and headers are moved out of the message below, so that
    // headers added by it go along with the request.
    GenerateSignature(message);

    host::net::HttpRequest request;
    request.Method = message.Method;
    request.Url = std::move(message.RequestUri);
    request.Headers = std::move(message.Headers);
    // The API's own time limit: one setting for every request of the session.
    request.Timeout = std::chrono::milliseconds(std::max(0, Configuration()->Timeout()));
    // A request the transport rejects is logged and ends here, without a dialog and before a
    // worker is occupied.
    try {
        host::net::HttpTransport::Validate(request);
    } catch (const host::net::HttpRequestException& e) {
        Log().Error("Cannot create uri: " + request.Url + " (" + e.what() + ")");
        co_return nullptr;
    }

    // The closure owns the request and its own copy of the token, so the worker does not depend on
    // this coroutine's frame. Send is given a callback through which it can ask whether the token
    // was cancelled.
    auto sent = host::RunOnWorker([request = std::move(request), token]() {
        OpenApi::Client::HttpClient client;
        return client.Send(request, [&token] { return token.IsCancellationRequested(); });
    });
    const host::net::HttpResponse response = co_await sent;

    // Only 200 counts as success, so even a 204 is reported as an error. The dialog is awaited
    // before null is returned, which holds MetaData back until then.
    if (response.StatusCode != 200) {
        Log().Error("MasterData Get Error : " + StatusName(response.StatusCode) + " " + DescribeResponse(response) +
                    " " + DescribeContent(response));
        auto shown = DialogManager::CreateCommonDialogOk(kMasterDataGetErrorTitle,
                                                         MasterDataDownload::DescribeStatus(response));
        co_await shown;
        co_return nullptr;
    }

    MasterDataDownload::Parsed parsed = MasterDataDownload::Open(response);
    // A failure discards the document, so Store below receives null and the caller gets null as
    // well.
    if (parsed.Failure) {
        auto shown = DialogManager::CreateCommonDialogOk(MSG_API_ERROR_TITLE, *parsed.Failure);
        co_await shown;
        parsed.Document = nullptr;
    }
    MasterDataDownload::Store(parsed.Document);
    co_return parsed.Document;
}

// Completes with 0 after an API error, not with the HTTP status as operations built on Exchange
// do. A caller cannot tell that 0 from a 0 sent by the server.
host::Task<std::int32_t> APIServer::ServiceStatus(Token token) {
    Api::ServiceApi api(GetConfiguration());
    Ptr<M::GetServiceStatus200Response> answer;
    std::optional<ApiException> error;
    try {
        auto call = api.GetServiceStatusAsync(token);
        answer = co_await call;
    } catch (const ApiException& e) {
        error = e;
    }
    if (error) {
        auto handled = DoAPIException(std::move(error), "ServiceStatus");
        co_await handled;
        co_return 0;
    }
    // A success status without a record throws here, so the task fails instead of completing with
    // 0.
    Answered(answer, "ServiceStatus");
    co_return answer->Status();
}

}  // namespace Wamelo
