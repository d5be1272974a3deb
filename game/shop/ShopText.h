// The shop's message texts with their places filled in.
#pragma once

#include <string>
#include <vector>

namespace Wamelo::ShopText {

// `text` with every {0}, {1}... replaced by the value of that index, the marks of one index
// after those of the one before; a mark without a value stays as it is.
std::string Fill(std::string text, const std::vector<std::string>& values);

}  // namespace Wamelo::ShopText
