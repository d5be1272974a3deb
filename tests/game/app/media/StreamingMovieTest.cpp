#include "game/app/media/StreamingMovie.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/engine/GameObject.h"
#include "tests/game/support/GameFixture.h"

namespace Wamelo {
namespace {

class StreamingMovieTest : public testing::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        movie = host::GameObject::Create("Movie")->AddComponent<StreamingMovie>();
        movie->Setup([this] { outcomes.push_back("end"); }, [this] { outcomes.push_back("timeout"); },
                     [this] { outcomes.push_back("error"); });
    }
    host::Ref<StreamingMovie> movie;
    std::vector<std::string> outcomes;
};

TEST_F(StreamingMovieTest, TheEndIsReportedOnceHoweverItComes) {
    movie->Finish();
    movie->Finish();
    EXPECT_EQ(outcomes, std::vector<std::string>{"end"});
    EXPECT_TRUE(movie->IsFinished());
    movie->CloseMovie();
    EXPECT_TRUE(movie->IsClosed());
}

TEST_F(StreamingMovieTest, TheTenthErrorIsTheFailureAndAStallIsATimeOut) {
    for (int i = 1; i < StreamingMovie::ErrorCheckNum; ++i) movie->OnMovieError();
    EXPECT_TRUE(outcomes.empty()) << "nine errors are retried";
    movie->OnMovieError();
    movie->OnMovieTimeOut();
    EXPECT_EQ(outcomes, (std::vector<std::string>{"error", "timeout"}));
}

}  // namespace
}  // namespace Wamelo
