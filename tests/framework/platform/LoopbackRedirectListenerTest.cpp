#include "framework/platform/idservice/LoopbackRedirectListener.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>

#include "PlatformTestSupport.h"
#include "framework/platform/idservice/DrovikId.h"

namespace Pallex::DrovikId {
namespace {

class LoopbackRedirectListenerTest : public testing::PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        Config::Set("https://id.example.test", "c", "wamelo");
    }
    void TearDown() override {
        LoopbackRedirectListener::Instance().Stop();
        PlatformTest::TearDown();
    }
};

TEST_F(LoopbackRedirectListenerTest, OnlyAGetWithThePendingStateIsTaken) {
    Authorization::Start([](const auto&) {}, "st");
    std::mutex lock;
    std::vector<std::string> received;
    const std::string url = LoopbackRedirectListener::Instance().Start([&](const Uri& uri) {
        std::lock_guard guard(lock);
        received.push_back(uri.AbsoluteUri());
    });
    ASSERT_EQ(url.rfind("http://127.0.0.1:", 0), 0u);
    ASSERT_EQ(url.back(), '/');
    EXPECT_EQ(url, LoopbackRedirectListener::LoopBackUrl());

    const Uri address(url);
    httplib::Client client("127.0.0.1", *address.Port());
    for (const char* target : {"/?code=c&state=other", "/?code=c", "/other?code=c&state=st"}) {
        SCOPED_TRACE(target);
        const auto response = client.Get(target);
        ASSERT_TRUE(response);
        EXPECT_EQ(response->status, 404);
    }
    const auto post = client.Post("/?code=c&state=st", "", "text/plain");
    ASSERT_TRUE(post);
    EXPECT_EQ(post->status, 404);
    EXPECT_TRUE(LoopbackRedirectListener::Instance().IsListening());

    const auto good = client.Get("/?code=the-code&state=st");
    ASSERT_TRUE(good);
    EXPECT_EQ(good->status, 302);
    EXPECT_EQ(good->get_header_value("Location"), "https://id.example.test/home");
    EXPECT_FALSE(LoopbackRedirectListener::Instance().IsListening());
    {
        std::lock_guard guard(lock);
        EXPECT_EQ(received, std::vector<std::string>{url + "?code=the-code&state=st"});
    }
    const auto again = client.Get("/?code=the-code&state=st");
    ASSERT_TRUE(again);
    EXPECT_EQ(again->status, 404) << "one redirect per Start";

    EXPECT_EQ(LoopbackRedirectListener::Instance().Start(nullptr), url) << "the port is kept";
}

}  // namespace
}  // namespace Pallex::DrovikId
