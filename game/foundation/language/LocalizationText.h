// Binds a text label to a message id: above 0 the label shows that message once the message
// texts are installed, 0 shows the empty text, below 0 the text is left to the template or to
// code. When it starts it also gives the label the language's font (and, for the outlined
// kind, the outline material). A label on an inactive object is not rewritten; it shows its
// current id when it starts. Main thread only.
#pragma once

#include <cstdint>

#include "game/foundation/language/LanguageManager.h"
#include "host/engine/Component.h"
#include "host/engine/Ref.h"
#include "host/engine/Routine.h"
#include "host/ui/Graphic.h"

namespace Wamelo {

class LocalizationText : public host::Component {
public:
    host::Ref<host::Text> _text;
    std::int32_t _messageId = 0;
    LanguageManager::FontUseType fontUseType = LanguageManager::FontUseType::Default;
    bool isLocalize = true;

    std::int32_t MessageId() const { return _messageId; }
    // Stores the id and shows its text, whatever isLocalize says.
    void SetMessageId(std::int32_t id);
    bool IsLocalize() const { return isLocalize; }
    void SetIsLocalize(bool value) { isLocalize = value; }

    void UpdateText();

    void Start() override;
    void OnCopied(const host::CopyMap& map) override;

private:
    host::Routine StartUp();
    host::Routine SetText();

    // An id set from code before the label could show it.
    bool pendingUpdate_ = false;
};

}  // namespace Wamelo
