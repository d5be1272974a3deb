// The message shown when a new accessory finds no free spot in the room.
#pragma once

namespace Wamelo {

class NoSpaceDialog {
public:
    static constexpr int kTitleId = 10108;
    // Its text: "置くスペースがありません" in Japanese.
    static constexpr int kTextId = 10350;
    static void Open();
};

}  // namespace Wamelo
