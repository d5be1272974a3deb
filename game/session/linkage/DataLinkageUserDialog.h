// The two-account dialog of the account linkage: the choice of which account's play data
// survives, and the last confirmation of that choice, each with one panel per account.
// Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "game/foundation/dialogs/DialogParent.h"
#include "game/foundation/language/LocalizationText.h"
#include "host/engine/Component.h"
#include "host/ui/Graphic.h"
#include "host/ui/Selectable.h"

namespace Wamelo {

// One account's panel: its label, player id, travel coins and last login.
class DatalinkageUserDataView : public host::Component {
public:
    struct UserDataView {
        UserDataView(std::int32_t title, std::string playerId, std::int32_t travelCoin, std::int64_t loginTime,
                     bool activeButton, std::function<void(bool)> onTapButton)
            : _title(title),
              _playerId(std::move(playerId)),
              _travelCoin(travelCoin),
              _loginTime(loginTime),
              _activeButton(activeButton),
              _onTapButton(std::move(onTapButton)) {}

        std::int32_t _title;
        std::string _playerId;
        std::int32_t _travelCoin;
        // Unix seconds; 0 stands for now.
        std::int64_t _loginTime;
        bool _activeButton;
        std::function<void(bool)> _onTapButton;
    };

    // Set in the template; _isServer marks the panel of the linked account.
    host::Ref<LocalizationText> _title;
    host::Ref<host::Text> _playerID;
    host::Ref<host::Text> _travelCoin;
    host::Ref<host::Text> _loginTime;
    host::Ref<host::Button> _button;
    bool _isServer = false;
    std::function<void(bool)> _onTapButton;

    void SetView(const UserDataView& data);
    // The panel's button: the callback hears which panel it was.
    void OnTapLinkButton();

    void Start() override;

    // "1,234,567": thousands separators, no decimals.
    static std::string FormatCoins(std::int32_t coins);
    // "yyyy/MM/dd HH:mm:ss" in the device's local time; 0 is now.
    static std::string FormatLoginTime(std::int64_t loginTime);
};

class DataLinkageUserDialog : public DialogParent {
public:
    // Set in the template.
    host::Ref<host::Text> _content;
    host::Ref<host::Text> _title;
    host::Ref<DatalinkageUserDataView> _upDataView;
    host::Ref<DatalinkageUserDataView> _downDataView;
    // The choice shows the first cancel button, the confirmation the second and OK.
    host::Ref<host::Button> cancelButton1;
    host::Ref<host::Button> cancelButton2;
    host::Ref<host::Button> okButton2;

    void SetView(const std::string& content, const std::string& title, bool isOkNg,
                 const DatalinkageUserDataView::UserDataView& upViewData,
                 const DatalinkageUserDataView::UserDataView& downDataView);

    void Start() override;

    // Registers the catalog template "Dialog/DataLinkageUserDialog" with the asset system.
    static void RegisterTemplate();
};

}  // namespace Wamelo
