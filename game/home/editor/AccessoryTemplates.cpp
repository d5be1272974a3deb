/*
 * Registers one builder each for the wall and floor accessories, next to the editor's own
 * templates. Both builders share BuildAccessory, which creates the object with its image and
 * MiniInteriorController and hands the controller its references, so the two templates differ just
 * in address and object name.
 */
#include "game/home/editor/AccessoryTemplates.h"

#include <span>

#include "game/home/editor/HomeDecoRoom.h"
#include "game/home/editor/MiniInteriorController.h"
#include "game/home/editor/MiniInteriorManager.h"
#include "host/assets/Addressables.h"
#include "host/ui/Graphic.h"
#include "host/ui/RectTransform.h"

namespace Wamelo {

namespace {

// One accessory: its picture fills a rectangle that Initialized sizes, placed by its
// middle.
host::Ref<host::GameObject> BuildAccessory(const char* name, const host::Ref<host::GameObject>& parent,
                                           host::Vector2 pivot) {
    auto object = host::CreateAt(parent, name, {0, 0, 128, 128});
    auto rect = host::RectTransform::Of(object);
    // A pivot of {0.5, 0.5} makes the rectangle's position mean its middle, so a later change of
    // size grows it evenly to all sides.
    rect->SetPivot(pivot);
    auto image = object->AddComponent<host::Image>();
    auto controller = object->AddComponent<MiniInteriorController>();
    // Both belong to the same object as the controller.
    controller->m_rect = rect;
    controller->m_image = image;
    return object;
}

}  // namespace

void RegisterAccessoryTemplates() {
    HomeDecoRoom::RegisterTemplates();
    // The builders ignore the byte span that the catalog passes.
    host::Addressables::RegisterTemplate(MiniInteriorManager::INTERIOR_WALL_PATH,
                                         [](const host::Ref<host::GameObject>& parent, std::span<const std::uint8_t>) {
                                             return BuildAccessory("WallInterior", parent, {0.5f, 0.5f});
                                         });
    host::Addressables::RegisterTemplate(MiniInteriorManager::INTERIOR_FLOOR_PATH,
                                         [](const host::Ref<host::GameObject>& parent, std::span<const std::uint8_t>) {
                                             return BuildAccessory("FloorInterior", parent, {0.5f, 0.5f});
                                         });
}

}  // namespace Wamelo
