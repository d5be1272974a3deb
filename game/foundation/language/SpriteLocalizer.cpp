/*
 * Start reads the current locale once and hands it to UpdateSprite, which picks one of three
 * sprites and gives it to one target.
 */
#include "game/foundation/language/SpriteLocalizer.h"

#include "game/foundation/language/LanguageManager.h"

namespace Wamelo {

void SpriteLocalizer::Start() { UpdateSprite(GetCurrentLangauge()); }

Configure::LocaleCode SpriteLocalizer::GetCurrentLangauge() { return LanguageManager::CurrentLocaleCode(); }

void SpriteLocalizer::UpdateSprite(Configure::LocaleCode lang) {
    const host::SpritePtr& sprite = lang == Configure::LocaleCode::EN   ? spriteEn
                                    : lang == Configure::LocaleCode::TW ? spriteTw
                                                                        : spriteJa;
    // The image wins when both targets are set; with neither, nothing happens.
    if (image) {
        image->SetSprite(sprite);
    } else if (spriteRenderer) {
        spriteRenderer->SetSprite(sprite);
    }
}

}  // namespace Wamelo
