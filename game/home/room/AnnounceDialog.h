// A home announcement: a pop-up picture with a title and an OK button. The home shows a
// run of them one after another: each one's destruction shows the next of the chain.
#pragma once

#include <cstdint>
#include <map>

#include "game/foundation/dialogs/DialogParent.h"
#include "host/animation/Animator.h"
#include "host/graphics/Sprite.h"
#include "host/graphics/Texture2D.h"
#include "host/ui/Graphic.h"

namespace Wamelo {

class AnnounceDialog : public DialogParent {
public:
    // The message id of the OK label.
    static constexpr std::int32_t IDYES = 1000;

    // Chain position to dialog; the position now shown.
    static inline std::map<int, host::Ref<AnnounceDialog>> AnnounceDialogs;
    static inline int DicNo = 0;

    // Set in the template.
    host::Ref<host::Text> _head;
    host::Ref<host::Image> _image;
    host::Ref<host::Text> _okButtonText;
    host::Ref<host::Animator> _animator;

    // The title's and the OK label's message ids (where the labels are localized) and the
    // picture, at full opacity.
    void SetContent(host::SpritePtr image, std::int32_t headId, std::int32_t msgOkButtonId);

    // A picture loaded from the asset catalog for this dialog: given back when it goes.
    void KeepLoadedTexture(host::TexturePtr texture);
    // Taken away before it was ever part of a chain: its destruction shows no other dialog.
    void LeaveChain() { inChain_ = false; }

    void OnDestroy() override;
    void OnCopied(const host::CopyMap& map) override;

    static void ResetForTests();

private:
    host::TexturePtr loadedTexture_;
    bool inChain_ = true;
};

}  // namespace Wamelo
