// A decoration screen for the editor's tests: a canvas with the three grid parents, the
// accessory roots, the cursor and controls, the long-press bar and a grid engine that
// builds its tiles from a layout the test gives. Touches go through host::Input and the
// event system; frames are driven explicitly.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/foundation/masterdata/WameloMasterData.h"
#include "game/home/editor/DecoDataRepository.h"
#include "game/home/editor/GridManager.h"
#include "game/home/editor/HomeDecoEditData.h"
#include "game/home/editor/MiniInteriorManager.h"
#include "game/home/editor/PhysicsShapeRaycastFilter.h"
#include "game/home/editor/Tile.h"
#include "game/home/editor/UntilActiveProgressBar.h"
#include "host/engine/Clock.h"
#include "host/engine/Engine.h"
#include "host/engine/Log.h"
#include "host/engine/Random.h"
#include "host/graphics/Sprite.h"
#include "host/graphics/Texture2D.h"
#include "host/input/Input.h"
#include "host/screen/Screen.h"
#include "host/ui/Canvas.h"
#include "host/ui/EventSystem.h"
#include "host/ui/RectTransform.h"

namespace Wamelo::testing {

// A 120 x 40 picture whose outline is the diamond inscribed in it.
inline host::SpritePtr DiamondSprite(bool withOutline = true) {
    // At 100 pixels per unit the picture measures 1.2 x 0.4 units around its centre, so the
    // diamond's corners lie at 0.6 and 0.2 from the middle.
    auto sprite = host::Sprite::Create(host::Texture2D::Create(120, 40), host::Rect(0, 0, 120, 40), {0.5f, 0.5f}, 100);
    if (withOutline) sprite->OverridePhysicsShape({{{-0.6f, 0}, {0, -0.2f}, {0.6f, 0}, {0, 0.2f}}});
    return sprite;
}

// Fills in a grid's layout but not its tile template, which Build adds. With the default slants
// and no settings, the start and the step alone describe the grid.
inline GridData Grid(GridType type, int width, int height, host::Vector2 start, host::Vector2 step,
                     std::vector<GridAdvancedSetting> settings = {}, float heightSlant = 0, float widthSlant = 0) {
    GridData g;
    g.gridType = type;
    g.width = width;
    g.height = height;
    g.gridStartPos = start;
    g.tileSize = step;
    g.gridHeightComplement = heightSlant;
    g.gridWidthComplement = widthSlant;
    g.gridAdvancedSettings = std::move(settings);
    return g;
}

// Holds one complete editor screen per test. SetUp leaves it in view mode without tiles; a test
// calls Build first, then MakeAccessory and StartMoving, and moves on with Frames.
class EditorTest : public ::testing::Test {
protected:
    void SetUp() override {
        Reset();
        // The same size as the full rects below, so that the canvas children cover the whole
        // screen.
        host::Screen::SetResolution(1080, 1920);
        host::EventSystem::Ensure();
        canvas = host::GameObject::Create("Canvas");
        canvas->AddComponent<host::Canvas>();
        const host::Rect full{0, 0, 1080, 1920};
        wallGrid = host::CreateAt(canvas, "WallGrid", full);
        floorGrid = host::CreateAt(canvas, "FloorGrid", full);
        topGrid = host::CreateAt(canvas, "FurnitureGrid", full);
        layer0 = host::CreateAt(canvas, "Layer0", full);
        layer1 = host::CreateAt(canvas, "Layer1", full);
        wallRoot = host::CreateAt(canvas, "WallRoot", full);
        topRoot = host::CreateAt(canvas, "TopRoot", full);
        activeRoot = host::CreateAt(canvas, "ActiveRoot", full);
        // The order differs from that of the creation above: the active root comes before the top
        // root. All five have the same type, so the compiler would not notice a swap.
        MiniInteriorManager::SetRoot(layer0, layer1, wallRoot, activeRoot, topRoot);
        cursor = host::CreateAt(canvas, "Cursor", {0, 0, 60, 60});
        setButton = host::CreateAt(canvas, "Set", {0, 0, 60, 60});
        removeButton = host::CreateAt(canvas, "Remove", {0, 0, 60, 60});
        saveButton = host::CreateAt(canvas, "Save", {0, 0, 60, 60});
        auto barObject = host::CreateAt(host::CreateAt(canvas, "BarRoot", full), "Bar", {0, 0, 100, 20});
        host::RectTransform::Of(barObject)->SetPivot({0.5f, 0.5f});
        bar = barObject->AddComponent<UntilActiveProgressBar>();
        bar->m_progress = barObject->AddComponent<host::Image>();
        // Keeps the bar's picture from taking touches meant for what lies under it.
        bar->m_progress->SetRaycastTarget(false);
        barObject->SetActive(false);

        tileTemplate = host::CreateAt(canvas, "TileTemplate", {0, 0, 120, 40});
        host::RectTransform::Of(tileTemplate)->SetPivot({0.5f, 0.5f});
        auto image = tileTemplate->AddComponent<host::Image>();
        image->SetSprite(DiamondSprite());
        auto tile = tileTemplate->AddComponent<Tile>();
        tile->m_image = image;
        tile->m_highLight = host::CreateAt(tileTemplate, "HighLight", {0, 0, 120, 40});
        tile->m_highLight->SetActive(false);
        tileTemplate->AddComponent<PhysicsShapeRaycastFilter>();
        // Only a pattern: Build hands it to every grid, and it is not itself a tile on the screen.
        tileTemplate->SetActive(false);

        auto managerObject = host::GameObject::Create("GridManager");
        // The fields are wired by hand before any frame runs, and the tiles wait until Build
        // provides a layout.
        manager = managerObject->AddComponent<GridManager>();
        manager->m_floorGridParent = floorGrid;
        manager->m_wallGridParent = wallGrid;
        manager->m_furnitureOnGridParent = topGrid;
        manager->m_cursor = cursor;
        manager->m_miniinteriorSetButton = setButton;
        manager->m_miniinteriorRemoveButton = removeButton;
        manager->saveButton = saveButton;
        manager->m_progressBar = bar;
        // Records each request to show or hide the change buttons, in order, so a test can check
        // repeated calls as well as the last state.
        manager->m_furnitureChangeButtonsActive = [this](bool shown) { changeButtons.push_back(shown); };
        DecoDataRepository::Instance().homeDecoMode = HomeDecoMode::View;
        // Outside move mode the grids are hidden.
        for (const auto& grid : {wallGrid, floorGrid, topGrid}) grid->SetActive(false);
    }
    void TearDown() override { Reset(); }

