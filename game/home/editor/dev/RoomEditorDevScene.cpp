/*
 * Builds a working room editor in code: grids, accessory layers, progress bar, grid manager and
 * buttons. The buttons do little themselves: Set and the cursor raise a flag on the shared board,
 * Remove calls the grid manager, and the two accessory buttons go through DevRoomEditor, which
 * starts the creation and puts the board into Moving mode. Build wires the manager fully before
 * the grids are created.
 */
#include "game/home/editor/dev/RoomEditorDevScene.h"

#include <string>

#include "game/home/editor/DecoDataRepository.h"
#include "game/home/editor/GridManager.h"
#include "game/home/editor/HomeDecoEditData.h"
#include "game/home/editor/MiniInteriorManager.h"
#include "game/home/editor/RoomLayout.h"
#include "game/home/editor/UntilActiveProgressBar.h"
#include "host/engine/Scene.h"
#include "host/engine/SceneManager.h"
#include "host/tasks/Awaitables.h"
#include "host/ui/Canvas.h"
#include "host/ui/EventSystem.h"
#include "host/ui/Graphic.h"
#include "host/ui/RectTransform.h"
#include "host/ui/Selectable.h"

namespace Wamelo {

namespace {

// Takes the two buttons' requests the way the decoration screen takes the inventory's:
// the accessory being moved goes, the new one is made and moved.
class DevRoomEditor : public host::Component {
public:
    host::Ref<GridManager> manager;

