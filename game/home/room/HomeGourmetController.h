// The food spot of the home room and its gourmet visitor: the food the player's data says is
// at home, the put itself, the visitor who comes to eat it with the rule of when it comes and
// goes, and its reward button and present flight. Main thread only.
#pragma once

#include <cstdint>
#include <memory>

#include "game/api/model/user/UserRecords.h"
#include "game/home/room/BonusMoveAnime.h"
#include "game/home/room/HomeCharaView.h"
#include "game/home/room/MiniCharacterButton.h"
#include "host/engine/Component.h"
#include "host/engine/Ref.h"
#include "host/graphics/Sprite.h"
#include "host/tasks/Task.h"
#include "host/ui/Graphic.h"
#include "host/ui/Selectable.h"

namespace Wamelo {

// The food's picture.
class HomeGourmetView : public host::Component {
public:
    // Set in the template.
    host::Ref<host::Image> m_image;

    // The food's picture, or nothing for 0 or less; runs on its own.
    void LoadGourmetPicture(std::int32_t id);
    // Shows `sprite` and gives back the one it replaces.
    void SetSprite(host::SpritePtr sprite);

    void OnDestroy() override { SetSprite(nullptr); }

private:
    host::Task<void> Load(std::int32_t id, std::uint64_t serial);
    std::uint64_t serial_ = 0;
};

// The visitor with its reward button and its own mile icon.
class HomeGourmetCharaController : public host::Component {
public:
    // Set in the template.
    host::Ref<HomeGourmetCharaView> homeGourmetCharaView;
    host::Ref<host::Button> gourmetBonusButton;
    host::Ref<BonusMoveAnime> m_mile;
    host::Ref<MiniCharacterButton> m_charaButton;

    // The visitor's image is shown.
    bool Active() const;

    void Start() override;
    void OnDestroy() override;

    // Visitor animation_no (0 hides it), with its reward button when reward.
    void SetAnimation(std::int32_t animation_no, bool reward);
    void OnClickGourmetBounusButton();
    // The mile icon flies from the visitor.
    void SetPresentAnim();
};

class HomeGourmetController : public host::Component {
public:
    static constexpr std::int32_t GOURMET_CHARA_TIMER = 10;
    static constexpr std::int32_t GOURMET_CHARA_TIMER2 = 60;

    // Set in the template.
    host::Ref<HomeGourmetView> homeGourmetView;
    host::Ref<HomeGourmetCharaController> homeGourmetCharaController;

    std::int32_t m_id = 0;

    // The food spot created last; missing once it is gone.
    static const host::Ref<HomeGourmetController>& Instance() { return instance_; }
    bool IsActiveGourmet() const { return m_id > 0; }

    void OnWake() override;

    // Shows the food the client copy says is at home.
    void Initialize();
    // Shows food gourmet_id; 0 or less clears the spot.
    void GourmetDisposition(std::int32_t gourmet_id);
    // Puts a food at home through the server; true when it was put.
    static host::Task<bool> PutFood(std::int32_t food_id);
    // Whether the visitor is (still) there; shows, keeps or sends it away by the record's time.
    bool GourmetUpdate(const std::shared_ptr<OpenApi::Model::UserFoodAnimal>& record);
    void StartGourmetBonus();
    void SetGourmetCharacterAnimation(std::int32_t animationid, bool reward);
    static std::shared_ptr<OpenApi::Model::UserFoodAnimal> CopyUserFoodAnimal(
        const OpenApi::Model::UserFoodAnimal& record);

    static void ResetForTests() { instance_.Reset(); }

private:
    static inline host::Ref<HomeGourmetController> instance_;
};

}  // namespace Wamelo
