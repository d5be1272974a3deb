// The common message dialog of the tutorial's picture pages: its pictures page on in a
// carousel, and its OK button becomes usable once the last picture has been reached.
#pragma once

#include <vector>

#include "game/foundation/dialogs/CommonDialog.h"
#include "game/foundation/widgets/TVUpperCarousel.h"
#include "host/graphics/Texture2D.h"

namespace Wamelo {

class TutorialDialog : public CommonDialog {
public:
    // Set in the template.
    host::Ref<TVUpperCarousel> _upperCarousel;

    // The common part in the OK-first layout, then the picture as the carousel's first page;
    // the first button turns interactable whenever the carousel reaches its last page. The
    // two sizes are not used.
    void SetImageDialogData(const CommonDialogData& dialogData, host::SpritePtr image, float imageSize_x,
                            float imageSize_y);
    // The common part in the OK-first layout without a picture: the OK button usable at once.
    void SetTextDialogData(const CommonDialogData& dialogData);
    // One more page.
    void AddImage(host::SpritePtr sprite);

    // A picture loaded from the asset catalog for this dialog: given back, with every other
    // one kept, when it goes.
    void KeepLoadedTexture(host::TexturePtr texture);

    void OnDestroy() override;
    void OnCopied(const host::CopyMap& map) override;

private:
    std::vector<host::TexturePtr> loadedTextures_;
};

}  // namespace Wamelo