    // The accessory in hand is removed before the board takes the new id, so the old piece is
    // dealt with first and two are not moved at once.
    void Request(std::int32_t id) {
        if (manager) manager->ActiveMiniInteriorDelete();
        auto& board = DecoDataRepository::Instance();
        board.interiorId = id;
        // The creation is not awaited, so the board settings below may be made before the
        // accessory exists. The token ties the task to this component: destroying it cancels a
        // creation still under way.
        host::Forget(MiniInteriorManager::CreateMiniInteriorSprite(id, DestroyToken()));
        board.isNewMiniInterior = true;
        board.category = 0;
        board.homeDecoMode = HomeDecoMode::Moving;
    }
};

host::Ref<host::Button> LabelledButton(const host::Ref<host::GameObject>& parent, const std::string& name,
                                       host::Rect r, const std::string& label) {
    auto object = host::CreateAt(parent, name, r);
    object->AddComponent<host::Image>();
    auto text = host::CreateAt(object, "Label", {0, 0, r.width, r.height})->AddComponent<host::Text>();
    text->SetText(label);
    // The label covers the whole button, so as a pointer target it would lie in front of the image
    // the button is pressed through.
    text->SetRaycastTarget(false);
    return object->AddComponent<host::Button>();
}

void Build(host::Scene& scene) {
    host::EventSystem::Ensure();
    HomeDecoEditData::Initialized();
    // Progress bar presses are accepted only in View mode, so a mode left on the board by an
    // earlier room would keep accessories from being lifted.
    DecoDataRepository::Instance().homeDecoMode = HomeDecoMode::View;
    auto canvas = scene.CreateObject("Canvas");
    canvas->AddComponent<host::Canvas>();
    const host::Rect full{0, 0, 1080, 1920};
    // Siblings created later are drawn over earlier ones. The grids therefore lie beneath the
    // accessories, the root for the piece being moved lies above the placed ones, and the buttons
    // made further down come out on top.
    auto wallGrid = host::CreateAt(canvas, "WallGrid", full);
    auto floorGrid = host::CreateAt(canvas, "FloorGrid", full);
    auto topGrid = host::CreateAt(canvas, "FurnitureGrid", full);
    auto layer0 = host::CreateAt(canvas, "Layer0", full);
    auto layer1 = host::CreateAt(canvas, "Layer1", full);
    auto wallRoot = host::CreateAt(canvas, "WallRoot", full);
    auto topRoot = host::CreateAt(canvas, "TopRoot", full);
    auto activeRoot = host::CreateAt(canvas, "ActiveRoot", full);
    // The active root is passed before the furniture top root, the reverse of their creation
    // above. All five arguments have the same type, so the compiler would not notice a swap.
    MiniInteriorManager::SetRoot(layer0, layer1, wallRoot, activeRoot, topRoot);

    auto barRoot = host::CreateAt(canvas, "BarRoot", full);
    auto barObject = host::CreateAt(barRoot, "Bar", {0, 0, 160, 24});
    // EnterPress moves the bar by its pivot, so a centred pivot puts the middle of the bar on the
    // given point.
    host::RectTransform::Of(barObject)->SetPivot({0.5f, 0.5f});
    auto bar = barObject->AddComponent<UntilActiveProgressBar>();
    bar->m_progress = barObject->AddComponent<host::Image>();
    bar->m_progress->SetType(host::Image::Type::Filled);
    bar->m_progress->SetRaycastTarget(false);
    barObject->SetActive(false);

    auto managerObject = scene.CreateObject("GridManager");
    auto manager = managerObject->AddComponent<GridManager>();
    manager->m_wallGridParent = wallGrid;
    manager->m_floorGridParent = floorGrid;
    manager->m_furnitureOnGridParent = topGrid;
    manager->m_progressBar = bar;
    manager->m_gridDatas = RoomLayout::Create(RoomLayout::CreateTileTemplate(canvas));
    // The parents, the progress bar and the layout are assigned before this call, so the grids are
    // made with their surroundings in place; the three parents are hidden only afterwards.
    manager->GridCreate();
    for (const auto& grid : {wallGrid, floorGrid, topGrid}) grid->SetActive(false);

    // Confirming only raises a flag on the board; the accessory is not placed within the click
    // itself. The cursor and the Set button share it, so both confirm in the same way.
    auto confirm = [] { DecoDataRepository::Instance().MiniInteriorSetComplete = true; };
    auto cursor = LabelledButton(canvas, "Cursor", {0, 0, 90, 90}, "OK");
    host::RectTransform::Of(cursor->gameObject())->SetPivot({0.5f, 0.5f});
    cursor->onClick().AddListener(confirm);
    auto set = LabelledButton(canvas, "Set", {40, 40, 220, 120}, "Set");
    set->onClick().AddListener(confirm);
    auto remove = LabelledButton(canvas, "Remove", {300, 40, 220, 120}, "Remove");
    // The manager is captured as a reference and tested at each click, so a click without a
    // manager does nothing.
    remove->onClick().AddListener([manager] {
        if (manager) manager->OnRemoveClick();
    });
    auto save = LabelledButton(canvas, "Save", {820, 1780, 220, 100}, "Save");
    manager->m_cursor = cursor->GameObjectRef();
    manager->m_miniinteriorSetButton = set->GameObjectRef();
    manager->m_miniinteriorRemoveButton = remove->GameObjectRef();
    manager->saveButton = save->GameObjectRef();
    // These three act on an accessory in hand, and at the start there is none. Save and the two
    // accessory buttons stay visible.
    for (const auto& control : {manager->m_cursor, manager->m_miniinteriorSetButton, manager->m_miniinteriorRemoveButton})
        control->SetActive(false);

    // Sits on the grid manager's object, so destroying that object also cancels creations
    // requested through it.
    auto editor = managerObject->AddComponent<DevRoomEditor>();
    editor->manager = manager;
    LabelledButton(canvas, "NewFloorAccessory", {560, 40, 220, 120}, "Floor")->onClick().AddListener([editor] {
        if (editor) editor->Request(RoomEditorDevScene::kFloorAccessoryId);
    });
    LabelledButton(canvas, "NewWallAccessory", {820, 40, 220, 120}, "Wall")->onClick().AddListener([editor] {
        if (editor) editor->Request(RoomEditorDevScene::kWallAccessoryId);
    });
}

}  // namespace

// Hands over the function, not a built scene: the objects come into being when the scene manager
// calls Build.
void RoomEditorDevScene::Register() { host::SceneManager::Register(kAddress, Build); }

}  // namespace Wamelo
