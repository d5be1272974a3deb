// What a server error shows: the dialog that the HTTP status calls for, then the way back to the
// title, from where the bootstrap and the login run anew.
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "framework/core/Logger.h"
#include "game/api/model/Model.h"
#include "game/foundation/dialogs/DialogManager.h"
#include "game/foundation/language/LanguageManager.h"
#include "game/foundation/scenes/SceneLoder.h"
#include "game/session/APIServer.h"
#include "game/session/APIServerAnswer.h"
#include "host/tasks/Awaitables.h"

namespace Wamelo {

namespace M = OpenApi::Model;
using OpenApi::Client::ApiException;

namespace {

constexpr int kStatusBadRequest = 400;
constexpr int kStatusUnauthorized = 401;
constexpr int kStatusUnavailable = 503;
// Codes of a 503 body.
constexpr std::int32_t kCodeMaintenance = 1;
constexpr std::int32_t kCodeVersion = 2;
// How long the failing operation waits after the way back to the title has begun.
constexpr int kReturnDelayMilliseconds = 5000;

Pallex::ILogger& Log() { return Pallex::Logger::Get<APIServer>(); }

// The error body as its record; none when it is absent, empty or not that record's JSON.
template <class T>
std::shared_ptr<T> ReadBody(const std::optional<std::string>& content) {
    if (!content) return nullptr;
    try {
        return Json::ReadNullable<T>(*content);
    } catch (const Records::ReadException&) {
        return nullptr;
    }
}

const std::string& Text(const std::optional<std::string>& text) {
    static const std::string empty;
    return text ? *text : empty;
}

// The maintenance text for the interface language: English, Traditional Chinese, else Japanese.
std::string MaintenanceText(const M::GetEchoGet503Response& body) {
    switch (LanguageManager::CurrentLocaleCode()) {
        case Configure::LocaleCode::EN:
            return Text(body.MessageEn());
        case Configure::LocaleCode::TW:
            return Text(body.MessageTw());
        default:
            return Text(body.Message());
    }
}

}  // namespace

host::Task<std::int32_t> APIServer::DoAPIException(std::optional<ApiException> exception, std::string name) {
    if (!exception) {
        Log().Warn("DoAPIException: " + name + ": exception is null.");
        co_return -1;
    }
    const int status = exception->ErrorCode();
    const std::optional<std::string>& content = exception->ErrorContent();
    if (content) Log().Warn(name + ": Content=" + *content);

    const DialogManager::Action closeAll = [] { DialogManager::CloseAll(); };

    host::Task<void> dialog;
    if (status == kStatusBadRequest) {
        dialog = DialogManager::CreateCommonDialogTopOk(MSG_ERROR_CRYPT, MSG_UNKNOWN_ERROR, closeAll);
    } else if (status == kStatusUnauthorized) {
        if (auto body = ReadBody<M::GetEchoGet400Response>(content)) {
            Log().Error("401 ERROR occured: " + Text(body->Message()));
            // An action of its own keeps this one open until every dialog closes below.
            dialog = DialogManager::CreateCommonDialogOkMedium(MSG_ERROR_401_TITLE, MSG_ERROR_401_CONTENT, [] {});
        }
    } else if (status == kStatusUnavailable) {
        if (auto body = ReadBody<M::GetEchoGet503Response>(content)) {
            Log().Warn(name + ": code=" + std::to_string(body->Code()) + "   message=" + Text(body->Message()) +
                       " message_en=" + Text(body->MessageEn()) + " message_tw=" + Text(body->MessageTw()));
            if (body->Code() == kCodeVersion) {
                dialog = DialogManager::CreateCommonDialogTopOk(MSG_VERSION_ERROR_TITLE, MSG_VERSION_ERROR_DETAIL,
                                                                [] {
                                                                    DialogManager::CloseAll();
                                                                    JumpToStore();
                                                                });
            } else if (body->Code() == kCodeMaintenance) {
                dialog = DialogManager::CreateCommonDialogTopOk(MSG_MAINTENANCE_TITLE, MaintenanceText(*body),
                                                                closeAll);
            }
        }
    }
    // Every other status, a 503 of another code and a 401 or 503 body that does not read.
    if (!dialog.IsValid())
        dialog = DialogManager::CreateCommonDialogTopOk(MSG_API_ERROR_TITLE, MSG_API_ERROR_DETAIL, closeAll);

    // The shortcut completes once the OK has run its action, or when another flow closed the
    // dialog unanswered; the way back to the title is taken in both cases.
    co_await std::move(dialog);

    DialogManager::CloseAll();
    SceneLoder::Load(SessionDetail::kTitleSceneName, nullptr);
    co_await host::Delay(kReturnDelayMilliseconds);
    co_return status;
}

}  // namespace Wamelo
