// One row of the souvenir list: an area's name, a photo slot per destination, the area's
// food and the count of what the player has gathered there; a slot's control opens the
// collection detail at that destination. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/journey/collection/SouvenirListView.h"
#include "game/journey/photo/PhotoPanel.h"
#include "host/engine/Component.h"
#include "host/engine/Ref.h"
#include "host/graphics/Sprite.h"
#include "host/tasks/Task.h"
#include "host/ui/Graphic.h"
#include "host/ui/Selectable.h"

namespace Wamelo {

class SouvenirListSubscene;
class TravelCollectionDetailDialog;

// The area's food: shown with its picture once the player has it, locked before.
class SouvenirPanel : public host::Component {
public:
    host::Ref<host::Image> _image;
    host::Ref<host::Button> _button;

    // Nothing without its image or button; otherwise tappable and shown exactly when
    // `isGetting`, with `image` as the picture then.
    void SetView(const host::SpritePtr& image, bool isGetting);

    void OnCopied(const host::CopyMap& map) override;
};

class PrefecturesItem : public host::Component {
public:
    // Set in the template.
    host::Ref<host::Text> _count;
    host::Ref<host::Text> _prefectures;
    std::vector<host::Ref<PhotoPanel>> _photoPanels;
    host::Ref<SouvenirPanel> _souvenirPanel;
    host::Ref<host::Image> _desk;
    host::SpritePtr _normalDesk;
    host::SpritePtr _completeDesk;
    // Set by SetView.
    host::Ref<SouvenirListSubscene> _souvenirListSubscene;
    ZellDestinationsByArea _zellDestinationsByArea;

    // The photo slots and the food.
    int TotalItemCount() const { return static_cast<int>(_photoPanels.size()) + 1; }

    void SetView(host::Ref<SouvenirListSubscene> souvenirListSubscene, const std::string& prefectures,
                 const std::vector<std::shared_ptr<PhotoData>>& photoDataList, std::int32_t foodId,
                 ZellDestinationsByArea zellDestinationsByArea);
    // Slot `index` shows the photo: its image bound anew.
    void LoadAsset(int index, const std::shared_ptr<PhotoData>& photoData);
    // The food: locked for -1, else its picture and detail once loaded (cancelled with the row).
    host::Task<void> LoadAsset(std::int32_t foodId);
    // The detail dialog at this row's destination `zellDestinationIndex`; completes once it
    // has its data. The row's position in the list is the area's index.
    host::Task<void> OpenDetailDialog(int zellDestinationIndex);

    // The food load started by the last SetView.
    const host::Task<void>& FoodLoading() const { return foodLoading_; }

    void OnDestroy() override;
    void OnCopied(const host::CopyMap& map) override;

private:
    host::Task<void> foodLoading_;
};

}  // namespace Wamelo
