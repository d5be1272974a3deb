// The one generic message dialog: a title, a text and one to three buttons in a window of
// three sizes, filled from a CommonDialogData. Its template is built in, so it can be shown
// before the asset catalog is ready. Main thread only.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "game/foundation/dialogs/CommonDialogData.h"
#include "game/foundation/dialogs/DialogParent.h"
#include "host/graphics/Math.h"
#include "host/graphics/Sprite.h"
#include "host/ui/Graphic.h"
#include "host/ui/RectTransform.h"
#include "host/ui/Selectable.h"

namespace Pallex {
class ILogger;
}

namespace Wamelo {

class CommonDialog : public DialogParent {
public:
    // The button indices of the OK-first layout.
    enum class ButtonIndex : std::int32_t {
        OKButton = 0,
        NGButton = 1,
        OKButton2 = 2,
    };

    // Width and height of each window size; only the width is read, to place the buttons.
    static const std::map<DialogSize, host::Vector2>& DialogSizeData();

    // Set in the template. The two labels carry their localized-text bindings.
    host::Ref<host::Text> _head;
    host::Ref<host::Text> _wording;
    host::Ref<host::RectTransform> _buttonParent;
    // Inactive button templates of the OK look and of the NG look.
    host::Ref<host::Button> _okButton;
    host::Ref<host::Button> _ngButton;
    host::Ref<host::Image> _window;
    // Indexed by DialogSize.
    std::vector<host::SpritePtr> _dialogSprite;
    // Indexed by ButtonSize.
    std::vector<host::SpritePtr> _okButtonSprite;
    std::vector<host::SpritePtr> _ngButtonSprite;

    // The buttons made for this dialog, in creation order.
    std::vector<host::Ref<host::Button>> _buttons;

    // Title, text, window and buttons; `isClose` puts the close button first. Called once,
    // right after the dialog is made.
    void SetDialogData(const CommonDialogData& dialogData, bool isClose);
    void SetTitle(const std::string& head);
    void SetInfo(const std::string& info);

    void OnCopied(const host::CopyMap& map) override;

    static Pallex::ILogger& Logger();

private:
    enum class Handler { Close, OK, OK2 };
    void CreateButton(int index, int count, const CommonDialogData& dialogData, bool ngLook, Handler handler,
                      bool keepBinding);
};

}  // namespace Wamelo
