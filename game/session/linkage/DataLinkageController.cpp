/*
 * Links this device's player account to a Drovik ID, ends such a link, and lets the player choose
 * which play data is kept when both sides have some. A tap starts an authorization when there is
 * no link, otherwise a server login followed by Unlink. The authorization code arrives in
 * AuthorizationSuccess, which picks one of two server calls by whether the device has an account.
 * Result 3 of the linking call leads through two dialogs to Result, which overwrites one side. The
 * coroutines test a reference to the controller after waiting, since it may be gone by then.
 */
#include "game/session/linkage/DataLinkageController.h"

#include <openssl/rand.h>

#include <array>
#include <exception>
#include <memory>

#include "framework/core/Exceptions.h"
#include "framework/core/Logger.h"
#include "framework/platform/idservice/DrovikId.h"
#include "framework/platform/urlscheme/PlatformMessageSetting.h"
#include "game/foundation/dialogs/DialogManager.h"
#include "game/foundation/loading/LoadingScreen.h"
#include "game/foundation/masterdata/WameloMasterData.h"
#include "game/foundation/save/SaveDataManager.h"
#include "game/foundation/scenes/SceneLoder.h"
#include "game/session/APIServer.h"
#include "game/session/APIServerAnswer.h"
#include "game/session/linkage/DataLinkageUserDialog.h"
#include "host/engine/Log.h"
#include "host/settings/Settings.h"

namespace Wamelo {

namespace {

using UserDataView = DatalinkageUserDataView::UserDataView;
using SaveId = SaveDataManager::SaveId;

void Overlay(bool on) {
    if (auto screen = LoadingScreen::Instance()) screen->SwitchScreen(on, false);
}

// This device's account as the last login brought it.
std::int32_t DeviceCoins() {
    const auto& data = APIServer::UserDataSet();
    const auto users = data ? data->User() : nullptr;
    // A missing data set, user table or first row counts as 0 coins, so the dialogs can be filled
    // without a login's data.
    return users && !users->empty() && users->front() ? users->front()->ZellCoin() : 0;
}

std::string DevicePlayerId() { return APIServer::PlayerId.value_or(""); }

}  // namespace

void DataLinkageController::OnWake() {
    _logger = &Pallex::Logger::Get<DataLinkageController>();
    Pallex::PlatformMessageSetting::Init<Pallex::DrovikId::PlatformMessageReceiver>();
    namespace Id = Pallex::DrovikId;
    Id::Config::Set(host::Settings::Get(ENDPOINT_SETTING).value_or(""), DROVIKID_CLIENT_ID,
                    DROVIKID_REDIRECTURI_SCHEME, "ja",
                    std::make_shared<Id::ScopeList>(Id::ScopeList{&Id::ScopeType::TransferUserData,
                                                                  &Id::ScopeType::ReferenceUserId,
                                                                  &Id::ScopeType::ReferenceUserData}));
    // Bound before the first value is set, so that a change made by that first set already reaches
    // the button text.
    _isLinked.Bind(Pallex::EventHandler<Pallex::PropertyChangedEventArgs<bool>>(
        this, &DataLinkageController::OnChangeLinkStatus));
    // An account without a link token counts as not linked, so the next tap starts an
    // authorization.
    _isLinked.SetValue(APIServer::IsAccountExist() && APIServer::IsLinkTokenExist());
}

void DataLinkageController::OnChangeLinkStatus(void*, const Pallex::PropertyChangedEventArgs<bool>& change) {
    if (_linkButton) _linkButton->SetMessageId(change.NewValue() ? UNLINK_MESSAGE_ID : LINK_MESSAGE_ID);
}

// Draws random bytes in blocks of 32 and maps the accepted ones to characters of Seed until length
// is reached; a length of 0 or less gives an empty string. With 36 characters the limit is 252:
// byte 251 becomes index 35, and bytes 252 to 255 are skipped, as they would make the first four
// characters more frequent.
std::string DataLinkageController::CreateState(int length) {
    static constexpr std::size_t kAlphabet = 36;
    // The largest multiple of the alphabet below 256: bytes from it up are drawn again, so that
    // every character is equally likely.
    static constexpr unsigned kLimit = 256 - 256 % kAlphabet;
    std::string state;
    state.reserve(length > 0 ? static_cast<std::size_t>(length) : 0);
    std::array<unsigned char, 32> bytes{};
    while (static_cast<int>(state.size()) < length) {
        // RAND_bytes answers 1 on success; the throw keeps a state from being built out of a
        // buffer that was not filled.
        if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1)
            throw Pallex::InvalidOperationException("No random bytes are available for the authorization state.");
        for (unsigned char b : bytes) {
            if (b >= kLimit) continue;
            // The index runs from 0 to 35, so Seed must hold at least 36 characters.
            state.push_back(Seed[b % kAlphabet]);
            if (static_cast<int>(state.size()) == length) break;
        }
    }
    return state;
}

