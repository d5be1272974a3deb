// The photograph dialog the hamburger menu opens; its one button shows a notice.
#pragma once

#include "game/foundation/dialogs/DialogParent.h"
#include "host/engine/GameObject.h"
#include "host/ui/Selectable.h"

namespace Wamelo {

class PhotographDialog : public DialogParent {
public:
    static constexpr std::int32_t NOTICE_MESSAGE_ID = 99999;

    // Set in the template; nothing reads the first two.
    host::Ref<host::GameObject> _photograph;
    bool _isFullView = false;
    host::Ref<host::Button> _photographButton;
    host::Ref<host::Button> _closeButton;

    void OnClickPhotographButton();

    void OnWake() override;
    void OnCopied(const host::CopyMap& map) override;
};

// A photo dialog kind of the catalog that nothing opens.
class ConfirmSavePhotoDialog : public DialogParent {};

}  // namespace Wamelo
