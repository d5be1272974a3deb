/*
 * Builds the linkage dialog from engine objects and passes the taps on its two buttons to the
 * controller. The builder given to the asset system puts the dialog and its controller on one root
 * object and hands the controller the button's label. After that a tap runs from the engine button
 * through the dialog to the controller, and the dialog itself keeps no link status.
 */
#include "game/session/linkage/DataLinkageDialog.h"

#include "game/foundation/sound/SoundManager.h"
#include "host/assets/Addressables.h"
#include "host/engine/GameObject.h"
#include "host/ui/RectTransform.h"
#include "host/ui/Selectable.h"

namespace Wamelo {

void DataLinkageDialog::OnLinkButton() {
    // The sound comes first and plays even when no controller is set.
    SoundManager::PlaySe(SoundManager::WameloSE::Select);
    if (_linkageController) _linkageController->OnTapLinkButton();
}

void DataLinkageDialog::OnClickCloseButton() {
    // Cancelled before the base class closes the dialog, because the controller sits on the same
    // object and must still be there to abort.
    if (_linkageController) _linkageController->OnTapCancel();
    DialogParent::OnClickCloseButton();
}

void DataLinkageDialog::SetIsDatUnLink(bool) {}

void DataLinkageDialog::RegisterTemplate() {
    host::Addressables::RegisterTemplate(
        "Dialog/DataLinkageDialog", [](const host::Ref<host::GameObject>& parent, std::span<const std::uint8_t>) {
            auto root = host::GameObject::Create("DataLinkageDialog");
            // Built inactive, so that its components wake with their fields in place.
            root->SetActive(false);
            root->SetParent(parent);
            auto rect = root->AddComponent<host::RectTransform>();
            rect->SetSizeDelta({600, 400});
            root->AddComponent<host::Image>();

            auto link = host::CreateAt(root, "LinkButton", {150, 160, 300, 90});
            link->AddComponent<host::Image>();
            auto linkButton = link->AddComponent<host::Button>();
            auto linkText = host::CreateAt(link, "Label", {0, 0, 300, 90})->AddComponent<host::Text>();
            auto label = linkText->gameObject().AddComponent<LocalizationText>();
            label->_text = linkText;
            label->_messageId = DataLinkageController::LINK_MESSAGE_ID;

            auto close = host::CreateAt(root, "CloseButton", {200, 30, 200, 80});
            close->AddComponent<host::Image>();
            auto closeButton = close->AddComponent<host::Button>();

            auto dialog = root->AddComponent<DataLinkageDialog>();
            auto controller = root->AddComponent<DataLinkageController>();
            controller->_linkButton = label;
            dialog->_linkageController = controller;
            // Both listeners go through the dialog instead of straight to the controller, so a tap
            // keeps its sound and closing keeps its cancel step.
            linkButton->onClick().AddListener([dialog] {
                if (dialog) dialog->OnLinkButton();
            });
            closeButton->onClick().AddListener([dialog] {
                if (dialog) dialog->OnClickCloseButton();
            });
            root->SetActive(true);
            return root;
        });
}

}  // namespace Wamelo
