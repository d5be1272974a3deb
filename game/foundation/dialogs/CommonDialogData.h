// What the common message dialog shows: its window size, a title message, a text (a message
// or a literal), and one size and optional label per button. The caller builds it; the
// dialog only reads it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Wamelo {

enum class DialogSize : std::int32_t {
    Small = 0,
    Medium = 1,
    Big = 2,
};

// Chooses a button's sprite.
enum class ButtonSize : std::int32_t {
    Small = 0,
    Medium = 1,
    Big = 2,
};

class CommonDialogData {
public:
    // One button's size and label.
    struct ButtonInfo {
        ButtonSize size = ButtonSize::Small;
        std::string text;
    };

    Wamelo::DialogSize DialogSize = Wamelo::DialogSize::Small;
    std::int32_t HeadId = 0;
    // -1 when a literal text is given.
    std::int32_t WordingId = -1;
    // Absent when a message id is given.
    std::optional<std::string> Wording;
    // The label of each button by index; absent keeps the labels of the button templates.
    std::optional<std::vector<std::string>> ButtonTexts;
    // One entry per button: its count is the number of buttons.
    std::vector<ButtonSize> ButtonSizes;

    CommonDialogData(Wamelo::DialogSize dialogSize, std::int32_t headId, std::int32_t wordingId,
                     std::optional<std::vector<std::string>> buttonTexts,
                     std::vector<ButtonSize> buttonSizes);
    CommonDialogData(Wamelo::DialogSize dialogSize, std::int32_t headId, std::string wording,
                     std::optional<std::vector<std::string>> buttonTexts,
                     std::vector<ButtonSize> buttonSizes);
    CommonDialogData(Wamelo::DialogSize dialogSize, std::int32_t headId, std::string wording,
                     const std::vector<ButtonInfo>& buttons);
};

}  // namespace Wamelo
