// One cell of the furniture list: the piece's icon only (no count, no placed mark). Its icon
// texture comes straight from the asset system; the cell answers taps once it shows, handing
// the piece's id and the cell's own object to its action (the list moves its check mark
// there). Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "game/api/model/master/ItemRecords.h"
#include "game/items/ItemPanel.h"
#include "host/engine/GameObject.h"
#include "host/engine/Ref.h"
#include "host/graphics/Texture2D.h"
#include "host/tasks/Task.h"

namespace Wamelo {

class FurniturePanel : public ItemPanel {
public:
    using OnClickFurniture = std::function<void(std::int32_t, host::Ref<host::GameObject>)>;

    static constexpr const char* FurnitureTemplateAddress = "Templates/Parts/FurniturePanel";

    void SetView(const ItemPanelViewData& data) override;
    void OnClickItemPanel() override;
    std::int32_t GetId() const { return _furnitureId; }
    void SetAction(OnClickFurniture action) { _onClickFurniture = std::move(action); }
    bool IsFurnitureLoaded() const { return _furnitureLoaded; }

    void OnDestroy() override;
    static void RegisterTemplate();

private:
    host::Task<void> LoadIcon(std::int32_t id, APIHelper::ItemCategory category);

    bool _furnitureLoaded = false;
    OnClickFurniture _onClickFurniture;
    std::int32_t _furnitureId = 0;
    host::TexturePtr _texture;
};

}  // namespace Wamelo
