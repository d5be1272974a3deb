// The whole account linkage flow of the linkage dialog: the link button starts an
// authorization of the ID service in the system browser or removes the link; the code that
// comes back logs in with, links, or (when both sides hold play data) lets the player choose
// which account's data survives. Made and destroyed with the linkage dialog. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "framework/observable/BindableObject.h"
#include "game/foundation/language/LocalizationText.h"
#include "host/engine/Component.h"
#include "host/tasks/Task.h"

namespace Pallex {
class ILogger;
}

namespace Wamelo {

class DataLinkageController : public host::Component {
public:
    enum class DrovikIdAuthorizationState : std::int32_t {
        None = 0,
        DoingAuthorization = 1,
        SuccessAuthorization = 2,
        FailureAuthorization = 3,
    };

    static constexpr const char* DROVIKID_CLIENT_ID = "zell";
    static constexpr const char* DROVIKID_REDIRECTURI_SCHEME = "com.drovik.zell";
    static constexpr const char* Seed = "0123456789abcdefghijklmnopqrstuvwxyz";
    // The setting that names the ID service's base address.
    static constexpr const char* ENDPOINT_SETTING = "PALLEX_DROVIK_ID_PROD_URL";
    static constexpr int STATE_LENGTH = 16;

    static constexpr std::int32_t LINK_MESSAGE_ID = 1301;
    static constexpr std::int32_t UNLINK_MESSAGE_ID = 1302;
    static constexpr std::int32_t LINK_COMPLETE_TITLE_ID = 1306;
    static constexpr std::int32_t LINK_COMPLETE_MESSAGE_ID = 1307;
    static constexpr std::int32_t MSG_LINK_COMPLETE_BUT_NO_DATA = 1331;
    static constexpr std::int32_t LINK_SELECT_TITLE_ID = 1308;
    static constexpr std::int32_t LINK_SELECT_MESSAGE_ID = 1309;
    static constexpr std::int32_t LINK_LAST_CONFIRME_MESSAGE_ID = 1310;
    static constexpr std::int32_t LINK_LAST_MESSAGE_ID = 1311;
    static constexpr std::int32_t LINK_ERROR_TITLE_ID = 1312;
    static constexpr std::int32_t LINK_ERROR_MESSAGE_ID = 1313;
    static constexpr std::int32_t LINK_DISCONNECT_TITLE_ID = 1314;
    static constexpr std::int32_t LINK_DISCONNECT_MESSAGE_ID = 1315;
    static constexpr std::int32_t LINK_DISCONNECT_ERROR_TITLE_ID = 1316;
    static constexpr std::int32_t LINK_TOKEN_ERROR_MESSAGE_ID = 1317;
    static constexpr std::int32_t LINK_DATA_ERROR_MESSAGE_ID = 1332;
    static constexpr std::int32_t LINK_DROVIKID_ERROR_MESSAGE_ID = 1333;
    static constexpr std::int32_t LINK_RETURN_MESSAGE_ID = 1318;
    static constexpr std::int32_t LINK_DELETE_ID = 1319;
    static constexpr std::int32_t LINK_UPDATE_ID = 1320;
    static constexpr std::int32_t LINK_PLAY_ID = 1321;
    static constexpr std::int32_t LINK_LINK_ID = 1322;

    // Set in the template.
    host::Ref<LocalizationText> _linkButton;

    std::string redirectUri;
    Pallex::BindableObject<bool> _isLinked{false};
    std::string _authorizationCode;
    DrovikIdAuthorizationState authState = DrovikIdAuthorizationState::None;

    // The receiver, the authorization's settings and the link status from the stored tokens.
    void OnWake() override;

    void OnTapLinkButton();
    // Aborts an authorization still waiting for the browser.
    void OnTapCancel();
    // Starts the authorization.
    void Login();
    // `length` characters of Seed, from the system's secure random source.
    static std::string CreateState(int length);
    void OnAuthorizationSuccess(const std::string& authorizationCode);

    host::Task<void> ShowLinkPlayDataDialog();
    // True keeps the linked account's data, false this device's.
    void CreateLinkOtherUser(bool isServer);
    void LinkPlayDataServer();
    void LinkPlayDataClient();
    void CreateErrorDialog(const std::string& errorMsg);
    void OnChangeLinkStatus(void* sender, const Pallex::PropertyChangedEventArgs<bool>& change);

private:
    host::Task<void> TapLinkButton();
    host::Task<void> AuthorizationSuccess(std::string code);
    host::Task<void> LastConfirmation(bool keepServer);
    host::Task<void> Result(std::int32_t linkType);
    host::Task<void> Unlink(std::optional<std::string> authorizationCode);
    // The step's server call ended without a result: logged, the overlay off.
    void EndWithoutResult(const char* step, const std::exception& error);

    Pallex::ILogger* _logger = nullptr;
};

}  // namespace Wamelo
