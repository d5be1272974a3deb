/*
 * Shows download progress on a slider and manages a dimming backdrop. RegisterTemplate builds the
 * bar with an inactive backdrop as its child; Init raises the shared download flag and copies that
 * backdrop to the bar's parent, and OnDestroyed undoes both.
 */
#include "game/app/services/DownloadBar.h"

#include <span>

#include "game/foundation/widgets/SmallControls.h"
#include "host/assets/Addressables.h"
#include "host/ui/Graphic.h"
#include "host/ui/RectTransform.h"

namespace Wamelo {

float DownloadBar::Value() const { return slider ? slider->value() : 0.0f; }

void DownloadBar::SetValue(float value) {
    if (slider) slider->SetValue(value);
}

void DownloadBar::Init(bool backOn) {
    isDownloading_ = true;
    // The flag is already up here, so a bar without a backdrop still counts as a running download.
    if (!backTemplate || !backOn) return;
    host::Ref<host::GameObject> bar = GameObjectRef();
    // With the bar at place 2, the copy is moved to 2 and the bar to 3, so the backdrop is drawn
    // first and the bar stays visible above it. The copy has to be activated because its template
    // is inactive.
    const int place = bar->SiblingIndex();
    backObj = host::Instantiate(backTemplate, bar->Parent());
    backObj->SetActive(true);
    backObj->SetSiblingIndex(place);
    bar->SetSiblingIndex(place + 1);
}

void DownloadBar::OnDestroyed() {
    SingletonComponent<DownloadBar>::OnDestroyed();
    // The copy is the bar's sibling, not its child, so it would stay on screen if it were not
    // destroyed here.
    if (backObj) host::Destroy(host::Ref<host::Object>(backObj));
    backObj.Reset();
    isDownloading_ = false;
}

void DownloadBar::RegisterTemplate() {
    host::Addressables::RegisterTemplate(
        TemplateAddress, [](const host::Ref<host::GameObject>& parent, std::span<const std::uint8_t>) {
            auto root = host::GameObject::Create("DownloadBar");
            root->SetParent(parent);
            auto rect = root->AddComponent<host::RectTransform>();
            rect->SetSizeDelta({600, 40});
            auto bar = root->AddComponent<DownloadBar>();

            auto sliderObject = host::GameObject::Create("Slider");
            sliderObject->SetParent(root);
            sliderObject->AddComponent<host::RectTransform>()->SetSizeDelta({600, 40});
            bar->slider = sliderObject->AddComponent<host::Slider>();
            bar->slider->SetMinValue(0.0f);
            bar->slider->SetMaxValue(1.0f);
            // Display only: the player cannot drag the progress.
            bar->slider->SetInteractable(false);

            // Kept inactive inside the bar: only its copies are shown.
            auto back = host::GameObject::Create("DownloadBack");
            back->SetParent(root);
            back->SetActive(false);
            back->AddComponent<host::RectTransform>();
            auto dim = back->AddComponent<host::Image>();
            dim->SetColor(host::Color{0.0f, 0.0f, 0.0f, 0.5f});
            back->AddComponent<FullScreenImage>();
            bar->backTemplate = back;
            return root;
        });
}

}  // namespace Wamelo
