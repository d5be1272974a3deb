// The room's furniture slots: one slot per furniture type showing the piece chosen for it,
// change buttons for the categories the player owns, the swap area over a symmetric slot
// (the two walls, the two floors, the two door frames) and the grid tiles that stand on the
// pieces that carry accessories. Main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "game/home/editor/FurnitureType.h"
#include "host/engine/Component.h"
#include "host/engine/Ref.h"
#include "host/graphics/Math.h"
#include "host/graphics/Sprite.h"
#include "host/graphics/Texture2D.h"
#include "host/ui/Graphic.h"
#include "host/ui/RectTransform.h"
#include "host/ui/Selectable.h"

namespace Wamelo {

class DecoPresetManager;

// One furniture slot of the room.
class FurnitureObject : public host::Component {
public:
    FurnitureType furnitureType = FurnitureType::None;
    host::Ref<host::Image> m_image;
    host::Ref<host::Button> m_changeButton;

    std::int32_t FurnitureId() const { return m_furnitureId; }
    void SetFurnitureId(std::int32_t id) { m_furnitureId = id; }

    // Shows the piece's picture; none leaves the slot empty.
    void SetFurniture(host::SpritePtr image);
    void SetActiveChangeButton(bool show);
    // Keeps the loaded texture behind the picture; the one kept before is given back.
    void SetTexture(host::TexturePtr texture);
    // The change button's action: the list of the owned pieces of this slot's category, the
    // current piece marked.
    void OpenFurnitureItems();

    void OnCopied(const host::CopyMap& map) override {
        m_image = map.Map(m_image);
        m_changeButton = map.Map(m_changeButton);
        m_texture.reset();
    }
    void OnDestroy() override { SetTexture(nullptr); }

private:
    std::int32_t m_furnitureId = 0;
    host::TexturePtr m_texture;
};

class FurnitureManager : public host::Component {
public:
    // A slot's change button shows from this many owned pieces of its category.
    static constexpr int CHANGE_BUTTON_VIEW = 1;
    static constexpr int kCategoryCount = 23;

    std::vector<host::Ref<FurnitureObject>> m_FurnitureObject;
    host::Ref<DecoPresetManager> m_decoPresetMngr;
    // The swap button's rectangle, moved over the partner of the slot changed last.
    host::Ref<host::RectTransform> m_changeArea;
    // Owned furniture records per category id; entry 0 starts at -1.
    std::array<int, kCategoryCount> m_categoryCount = InitialCounts();

    // The partner of a symmetric slot, if it has one.
    static std::optional<FurnitureType> SymmetryOf(FurnitureType type);
    // The swap area's size over a symmetric slot.
    static std::optional<host::Vector2> SwapAreaSize(FurnitureType type);
    // The grid index ids of the tiles standing on a slot's piece, in order.
    static const std::vector<int>& OnGridIndexes(FurnitureType type);

    // Counts the player's furniture per category and shows the change buttons.
    void Initialized();
    // Shows or hides the change button of every slot whose category the player owns.
    void SetChangeButtonsActive(bool show);
    host::Ref<FurnitureObject> GetFurniture(FurnitureType type) const;
    // Applies a furniture change waiting on the request board.
    void FurnitureUpdate();
    // The swap area's action: the slot changed last and its partner exchange their pieces.
    void OnClickChangeButton();
    void SetChangeArea(FurnitureType type);
    // Puts the tiles on top of furniture onto the pieces shown now.
    void GridSetting();
    void TargetGridSetting(FurnitureType type);

    void OnCopied(const host::CopyMap& map) override {
        for (auto& slot : m_FurnitureObject) slot = map.Map(slot);
        m_decoPresetMngr = map.Map(m_decoPresetMngr);
        m_changeArea = map.Map(m_changeArea);
    }

private:
    static constexpr std::array<int, kCategoryCount> InitialCounts() {
        std::array<int, kCategoryCount> counts{};
        counts[0] = -1;
        return counts;
    }
};

}  // namespace Wamelo
