/*
 * Fills a text label from a message id across several frames. Start launches StartUp, which waits
 * for the language, sets the font and then shows the id. SetMessageId can arrive before or after
 * that, and pendingUpdate_ carries an early id over to StartUp. Text goes through UpdateText and,
 * for positive ids, SetText, which waits again for the message texts.
 */
#include "game/foundation/language/LocalizationText.h"

#include "game/foundation/masterdata/WameloMasterData.h"
#include "host/engine/GameObject.h"
#include "host/engine/Log.h"

namespace Wamelo {

void LocalizationText::Start() { StartRoutine(StartUp()); }

void LocalizationText::OnCopied(const host::CopyMap& map) { _text = map.Map(_text); }

host::Routine LocalizationText::StartUp() {
    while (!LanguageManager::Instance()->IsInitialize()) co_await host::NextFrame{};
    if (!_text) {
        host::Log::Warning(gameObject().Name() + ": LocalizationText found no text label");
        co_return;
    }
    const auto manager = LanguageManager::Instance();
    _text->SetFontAsset(manager->GetFont());
    if (fontUseType == LanguageManager::FontUseType::OutlineWhite)
        _text->SetFontMaterial(manager->GetOutlineMaterial());
    // An id set while the object was inactive is shown even when isLocalize is off.
    if (isLocalize || pendingUpdate_) UpdateText();
    pendingUpdate_ = false;
}

void LocalizationText::SetMessageId(std::int32_t id) {
    _messageId = id;
    if (!IsActiveAndEnabled()) {
        pendingUpdate_ = true;
        return;
    }
    UpdateText();
}

void LocalizationText::UpdateText() {
    if (_messageId > 0) {
        StartRoutine(SetText());
    } else if (_messageId == 0) {
        if (_text) _text->SetText("");
    }
}

host::Routine LocalizationText::SetText() {
    while (WameloMasterData::Initialized() <= 0) co_await host::NextFrame{};
    if (!_text) co_return;
    // Read after the wait, so of several ids set meanwhile the last one is shown.
    const std::int32_t id = _messageId;
    _text->SetText(id > 0 ? WameloMasterData::GetMessage(id) : std::string());
}

}  // namespace Wamelo
