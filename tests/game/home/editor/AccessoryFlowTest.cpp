// New accessories from the editor's request and the mirrored wall picture, with the master
// data, pictures and templates of the local game server's sample catalogue.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "devserver/DevServer.h"
#include "devserver/sample/SampleMasterData.h"
#include "game/foundation/assets/ResourceLoader.h"
#include "game/home/editor/AccessoryTemplates.h"
#include "game/home/editor/RoomLayout.h"
#include "game/items/ItemTemplates.h"
#include "host/assets/Addressables.h"
#include "host/settings/Settings.h"
#include "host/tasks/WorkerPool.h"
#include "tests/game/home/editor/EditorFixture.h"
#include "tests/game/support/LocalGameServer.h"
#include "tests/game/support/SampleCatalog.h"

namespace Wamelo {
namespace {

using V = host::Vector2;

class AccessoryFlowTest : public testing::EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        server = std::make_unique<testing::LocalGameServer>();
        host::Addressables::ResetForTests();
        ResourceLoader::ResetForTests();
        RegisterAccessoryTemplates();
        RegisterItemTemplates();
        testing::UseSampleCatalog(server->Server());
        WameloMasterData::Init(
            std::make_shared<OpenApi::Model::MasterData>(devserver::sample::BuildMasterData(1)));
        manager->m_gridDatas = RoomLayout::Create(RoomLayout::CreateTileTemplate(canvas));
        manager->GridCreate();
    }
    void TearDown() override {
        host::Engine::ResetForTests();
        ResourceLoader::ResetForTests();
        host::Addressables::ResetForTests();
        server.reset();
        host::Settings::ResetForTests();
        EditorTest::TearDown();
    }
    // Frames until `done` holds (the catalogue's answers come from another thread).
    template <class F>
    void FramesUntil(F done) {
        for (int i = 0; i < 2000 && !done(); ++i) {
            host::WorkerPool::WaitIdle();
            Frames(1);
        }
        ASSERT_TRUE(done());
    }
    // The editor's request for a new accessory, as the decoration screen takes it.
    host::Ref<MiniInteriorController> Request(int id) {
        auto& board = DecoDataRepository::Instance();
        board.interiorId = id;
        host::Forget(MiniInteriorManager::CreateMiniInteriorSprite(id, {}));
        FramesUntil([] { return !MiniInteriorManager::miniInteriorList.empty(); });
        board.isNewMiniInterior = true;
        board.homeDecoMode = HomeDecoMode::Moving;
        Frames(1);
        return MiniInteriorManager::miniInteriorList.back();
    }
    static std::string Picture(const host::Ref<MiniInteriorController>& a) { return a->m_image->sprite()->name(); }

    std::unique_ptr<testing::LocalGameServer> server;
};

TEST_F(AccessoryFlowTest, ANewFloorAccessoryIsMadeFromItsTemplateAndTakesTile276) {
    auto a = Request(1);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->gameObject().Name(), "FloorInterior");
    EXPECT_EQ(a->sizeX, 2);
    EXPECT_EQ(a->sizeY, 1);
    EXPECT_EQ(a->gridType(), GridType::Floor);
    EXPECT_EQ(a->miniInteriorId, 1);
    EXPECT_FALSE(a->Reverse());
    EXPECT_EQ(Picture(a), "Sprites/House/Accessory/00001");
    // 2 x 1 with height 1: 2^ceil(log2(180)) x 2^ceil(log2(80)).
    EXPECT_EQ(a->m_rect->sizeDelta(), (V{256, 128}));
    EXPECT_EQ(manager->m_TargetActicle, a);
    EXPECT_EQ(a->gridIndexId, 276);
    EXPECT_EQ(At(276).gridStatus(), GridStatus::Inactive);
}

TEST_F(AccessoryFlowTest, AWallAccessoryTurnsWithTheWallSideAndCanBeSetAfterwards) {
    ASSERT_TRUE(Request(4));
    // The first wall tile is on a left side: the piece turns mirrored and its picture
    // reloads, which replaces the piece.
    const auto showing = [this](const std::string& address) {
        return [this, address] {
            const auto t = manager->m_TargetActicle;
            return t && t->m_image->sprite() && Picture(t) == address;
        };
    };
    FramesUntil(showing("Sprites/House/Accessory/00004_r"));
    auto mirrored = manager->m_TargetActicle;
    EXPECT_TRUE(mirrored->Reverse());
    EXPECT_EQ(mirrored->gridIndexId, 524);
    EXPECT_EQ(MiniInteriorManager::miniInteriorList.size(), 1u);
    EXPECT_TRUE(manager->IsPlacementMiniInterior());

    // Dragged onto the right side: the plain picture.
    const int right = manager->SearchSizeGrid(5, 4, GridType::Wall1Right, GridStatus::Active);
    ASSERT_GE(right, 0);
    host::Input::QueueTouchDown(0, {1000, 1850});
    Frames(8);
    ASSERT_TRUE(HomeDecoEditData::isScreenDrag);
    const V to = At(right).Position() + V{0, 20};
    host::Input::QueueTouchMove(0, V{1000, 1850} + (to - PositionOf(mirrored)));
    Frames(1);
    host::Input::QueueTouchUp(0);
    Frames(2);
    FramesUntil(showing("Sprites/House/Accessory/00004"));
    auto plain = manager->m_TargetActicle;
    EXPECT_FALSE(mirrored);
    EXPECT_FALSE(plain->Reverse());
    EXPECT_EQ(plain->gridIndexId, right);
    EXPECT_EQ(MiniInteriorManager::miniInteriorList.size(), 1u);
    EXPECT_EQ(At(right).gridStatus(), GridStatus::Inactive);
    EXPECT_EQ(At(524).gridStatus(), GridStatus::Active);

    // The spot reserved at the drop is kept across the swap, so the piece can be set.
    DecoDataRepository::Instance().MiniInteriorSetComplete = true;
    Frames(1);
    EXPECT_EQ(DecoDataRepository::Instance().homeDecoMode, HomeDecoMode::View);
    EXPECT_EQ(plain->gameObject().Parent(), wallRoot);
    EXPECT_EQ(At(right).gridStatus(), GridStatus::Inactive);
}

}  // namespace
}  // namespace Wamelo