    // All of this state belongs to the process, not to the fixture. It is cleared before the
    // screen is built and again after the test, so the order in which tests run does not matter.
    static void Reset() {
        host::Engine::ResetForTests();
        host::Input::ResetForTests();
        host::Screen::ResetForTests();
        host::Random::ResetForTests();
        host::Log::ResetForTests();
        host::Clock::ResetForTests();
        DecoDataRepository::ResetForTests();
        MiniInteriorManager::ResetForTests();
        HomeDecoEditData::Initialized();
        WameloMasterData::ResetForTests();
    }

    // Makes one layout from the given grids, in their order. The grids are taken by value because
    // each gets the template and is then moved into the layout.
    void Build(std::vector<GridData> grids) {
        auto layout = std::make_shared<GridDataObject>();
        for (auto& g : grids) {
            g.tileTemplate = tileTemplate;
            layout->gridDatas.push_back(std::move(g));
        }
        // GridCreate takes no arguments, so the layout has to be in place before the call.
        manager->m_gridDatas = layout;
        manager->GridCreate();
    }

    // An accessory of `kind` and footprint under the active root, 100 x 100 on the screen.
    host::Ref<MiniInteriorController> MakeAccessory(GridType kind, int sizeX, int sizeY, int id = 10001,
                                                    const std::string& name = "Accessory") {
        auto object = host::CreateAt(activeRoot, name, {0, 0, 100, 100});
        // With the pivot in the middle, PositionOf and PutAt deal with the accessory's centre.
        host::RectTransform::Of(object)->SetPivot({0.5f, 0.5f});
        object->AddComponent<host::Image>();
        auto a = object->AddComponent<MiniInteriorController>();
        // The footprint is written directly instead of through Initialized, so the rect stays 100
        // x 100 however many tiles the piece covers.
        a->m_gridType = kind;
        a->sizeX = sizeX;
        a->sizeY = sizeY;
        a->miniInteriorId = id;
        // Puts the piece on the shared list, where the rest of the editor finds its accessories;
        // Reset clears that list.
        MiniInteriorManager::SetMiniInteriorList(a);
        return a;
    }

    // Makes `a` the moving accessory, as a new one when `isNew`, and runs the frame that
    // starts move mode.
    void StartMoving(const host::Ref<MiniInteriorController>& a, bool isNew) {
        auto& board = DecoDataRepository::Instance();
        board.isNewMiniInterior = isNew;
        board.interiorId = a->miniInteriorId;
        // The accessory is handed over before the mode changes, so the frame that enters move mode
        // already finds its target.
        manager->SetMiniInteriorObj(a);
        board.homeDecoMode = HomeDecoMode::Moving;
        Frames(1);
    }

    // The index must belong to a tile that Build has made, since the result is dereferenced
    // unchecked.
    Tile& At(int index) const { return *manager->GetTargetTile(index); }
    // A copy in tile order, so a test can take one before a step and compare the whole grid
    // afterwards.
    std::vector<GridStatus> Statuses() const {
        std::vector<GridStatus> out;
        for (const auto& t : manager->m_gridTiles) out.push_back(t->gridStatus());
        return out;
    }
    // Reads the position on the screen, not the one relative to the parent, so values stay
    // comparable when a piece moves to another root.
    static host::Vector2 PositionOf(const host::Ref<MiniInteriorController>& a) {
        return host::RectTransform::Of(a->gameObject())->position();
    }
    static void PutAt(const host::Ref<MiniInteriorController>& a, host::Vector2 p) {
        host::RectTransform::Of(a->gameObject())->SetPosition(p);
    }
    // The whole message has to match, not a part of it; the level is not looked at.
    static bool Logged(const std::string& text) {
        for (const auto& line : host::Log::Capture())
            if (line.message == text) return true;
        return false;
    }

    static void Frames(int n) { host::Engine::Instance().Run(n); }

    host::Ref<host::GameObject> canvas, wallGrid, floorGrid, topGrid, layer0, layer1, wallRoot, topRoot, activeRoot;
    host::Ref<host::GameObject> cursor, setButton, removeButton, saveButton, tileTemplate;
    host::Ref<UntilActiveProgressBar> bar;
    host::Ref<GridManager> manager;
    // What the manager's callback was given: true for shown, false for hidden, oldest first.
    std::vector<bool> changeButtons;
};

}  // namespace Wamelo::testing
