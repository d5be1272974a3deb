#include "game/journey/travel/TravelResultDialog.h"

#include <span>

#include "game/home/room/CharacterManager.h"
#include "game/journey/travel/GotoTravelButtonView.h"
#include "game/session/data/APIItemManager.h"
#include "host/assets/Addressables.h"
#include "host/engine/GameObject.h"
#include "host/ui/Graphic.h"
#include "host/ui/RectTransform.h"
#include "host/ui/Selectable.h"

namespace Wamelo {

void TravelResultDialog::SetView(std::vector<RewardItemViewData> rewardItemViewData,
                                 std::vector<std::int32_t> featureItem, std::int32_t baggageItem, std::int32_t,
                                 std::shared_ptr<PhotoData> photoData) {
    rewards_ = std::move(rewardItemViewData);
    featureItems_ = std::move(featureItem);
    baggageItem_ = baggageItem;
    photo_ = std::move(photoData);
}

void TravelResultDialog::OnWake() {
    if (!_closeButton) return;
    _closeButton->onClick().AddListener([self = host::Ref<TravelResultDialog>(this)] {
        if (self) self->OnClickCloseButton();
    });
}

void TravelResultDialog::OnCopied(const host::CopyMap& map) { _closeButton = map.Map(_closeButton); }

void TravelResultDialog::OnClickCloseButton() {
    if (GotoTravelButtonView* button = GotoTravelButtonView::Instance().Get()) {
        const auto& data = APIItemManager::UserData();
        if (data && data->UserZell() && !data->UserZell()->empty() && data->UserZell()->front())
            button->SeasonId().SetValue(data->UserZell()->front()->Season());
        button->State().ForceUpdate();
    }
    if (CharacterManager* characters = CharacterManager::Instance().Get()) characters->PositionChange();
    DialogParent::OnClickCloseButton();
}

namespace {

host::Ref<host::GameObject> Build(const host::Ref<host::GameObject>& parent, std::span<const std::uint8_t>) {
    auto root = host::GameObject::Create("TravelResultDialog");
    root->SetActive(false);
    root->SetParent(parent);
    root->AddComponent<host::RectTransform>()->Stretch();
    root->AddComponent<host::Image>()->SetColor({0, 0, 0, 0.6f});
    auto dialog = root->AddComponent<TravelResultDialog>();
    auto window = host::GameObject::Create("Window");
    window->SetParent(root);
    auto rect = window->AddComponent<host::RectTransform>();
    rect->SetAnchorMin({0.5f, 0.5f});
    rect->SetAnchorMax({0.5f, 0.5f});
    rect->SetSizeDelta({1000, 1400});
    window->AddComponent<host::Image>()->SetColor({1.0f, 0.97f, 0.9f, 1});
    auto close = host::GameObject::Create("CloseButton");
    close->SetParent(window);
    auto closeRect = close->AddComponent<host::RectTransform>();
    closeRect->SetAnchorMin({0.5f, 0.5f});
    closeRect->SetAnchorMax({0.5f, 0.5f});
    closeRect->SetSizeDelta({420, 150});
    closeRect->SetAnchoredPosition({0, -560});
    close->AddComponent<host::Image>()->SetColor({0.84f, 0.82f, 0.77f, 1});
    dialog->_closeButton = close->AddComponent<host::Button>();
    root->SetActive(true);
    return root;
}

}  // namespace

void TravelResultDialog::RegisterTemplate() { host::Addressables::RegisterTemplate(TemplateAddress, Build); }

}  // namespace Wamelo
