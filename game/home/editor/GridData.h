// The authored layout from which the tile list is built: grids of cells with a start
// position, a step per column and row, a slant and per-cell initial statuses.
#pragma once

#include <vector>

#include "game/home/editor/GridType.h"
#include "host/engine/GameObject.h"
#include "host/engine/Ref.h"
#include "host/graphics/Math.h"

namespace Wamelo {

struct GridAdvancedSetting {
    int indexX = -1;
    int indexY = -1;
    GridStatus gridStatus = GridStatus::None;
};

struct GridData {
    int width = 0;   // columns (x)
    int height = 0;  // rows (y)
    host::Vector2 gridStartPos;
    host::Vector2 tileSize;
    host::Ref<host::GameObject> tileTemplate;
    // y shift added per column (the slant of the rows).
    float gridHeightComplement = 0;
    // x shift added per row (the slant of the columns).
    float gridWidthComplement = 0;
    GridType gridType = GridType::Wall1Left;
    std::vector<GridAdvancedSetting> gridAdvancedSettings;
};

struct GridDataObject {
    std::vector<GridData> gridDatas;
};

}  // namespace Wamelo
