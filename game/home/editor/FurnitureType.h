// The room's furniture slots; a slot's value equals the master furniture category id of the
// pieces it takes.
#pragma once

#include <cstdint>

namespace Wamelo {

enum class FurnitureType : std::int32_t {
    None = 0,
    Wall2 = 1,
    DoorFrame2 = 2,
    Floor2 = 3,
    Window2 = 4,
    DeskChair2 = 5,
    Chest2 = 6,
    SmalShelf2 = 7,
    Bed2 = 8,
    NightTable2 = 9,
    Carpet2 = 10,
    Wall1 = 11,
    DoorFrame1 = 12,
    Floor1 = 13,
    Window1 = 14,
    BigShelf1 = 15,
    TV1 = 16,
    TVStand1 = 17,
    FirePlace1 = 18,
    SoloSofa1 = 19,
    Table1 = 20,
    Carpet1 = 21,
    Roof = 22,
    End = 23,
};

}  // namespace Wamelo
