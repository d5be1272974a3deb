/*
 * Substitutes values for numbered marks, one index at a time.
 */
#include "game/shop/ShopText.h"

#include <cstddef>

namespace Wamelo::ShopText {

std::string Fill(std::string text, const std::vector<std::string>& values) {
    for (std::size_t i = 0; i < values.size(); ++i) {
        const std::string mark = "{" + std::to_string(i) + "}";
        // Resuming past the inserted value keeps a value that contains its own mark from looping
        // forever.
        for (std::size_t at = text.find(mark); at != std::string::npos;
             at = text.find(mark, at + values[i].size()))
            text.replace(at, mark.size(), values[i]);
    }
    return text;
}

}  // namespace Wamelo::ShopText
