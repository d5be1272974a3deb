// The souvenir detail dialog of the home items and of the journey collection: the item's
// detail with its sell, put and remake buttons. Its remake closes the detail and opens the
// remake dialog for the same item under the loading overlay; the action given with Initialize
// runs once a remake has succeeded and its result has been seen. Main thread only.
#pragma once

#include <functional>

#include "game/foundation/dialogs/DialogParent.h"
#include "game/items/SouvenirContentView.h"
#include "host/engine/Ref.h"
#include "host/tasks/Task.h"
#include "host/ui/Selectable.h"

namespace Wamelo {

class SouvenirContentDialog : public DialogParent {
public:
    static constexpr const char* TemplateAddress = "Dialog/SouvenirContentDialog";

    // Set in the template. The view's remake button runs OnTapRemakeButton.
    host::Ref<SouvenirContentView> _view;
    host::Ref<host::Button> _closeButton;
    std::function<void()> _onAfterRemake;

    void Initialize(std::function<void()> onAfterRemake) { _onAfterRemake = std::move(onAfterRemake); }
    // Opens the remake of the item shown; a second tap while it opens does nothing.
    host::Task<void> OnTapRemakeButton();

    void OnWake() override;
    void OnCopied(const host::CopyMap& map) override;
    static void RegisterTemplate();

private:
    static host::Task<void> OpenRemake(ItemContentView::ItemContentViewData data,
                                       std::function<void()> onAfterRemake);

    bool _remaking = false;
};

}  // namespace Wamelo
