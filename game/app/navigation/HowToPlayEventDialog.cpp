/*
 * Shows the web page of the event that is running now. Start looks the event up and, if there is
 * one, LoadWebView creates the web view, keeps it hidden and shows the loading icon. The result
 * arrives in one of two callbacks: success fits the view to the page rectangle and reveals it,
 * failure logs the address and disposes of the view. Both turn the icon off.
 */
#include "game/app/navigation/HowToPlayEventDialog.h"

#include <cmath>
#include <cstdlib>

#include "framework/core/Logger.h"
#include "game/app/services/TimeManager.h"
#include "game/foundation/masterdata/WameloMasterData.h"
#include "game/session/APIServer.h"
#include "game/session/ServerSetting.h"
#include "host/screen/Screen.h"

namespace Wamelo {

namespace {

// Local date and time as one comparable number.
std::int64_t LocalKey(std::int64_t unixTime) {
    // Two digits for each field below the year make numeric order equal time order: 5 March 2024,
    // 14:07:09 becomes 20240305140709, which needs 64 bits. Keys are for comparing only, as their
    // differences are not seconds: 14:59:59 to 15:00:00 is a step of 4041.
    const auto t = TimeManager::UnixTimeToLocalTime(unixTime);
    return ((((static_cast<std::int64_t>(t.Year) * 100 + t.Month) * 100 + t.Day) * 100 + t.Hour) * 100 +
            t.Minute) *
               100 +
           t.Second;
}

}  // namespace

std::optional<std::int32_t> HowToPlayEventDialog::CurrentEventId() {
    const auto events = WameloMasterData::Event();
    if (!events) return std::nullopt;
    const std::int64_t now = LocalKey(TimeManager::GetUnixTimeNow());
    for (const auto& e : *events) {
        // When periods overlap, the event that stands first in the table wins.
        if (e && LocalKey(e->StartTime()) <= now && now <= LocalKey(e->EndTime())) return e->Id();
    }
    return std::nullopt;
}

void HowToPlayEventDialog::OnWake() { _logger = &Pallex::Logger::Get<HowToPlayEventDialog>(); }

void HowToPlayEventDialog::Start() {
    if (const auto id = CurrentEventId()) LoadWebView(APIServer::GetWebServerUrl(_url + std::to_string(*id)));
}

void HowToPlayEventDialog::LoadWebView(const std::string& url) {
    SetLoading(true);
    _webView = gameObject().AddComponent<Pallex::Web::WebView>();
    _webView->Initialize();
    // Both handlers and the headers are set before LoadUrl, so that the request carries the
    // headers and no early result is missed.
    _webView->AddOnFailureLoad({this, &HowToPlayEventDialog::OnFailureLoad});
    _webView->AddOnSuccessLoad({this, &HowToPlayEventDialog::OnSuccessLoaded});
    _webView->SetDefaultHeaders(ServerSetting::GetWebviewHeaders());
    _webView->LoadUrl(url);
    _webView->SetVisible(false);
}

void HowToPlayEventDialog::OnSuccessLoaded(void*, const Pallex::Web::WebEventArgs&) {
    // OnDestroy empties this reference, so a result that comes after it ends here.
    if (!_webView) return;
    if (_webViewRect) {
        // Bottom left, top left, top right, bottom right, in screen pixels from the lower left.
        const auto corners = _webViewRect->GetWorldCorners();
        const auto margin = [](float distance) {
            return std::abs(static_cast<std::int32_t>(std::trunc(distance)));
        };
        const auto width = static_cast<float>(host::Screen::width());
        const auto height = static_cast<float>(host::Screen::height());
        // The order is left, top, right, bottom. On a 1080 by 1920 screen with the top left corner
        // at (90, 1700) and the bottom right at (990, 200), the margins are 90, 220, 90 and 200;
        // only the top and right ones need the screen size, because the corners count from the
        // lower left.
        _webView->SetMargins(margin(corners[1].x), margin(height - corners[1].y),
                             margin(width - corners[3].x), margin(corners[3].y));
    }
    SetLoading(false);
    _webView->SetVisible(true);
}

void HowToPlayEventDialog::OnFailureLoad(void*, const Pallex::Web::WebEventArgs& e) {
    if (_logger != nullptr) _logger->Error("WebView load Failure URL=" + e.Url());
    SetLoading(false);
    if (_webView) _webView->Dispose();
}

void HowToPlayEventDialog::SetLoading(bool flag) {
    if (!loadingIcon) return;
    loadingIcon->gameObject().SetActive(flag);
    loadingIcon->SwitchAnim(flag);
}

void HowToPlayEventDialog::OnDestroy() {
    if (_webView) {
        _webView->Dispose();
        _webView.Reset();
    }
}

}  // namespace Wamelo
