// One gift row of the present box: icon, count, name, description and end time; a tap on the
// row opens the item's detail through the row's ItemContentDialogCreater.
#pragma once

#include <cstdint>
#include <memory>

#include "game/api/model/Model.h"
#include "host/engine/Component.h"
#include "host/tasks/Task.h"
#include "host/ui/Graphic.h"

namespace Wamelo {

class PresentButton : public host::Component {
public:
    // Set in the template.
    host::Ref<host::Image> iconImage;
    host::Ref<host::Text> countText;
    host::Ref<host::Text> descriptionText;
    host::Ref<host::Text> nameText;
    host::Ref<host::Text> endTimeText;

    // Fills the row from the gift and hands the item to the detail opener.
    host::Task<void> Initialize(std::shared_ptr<OpenApi::Model::UserGift> gift);
    // The end time in local time, "yyyy/M/d HH:mm".
    void SetEndAt(std::int64_t endTime);

    void OnCopied(const host::CopyMap& map) override;
    // The icon is cleared and its sprite given back.
    void OnDestroy() override;
};

}  // namespace Wamelo
