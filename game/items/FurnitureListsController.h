// The list of the player's furniture of one category inside the furniture list: one cell per
// owned piece, a check mark on the piece chosen; the dialog's close hands the chosen piece to
// the room editor.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "game/api/model/master/ItemRecords.h"
#include "host/engine/Component.h"
#include "host/engine/GameObject.h"
#include "host/engine/Ref.h"
#include "host/graphics/Texture2D.h"
#include "host/tasks/Task.h"
#include "host/ui/Graphic.h"

namespace Wamelo {

class FurnitureListsController : public host::Component {
public:
    // Parent of the cells.
    host::Ref<host::GameObject> _itemListParant;
    host::Ref<host::GameObject> _checkMark;

    // Lists the owned pieces of `category` and marks piece `id` when it is among them.
    void SetFurniture(std::shared_ptr<OpenApi::Model::FurnitureCategory> category, std::int32_t id);
    void SortItemCategory();
    // The check mark moves onto the cell of piece `id`.
    void SetCheckMark(std::int32_t id, const host::Ref<host::GameObject>& target);
    // Leaves the marked piece for the editor's slot of the listed category.
    void PutFurniture();

    std::int32_t MarkedFurnitureId() const { return _setFurnitureId; }

    void OnDestroy() override;
    void OnCopied(const host::CopyMap& map) override {
        _itemListParant = map.Map(_itemListParant);
        _checkMark = map.Map(_checkMark);
        _textures.clear();
    }

private:
    static host::Task<void> LoadIcon(host::Ref<FurnitureListsController> owner, host::Ref<host::Image> image,
                                     std::int32_t furnitureId);

    std::int32_t _setFurnitureId = -1;
    std::shared_ptr<OpenApi::Model::FurnitureCategory> _loadCategory;
    std::vector<host::TexturePtr> _textures;
};

}  // namespace Wamelo
