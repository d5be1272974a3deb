// The item detail dialog: its body is the ItemContentView on the same object. The close
// button runs the dialog's close action, the view's sell button its OK action and the put
// button its second OK action. Main thread only.
#pragma once

#include <cstdint>
#include <functional>

#include "game/foundation/dialogs/DialogParent.h"
#include "game/items/ItemContentView.h"
#include "game/items/RewardLayout.h"
#include "host/engine/GameObject.h"
#include "host/engine/Ref.h"
#include "host/ui/Selectable.h"

namespace Wamelo {

class ItemContentDialog : public DialogParent {
public:
    static constexpr const char* TemplateAddress = "Dialog/ItemContentDialog";
    // Message ids the detail templates give their put button and remake marks.
    static constexpr std::int32_t MsgPut = 10139;
    static constexpr std::int32_t MsgPutFurniture = 10142;
    static constexpr std::int32_t MsgRemakable = 10140;
    static constexpr std::int32_t MsgRemade = 10141;

    // Set in the template.
    host::Ref<host::Button> _closeButton;

    void OnWake() override;
    void OnCopied(const host::CopyMap& map) override;
    static void RegisterTemplate();
};

namespace ItemDetailTemplate {

// The parts a detail template is made of, for the dialogs that show an item's detail.
struct Parts {
    host::Ref<host::GameObject> root;
    host::Ref<host::GameObject> window;
    host::Ref<host::Button> closeButton;
};

// The backdrop, window and body of a detail under the (inactive) dialog root, with the view's
// parts filled in: the remake button and mark only with `withRemake`.
Parts Build(const host::Ref<host::GameObject>& root, ItemContentView& view, bool withRemake);
// A plain button with a label: a message id, or the wording when the id is negative.
host::Ref<host::Button> Button(const host::Ref<host::GameObject>& parent, const char* name,
                               host::Vector2 position, host::Vector2 size, std::int32_t messageId,
                               const char* wording = "");
using RewardLayout::Label;
using RewardLayout::Place;
// Binds the detail dialog's close button, when given, to its close action and its OK button,
// when given, to its OK action.
void BindCloseAndOk(DialogParent& dialog, const host::Ref<host::Button>& closeButton,
                    const host::Ref<host::Button>& okButton);

}  // namespace ItemDetailTemplate

}  // namespace Wamelo
