// The interface language: the chosen code, kept in the save store, and the font and outline
// material that suit it (the Traditional Chinese pair for TW, the Japanese pair otherwise).
// One instance, kept across scene loads. Main thread only.
#pragma once

#include <cstdint>

#include "game/foundation/components/SingletonComponent.h"
#include "game/foundation/language/Configure.h"
#include "host/assets/BuiltinAssets.h"
#include "host/graphics/Material.h"

namespace Wamelo {

class LanguageManager : public SingletonComponent<LanguageManager> {
public:
    enum class FontUseType : std::int32_t {
        Default = 0,
        OutlineWhite = 1,
    };

    static inline const char* FontDataJP = "Fonts/NormalFOT-RodinWanpakuPro-EB";
    static inline const char* MaterialDataJP = "Fonts/NormalFOT-RodinWanpakuPro-EB Outline";
    static inline const char* FontDataTW = "Fonts/NormalDFPT_R5";
    static inline const char* MaterialDataTW = "Fonts/NormalDFPT_R5 Outline";

    void OnWake() override;

    bool IsInitialize() const { return isInitialized; }
    Configure::LocaleCode LocaleCode() const { return localeCode; }
    const host::FontPtr& GetFont() const { return DefaultFont; }
    const host::MaterialPtr& GetOutlineMaterial() const { return OutlineMaterial; }

    // Takes the stored code into use and loads its fonts; a second call is refused with a
    // warning and changes nothing.
    void Initialize();
    // The same, whatever the current state.
    void ReInitialize();
    // Stores a new code and marks the manager not initialised; the code and the fonts in use
    // stay until the next ReInitialize (or Initialize).
    void SetLanguageCode(Configure::LocaleCode lang);
    // Stores a code and nothing else.
    static void SetMenuLanguageCode(Configure::LocaleCode lang);
    // The stored code; None when nothing is stored. The stored number is taken as it is.
    static Configure::LocaleCode GetLanguageCode();
    // Installs the built-in message table of the language in use as the message texts,
    // replacing those held (initialising first when needed). A table that cannot be read
    // fails the call and leaves the texts as they were.
    void LoadInitialMsg();

    void LoadFontAsset();
    void UnloadFontAsset();

    // The code in use by the one instance (made on demand).
    static Configure::LocaleCode CurrentLocaleCode();

private:
    void TakeStoredCode();

    host::FontPtr DefaultFont;
    host::MaterialPtr OutlineMaterial;
    bool isInitialized = false;
    Configure::LocaleCode localeCode = Configure::LocaleCode::None;
};

}  // namespace Wamelo
