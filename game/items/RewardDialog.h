// The dialogs that tell the player which item a server operation has just granted. The screen
// that received the grant opens one and fills it; the dialog grants nothing itself. Each fill
// runs while the dialog is already on screen: the icon shows once its picture has come from
// the asset catalog, and a failure ends the fill with what was already set, the dialog still
// closable. The pictures are given back when the dialog goes. Main thread only.
#pragma once

#include <cstdint>
#include <string>

#include "game/foundation/dialogs/DialogParent.h"
#include "game/foundation/dialogs/ItemContentDialogCreater.h"
#include "game/foundation/language/LocalizationText.h"
#include "game/session/data/APIHelper.h"
#include "host/engine/Ref.h"
#include "host/graphics/Texture2D.h"
#include "host/tasks/Task.h"
#include "host/ui/Graphic.h"
#include "host/ui/Selectable.h"

namespace Wamelo {

// An item icon of a reward dialog, loaded straight from the asset catalog and held by the
// dialog until it is destroyed.
class RewardIcon {
public:
    RewardIcon() = default;
    RewardIcon(const RewardIcon&) = delete;
    RewardIcon& operator=(const RewardIcon&) = delete;
    ~RewardIcon() { Reset(); }

    // The picture of the item; fails with the asset system's error, or with
    // NullReferenceException when the catalog has none. A picture that arrives after its
    // dialog has gone is given back at once (the answer is then null).
    template <class Dialog>
    static host::Task<host::SpritePtr> Load(host::Ref<Dialog> dialog, APIHelper::ItemCategory category,
                                            std::int32_t id) {
        host::TexturePtr texture = co_await LoadTexture(category, id);
        if (!dialog) {
            Give(texture);
            co_return nullptr;
        }
        co_return dialog->_icon.Keep(texture);
    }

    // Keeps the picture (giving back one kept before) and answers a sprite over all of it.
    host::SpritePtr Keep(host::TexturePtr texture);
    void Reset();

private:
    static host::Task<host::TexturePtr> LoadTexture(APIHelper::ItemCategory category, std::int32_t id);
    static void Give(const host::TexturePtr& texture);

    host::TexturePtr texture_;
};

class RewardDialog : public DialogParent {
public:
    static constexpr const char* TemplateAddress = "Dialog/RewardDialog";
    // The title the template shows unless SetView is given another.
    static constexpr std::int32_t DefaultTitleId = 10128;

    // Set in the template.
    host::Ref<LocalizationText> _title;
    host::Ref<host::Text> _itemName;
    host::Ref<host::Image> _itemImage;
    host::Ref<ItemContentDialogCreater> _itemContentDialogCreater;
    host::Ref<host::Text> _count;
    // Runs the base close (the creator's close action, or the top dialog closes).
    host::Ref<host::Button> _closeButton;

    // Fills the dialog and returns at once: a title above 0 replaces the template's, the count
    // reads "×" and the quantity, then the item's name, its icon (from then on a tap opens the
    // item detail) and, last, a home-status refresh whose answer is not looked at. The category
    // is the number of an APIHelper::ItemCategory.
    void SetView(std::int32_t titleId, std::int32_t category, std::int32_t id, std::int32_t quantity);
    // The fill SetView started; invalid before.
    const host::Task<void>& Filling() const { return filling_; }

    void OnWake() override;
    void OnDestroy() override;
    void OnCopied(const host::CopyMap& map) override;
    static void RegisterTemplate();

    RewardIcon _icon;

private:
    static host::Task<void> Fill(host::Ref<RewardDialog> self, APIHelper::ItemCategory category, std::int32_t id);

    host::Task<void> filling_;
};

}  // namespace Wamelo
