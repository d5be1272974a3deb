// The present box: the gifts the server holds for the player, one row each, accepted all at
// once with the All-Get button. The list is fetched when the dialog is first enabled.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "game/api/model/Model.h"
#include "game/foundation/dialogs/DialogParent.h"
#include "host/tasks/Task.h"
#include "host/ui/Selectable.h"

namespace Wamelo {

class PresentButton;

class PresentBoxDialog : public DialogParent {
public:
    // One listed gift and its row.
    struct MyGift {
        std::shared_ptr<OpenApi::Model::UserGift> gift;
        host::Ref<PresentButton> presentbtn;
    };

    // Set in the template.
    host::Ref<host::GameObject> _itemLayoutParent;
    host::Ref<host::Button> _allGetButton;
    host::Ref<host::GameObject> _emptyText;
    // One entry per listed gift in list order; empty when the box is empty and after All-Get.
    std::optional<std::vector<MyGift>> myGiftList;

    // Lists the gifts and builds their rows one after another.
    host::Task<void> Initialized();
    // Accepts every listed gift, one request at a time, and reports how many were taken.
    void OnAllGetButton();

    // The running opening and accept-all (null before they start), for those who wait on them.
    host::Task<void>* Opening() { return opening_.get(); }
    host::Task<void>* Accepting() { return accepting_.get(); }

    static constexpr const char* TemplateAddress = "Dialog/PresentBoxDialog";
    // Registers the dialog's and the row's template builders with host::Addressables.
    static void RegisterTemplate();

    void OnWake() override;
    void OnEnable() override;
    void OnCopied(const host::CopyMap& map) override;

private:
    host::Task<void> AcceptAll();

    std::unique_ptr<host::Task<void>> opening_;
    std::unique_ptr<host::Task<void>> accepting_;
};

}  // namespace Wamelo
