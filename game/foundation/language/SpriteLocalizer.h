// Shows one of three pictures by the interface language, chosen once: the
// English one for EN, the Traditional Chinese one for TW, the Japanese one otherwise (when it
// starts, before it is first shown; a later change of language is not followed). The
// picture goes to the interface image when there is one, else to the sprite renderer.
#pragma once

#include "game/foundation/language/Configure.h"
#include "host/engine/Component.h"
#include "host/engine/Ref.h"
#include "host/graphics/Sprite.h"
#include "host/ui/Graphic.h"
#include "host/world/SpriteRenderer.h"

namespace Wamelo {

class SpriteLocalizer : public host::Component {
public:
    host::Ref<host::Image> image;
    host::Ref<host::SpriteRenderer> spriteRenderer;
    host::SpritePtr spriteJa;
    host::SpritePtr spriteEn;
    host::SpritePtr spriteTw;

    void Start() override;

    static Configure::LocaleCode GetCurrentLangauge();
    void UpdateSprite(Configure::LocaleCode lang);
};

}  // namespace Wamelo
