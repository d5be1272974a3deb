// The furniture list's content inside the room editor: one cell per owned piece of one
// furniture category, a check mark on the piece chosen; the dialog's close hands the chosen
// piece and the slot to the editor. Main thread only.
#pragma once

#include <cstdint>
#include <memory>

#include "game/api/model/master/ItemRecords.h"
#include "game/items/FurniturePanel.h"
#include "game/items/ItemListLoader.h"
#include "host/engine/Component.h"
#include "host/engine/GameObject.h"
#include "host/engine/Ref.h"
#include "host/tasks/Task.h"

namespace Wamelo {

class FurnitureListsController : public host::Component {
public:
    // Set in the template: parent of the cells, and the check mark.
    host::Ref<host::GameObject> _itemListParant;
    host::Ref<host::GameObject> _checkMark;

    FurnitureListsController();
    ~FurnitureListsController() override;

    // The category listed and the piece marked; set before the first frame (a later call
    // lists again at once).
    void SetFurniture(std::shared_ptr<OpenApi::Model::FurnitureCategory> category, std::int32_t id);
    // Clears the list and lists the owned pieces of `category` anew.
    void SortItemCategory(const std::shared_ptr<OpenApi::Model::FurnitureCategory>& category);
    // The check mark moves onto `target` (the cell of piece `id`), which becomes the choice.
    void SetCheckMark(std::int32_t id, const host::Ref<host::GameObject>& target);
    // Leaves the marked piece for the editor's slot of the listed category, then goes to the
    // editor: from the home (the list opened there) every dialog closes and the editor opens.
    void PutFurniture();
    host::Task<void> LoadHomeDecoScene();

    std::int32_t MarkedFurnitureId() const { return _setFurnitureId; }
    ItemListLoader& Loader() { return *_itemListLoader; }
    // The listing under way (null before the first), for those who wait on it.
    host::Task<void>* Listing() { return listing_.get(); }

    void Start() override;
    void OnCopied(const host::CopyMap& map) override;

private:
    // The owned pieces of `category` as cells under `parent` in the order of the player's
    // rows; the piece `check_id`, when listed, goes to `onClickItempanel` at once. A listing
    // overtaken by a newer one, or by the controller's end, builds nothing.
    static host::Task<void> LoadFurnitureCategory(host::Ref<FurnitureListsController> owner,
                                                  std::uint64_t generation,
                                                  std::shared_ptr<OpenApi::Model::FurnitureCategory> category,
                                                  host::Ref<host::GameObject> parent,
                                                  FurniturePanel::OnClickFurniture onClickItempanel,
                                                  std::int32_t check_id);

    std::unique_ptr<ItemListLoader> _itemListLoader;
    std::int32_t _setFurnitureId = -1;
    std::shared_ptr<OpenApi::Model::FurnitureCategory> _loadCategory;
    std::uint64_t generation_ = 0;
    bool started_ = false;
    std::unique_ptr<host::Task<void>> listing_;
    std::unique_ptr<host::Task<void>> going_;
};

}  // namespace Wamelo
