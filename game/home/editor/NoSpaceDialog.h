// The message shown when a new accessory finds no free spot in the room.
#pragma once

namespace Wamelo {

class NoSpaceDialog {
public:
    static constexpr int kTitleId = 10108;
    static constexpr const char* kText = "置くスペースがありません";
    static void Open();
};

}  // namespace Wamelo
