/*
 * Loads a font on first use and answers later calls from the static reference.
 */
#include "game/foundation/language/FontManager.h"

#include "host/assets/Addressables.h"

namespace Wamelo {

host::Task<host::FontPtr> FontManager::FontAsset() {
    if (!_fontAsset) {
        auto op = host::Addressables::LoadFontAsync("Font/jp");
        host::FontPtr font = co_await op;
        // Set only after the await, so a failed load leaves it empty and the next call tries
        // again.
        _fontAsset = std::move(font);
    }
    co_return _fontAsset;
}

void FontManager::ResetForTests() { _fontAsset.reset(); }

}  // namespace Wamelo
