#include "game/app/scenes/BaseScene.h"

#include <gtest/gtest.h>

#include "game/app/scenes/TitleScene.h"
#include "game/foundation/dialogs/DialogManager.h"
#include "host/engine/Engine.h"
#include "host/engine/GameObject.h"
#include "host/ui/RectTransform.h"

namespace Wamelo {
namespace {

class BaseSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        host::Engine::ResetForTests();
        DialogManager::ResetForTests();
        auto object = host::GameObject::Create("BaseScene");
        base = object->AddComponent<BaseScene>();
        base->_placeHolder = host::RectTransform::Of(host::CreateAt(object, "PlaceHolder", host::Rect(0, 0, 10, 10)));
    }
    void TearDown() override {
        DialogManager::ResetForTests();
        host::Engine::ResetForTests();
    }
    host::Ref<BaseScene> base;
};

TEST_F(BaseSceneTest, KeepsItsOwnArgumentAndBecomesTheDialogRoot) {
    base->Initialized(std::make_shared<BaseScene::BasesceneArg>(false, true, true));
    ASSERT_TRUE(base->Arg());
    EXPECT_FALSE(base->Arg()->IsShowedTV);
    EXPECT_TRUE(base->Arg()->IsShowedMenu);
    EXPECT_TRUE(base->Arg()->IsShowHomeSubscene);
    EXPECT_EQ(DialogManager::Root(), base->_placeHolder);
}

TEST_F(BaseSceneTest, AnotherKindOfArgumentOrNoneIsNotKept) {
    struct Other : SceneParent::SceneArg {};
    base->Initialized(std::make_shared<Other>());
    EXPECT_FALSE(base->Arg());
    base->Initialized(nullptr);
    EXPECT_FALSE(base->Arg());
    EXPECT_EQ(DialogManager::Root(), base->_placeHolder);
}

}  // namespace
}  // namespace Wamelo