void DataLinkageController::OnTapLinkButton() { host::Forget(TapLinkButton()); }

host::Task<void> DataLinkageController::TapLinkButton() {
    if (!_isLinked.Value()) {
        // This is the member function that starts an authorization; the server login further down
        // is APIServer::Login.
        Login();
        co_return;
    }
    // Taken before the first wait, because this must not be used afterwards unless the controller
    // still exists.
    const host::Ref<DataLinkageController> self(this);
    try {
        host::Task<std::int32_t> login = APIServer::Login(false, false);
        co_await login;
    } catch (const std::exception& e) {
        if (self) EndWithoutResult("Unlink", e);
        co_return;
    }
    if (!self) co_return;
    host::Task<void> unlink = Unlink(std::nullopt);
    co_await unlink;
}

void DataLinkageController::Login() {
    const std::string state = CreateState(STATE_LENGTH);
    redirectUri = Pallex::DrovikId::Authorization::Start(
        [self = host::Ref<DataLinkageController>(this)](const std::optional<std::string>& code) {
            // A missing code becomes an empty string, which AuthorizationSuccess treats as a
            // failed authorization.
            if (self) self->OnAuthorizationSuccess(code.value_or(""));
        },
        state);
    authState = DrovikIdAuthorizationState::DoingAuthorization;
    _logger->Debug("Redirect URI: " + redirectUri);
}

// Aborts only while an authorization is under way; at other times a cancel does nothing.
void DataLinkageController::OnTapCancel() {
    if (authState == DrovikIdAuthorizationState::DoingAuthorization) Pallex::DrovikId::Authorization::Abort();
}

void DataLinkageController::OnAuthorizationSuccess(const std::string& authorizationCode) {
    host::Forget(AuthorizationSuccess(authorizationCode));
}

// Shared ending for server calls that threw: it takes the overlay down and leaves _isLinked as it
// was. Callers check their reference first, since members are used here.
void DataLinkageController::EndWithoutResult(const char* step, const std::exception&) {
    // The error may quote the request; only the step is logged.
    _logger->Error(std::string(step) + ": the server call ended without a result");
    Overlay(false);
}

// Takes the code by value, because the coroutine can outlive the string its caller refers to.
// Without an account on the device the code goes to DataLinkLogin; with one, the device's account
// is logged in first and the code then goes to DataLinkLink.
host::Task<void> DataLinkageController::AuthorizationSuccess(std::string code) {
    if (code.empty()) {
        authState = DrovikIdAuthorizationState::FailureAuthorization;
        co_return;
    }
    const host::Ref<DataLinkageController> self(this);
    Overlay(true);
    authState = DrovikIdAuthorizationState::SuccessAuthorization;

    if (!APIServer::IsAccountExist()) {
        std::int32_t result = 0;
        try {
            host::Task<std::int32_t> login = APIServer::DataLinkLogin(code);
            result = co_await login;
        } catch (const std::exception& e) {
            if (self) EndWithoutResult("DataLinkLogin", e);
            co_return;
        }
        if (!self) co_return;
        _logger->Debug("API.DataLinkLogin result : " + std::to_string(result));
        // Results 1 and 2 both set the link and differ only in the message. Any value not listed
        // shows no dialog and leaves _isLinked unchanged.
        switch (result) {
            case 1:
            case 2:
                host::Forget(DialogManager::CreateCommonDialogOk(
                    LINK_COMPLETE_TITLE_ID, result == 1 ? LINK_COMPLETE_MESSAGE_ID : MSG_LINK_COMPLETE_BUT_NO_DATA));
                _isLinked.SetValue(true);
                APIServer::SetDrovikCode(code);
                break;
            case 3:
                _isLinked.SetValue(false);
                CreateErrorDialog("Result Code 3:authorization code invalid");
                break;
            case 4:
                _isLinked.SetValue(false);
                CreateErrorDialog("Result Code 4:Drovik ID Error");
                break;
            default:
                break;
        }
    } else {
        std::int32_t result = 0;
        try {
            host::Task<std::int32_t> login = APIServer::Login(false, false);
            co_await login;
            // Checked between the two calls, so that no link request goes out once the controller
            // is gone.
            if (!self) co_return;
            host::Task<std::int32_t> link = APIServer::DataLinkLink(code);
            result = co_await link;
        } catch (const std::exception& e) {
            if (self) EndWithoutResult("DataLink", e);
            co_return;
        }
        if (!self) co_return;
        _logger->Debug("API.DataLink result:" + std::to_string(result));
        // The numbers differ from those of DataLinkLogin: 3 opens the choice between this device's
        // play data and the linked account's, and the error dialogs start at 4.
        switch (result) {
            case 1:
            case 2: {
                host::Task<void> complete =
                    DialogManager::CreateCommonDialogOk(LINK_COMPLETE_TITLE_ID, LINK_COMPLETE_MESSAGE_ID);
                co_await complete;
                if (!self) co_return;
                APIServer::SetDrovikCode(code);
                _isLinked.SetValue(true);
                break;
            }
            case 3:
                _isLinked.SetValue(false);
                host::Forget(ShowLinkPlayDataDialog());
                // Kept for Result, which passes it to SetDrovikCode once the overwrite has
                // succeeded.
                _authorizationCode = code;
                break;
            case 4:
                _isLinked.SetValue(false);
                CreateErrorDialog("Result Code 4:authorization code invalid");
                break;
            case 5:
                _isLinked.SetValue(false);
                CreateErrorDialog("Result Code 5:Drovik ID Error");
                break;
            default:
                break;
        }
    }

    // Reached from both branches, but the flags are written only with a link in place. After
    // result 3 they stay untouched, as the player has yet to choose.
    if (_isLinked.Value()) {
        SaveDataManager::Save(SaveId::BOOL_TERMSOfSERVICE, true);
        SaveDataManager::Save(SaveId::BOOL_OPENING_MOVIE, true);
        SaveDataManager::Save(SaveId::BOOL_TUTORIAL_CLEARED, true);
    }
    Overlay(false);
}

