/*
 * Shows one item's detail and decides which actions it offers. SetView stores the data, compares
 * the owned count with the copies standing in the room, sets the buttons, texts and remake state,
 * and finally starts loading the icon without waiting for it. The buttons only forward clicks to
 * the dialog given to BindButtons. The icon is loaded with the view as owner, and OnDestroy gives
 * it back.
 */
#include "game/items/ItemContentView.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "framework/core/Logger.h"
#include "game/foundation/assets/ResourceLoader.h"
#include "game/foundation/dialogs/DialogParent.h"
#include "game/foundation/masterdata/WameloMasterData.h"
#include "game/home/editor/MiniInteriorManager.h"
#include "game/items/ItemIcon.h"
#include "host/engine/GameObject.h"
#include "host/tasks/Awaitables.h"

namespace Wamelo {

namespace {

using ItemCategory = APIHelper::ItemCategory;

void Show(const host::Ref<host::Button>& button, bool shown) {
    if (button) button->gameObject().SetActive(shown);
}

// Counts over the room's current list, passing over references whose object has gone.
std::int32_t PlacedCopies(std::int32_t id) {
    return static_cast<std::int32_t>(std::count_if(MiniInteriorManager::miniInteriorList.begin(),
                                                   MiniInteriorManager::miniInteriorList.end(),
                                                   [id](const host::Ref<MiniInteriorController>& placed) {
                                                       return placed && placed->miniInteriorId == id;
                                                   }));
}

}  // namespace

bool ItemContentView::CheckActiveEventButton(ItemCategory category) {
    return category == ItemCategory::Accessory || category == ItemCategory::Gourmet ||
           category == ItemCategory::Furniture;
}

// Returns an empty reference when there is no put button, so callers have to test the result.
host::Ref<OkButton> ItemContentView::PutButton() const {
    return _putButton ? _putButton->gameObject().GetComponent<OkButton>() : host::Ref<OkButton>();
}

void ItemContentView::SetView(const ItemContentViewData& viewData) {
    _itemViewData = viewData;
    // Hidden first so that the previous item's picture does not stand beside the new texts;
    // ShowItemIcon enables it again once the new sprite is set.
    if (_image) _image->SetEnabled(false);
    // Copies still available: with 3 owned and 2 placed, free is 1 and an accessory can be put or
    // sold; with 3 placed it is 0 and both buttons are hidden.
    const std::int32_t free = viewData.Count - PlacedCopies(viewData.Id);

    switch (viewData.Category) {
        case ItemCategory::Accessory:
            if (_putButtonText) _putButtonText->SetMessageId(_putTextId);
            Show(_putButton, free > 0);
            break;
        case ItemCategory::Gourmet:
            if (_putButtonText) _putButtonText->SetMessageId(_putTextId);
            Show(_putButton, true);
            break;
        // The label is not touched here, so furniture relies on the text the template gave the
        // button.
        case ItemCategory::Furniture:
            Show(_putButton, true);
            break;
        default:
            Show(_putButton, false);
            break;
    }
    // Both conditions apply to every category, so an item with a count of 0 cannot be sold even
    // when IsSell is set.
    Show(_sellButton, free > 0 && viewData.IsSell);

    _id = viewData.Id;
    _count = viewData.Count;
    if (_info) _info->SetText(viewData.Info.value_or(""));
    if (_name) _name->SetText(viewData.Name.value_or(""));

    if (_remakeButton) {
        // Picks the sprite and the label by one index, which keeps the two in step.
        auto mark = [this](std::size_t which) {
            if (_remakeIconImage) {
                _remakeIconImage->gameObject().SetActive(true);
                _remakeIconImage->SetSprite(_remakeSprites[which]);
            }
            if (_remakeText) _remakeText->SetMessageId(_messageIds[which]);
        };
        if (viewData.Category == ItemCategory::Accessory) {
            std::shared_ptr<OpenApi::Model::Accessory> target;
            bool remade = false;
            const auto& md = WameloMasterData::MasterData();
            if (md && md->Accessory()) {
                // The scan runs to the end even after the target is found, because the record that
                // names this item as its result may come later. If record 5 has ReinforcementId 9,
                // viewing 5 finds a target that can be remade, while viewing 9 sets remade.
                for (const auto& record : *md->Accessory()) {
                    if (!record) continue;
                    if (!target && record->Id() == viewData.Id) target = record;
                    if (record->ReinforcementId() == viewData.Id) remade = true;
                }
            }
            // Tested first, so an accessory that is a result and also names a further result shows
            // the remade mark and no button.
            if (remade) {
                Show(_remakeButton, false);
                mark(1);
            } else if (target && target->ReinforcementId() != 0) {
                Show(_remakeButton, true);
                mark(0);
            }
            // Otherwise the button and the mark stay as the template has them.
        } else {
            Show(_remakeButton, false);
            if (_remakeIconImage) _remakeIconImage->gameObject().SetActive(false);
        }
    }

    // Nobody awaits the task; ShowItemIcon handles load failures itself and stops if this view
    // goes away.
    host::Forget(LoadSprite(_image, viewData.Category, viewData.Id));
}

host::Task<void> ItemContentView::LoadSprite(host::Ref<host::Image> image, ItemCategory category,
                                             std::int32_t id) {
    return ShowItemIcon(std::move(image), category, id, host::Ref<host::Component>(this),
                        Pallex::Logger::Get<ItemContentView>(), "ItemContentView");
}

// Call once per view, as every call adds further listeners. The dialog is held by a host reference
// that is tested on each click.
void ItemContentView::BindButtons(DialogParent& dialog) {
    const host::Ref<DialogParent> owner(&dialog);
    if (_sellButton)
        _sellButton->onClick().AddListener([owner] {
            if (owner) owner->OnClickOK();
        });
    if (_putButton)
        _putButton->onClick().AddListener([owner] {
            if (owner) owner->OnClickOK2();
        });
}

void ItemContentView::OnDestroy() {
    // The image lets go of the sprite before the loader releases what it holds for this view, so
    // it never displays a released one.
    if (_image) _image->SetSprite(nullptr);
    ResourceLoader::ReleaseSpriteByParent(host::Ref<host::Object>(this));
}

// Only references to components of the template need mapping; the sprites and message ids are not
// parts of the copied object tree.
void ItemContentView::OnCopied(const host::CopyMap& map) {
    _image = map.Map(_image);
    _info = map.Map(_info);
    _name = map.Map(_name);
    _sellButton = map.Map(_sellButton);
    _putButton = map.Map(_putButton);
    _putButtonText = map.Map(_putButtonText);
    _remakeButton = map.Map(_remakeButton);
    _remakeIconImage = map.Map(_remakeIconImage);
    _remakeText = map.Map(_remakeText);
}

}  // namespace Wamelo
