// What remaking an accessory uses and yields: the free copies against the copies one remake
// takes, the remake tickets against the one it takes, and the accessory it becomes. Its OK
// works only when the remake is possible; it closes the dialog and asks the server, which
// decides. On success the returned change is merged (also when the screens behind have gone)
// and the success dialog shows the new accessory; its close runs the after-remake action.
// A refusal shows its message; no answer at all merges nothing and shows nothing. The icons are
// pooled under the dialog and released with it. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "game/foundation/dialogs/DialogParent.h"
#include "game/foundation/language/LocalizationText.h"
#include "game/items/ItemContentView.h"
#include "host/engine/GameObject.h"
#include "host/engine/Ref.h"
#include "host/graphics/Math.h"
#include "host/tasks/Task.h"
#include "host/ui/Graphic.h"
#include "host/ui/Selectable.h"

namespace Wamelo {

class RemakeDialog : public DialogParent {
public:
    static constexpr const char* TemplateAddress = "Dialog/RemakeDialog";
    // The explanation the template shows while the remake is possible.
    static constexpr std::int32_t MsgRemakeQuestion = 10143;
    static constexpr std::int32_t MsgErrorTitle = 10190;
    static constexpr std::int32_t MsgError = 10203;
    static constexpr std::int32_t MsgStorageFull = 10214;

    // Set in the template.
    host::Ref<host::GameObject> _remakeObj;
    host::Ref<host::GameObject> _noRemakeObj;
    host::Ref<host::Image> _remakeImage;
    host::Ref<host::Image> _placedIconImage;
    host::Ref<host::Text> _remakeItemNum;
    host::Ref<host::Text> _remakeItemUseNum;
    host::Ref<host::Image> _noRemakeImage;
    host::Ref<host::Image> _ticketImage;
    host::Ref<host::Text> _ticketNum;
    host::Ref<host::Text> _ticketUseNum;
    host::Ref<host::Image> _afterItemImage;
    host::Ref<LocalizationText> _text;
    host::Ref<host::Button> _okButton;
    host::Ref<host::Image> _okButtonBackColor;
    host::Ref<host::Text> _okButtonTextColor;
    host::Ref<host::Button> _closeButton;

    // The OK button's look while the remake is not possible.
    static constexpr host::Color32 COLOR_FRAME{168, 168, 168, 255};
    static constexpr host::Color32 COLOR_TEXT{160, 71, 29, 130};
    const std::int32_t REMAKE_TICKET_ID = 10002;
    const std::int32_t USE_TICKET_NUM = 1;
    const std::int32_t ITEM_SHORTAGE_ID = 10255;
    const std::int32_t NO_REMAKE_ID = 10256;

    // Fills the dialog for the accessory of `data` and makes the remake its OK action.
    void SetingDialog(const ItemContentView::ItemContentViewData& data, std::function<void()> onAfterRemake);
    // The OK action: closes the dialog and runs the remake; answers the flow, which outlives
    // the dialog.
    host::Task<void> OnTapRemakeOKButton();

    // Whether the last SetingDialog found the remake possible.
    bool IsPossible() const { return _possible; }

    void OnWake() override;
    void OnDestroy() override;
    void OnCopied(const host::CopyMap& map) override;
    static void RegisterTemplate();

private:
    static host::Task<void> Remake(ItemContentView::ItemContentViewData data,
                                   std::function<void()> onAfterRemake);
    host::Task<void> LoadIcon(host::Ref<host::Image> image, APIHelper::ItemCategory category,
                              std::int32_t id);

    std::optional<ItemContentView::ItemContentViewData> _data;
    std::function<void()> _onAfterRemake;
    bool _possible = false;
};

}  // namespace Wamelo
