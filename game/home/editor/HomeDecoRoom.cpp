/*
 * Builds the room in code when a HomeDecoRoom component wakes, either as the display behind the
 * home screen or as the full editor. RegisterTemplates ties the editor's address to
 * BuildEditorTemplate, which makes an object holding little more than that component; OnWake then
 * passes the object to BuildRoom. BuildRoom creates the objects, adds the managers and cross-links
 * them, filling the fields that HomeDecoSubScene works from later. The home variant stops after
 * the grids, presets and scroll, so the editor-only references stay null there. Click handlers
 * that reach a component hold a Ref to it and test it at the moment of the tap.
 */
#include "game/home/editor/HomeDecoRoom.h"

#include <span>
#include <string>

#include "game/foundation/language/Wording.h"
#include "game/home/editor/DecoControls.h"
#include "game/home/editor/DecoDataRepository.h"
#include "game/home/editor/DecoPresetManager.h"
#include "game/home/editor/DecoUIManager.h"
#include "game/home/editor/FurnitureManager.h"
#include "game/home/editor/GridManager.h"
#include "game/home/editor/HomeBackGround.h"
#include "game/home/editor/HomeDecoData.h"
#include "game/home/editor/HomeDecoSubScene.h"
#include "game/home/editor/HomeScroll.h"
#include "game/home/editor/RoomLayout.h"
#include "game/home/editor/UntilActiveProgressBar.h"
#include "game/items/HomedecoItemListButton.h"
#include "host/assets/Addressables.h"
#include "host/tasks/Awaitables.h"
#include "host/ui/Graphic.h"
#include "host/ui/RectTransform.h"
#include "host/ui/Selectable.h"

