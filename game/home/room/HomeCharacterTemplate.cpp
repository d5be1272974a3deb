/*
 * Assembles the tree of game objects for the room's characters and links their components through
 * public fields, so that each controller holds its views, images and buttons. The container
 * objects are stretched over their parent, which keeps their children in the coordinates of the
 * whole area; visible parts are placed there by centre and size. Siblings made later lie over
 * earlier ones, so the order of the blocks matters. Reward buttons, sparkles and the food's image
 * start hidden and are brought out during play.
 */
#include "game/home/room/HomeCharacterTemplate.h"

#include <memory>
#include <string>

#include "game/home/room/CharacterManager.h"
#include "host/animation/AnimatorController.h"
#include "host/ui/RectTransform.h"

namespace Wamelo {

namespace {

using Ref = host::Ref<host::GameObject>;

// Drives both the picture loop and the button loop, so the two lists come out equally long. A
// larger count needs more places in `slots` too.
constexpr int kSlots = 3;
constexpr float kWidth = 1080;
constexpr float kHeight = 1920;
constexpr float kFlightSeconds = 0.6f;

// A rectangle of `size` centred at `centre` in the room's space.
Ref At(const Ref& parent, const std::string& name, host::Vector2 centre, host::Vector2 size) {
    // The rectangle wants its corner, not its centre: centre (540, 960) with size (80, 80) starts
    // at (500, 920).
    return host::CreateAt(parent, name,
                          host::Rect(centre.x - size.x / 2, centre.y - size.y / 2, size.x, size.y));
}

host::Ref<host::Image> ImageOn(const Ref& object, host::Color colour = host::Color::White()) {
    auto image = object->AddComponent<host::Image>();
    image->SetColor(colour);
    // A picture must not catch the pointer, or it could take the tap meant for a button beneath
    // it.
    image->SetRaycastTarget(false);
    return image;
}

// The mile icon's flight: idle until "MoveEnd", then one flight that ends in AnimEndEvent.
std::shared_ptr<const host::AnimatorController> FlightController() {
    auto controller = std::make_shared<host::AnimatorController>();
    controller->name = "BonusMoveAnime";
    host::AnimatorState idle;
    idle.name = "Idle";
    idle.loop = true;
    host::AnimatorState move;
    move.name = "Move";
    move.length = kFlightSeconds;
    host::AnimationEvent end;
    // The same constant as the state's length keeps the event at the end of the flight, 0.6 s in;
    // a new duration belongs in kFlightSeconds so that both move together.
    end.time = kFlightSeconds;
    end.functionName = "AnimEndEvent";
    move.events.push_back(end);
    host::AnimatorTransition back;
    back.to = "Idle";
    // The way back to Idle has an exit time and no condition, so nobody has to fire a trigger to
    // bring the icon to rest.
    back.hasExitTime = true;
    back.exitTime = 1.0f;
    move.transitions.push_back(back);
    controller->states = {idle, move};
    host::AnimatorTransition fly;
    // The flight is entered from any state, not from Idle alone, so the trigger does not depend on
    // the state the icon is in.
    fly.to = "Move";
    host::AnimatorCondition trigger;
    trigger.parameter = BonusMoveAnime::MoveTrigger;
    fly.conditions.push_back(trigger);
    controller->anyStateTransitions.push_back(fly);
    controller->parameters[BonusMoveAnime::MoveTrigger] = host::AnimatorParameterType::Trigger;
    return controller;
}

host::Ref<BonusMoveAnime> Mile(const Ref& parent, const std::string& name) {
    // The middle of the 1080 x 1920 area is only a resting place: the visitor's flight is given
    // its starting point by SetPresentAnim.
    auto object = At(parent, name, {540, 960}, {80, 80});
    ImageOn(object, {1.0f, 0.85f, 0.2f, 1});
    auto mile = object->AddComponent<BonusMoveAnime>();
    mile->m_animator = object->AddComponent<host::Animator>();
    mile->m_animator->SetRuntimeAnimatorController(FlightController());
    return mile;
}

host::Ref<host::Button> TapTarget(const Ref& object, host::Color colour) {
    // ImageOn is not used here because it turns the raycast target off, and this image is what has
    // to receive the tap.
    auto image = object->AddComponent<host::Image>();
    image->SetColor(colour);
    auto button = object->AddComponent<host::Button>();
    button->SetTargetGraphic(image);
    return button;
}

}  // namespace

host::Ref<CharacterManager> BuildHomeCharacters(const Ref& room) {
    // The room may reach beyond the screen (the editor scrolls it): the characters keep to
    // a screen-sized area at its centre.
    auto root = host::GameObject::Create("Characters");
    root->SetParent(room);
    auto area = host::RectTransform::Of(root);
    // With both anchors and the pivot on the middle point, the area stays centred whatever the
    // room's size, and the size delta below is its full size. Anchors set apart would make that
    // size depend on the room.
    area->SetAnchorMin({0.5f, 0.5f});
    area->SetAnchorMax({0.5f, 0.5f});
    area->SetPivot({0.5f, 0.5f});
    area->SetAnchoredPosition({0, 0});
    area->SetSizeDelta({kWidth, kHeight});
    auto manager = root->AddComponent<CharacterManager>();

    // The pair, its places and the ghost.
    auto pairObject = host::GameObject::Create("Pair");
    pairObject->SetParent(root);
    host::RectTransform::Of(pairObject)->Stretch();
    auto pair = pairObject->AddComponent<HomeTobimoMofuriController>();
    // The pair's picture and the ghost both begin at the first place. All three are handed to the
    // view as 10 x 10 markers, in this order.
    const host::Vector2 places[] = {{300, 760}, {560, 700}, {800, 780}};
    auto pairView = At(pairObject, "PairView", places[0], {300, 300});
    ImageOn(pairView);
    pair->homeTobimoMofuriView = pairView->AddComponent<HomeTobimoMofuriView>();
    pair->homeTobimoMofuriView->characterImage = pairView->GetComponent<host::Image>();
    for (int i = 0; i < 3; ++i)
        pair->homeTobimoMofuriView->characterPosition.push_back(
            host::RectTransform::Of(At(pairObject, "Place" + std::to_string(i), places[i], {10, 10})));
    auto ghostObject = host::GameObject::Create("Ghost");
    ghostObject->SetParent(pairObject);
    host::RectTransform::Of(ghostObject)->Stretch();
    pair->homeGhostController = ghostObject->AddComponent<HomeGhostController>();
    auto ghostView = At(ghostObject, "GhostView", places[0], {300, 300});
    ImageOn(ghostView);
    pair->homeGhostController->homeGhostView = ghostView->AddComponent<HomeGhostView>();
    pair->homeGhostController->homeGhostView->characterImage = ghostView->GetComponent<host::Image>();
    manager->homeTobimoMofuriController = pair;

    // The animal slots and their reward buttons (over the animals, so after them).
    const host::Vector2 slots[kSlots] = {{180, 1060}, {480, 1110}, {780, 1060}};
    for (int i = 0; i < kSlots; ++i) {
        auto slot = At(root, "AnimalSlot" + std::to_string(i + 1), slots[i], {180, 180});
        ImageOn(slot);
        auto view = slot->AddComponent<HomeAnimalCharaView>();
        view->characterImage = slot->GetComponent<host::Image>();
        // Entry i here and entry i of m_smallCharaButtonList belong to the same slot, so both
        // lists must be filled in the same order.
        manager->m_smallCharaList.push_back(view);
    }
    for (int i = 0; i < kSlots; ++i) {
        auto object = At(root, "AnimalButton" + std::to_string(i + 1), slots[i], {160, 160});
        auto button = object->AddComponent<MiniCharacterButton>();
        // An alpha of 0.01 leaves the tap area all but invisible over the animal.
        button->m_button = TapTarget(object, {1, 1, 1, 0.01f});
        // Placed in the button's own space: (80, 80) is the middle of its 160 x 160 rectangle, and
        // the sparkle spans 20 to 140 on both axes.
        button->m_particle = At(object, "Sparkle", {80, 80}, {120, 120});
        ImageOn(button->m_particle, {1.0f, 0.95f, 0.5f, 0.8f});
        button->m_particle->SetActive(false);
        // The index counts from 0 and the slot from 1: the first button, AnimalButton1, has index
        // 0 and slot 1.
        button->m_index = i;
        button->m_slot = i + 1;
        object->SetActive(false);
        manager->m_smallCharaButtonList.push_back(button);
    }

    // The food spot, its visitor and the visitor's reward button.
    auto gourmetObject = host::GameObject::Create("Gourmet");
    gourmetObject->SetParent(root);
    host::RectTransform::Of(gourmetObject)->Stretch();
    auto gourmet = gourmetObject->AddComponent<HomeGourmetController>();
    auto food = At(gourmetObject, "Food", {820, 540}, {140, 140});
    auto foodImage = ImageOn(food);
    // Only the image is switched off, not the object; HomeGourmetView switches it on once a food's
    // load has finished.
    foodImage->SetEnabled(false);
    gourmet->homeGourmetView = food->AddComponent<HomeGourmetView>();
    gourmet->homeGourmetView->m_image = foodImage;
    auto visitorObject = host::GameObject::Create("Visitor");
    visitorObject->SetParent(gourmetObject);
    host::RectTransform::Of(visitorObject)->Stretch();
    auto visitor = visitorObject->AddComponent<HomeGourmetCharaController>();
    auto visitorView = At(visitorObject, "VisitorView", {840, 680}, {220, 220});
    ImageOn(visitorView);
    visitor->homeGourmetCharaView = visitorView->AddComponent<HomeGourmetCharaView>();
    visitor->homeGourmetCharaView->characterImage = visitorView->GetComponent<host::Image>();
    auto bonus = At(visitorObject, "BonusButton", {840, 860}, {180, 110});
    visitor->gourmetBonusButton = TapTarget(bonus, {1.0f, 0.82f, 0.24f, 1});
    // Stays hidden until SetAnimation is called with a reward.
    bonus->SetActive(false);
    visitor->m_mile = Mile(visitorObject, "VisitorMile");
    gourmet->homeGourmetCharaController = visitor;
    manager->homeGourmetController = gourmet;

    // A second icon with its own animator, so a flight here does not disturb the visitor's.
    manager->m_mile = Mile(root, "Mile");
    return manager;
}

}  // namespace Wamelo
