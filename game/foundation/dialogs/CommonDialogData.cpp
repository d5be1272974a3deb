/*
 * Three constructors bring the ways of describing a dialog into one form, in which the text is
 * either a message id or a literal and the buttons are parallel lists of sizes and labels.
 */
#include "game/foundation/dialogs/CommonDialogData.h"

#include <utility>

namespace Wamelo {

CommonDialogData::CommonDialogData(Wamelo::DialogSize dialogSize, std::int32_t headId, std::int32_t wordingId,
                                   std::optional<std::vector<std::string>> buttonTexts,
                                   std::vector<ButtonSize> buttonSizes)
    : DialogSize(dialogSize),
      HeadId(headId),
      WordingId(wordingId),
      ButtonTexts(std::move(buttonTexts)),
      ButtonSizes(std::move(buttonSizes)) {}

// The id is set to -1 because the dialog takes the literal only when the id is not positive.
CommonDialogData::CommonDialogData(Wamelo::DialogSize dialogSize, std::int32_t headId, std::string wording,
                                   std::optional<std::vector<std::string>> buttonTexts,
                                   std::vector<ButtonSize> buttonSizes)
    : DialogSize(dialogSize),
      HeadId(headId),
      WordingId(-1),
      Wording(std::move(wording)),
      ButtonTexts(std::move(buttonTexts)),
      ButtonSizes(std::move(buttonSizes)) {}

CommonDialogData::CommonDialogData(Wamelo::DialogSize dialogSize, std::int32_t headId, std::string wording,
                                   const std::vector<ButtonInfo>& buttons)
    : DialogSize(dialogSize), HeadId(headId), WordingId(-1), Wording(std::move(wording)) {
    // Splits the buttons into two lists with matching indices: {Small, "A"}, {Big, "B"} becomes
    // the sizes Small, Big and the labels "A", "B".
    std::vector<std::string> texts;
    texts.reserve(buttons.size());
    ButtonSizes.reserve(buttons.size());
    for (const ButtonInfo& button : buttons) {
        texts.push_back(button.text);
        ButtonSizes.push_back(button.size);
    }
    // The labels are present even when their texts are empty, so an empty text blanks a button's
    // label and does not keep the template's.
    ButtonTexts = std::move(texts);
}

}  // namespace Wamelo
