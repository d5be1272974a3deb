// The component at the root of a room: it restores the room (furniture slots, accessory
// layers, grids) and, in its editor form, lets the player furnish it. Two templates carry it:
// the room behind the home screen (background form: display only) and the decoration editor,
// a sub-scene of the base scene with its header, change buttons and save, reset and leave
// actions. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "game/app/scenes/SubsceneParent.h"
#include "host/engine/GameObject.h"
#include "host/engine/Ref.h"
#include "host/tasks/Task.h"

namespace Wamelo {

class DecoPresetManager;
class FurnitureManager;
class HomeScroll;

class HomeDecoSubScene : public SubsceneParent {
public:
    class HomeDecoSubsceneArg : public SubSceneArg {
    public:
        explicit HomeDecoSubsceneArg(bool isMenuActived) : IsMenuActived(isMenuActived) {}
        bool IsMenuActived = false;
    };

    enum class DecoState { Init = 0, View = 1, BackGround = 2 };

    static constexpr std::int32_t DECO_COMMON_DIALOG_HEADER = 10010;
    static constexpr std::int32_t DECO_END_MESSAGE = 10011;
    static constexpr std::int32_t DECO_SAVE_MESSAGE = 10012;
    static constexpr std::int32_t DECO_RESET = 10013;
    static constexpr std::int32_t GAME_END = 10014;

    // Set in the templates.
    std::string m_homeDecoSubScene = "Subscene/HomeDecoSubScene";
    std::string m_homeSubScene = "Subscene/HomeSubscene";
    host::Ref<host::GameObject> mainObject;
    host::Ref<host::GameObject> m_miniInteriorRoot0;
    host::Ref<host::GameObject> m_miniInteriorRoot1;
    host::Ref<host::GameObject> m_wallMiniInteriorRoot;
    host::Ref<host::GameObject> m_activeMiniInteriorRoot;
    host::Ref<host::GameObject> m_furnitureOnInteriorRoot;
    host::Ref<DecoPresetManager> m_decoPresetMngr;
    host::Ref<FurnitureManager> m_furnitureMngr;
    host::Ref<HomeScroll> m_homeScroll;
    // The room behind the home screen.
    bool m_isHomeBG = false;
    host::Ref<host::GameObject> m_header;
    host::Ref<host::GameObject> m_furnitureChangeButtons;
    host::Ref<host::GameObject> m_furnitureChangeButtonsRoot;

    void Initialized(const std::shared_ptr<SubSceneArg>& arg, host::Ref<BaseScene> baseScene) override;
    // The back key: the quit offer in the background form, back in the editor.
    void SubSceneClose() override;

    // The editor's buttons.
    void BackBtnEnter();
    void SaveButton();
    void InitializedButton();
    // Straight back to the home, no check.
    void DecoHomeSetting();

    // The dialogs' actions.
    void OkButton();
    void CloseButton();
    void SaveOkButton();
    void SaveCloseButton();
    host::Task<void> InitializedData();
    void GameEnd();

    bool GetIsBackGround() const { return m_isHomeBG; }
    DecoState CurrentState() const { return m_state; }
    bool IsMenuActived() const { return _isMenuActived; }
    // The master data's text of message `id`; empty without master data or such a row.
    static std::string GetMessageMaster(std::int32_t id);
    // Loads the editor again once the preset manager has gone.
    host::Task<void> ReLoad();

    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnCopied(const host::CopyMap& map) override;

private:
    host::Task<void> LoadEndWait();
    host::Task<void> GoBackHome();
    host::Task<void> SelectBackButton();
    host::Task<void> DestroyPresetsAndWait();
    void GameEndDialog();
    void TakeRequests();
    void HideMainBars();
    void LeaveScreen();

    DecoState m_state = DecoState::Init;
    std::function<void()> m_scrollExec;
    bool _isMenuActived = false;
    bool leaving_ = false;
};

}  // namespace Wamelo
