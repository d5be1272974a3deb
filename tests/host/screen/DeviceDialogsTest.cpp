/*
 * Drives the screen, the share sheet and permission prompts through static setters and reads back
 * what they recorded. That state outlives a single test object, so the fixture resets all of it
 * before each test.
 */
#include "host/screen/DeviceDialogs.h"

#include <gtest/gtest.h>
#include <optional>

#include "host/screen/Screen.h"

namespace host {
namespace {

class DeviceDialogsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Screen::ResetForTests();
        ShareSheet::ResetForTests();
        Permissions::ResetForTests();
    }
};

TEST_F(DeviceDialogsTest, ScreenSizeResetsTheSafeArea) {
    EXPECT_EQ(Screen::width(), 1080);
    Screen::SetSafeArea(Rect(0, 80, 1080, 1760));
    EXPECT_EQ(Screen::safeArea(), Rect(0, 80, 1080, 1760));
    // A new resolution discards the inset set above: the safe area becomes the full 720 by 1280,
    // so an inset has to be set after the resolution.
    Screen::SetResolution(720, 1280);
    EXPECT_EQ(Screen::safeArea(), Rect(0, 0, 720, 1280));
    EXPECT_THROW(Screen::SetResolution(0, 10), std::invalid_argument);
}

TEST_F(DeviceDialogsTest, ShareSheetRecordsAndCanBeMadeToFailOnce) {
    // The failure is armed for one call. The Share that throws leaves no request behind, which is
    // why the list below holds one entry, not two.
    ShareSheet::FailNext("no app can share");
    EXPECT_THROW(ShareSheet::Share("t", "", "/p.png"), ShareSheetException);
    ShareSheet::Share("hello", "", "/data/Photo/photo.png");
    ASSERT_EQ(ShareSheet::Requests().size(), 1u);
    EXPECT_EQ(ShareSheet::Requests()[0].text, "hello");
    EXPECT_EQ(ShareSheet::Requests()[0].filePath, "/data/Photo/photo.png");
}

TEST_F(DeviceDialogsTest, PermissionPromptWaitsForTheTestWhenAsked) {
    const std::string notify = "android.permission.POST_NOTIFICATIONS";
    // With automatic answers off, the request stays pending and the permission ungranted until
    // Answer supplies a result.
    Permissions::SetAutoAnswer(false);
    std::optional<Permissions::Result> result;
    Permissions::RequestUserPermission(notify, [&](const std::string&, Permissions::Result r) { result = r; });
    EXPECT_EQ(Permissions::Pending(), 1);
    EXPECT_FALSE(Permissions::HasUserAuthorizedPermission(notify));
    Permissions::Answer(Permissions::Result::Granted);
    EXPECT_EQ(result, Permissions::Result::Granted);
    EXPECT_TRUE(Permissions::HasUserAuthorizedPermission(notify));

    // With automatic answers on, the result has arrived by the time the request returns.
    Permissions::SetAutoAnswer(true, Permissions::Result::DeniedAndDontAskAgain);
    Permissions::RequestUserPermission("camera", [&](const std::string&, Permissions::Result r) { result = r; });
    EXPECT_EQ(result, Permissions::Result::DeniedAndDontAskAgain);
    EXPECT_FALSE(Permissions::HasUserAuthorizedPermission("camera"));
    EXPECT_EQ(Permissions::Requested(), (std::vector<std::string>{notify, "camera"}));
}

}  // namespace
}  // namespace host