namespace Wamelo {

namespace {

using host::Ref;

// A slot and its place in the 1080 x 1920 room box. The rect's x and y are a corner, not the
// centre; BuildRoom adds half the size to get the centre.
struct SlotPlace {
    FurnitureType type;
    host::Rect rect;
};

// The slots in drawing order (walls and floors behind, carpets, then the pieces). Room 1 is
// the upper room, room 2 the lower one; both walls and both floors span the screen's width.
constexpr SlotPlace kSlots[] = {
    {FurnitureType::Wall2, {0, 400, 1080, 1060}},       {FurnitureType::Wall1, {0, 1040, 1080, 880}},
    {FurnitureType::Floor2, {0, 0, 1080, 460}},         {FurnitureType::Floor1, {0, 120, 1080, 940}},
    {FurnitureType::Carpet2, {300, 60, 480, 200}},      {FurnitureType::Carpet1, {300, 380, 480, 220}},
    {FurnitureType::DoorFrame2, {880, 300, 180, 330}},  {FurnitureType::DoorFrame1, {880, 1100, 180, 330}},
    {FurnitureType::Window2, {80, 560, 260, 200}},      {FurnitureType::Window1, {120, 1500, 300, 220}},
    {FurnitureType::BigShelf1, {40, 1080, 200, 320}},   {FurnitureType::TVStand1, {420, 1000, 280, 120}},
    {FurnitureType::FirePlace1, {640, 1000, 220, 200}}, {FurnitureType::SoloSofa1, {160, 700, 240, 200}},
    {FurnitureType::Table1, {480, 600, 240, 160}},      {FurnitureType::Bed2, {560, 80, 360, 220}},
    {FurnitureType::NightTable2, {420, 200, 120, 120}}, {FurnitureType::SmalShelf2, {760, 420, 160, 200}},
    {FurnitureType::Chest2, {300, 420, 200, 160}},      {FurnitureType::DeskChair2, {40, 300, 220, 200}},
};

// Creates an object that fills its parent. The parent is set before Stretch, because the stretch
// is relative to it.
Ref<host::GameObject> Full(const Ref<host::GameObject>& parent, const char* name) {
    auto object = host::GameObject::Create(name);
    object->SetParent(parent);
    host::RectTransform::Of(object)->Stretch();
    return object;
}

// The room's layout box: 1080 x 1920 at the middle of its parent, whatever the parent's size.
Ref<host::GameObject> Box(const Ref<host::GameObject>& parent, const char* name) {
    auto object = host::GameObject::Create(name);
    object->SetParent(parent);
    auto rect = host::RectTransform::Of(object);
    // With both anchors on the same point, the size delta is the size itself; anchors set apart
    // would add the parent's size to it.
    rect->SetAnchorMin({0.5f, 0.5f});
    rect->SetAnchorMax({0.5f, 0.5f});
    rect->SetPivot({0.5f, 0.5f});
    rect->SetLocalScale({1, 1});
    rect->SetSizeDelta({1080, 1920});
    rect->SetAnchoredPosition({0, 0});
    return object;
}

// Makes a button from an image with a text child. `r` is in the parent's coordinates, while the
// label's rect starts at 0, 0 because it lies inside the button and covers it fully.
Ref<host::Button> Labelled(const Ref<host::GameObject>& parent, const std::string& name, host::Rect r,
                           const std::string& label, host::Color color = {0.95f, 0.9f, 0.8f, 1}) {
    auto object = host::CreateAt(parent, name, r);
    object->AddComponent<host::Image>()->SetColor(color);
    auto text = host::CreateAt(object, "Label", {0, 0, r.width, r.height})->AddComponent<host::Text>();
    text->SetText(label);
    // The label ignores touches, so that a tap on the text lands on the button's own image.
    text->SetRaycastTarget(false);
    return object->AddComponent<host::Button>();
}

// A button along the top edge of its parent, `x` from the left.
Ref<host::Button> TopButton(const Ref<host::GameObject>& parent, const std::string& name, float x, float down,
                            host::Vector2 size, const std::string& label) {
    auto button = Labelled(parent, name, {0, 0, size.x, size.y}, label);
    // The button is created at 0, 0 and then hung from its parent's top left corner, with its own
    // top left corner as the pivot. `down` counts downwards while y grows upwards, hence the minus
    // sign: Back, with x 10 and down 20, ends at {10, -20}.
    auto rect = host::RectTransform::Of(button->gameObject());
    rect->SetAnchorMin({0, 1});
    rect->SetAnchorMax({0, 1});
    rect->SetPivot({0, 1});
    rect->SetAnchoredPosition({x, -down});
    return button;
}

// Builds the room under `root`. The order matters in places: the scene component comes first so
// that its fields can be filled along the way, the furniture manager's slot list must be complete
// before the change buttons are made from it, and sibling objects are created from back to front.
void BuildRoom(const Ref<host::GameObject>& root, bool isHomeBG) {
    auto scene = root->AddComponent<HomeDecoSubScene>();
    scene->m_isHomeBG = isHomeBG;
    if (isHomeBG) root->AddComponent<HomeBackGround>();
    auto room = Box(root, "Room");
    scene->mainObject = room;

    // Furniture slots.
    auto furniture = Full(room, "Furniture");
    auto furnitureManager = root->AddComponent<FurnitureManager>();
    for (const auto& place : kSlots) {
        const auto name = FurnitureTypeName(place.type);
        // A type without a name still gets its object, called "Slot"; only the object's name
        // depends on the lookup.
        auto object = host::CreateAt(furniture, std::string(name ? *name : "Slot"), place.rect);
        // Moving the pivot to the centre changes what the position means, so the position is
        // written again as the rect's centre. Carpet2 with {300, 60, 480, 200} gets 300 + 240 =
        // 540 and 60 + 100 = 160.
        host::RectTransform::Of(object)->SetPivot({0.5f, 0.5f});
        host::RectTransform::Of(object)->SetAnchoredPosition(
            {place.rect.x + place.rect.width / 2, place.rect.y + place.rect.height / 2});
        auto slot = object->AddComponent<FurnitureObject>();
        slot->furnitureType = place.type;
        slot->m_image = object->AddComponent<host::Image>();
        // The image starts disabled, so a slot without a piece draws nothing, and with raycasts
        // off it does not take touches meant for the controls or grids.
        slot->m_image->SetRaycastTarget(false);
        slot->m_image->SetEnabled(false);
        furnitureManager->m_FurnitureObject.push_back(slot);
    }
    scene->m_furnitureMngr = furnitureManager;
    const Ref<FurnitureManager> slots = furnitureManager;

    if (!isHomeBG) {
        // The swap area over the symmetric slot changed last.
        auto swap = host::CreateAt(room, "ChangeArea", {0, 0, 1080, 880});
        host::RectTransform::Of(swap)->SetPivot({0.5f, 0.5f});
        // Alpha 0 keeps the area invisible, yet the image is still there to receive the touches
        // for the button.
        swap->AddComponent<host::Image>()->SetColor({1, 1, 1, 0});
        swap->AddComponent<host::Button>()->onClick().AddListener([slots] {
            if (slots) slots->OnClickChangeButton();
        });
        furnitureManager->m_changeArea = host::RectTransform::Of(swap);
        furnitureManager->SetChangeArea(FurnitureType::Wall1);
    }

    // The grids and the accessory layers over the furniture.
    const host::Rect full{0, 0, 1080, 1920};
    // Later siblings draw over earlier ones, so this order is also the depth: the wall accessories
    // lie lowest, then Layer0, the accessories on furniture tops, and Layer1. Reordering these
    // calls changes what covers what.
    auto wallGrid = host::CreateAt(room, "WallGrid", full);
    auto floorGrid = host::CreateAt(room, "FloorGrid", full);
    auto topGrid = host::CreateAt(room, "FurnitureGrid", full);
    scene->m_wallMiniInteriorRoot = host::CreateAt(room, "WallRoot", full);
    scene->m_miniInteriorRoot0 = host::CreateAt(room, "Layer0", full);
    scene->m_furnitureOnInteriorRoot = host::CreateAt(room, "TopRoot", full);
    scene->m_miniInteriorRoot1 = host::CreateAt(room, "Layer1", full);

    auto gridObject = host::CreateAt(root, "GridManager", {0, 0, 0, 0});
    auto grid = gridObject->AddComponent<GridManager>();
    // The three parents and the tile data have to be in place before GridCreate, which takes no
    // arguments and can work only from these fields.
    grid->m_wallGridParent = wallGrid;
    grid->m_floorGridParent = floorGrid;
    grid->m_furnitureOnGridParent = topGrid;
    grid->m_gridDatas = RoomLayout::Create(RoomLayout::CreateTileTemplate(room));
    grid->GridCreate();
    // The tiles are created first and their parents hidden afterwards, so the grids exist from the
    // start but stay out of sight until something switches them on.
    for (const auto& g : {wallGrid, floorGrid, topGrid}) g->SetActive(false);

    auto presetsObject = host::CreateAt(root, "DecoPresetManager", {0, 0, 0, 0});
    auto presets = presetsObject->AddComponent<DecoPresetManager>();
    // The furniture manager and the preset manager refer to each other, so both links are set
    // here, once both components exist.
    presets->m_furnitureMngr = furnitureManager;
    furnitureManager->m_decoPresetMngr = presets;
    scene->m_decoPresetMngr = presets;

    auto scroll = root->AddComponent<HomeScroll>();
    scroll->m_layers.push_back(room);
    scene->m_homeScroll = scroll;

    if (isHomeBG) {
        // Display only: the moving layer stays empty.
        scene->m_activeMiniInteriorRoot = host::CreateAt(room, "ActiveRoot", full);
        // Leaving here means that the header, the change buttons and their root stay null in the
        // scene. HomeDecoSubScene either skips them for the home background or tests them before
        // use; new code there has to do the same.
        return;
    }

    // The moving accessory, its cursor, its controls and the long-press bar above the rest.
    scene->m_activeMiniInteriorRoot = host::CreateAt(room, "ActiveRoot", full);
    auto cursor = Labelled(room, "Cursor", {0, 0, 90, 90}, "OK", {0.4f, 0.8f, 0.4f, 1});
    host::RectTransform::Of(cursor->gameObject())->SetPivot({0.5f, 0.5f});
    // The button takes the tap and DecoCursor does the work.
    auto deco = cursor->gameObject().AddComponent<DecoCursor>();
    cursor->onClick().AddListener([deco] {
        if (deco) deco->EnterCursor();
    });
    auto barRoot = Full(room, "BarRoot");
    auto barObject = host::CreateAt(barRoot, "Bar", {0, 0, 160, 24});
    host::RectTransform::Of(barObject)->SetPivot({0.5f, 0.5f});
    auto bar = barObject->AddComponent<UntilActiveProgressBar>();
    // The image is of the Filled type so that the bar's progress can be shown as a fill amount,
    // without resizing the object. It ignores touches, since it lies above the accessory being
    // pressed.
    bar->m_progress = barObject->AddComponent<host::Image>();
    bar->m_progress->SetType(host::Image::Type::Filled);
    bar->m_progress->SetRaycastTarget(false);
    barObject->SetActive(false);
    grid->m_progressBar = bar;

    // The change buttons, one per handled slot, shown for the categories the player owns.
    auto changeRoot = Box(root, "ChangeButtonsRoot");
    auto changeButtons = host::GameObject::Create("ChangeButtons");
    changeButtons->SetParent(root);
    host::RectTransform::Of(changeButtons)->Stretch();
    // `n` counts the buttons made so far and gives each its cell in a grid of five columns.
    int n = 0;
    for (const auto& slot : furnitureManager->m_FurnitureObject) {
        const auto name = FurnitureTypeName(slot->furnitureType);
        const std::string label = name ? std::string(*name) : std::string();
        // The column is n % 5 and the row n / 5, in steps of 214 and 90. The eighth slot (n = 7)
        // goes to x = 10 + 2 * 214 = 438 and 260 + 90 = 350 down. The last column starts at 866
        // and ends at 1070, inside the box's width of 1080; a wider button or a sixth column would
        // run over it.
        auto button = TopButton(changeButtons, "Change" + label, 10 + static_cast<float>(n % 5) * 214,
                                260 + static_cast<float>(n / 5) * 90, {204, 80}, label);
        ++n;
        // `slot` is a reference into the manager's list, so the handler gets a Ref of its own that
        // does not depend on the loop.
        const Ref<FurnitureObject> target = slot;
        button->onClick().AddListener([target] {
            if (target) target->OpenFurnitureItems();
        });
        slot->m_changeButton = button;
        button->gameObject().SetActive(false);
    }
    scene->m_furnitureChangeButtons = changeButtons;
    scene->m_furnitureChangeButtonsRoot = changeRoot;
    // The grid manager is given a callback instead of the furniture manager itself. Once that
    // manager is gone, the call does nothing.
    grid->m_furnitureChangeButtonsActive = [slots](bool shown) {
        if (slots) slots->SetChangeButtonsActive(shown);
    };

    // The header: leave, save, reset, home, thumbnail and the item list.
    auto header = host::GameObject::Create("DecoHeader");
    header->SetParent(root);
    host::RectTransform::Of(header)->Stretch();
    auto headerBar = Box(header, "Bar");
    const Ref<HomeDecoSubScene> self = scene;
    // Turns a member function of the scene into a click handler. The `->*` operator is applied to
    // the raw pointer from Get, after the Ref has been tested.
    auto on = [self](void (HomeDecoSubScene::*action)()) {
        return [self, action] {
            if (self) (self.Get()->*action)();
        };
    };
    TopButton(headerBar, "Back", 10, 20, {200, 110}, InLanguage({"もどる", "Back", "返回"}))
        ->onClick()
        .AddListener(on(&HomeDecoSubScene::BackBtnEnter));
    auto save = TopButton(headerBar, "Save", 220, 20, {200, 110}, InLanguage({"保存", "Save", "儲存"}));
    save->onClick().AddListener(on(&HomeDecoSubScene::SaveButton));
    TopButton(headerBar, "Reset", 430, 20, {200, 110}, InLanguage({"リセット", "Reset", "重設"}))
        ->onClick()
        .AddListener(on(&HomeDecoSubScene::InitializedButton));
    TopButton(headerBar, "Home", 640, 20, {200, 110}, InLanguage({"ホーム", "Home", "主頁"}))
        ->onClick()
        .AddListener(on(&HomeDecoSubScene::DecoHomeSetting));
    scene->m_header = header;

    auto uiObject = host::CreateAt(root, "DecoUIManager", {0, 0, 0, 0});
    auto ui = uiObject->AddComponent<DecoUIManager>();
    ui->m_uiParent = header;
    ui->m_hiddenChangeButton = changeButtons;
    const Ref<DecoUIManager> uiRef = ui;
    TopButton(headerBar, "Thumbnail", 850, 20, {220, 110}, InLanguage({"撮影", "Photo", "拍照"}))
        ->onClick()
        .AddListener([uiRef] {
            if (uiRef) uiRef->ScreenShot();
        });
    auto itemList =
        TopButton(headerBar, "ItemList", 850, 140, {220, 110}, InLanguage({"アイテム", "Items", "道具"}));
    const Ref<HomedecoItemListButton> itemListButton =
        itemList->gameObject().AddComponent<HomedecoItemListButton>();
    // OnTap returns a task and a click handler cannot wait for one, so the task is started and
    // left to run on its own.
    itemList->onClick().AddListener([itemListButton] {
        if (itemListButton) host::Forget(itemListButton->OnTap());
    });

    // Placement controls along the bottom: set, remove, and the delete area.
    auto set = Labelled(headerBar, "Set", {40, 40, 220, 120}, "Set");
    // Set only raises a flag in the shared repository and calls no manager, so the placement is
    // finished by whatever reads that flag. Remove, in contrast, calls the grid manager directly.
    set->onClick().AddListener([] { DecoDataRepository::Instance().MiniInteriorSetComplete = true; });
    auto remove = Labelled(headerBar, "Remove", {300, 40, 220, 120}, "Remove");
    const Ref<GridManager> gridRef = grid;
    remove->onClick().AddListener([gridRef] {
        if (gridRef) gridRef->OnRemoveClick();
    });
    auto area = host::CreateAt(headerBar, "DeleteArea", {820, 40, 120, 120});
    area->AddComponent<host::Image>()->SetColor({0.9f, 0.3f, 0.3f, 0.6f});
    area->AddComponent<DeleteArea>();
    // The grid manager receives the controls as game objects, not as buttons, which is what it
    // needs to show and hide them.
    grid->m_cursor = cursor->GameObjectRef();
    grid->m_miniinteriorSetButton = set->GameObjectRef();
    grid->m_miniinteriorRemoveButton = remove->GameObjectRef();
    grid->saveButton = save->GameObjectRef();
    // The cursor, Set and Remove belong to a moving accessory and start hidden. Save is handed to
    // the grid as well but is left out of this list, so it stays visible.
    for (const auto& control :
         {grid->m_cursor, grid->m_miniinteriorSetButton, grid->m_miniinteriorRemoveButton})
        control->SetActive(false);
}

// Makes the template from code alone; the bytes it is passed are ignored.
Ref<host::GameObject> BuildEditorTemplate(const Ref<host::GameObject>& parent,
                                          std::span<const std::uint8_t>) {
    auto root = host::GameObject::Create("HomeDecoSubScene");
    // The root is off while it gets its parent and its component, and is switched on last, so that
    // the component cannot wake on a half-prepared object.
    root->SetActive(false);
    root->SetParent(parent);
    host::RectTransform::Of(root)->Stretch();
    root->AddComponent<HomeDecoRoom>();
    root->SetActive(true);
    return root;
}

}  // namespace

// Reads m_isHomeBG once, so the flag has to be set before the component wakes; changing it later
// does not rebuild the room.
void HomeDecoRoom::OnWake() {
    // A second wake must not add a second set of components and objects. The flag is raised before
    // the building starts, so a wake during BuildRoom is turned away too.
    if (built_) return;
    built_ = true;
    BuildRoom(GameObjectRef(), m_isHomeBG);
}

// Has to run before EditorAddress is first loaded, because the address is served by the function
// registered here.
void HomeDecoRoom::RegisterTemplates() {
    host::Addressables::RegisterTemplate(EditorAddress, BuildEditorTemplate);
}

}  // namespace Wamelo
