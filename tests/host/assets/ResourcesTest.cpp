#include "host/assets/Resources.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

#include "host/assets/AssetErrors.h"
#include "host/engine/Engine.h"
#include "host/graphics/ImageConversion.h"
#include "host/tasks/WorkerPool.h"

namespace host {
namespace {

class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::ResetForTests();
        Resources::ResetForTests();
        base = std::filesystem::temp_directory_path() / ("resources-" + std::to_string(::getpid()));
        std::filesystem::remove_all(base);
        root = base / "content";
        std::filesystem::create_directories(root / "Message");
        std::ofstream(root / "Message" / "msg_EN.txt") << "1001\tHello";
        std::ofstream(base / "secret.txt") << "outside";
        const auto png = ImageConversion::EncodeToPNG(Texture2D(3, 2, Color32{1, 2, 3, 255}));
        std::ofstream(root / "Logo.png", std::ios::binary).write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
        std::filesystem::create_symlink(base / "secret.txt", root / "Link.txt");
        Resources::SetRoot(root);
    }
    void TearDown() override {
        Resources::ResetForTests();
        Engine::ResetForTests();
        std::filesystem::remove_all(base);
    }
    std::filesystem::path base, root;
};

TEST_F(ResourcesTest, LoadsByPathWithoutExtensionAndRefusesPathsThatLeaveTheFolder) {
    EXPECT_EQ(Resources::LoadText("Message/msg_EN"), "1001\tHello");
    EXPECT_FALSE(Resources::LoadText("Message/msg_FR").has_value());
    auto logo = Resources::LoadTexture("Logo");
    ASSERT_TRUE(logo);
    EXPECT_EQ(logo->width(), 3);
    EXPECT_EQ(Resources::LoadTexture("Message/msg_EN"), nullptr);

    for (const std::string bad : {"../secret", "/etc/hostname", "Message\\msg_EN", "Message/../../secret"})
        EXPECT_THROW(Resources::LoadText(bad), UnsafeKeyException) << bad;
    EXPECT_THROW(Resources::LoadText(std::string("Message/msg_EN\0.txt", 19)), UnsafeKeyException);
    EXPECT_FALSE(Resources::LoadText("Link").has_value()) << "a link that leads out is not followed";
}

TEST_F(ResourcesTest, AsyncLoadsCompleteInTheFrameLoop) {
    auto text = Resources::LoadTextAsync("Message/msg_EN");
    auto pic = Resources::LoadTextureAsync("Logo");
    EXPECT_FALSE(text.IsDone());
    WorkerPool::WaitIdle();
    Engine::Instance().RunFrame();
    ASSERT_TRUE(text.IsDone() && pic.IsDone());
    EXPECT_EQ(text.Result(), "1001\tHello");
    EXPECT_EQ(pic.Result()->height(), 2);
    EXPECT_THROW(Resources::LoadTextAsync("../secret"), UnsafeKeyException);
}

TEST_F(ResourcesTest, BuiltInTemplatesAreBuiltOnceAndCopied) {
    int builds = 0;
    Resources::RegisterTemplate("Dialog/CommonDialog", [&](const Ref<GameObject>& parent) {
        ++builds;
        auto o = GameObject::Create("CommonDialog");
        o->SetParent(parent);
        return o;
    });
    auto t = Resources::LoadTemplate("Dialog/CommonDialog");
    ASSERT_TRUE(t);
    EXPECT_EQ(Resources::LoadTemplate("Dialog/CommonDialog"), t);
    EXPECT_FALSE(Resources::LoadTemplate("Dialog/WebViewDialog"));
    auto copy = Resources::Instantiate(t);
    EXPECT_TRUE(copy->ActiveInHierarchy());
    EXPECT_EQ(builds, 2);
}

}  // namespace
}  // namespace host