host::Task<void> DataLinkageController::ShowLinkPlayDataDialog() {
    _logger->Debug("ShowLinkPlayDataDialog");
    _logger->Debug("PlayerId : " + DevicePlayerId());
    // Taken before the wait, so that the log and the dialog use the same linked user even if
    // APIServer::LinkedUser is set anew meanwhile.
    const auto linked = APIServer::LinkedUser;
    _logger->Debug("LinkedUserID : " + (linked ? linked->PlayerId().value_or("") : std::string()));
    const host::Ref<DataLinkageController> self(this);
    host::Task<host::Ref<DataLinkageUserDialog>> create = DialogManager::Create<DataLinkageUserDialog>();
    host::Ref<DataLinkageUserDialog> dialog = co_await create;
    if (!dialog || !self) co_return;
    auto choose = [self](bool isServer) {
        if (self) self->CreateLinkOtherUser(isServer);
    };
    // The device's view is given 0 as its login time. The linked view falls back to an empty id
    // and zeros when there is no linked user.
    dialog->SetView(WameloMasterData::GetMessage(LINK_SELECT_MESSAGE_ID), WameloMasterData::GetMessage(LINK_SELECT_TITLE_ID),
                    false, UserDataView(LINK_PLAY_ID, DevicePlayerId(), DeviceCoins(), 0, true, choose),
                    UserDataView(LINK_LINK_ID, linked ? linked->PlayerId().value_or("") : std::string(),
                                 linked ? linked->ZellCoin() : 0, linked ? linked->LoginTime() : 0, true, choose));
}

void DataLinkageController::CreateLinkOtherUser(bool isServer) {
    if (isServer)
        LinkPlayDataServer();
    else
        LinkPlayDataClient();
}

void DataLinkageController::LinkPlayDataServer() { host::Forget(LastConfirmation(true)); }

void DataLinkageController::LinkPlayDataClient() { host::Forget(LastConfirmation(false)); }

// Asks once more before the server overwrites anything: Result starts only from the callback
// handed to Create. Both choices come through here and differ in link type and in the order of the
// views.
host::Task<void> DataLinkageController::LastConfirmation(bool keepServer) {
    DialogManager::Close(host::Ref<DialogParent>());
    const host::Ref<DataLinkageController> self(this);
    // Keeping the linked account's data is link type 2, keeping this device's is 1.
    const std::int32_t linkType = keepServer ? 2 : 1;
    host::Task<host::Ref<DataLinkageUserDialog>> create = DialogManager::Create<DataLinkageUserDialog>(
        nullptr, [self, linkType] {
            if (self) host::Forget(self->Result(linkType));
        });
    host::Ref<DataLinkageUserDialog> dialog = co_await create;
    if (!dialog || !self) co_return;
    const auto linked = APIServer::LinkedUser;
    const UserDataView device(LINK_DELETE_ID, DevicePlayerId(), DeviceCoins(), 0, false, nullptr);
    const UserDataView server(LINK_UPDATE_ID, linked ? linked->PlayerId().value_or("") : std::string(),
                              linked ? linked->ZellCoin() : 0, linked ? linked->LoginTime() : 0, false, nullptr);
    const std::string content = WameloMasterData::GetMessage(LINK_LAST_MESSAGE_ID);
    const std::string title = WameloMasterData::GetMessage(LINK_LAST_CONFIRME_MESSAGE_ID);
    // The views swap places so that the side being kept is passed last in both cases.
    if (keepServer)
        dialog->SetView(content, title, true, device, server);
    else
        dialog->SetView(content, title, true, server, device);
}

