/*
 * Describes the room's eight grids as plain data and builds the diamond tile they share. Create
 * lists the grids in the order of the running tile indexes, so adding or resizing one shifts the
 * index of each tile in the grids after it. DiamondSprite draws the picture and sets a matching
 * outline, which the hit filter on the template then tests the pointer against.
 */
#include "game/home/editor/RoomLayout.h"

#include <cmath>
#include <cstdlib>

#include "game/home/editor/PhysicsShapeRaycastFilter.h"
#include "game/home/editor/Tile.h"
#include "host/graphics/Texture2D.h"
#include "host/ui/Graphic.h"
#include "host/ui/RectTransform.h"

namespace Wamelo {

namespace {

// A column moves a tile by step.x and heightSlant, a row by widthSlant and step.y. Floor1's tile
// (18, 6) so gets x = -180 + 18 * 60 - 6 * 60 = 540, the middle of a 1080 wide room.
GridData Grid(GridType type, int width, int height, host::Vector2 start, host::Vector2 step, float heightSlant,
              float widthSlant, std::vector<GridAdvancedSetting> settings = {}) {
    GridData g;
    g.gridType = type;
    g.width = width;
    g.height = height;
    g.gridStartPos = start;
    g.tileSize = step;
    g.gridHeightComplement = heightSlant;
    g.gridWidthComplement = widthSlant;
    g.gridAdvancedSettings = std::move(settings);
    return g;
}

}  // namespace

std::shared_ptr<GridDataObject> RoomLayout::Create(const host::Ref<host::GameObject>& tileTemplate) {
    auto layout = std::make_shared<GridDataObject>();
    // Within a grid the index counts up a whole column before the next one starts: column 18, row
    // 6 of Floor1 is 18 * 15 + 6 = 276. Changing a grid's height therefore renumbers its own tiles
    // too.
    auto& grids = layout->gridDatas;
    // Floors: columns run up to the right, rows up to the left. Room 1's floor is on the
    // screen with tile 276, column 18 and row 6, in its middle.
    grids.push_back(Grid(GridType::Floor1, 20, 15, {-180, 220}, {60, 20}, 20, -60,
                         {{0, 12, GridStatus::GourmetCharaSpace},
                          {1, 12, GridStatus::GourmetCharaSpace},
                          {1, 13, GridStatus::GourmetObjSpace},
                          {10, 2, GridStatus::FloorCharaSpace},
                          {11, 2, GridStatus::FloorCharaSpace},
                          {4, 14, GridStatus::None}}));
    grids.push_back(Grid(GridType::Floor2, 16, 14, {1900, 220}, {60, 20}, 20, -60,
                         {{12, 12, GridStatus::MiniAnimalSpace},
                          {14, 12, GridStatus::MiniAnimalSpace},
                          {12, 3, GridStatus::MiniAnimalSpace},
                          {5, 13, GridStatus::FurnitureCharaSpace}}));
    // Wall sides: columns run along the wall, rows up it.
    grids.push_back(Grid(GridType::Wall1Left, 12, 9, {160, 1200}, {40, 40}, 20, 0));
    // The slant is negative because this side falls away from the corner. The left side's bottom
    // row climbs to (160 + 11 * 40, 1200 + 11 * 20) = (600, 1420); this one starts a step further
    // at the same height and ends back at 1200.
    grids.push_back(Grid(GridType::Wall1Right, 12, 9, {640, 1420}, {40, 40}, -20, 0));
    grids.push_back(Grid(GridType::Wall2Left, 12, 9, {1900, 1200}, {40, 40}, 20, 0));
    grids.push_back(Grid(GridType::Wall2Right, 14, 7, {2400, 1420}, {40, 40}, -20, 0));
    // Furniture tops: the furniture slots move each tile onto its piece.
    grids.push_back(Grid(GridType::Furniture1, 10, 1, {200, 960}, {60, 0}, 0, 0));
    grids.push_back(Grid(GridType::Furniture2, 9, 1, {1900, 960}, {60, 0}, 0, 0));
    for (auto& g : grids) g.tileTemplate = tileTemplate;
    return layout;
}

host::SpritePtr RoomLayout::DiamondSprite() {
    auto texture = host::Texture2D::Create(kTileWidth, kTileHeight);
    const float hw = kTileWidth / 2.0f;
    const float hh = kTileHeight / 2.0f;
    for (int y = 0; y < kTileHeight; ++y) {
        for (int x = 0; x < kTileWidth; ++x) {
            // Pixels are measured at their centres, as a share of the half size, so the diamond
            // comes out symmetric. Pixel (0, 0) gives about 0.99 + 0.98 and stays clear; (30, 10)
            // gives about 0.49 + 0.48 and is white.
            const float dx = std::abs(static_cast<float>(x) + 0.5f - hw) / hw;
            const float dy = std::abs(static_cast<float>(y) + 0.5f - hh) / hh;
            texture->SetPixel(x, y, dx + dy <= 1 ? host::Color32{255, 255, 255, 255} : host::Color32{0, 0, 0, 0});
        }
    }
    auto sprite = host::Sprite::Create(texture, host::Rect(0, 0, kTileWidth, kTileHeight), {0.5f, 0.5f}, 100);
    // The outline is in sprite units from the centre, here 0.6 and 0.2. The divisor must equal the
    // pixels per unit passed to Create above, or hits no longer match the drawn diamond.
    const float ux = hw / 100;
    const float uy = hh / 100;
    sprite->OverridePhysicsShape({{{-ux, 0}, {0, -uy}, {ux, 0}, {0, uy}}});
    sprite->SetName("Tile");
    return sprite;
}

host::Ref<host::GameObject> RoomLayout::CreateTileTemplate(const host::Ref<host::GameObject>& parent) {
    auto tileObject = host::CreateAt(parent, "TileTemplate", {0, 0, kTileWidth, kTileHeight});
    host::RectTransform::Of(tileObject)->SetPivot({0.5f, 0.5f});
    auto image = tileObject->AddComponent<host::Image>();
    image->SetSprite(DiamondSprite());
    auto tile = tileObject->AddComponent<Tile>();
    tile->m_image = image;
    auto highLight = host::CreateAt(tileObject, "HighLight", {0, 0, kTileWidth, kTileHeight});
    auto frame = highLight->AddComponent<host::Image>();
    // The frame covers the tile's whole rectangle, corners included, so as a pointer target it
    // would get in the way of the diamond's own hit test.
    frame->SetRaycastTarget(false);
    frame->SetColor({1, 1, 1, 0.5f});
    highLight->SetActive(false);
    tile->m_highLight = highLight;
    // The filter and the tile refer to the image of this same object; their OnCopied passes those
    // references through the copy map.
    tileObject->AddComponent<PhysicsShapeRaycastFilter>()->SetImage(image);
    tileObject->SetActive(false);
    return tileObject;
}

}  // namespace Wamelo
