// The reward of a gourmet visitor: the icon of the first item granted and "name ×count" of its
// category. Its button closes it, refreshes the main header's counters and starts the
// visitor's bonus animation at home. Main thread only.
#pragma once

#include <cstdint>

#include "game/foundation/dialogs/DialogParent.h"
#include "game/items/RewardDialog.h"
#include "host/engine/Ref.h"
#include "host/tasks/Task.h"
#include "host/ui/Graphic.h"
#include "host/ui/Selectable.h"

namespace Wamelo {

class GourmetBonusDialog : public DialogParent {
public:
    static constexpr const char* TemplateAddress = "Dialog/GourmetBonusDialog";

    // Set in the template.
    host::Ref<host::Image> m_itemIcon;
    host::Ref<host::Text> m_getWord;
    // Bound to OnOkButton.
    host::Ref<host::Button> _okButton;

    // Fills the dialog and returns at once: the icon once its picture is in, then the
    // category's display name, a blank, "×" and the count. The category is the number of an
    // APIHelper::ItemCategory.
    void SetBonusData(std::int32_t category, std::int32_t id, std::int32_t count);
    const host::Task<void>& Filling() const { return filling_; }

    void OnOkButton();

    void OnWake() override;
    void OnDestroy() override;
    void OnCopied(const host::CopyMap& map) override;
    static void RegisterTemplate();

    RewardIcon _icon;

private:
    static host::Task<void> Fill(host::Ref<GourmetBonusDialog> self, APIHelper::ItemCategory category,
                                 std::int32_t id, std::int32_t count);

    host::Task<void> filling_;
};

}  // namespace Wamelo
