// The font asset "Font/jp" of the asset catalog, loaded once and kept.
#pragma once

#include "host/assets/BuiltinAssets.h"
#include "host/tasks/Task.h"

namespace Wamelo {

class FontManager {
public:
    FontManager() = delete;

    // Kept only once a load succeeded; a failed load fails the call and keeps nothing.
    static host::Task<host::FontPtr> FontAsset();

    static void ResetForTests();

private:
    static inline host::FontPtr _fontAsset;
};

}  // namespace Wamelo
