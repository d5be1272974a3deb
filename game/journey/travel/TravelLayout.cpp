/*
 * Builds buttons, windows and animator parts from engine components. The UI helpers put an object
 * under a parent with Place, add components to it and return the one the caller goes on working
 * with; the animator helpers return plain values to be added to a controller.
 */
#include "game/journey/travel/TravelLayout.h"

namespace Wamelo::TravelLayout {

host::Ref<host::Button> Button(const host::Ref<host::GameObject>& parent, const char* name,
                               host::Vector2 position, host::Vector2 size, host::Color colour,
                               std::int32_t labelId, int fontSize) {
    auto object = Place(parent, name, position, size);
    auto image = object->AddComponent<host::Image>();
    image->SetColor(colour);
    auto button = object->AddComponent<host::Button>();
    button->SetTargetGraphic(image);
    // A 260 by 140 button gets a 240 by 120 label. With the default id of -1 the button stays
    // blank, and the caller can add a label of its own.
    if (labelId >= 0) Label(object, "Label", {0, 0}, {size.x - 20, size.y - 20}, fontSize, labelId);
    return button;
}

host::Ref<host::GameObject> Window(const host::Ref<host::GameObject>& root, host::Vector2 size) {
    auto window = Place(root, "Window", {0, 0}, size);
    window->AddComponent<host::Image>()->SetColor(kWindow);
    return window;
}

host::Ref<ItemContentDialogCreater> ItemDetail(const host::Ref<host::GameObject>& icon,
                                               const host::Ref<host::Image>& image) {
    auto button = icon->AddComponent<host::Button>();
    button->SetTargetGraphic(image);
    button->SetInteractable(false);
    auto creater = icon->AddComponent<ItemContentDialogCreater>();
    creater->_button = button;
    // The creater is tested at the time of the tap, as it may be gone by then.
    button->onClick().AddListener([creater] {
        if (creater) creater->Create();
    });
    return creater;
}

host::AnimatorState State(const std::string& name, float length) {
    host::AnimatorState state;
    state.name = name;
    state.length = length;
    return state;
}

// Sets just the target and the parameter; everything else in the transition and its condition
// keeps its default.
host::AnimatorTransition OnTrigger(const std::string& trigger, const std::string& to) {
    host::AnimatorTransition transition;
    transition.to = to;
    host::AnimatorCondition condition;
    condition.parameter = trigger;
    transition.conditions.push_back(condition);
    return transition;
}

}  // namespace Wamelo::TravelLayout