host::Task<void> DataLinkageController::Result(std::int32_t linkType) {
    DialogManager::Close(host::Ref<DialogParent>());
    Overlay(true);
    const host::Ref<DataLinkageController> self(this);
    std::int32_t result = 0;
    try {
        host::Task<std::int32_t> overwrite = APIServer::DataLinkOverwrite(linkType, std::nullopt);
        result = co_await overwrite;
    } catch (const std::exception& e) {
        if (self) EndWithoutResult("DataLinkOverwrite", e);
        co_return;
    }
    if (!self) co_return;
    host::Log::Info("Result" + std::to_string(result));
    // Only 1 stores the code and sets the link. 2 and 3 also remove the link token, because OnWake
    // counts a stored token as part of being linked.
    switch (result) {
        case 1: {
            APIServer::SetDrovikCode(_authorizationCode);
            _isLinked.SetValue(true);
            // Type 2 gives this device the linked account's data, so the dialog's callback goes
            // back to the title scene. Type 1 keeps the device's own data and stays where it is.
            if (linkType == 2) {
                host::Task<void> done = DialogManager::CreateCommonDialogOk(
                    LINK_COMPLETE_TITLE_ID, LINK_RETURN_MESSAGE_ID, [] {
                        DialogManager::Close(host::Ref<DialogParent>());
                        SceneLoder::Load(SessionDetail::kTitleSceneName, nullptr);
                    });
                co_await done;
            } else {
                host::Task<void> done =
                    DialogManager::CreateCommonDialogOk(LINK_COMPLETE_TITLE_ID, LINK_COMPLETE_MESSAGE_ID);
                co_await done;
            }
            if (!self) co_return;
            break;
        }
        case 2:
            _isLinked.SetValue(false);
            APIServer::SetLinkToken(std::nullopt);
            CreateErrorDialog("Result Code 2:authorization code invalid");
            break;
        case 3:
            _isLinked.SetValue(false);
            APIServer::SetLinkToken(std::nullopt);
            CreateErrorDialog("Result Code 3:Drovik IDError");
            break;
        default:
            break;
    }
    Overlay(false);
}

host::Task<void> DataLinkageController::Unlink(std::optional<std::string> authorizationCode) {
    const host::Ref<DataLinkageController> self(this);
    std::int32_t result = 0;
    try {
        host::Task<std::int32_t> unlink = APIServer::DataLinkUnLink(std::move(authorizationCode));
        result = co_await unlink;
    } catch (const std::exception& e) {
        if (self) EndWithoutResult("DataLinkUnLink", e);
        co_return;
    }
    if (!self) co_return;
    _logger->Debug("DataLinkUnLink Result:" + std::to_string(result));
    // Starts from the error title, which results 2 to 4 keep with a text of their own; only 1
    // changes it. For any other result the text stays 0 and no dialog is shown.
    std::int32_t title = LINK_DISCONNECT_ERROR_TITLE_ID;
    std::int32_t text = 0;
    switch (result) {
        case 1:
            title = LINK_DISCONNECT_TITLE_ID;
            text = LINK_DISCONNECT_MESSAGE_ID;
            break;
        case 2: text = LINK_DATA_ERROR_MESSAGE_ID; break;
        case 3: text = LINK_TOKEN_ERROR_MESSAGE_ID; break;
        case 4: text = LINK_DROVIKID_ERROR_MESSAGE_ID; break;
        default: break;
    }
    if (text != 0) {
        host::Task<void> shown = DialogManager::CreateCommonDialogOk(title, text);
        co_await shown;
    }
    APIServer::SetDrovikCode(std::string());
    // The controller may have gone while the dialog was awaited, so the member is touched only
    // after this check; the static call above does not need it.
    if (self) _isLinked.SetValue(false);
}

// Logs the exact cause but shows the player one general message, so the result code is found only
// in the log. The dialog is not waited for.
void DataLinkageController::CreateErrorDialog(const std::string& errorMsg) {
    _logger->Error(errorMsg);
    host::Forget(DialogManager::CreateCommonDialogOk(LINK_ERROR_TITLE_ID, LINK_ERROR_MESSAGE_ID));
}

}  // namespace Wamelo
