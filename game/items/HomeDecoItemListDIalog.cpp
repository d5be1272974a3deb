#include "game/items/HomeDecoItemListDIalog.h"

#include <exception>
#include <span>
#include <string>

#include "game/foundation/assets/ResourceLoader.h"
#include "game/foundation/dialogs/ClosingAnimatable.h"
#include "game/foundation/masterdata/WameloMasterData.h"
#include "game/foundation/sound/SoundManager.h"
#include "game/home/editor/InventoryMiniInteriorSelectButton.h"
#include "host/animation/Animator.h"
#include "host/animation/AnimatorController.h"
#include "host/assets/Addressables.h"
#include "host/engine/Log.h"
#include "host/tasks/Awaitables.h"
#include "host/ui/Graphic.h"
#include "host/ui/RectTransform.h"

namespace Wamelo {

void HomeDecoItemListDIalog::OnWake() {
    if (_closeButton)
        _closeButton->onClick().AddListener([self = host::Ref<HomeDecoItemListDIalog>(this)] {
            if (self) self->OnClickCloseButton();
        });
    if (!_listParent) return;
    for (const auto& child : _listParent->Children()) {
        auto select = child->GetComponent<InventoryMiniInteriorSelectButton>();
        auto button = child->GetComponent<host::Button>();
        if (!select || !button) continue;
        button->onClick().AddListener([select] {
            if (!select) return;
            SoundManager::PlaySe(SoundManager::WameloSE::Select);
            select->OnSubSceneToMiniInterirorSelec();
        });
    }
}

void HomeDecoItemListDIalog::Start() { host::Forget(LoadPictures()); }

host::Task<void> HomeDecoItemListDIalog::LoadPictures() {
    const host::Ref<HomeDecoItemListDIalog> self(this);
    const auto token = DestroyToken();
    if (!_listParent) co_return;
    for (const auto& child : _listParent->Children()) {
        const auto select = child->GetComponent<InventoryMiniInteriorSelectButton>();
        const auto image = child->GetComponent<host::Image>();
        if (!select || !image) continue;
        host::SpritePtr picture;
        try {
            auto load = ResourceLoader::LoadSpriteHouseAccessory(select->m_targetType, false,
                                                                ResourceLoader::Section::Subscene_HomeDeco, token);
            picture = co_await load;
        } catch (const std::exception& e) {
            host::Log::Warning("Accessory " + std::to_string(select->m_targetType) + " has no picture: " + e.what());
        }
        if (!self || token.IsCancellationRequested()) co_return;
        if (!select || !image) continue;
        select->m_miniInterirorSprite = picture;
        image->SetSprite(picture);
    }
}

namespace {

constexpr int kColumns = 4;
constexpr float kCell = 220;

host::Ref<host::GameObject> Centred(const host::Ref<host::GameObject>& parent, const std::string& name,
                                    host::Vector2 position, host::Vector2 size) {
    auto object = host::GameObject::Create(name);
    object->SetParent(parent);
    auto rect = object->AddComponent<host::RectTransform>();
    rect->SetAnchorMin({0.5f, 0.5f});
    rect->SetAnchorMax({0.5f, 0.5f});
    rect->SetPivot({0.5f, 0.5f});
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    return object;
}

host::Ref<host::GameObject> Build(const host::Ref<host::GameObject>& parent, std::span<const std::uint8_t>) {
    auto root = host::GameObject::Create("HomeDecoItemListDIalog");
    root->SetActive(false);
    root->SetParent(parent);
    root->AddComponent<host::RectTransform>()->Stretch();
    root->AddComponent<host::Image>()->SetColor({0, 0, 0, 0.6f});
    auto dialog = root->AddComponent<HomeDecoItemListDIalog>();
    auto controllerAsset = std::make_shared<host::AnimatorController>();
    controllerAsset->name = "HomeDecoItemListDIalog";
    for (const char* state : {"Open", "Close"}) {
        host::AnimatorState s;
        s.name = state;
        s.length = 0.2f;
        controllerAsset->states.push_back(s);
    }
    auto animator = root->AddComponent<host::Animator>();
    animator->SetRuntimeAnimatorController(controllerAsset);
    root->AddComponent<ClosingAnimatable>()->animator = animator;

    auto window = Centred(root, "Window", {0, 0}, {1000, 1200});
    window->AddComponent<host::Image>()->SetColor({1.0f, 0.97f, 0.9f, 1});
    auto list = Centred(window, "List", {0, 40}, {880, 900});
    dialog->_listParent = list;
    int n = 0;
    const auto accessories = WameloMasterData::Accessory();
    for (const auto& row : *accessories) {
        if (!row) continue;
        const float x = (static_cast<float>(n % kColumns) - 1.5f) * kCell;
        const float y = 340 - static_cast<float>(n / kColumns) * kCell;
        ++n;
        auto cell = Centred(list, "Accessory" + std::to_string(row->Id()), {x, y}, {kCell - 20, kCell - 20});
        cell->AddComponent<host::Image>();
        cell->AddComponent<host::Button>();
        cell->AddComponent<InventoryMiniInteriorSelectButton>()->m_targetType = row->Id();
    }
    auto close = Centred(window, "CloseButton", {0, -500}, {420, 150});
    close->AddComponent<host::Image>()->SetColor({0.84f, 0.82f, 0.77f, 1});
    dialog->_closeButton = close->AddComponent<host::Button>();
    root->SetActive(true);
    return root;
}

}  // namespace

void HomeDecoItemListDIalog::RegisterTemplate() { host::Addressables::RegisterTemplate(TemplateAddress, Build); }

}  // namespace Wamelo
