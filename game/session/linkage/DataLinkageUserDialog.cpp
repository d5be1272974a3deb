/*
 * Shows two accounts one above the other and reports which panel's button was tapped. The template
 * builder creates both panels and fixes their _isServer flags, Start connects the buttons, and
 * SetView fills in the texts, the callbacks and the set of visible buttons. A tap on a panel goes
 * to the callback from its latest view data, while cancel and OK go to the handlers of the dialog
 * base.
 */
#include "game/session/linkage/DataLinkageUserDialog.h"

#include <cstdio>
#include <string>

#include "game/app/services/TimeManager.h"
#include "host/assets/Addressables.h"
#include "host/engine/GameObject.h"
#include "host/ui/RectTransform.h"

namespace Wamelo {

namespace {

// Switches the button's whole object, so its face and its tap area disappear together.
void Show(const host::Ref<host::Button>& button, bool shown) {
    if (button) button->gameObject().SetActive(shown);
}

}  // namespace

// The sign is kept apart while grouping: with it in the string, -123456 would become "-,123,456"
// instead of "-123,456".
std::string DatalinkageUserDataView::FormatCoins(std::int32_t coins) {
    const bool negative = coins < 0;
    // Negated in 64 bits because -2147483648 has no positive counterpart in 32.
    std::string digits = std::to_string(negative ? -static_cast<std::int64_t>(coins) : coins);
    // Works from the right, so an inserted comma does not shift the places still to come:
    // "1234567" gets one at 4, then one at 1, giving "1,234,567". The index is signed so that it
    // can drop below zero and end the loop.
    for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) digits.insert(static_cast<std::size_t>(at), ",");
    return negative ? "-" + digits : digits;
}

std::string DatalinkageUserDataView::FormatLoginTime(std::int64_t loginTime) {
    // Without the replacement, 0 would be shown as the Unix epoch, around the start of 1970.
    const auto t = TimeManager::UnixTimeToLocalTime(loginTime == 0 ? TimeManager::GetUnixTimeNow() : loginTime);
    char text[40];
    std::snprintf(text, sizeof text, "%04d/%02d/%02d %02d:%02d:%02d", t.Year, t.Month, t.Day, t.Hour, t.Minute,
                  t.Second);
    return text;
}

void DatalinkageUserDataView::SetView(const UserDataView& data) {
    if (_title) _title->SetMessageId(data._title);
    if (_playerID) _playerID->SetText(data._playerId);
    if (_travelCoin) _travelCoin->SetText(FormatCoins(data._travelCoin));
    if (_loginTime) _loginTime->SetText(FormatLoginTime(data._loginTime));
    Show(_button, data._activeButton);
    // Replaced together with the texts, so a refilled panel does not keep the callback of its
    // previous use. _isServer stays as the template set it.
    _onTapButton = data._onTapButton;
}

void DatalinkageUserDataView::OnTapLinkButton() {
    if (_onTapButton) _onTapButton(_isServer);
}

// The listener is added here and not in SetView, where a second call would add another and make
// one tap report twice. It reads _onTapButton at the tap, so SetView may run before or after this.
void DatalinkageUserDataView::Start() {
    if (_button)
        _button->onClick().AddListener([self = host::Ref<DatalinkageUserDataView>(this)] {
            if (self) self->OnTapLinkButton();
        });
}

void DataLinkageUserDialog::SetView(const std::string& content, const std::string& title, bool isOkNg,
                                    const DatalinkageUserDataView::UserDataView& upViewData,
                                    const DatalinkageUserDataView::UserDataView& downDataView) {
    if (_content) _content->SetText(content);
    if (_upDataView) _upDataView->SetView(upViewData);
    if (_downDataView) _downDataView->SetView(downDataView);
    if (_title) _title->SetText(title);
    Show(cancelButton1, !isOkNg);
    Show(cancelButton2, isOkNg);
    Show(okButton2, isOkNg);
}

void DataLinkageUserDialog::Start() {
    const host::Ref<DataLinkageUserDialog> self(this);
    // Both cancel buttons close the dialog in the same way; which one the player sees depends on
    // SetView.
    for (const auto& cancel : {cancelButton1, cancelButton2})
        if (cancel)
            cancel->onClick().AddListener([self] {
                if (self) self->OnClickCloseButton();
            });
    if (okButton2)
        okButton2->onClick().AddListener([self] {
            if (self) self->OnClickOK();
        });
}

namespace {

host::Ref<host::Text> Label(const host::Ref<host::GameObject>& parent, const std::string& name, host::Rect r) {
    return host::CreateAt(parent, name, r)->AddComponent<host::Text>();
}

host::Ref<host::Button> ButtonAt(const host::Ref<host::GameObject>& parent, const std::string& name, host::Rect r) {
    auto object = host::CreateAt(parent, name, r);
    object->AddComponent<host::Image>();
    return object->AddComponent<host::Button>();
}

// One account panel, 560 by 150: label, player id, coins and login time on the left, its
// button on the right.
host::Ref<DatalinkageUserDataView> Panel(const host::Ref<host::GameObject>& parent, const std::string& name,
                                         float y, bool isServer) {
    auto object = host::CreateAt(parent, name, {20, y, 560, 150});
    object->AddComponent<host::Image>();
    auto view = object->AddComponent<DatalinkageUserDataView>();
    auto title = Label(object, "Title", {10, 110, 380, 30});
    // The title alone gets a LocalizationText, since SetView gives it a message id while the other
    // three lines receive finished strings.
    view->_title = title->gameObject().AddComponent<LocalizationText>();
    view->_title->_text = title;
    view->_title->_messageId = -1;
    view->_playerID = Label(object, "PlayerID", {10, 75, 380, 30});
    view->_travelCoin = Label(object, "TravelCoin", {10, 40, 380, 30});
    view->_loginTime = Label(object, "LoginTime", {10, 5, 380, 30});
    view->_button = ButtonAt(object, "Button", {400, 40, 150, 70});
    view->_isServer = isServer;
    return view;
}

}  // namespace

void DataLinkageUserDialog::RegisterTemplate() {
    host::Addressables::RegisterTemplate(
        "Dialog/DataLinkageUserDialog",
        [](const host::Ref<host::GameObject>& parent, std::span<const std::uint8_t>) {
            auto root = host::GameObject::Create("DataLinkageUserDialog");
            // Built inactive, so that its components wake with their fields in place.
            root->SetActive(false);
            root->SetParent(parent);
            auto rect = root->AddComponent<host::RectTransform>();
            rect->SetSizeDelta({600, 640});
            root->AddComponent<host::Image>();
            auto dialog = root->AddComponent<DataLinkageUserDialog>();
            dialog->_title = Label(root, "Title", {20, 590, 560, 40});
            dialog->_content = Label(root, "Content", {20, 480, 560, 100});
            // The linked account's panel is the lower one.
            dialog->_upDataView = Panel(root, "UpDataView", 320, false);
            dialog->_downDataView = Panel(root, "DownDataView", 150, true);
            // The first cancel button spans x 200 to 400 and overlaps the other two, at 60 to 260
            // and 340 to 540. All three start out active, so SetView has to run to leave one set
            // visible.
            dialog->cancelButton1 = ButtonAt(root, "CancelButton1", {200, 30, 200, 80});
            dialog->cancelButton2 = ButtonAt(root, "CancelButton2", {60, 30, 200, 80});
            dialog->okButton2 = ButtonAt(root, "OkButton2", {340, 30, 200, 80});
            root->SetActive(true);
            return root;
        });
}

}  // namespace Wamelo
