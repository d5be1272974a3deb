/*
 * Checks that the editor's shared request board is one object per process, starts with no request
 * on it, and takes over the data of a new accessory.
 */
#include "game/home/editor/DecoDataRepository.h"

#include <gtest/gtest.h>

namespace Wamelo {
namespace {

class DecoDataRepositoryTest : public ::testing::Test {
protected:
    // The board outlives a test, so values left on it would reach the next one.
    void TearDown() override { DecoDataRepository::ResetForTests(); }
};

TEST_F(DecoDataRepositoryTest, OneBoardForTheProcessWithNoRequestOnIt) {
    DecoDataRepository& board = DecoDataRepository::Instance();
    EXPECT_EQ(&board, &DecoDataRepository::Instance());
    EXPECT_EQ(board.furnitureImageId, -1);
    EXPECT_EQ(board.category, 0);
    EXPECT_EQ(board.homeDecoMode, HomeDecoMode::None);
    EXPECT_FALSE(board.furnitureChangeFlg);

    board.homeDecoMode = HomeDecoMode::Moving;
    EXPECT_EQ(DecoDataRepository::Instance().homeDecoMode, HomeDecoMode::Moving);
    DecoDataRepository::ResetForTests();
    // Fetched anew, so the check holds whether the reset clears the object or replaces it.
    EXPECT_EQ(DecoDataRepository::Instance().homeDecoMode, HomeDecoMode::None);
    EXPECT_EQ(DecoDataRepository::Instance().furnitureImageId, -1);
}

TEST_F(DecoDataRepositoryTest, ANewAccessoryRequestCarriesPictureIdAndNewness) {
    auto& board = DecoDataRepository::Instance();
    // Cleared first, so that the true below can come only from the call.
    board.isNewMiniInterior = false;
    board.NewMiniInteriorDataSet(nullptr, 10003);
    EXPECT_EQ(board.interiorId, 10003);
    EXPECT_TRUE(board.isNewMiniInterior);
    EXPECT_EQ(board.image, nullptr);
}

}  // namespace
}  // namespace Wamelo
