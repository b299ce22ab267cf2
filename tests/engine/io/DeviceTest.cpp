/*
 * Exercises the static settings that stand in for the application, the device and its permission
 * dialogs. Tests set a value or script an answer, run the call and read back what was recorded.
 * That state outlives a test, so the fixture resets all three classes afterwards. TempFolder also
 * redirects the two Application paths for as long as it lives.
 */
#include "engine/io/Application.h"
#include "engine/io/Permissions.h"
#include "engine/io/DeviceInfo.h"

#include "engine/io/Files.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

class DeviceTest : public ::testing::Test {
protected:
    // Runs even when an ASSERT leaves the test body early, so a changed version, device id or
    // scripted answer does not reach the next test.
    void TearDown() override {
        Application::ResetSettings();
        DeviceInfo::ResetSettings();
        Permissions::ResetSettings();
    }
};

} // namespace

TEST_F(DeviceTest, ApplicationRecordsQuitAndAddressesAndReportsItsSettings) {
    // The defaults are read before any setter runs, which also shows that nothing was left over
    // from a test before this one.
    EXPECT_EQ(Application::Version(), "1.0.0");
    EXPECT_EQ(Application::InternetReachability(), NetworkReachability::ViaLocalArea);
    EXPECT_FALSE(Application::QuitRequested());

    Application::OpenURL("https://example.org/a");
    Application::OpenURL("https://example.org/b");
    Application::Quit();
    Application::SetVersion("2.3.1");
    Application::SetInternetReachability(NetworkReachability::NotReachable);
    Application::SetPlatform(PlatformKind::Linux);

    EXPECT_TRUE(Application::QuitRequested());
    // Addresses are recorded in the order they were opened, and both are kept.
    EXPECT_EQ(Application::OpenedUrls(), (std::vector<std::string>{"https://example.org/a", "https://example.org/b"}));
    EXPECT_EQ(Application::Version(), "2.3.1");
    EXPECT_EQ(Application::InternetReachability(), NetworkReachability::NotReachable);
    EXPECT_FALSE(Application::IsMobilePlatform());
    Application::ClearQuitRequest();
    EXPECT_FALSE(Application::QuitRequested());
}

TEST_F(DeviceTest, DataFolderIsCreatedWhenFirstAskedFor) {
    Testing::TempFolder temp;
    // Neither "nested" nor "data" exists yet, so the getter has to create the missing parent as
    // well.
    const std::string folder = temp.File("nested/data");
    Application::SetPersistentDataPath(folder);
    // This check has to come before PersistentDataPath() is called, because that getter creates
    // the folder; setting the path alone does not.
    EXPECT_FALSE(Files::DirectoryExists(folder));
    EXPECT_EQ(Application::PersistentDataPath(), folder);
    EXPECT_TRUE(Files::DirectoryExists(folder));
    EXPECT_TRUE(Files::WriteAllText(Files::Combine(Application::PersistentDataPath(), "gamesave.dat"), "x"));
}

TEST_F(DeviceTest, TempFolderPointsBothPathsIntoItAndCleansUp) {
    // Declared outside the block because the folder's name is still needed after the TempFolder is
    // destroyed.
    std::string root;
    {
        Testing::TempFolder temp;
        root = temp.Path();
        EXPECT_EQ(Application::PersistentDataPath(), temp.PersistentDataPath());
        EXPECT_EQ(Application::StreamingAssetsPath(), temp.StreamingAssetsPath());
        EXPECT_TRUE(Files::DirectoryExists(temp.StreamingAssetsPath()));
    }
    // Leaving the block deleted the folder with its contents and put the streaming path back to
    // its default.
    EXPECT_FALSE(Files::DirectoryExists(root));
    EXPECT_EQ(Application::StreamingAssetsPath(), "content/StreamingAssets");
}

TEST_F(DeviceTest, SystemFactsAreSettable) {
    EXPECT_EQ(DeviceInfo::DeviceUniqueIdentifier(), "vantor-headless-device");
    DeviceInfo::SetDeviceUniqueIdentifier("device-42");
    DeviceInfo::SetSystemMemorySize(3072);
    EXPECT_EQ(DeviceInfo::DeviceUniqueIdentifier(), "device-42");
    EXPECT_EQ(DeviceInfo::SystemMemorySize(), 3072);
}

TEST_F(DeviceTest, PermissionRequestsGetTheirScriptedAnswers) {
    std::vector<std::string> granted, denied, never;
    PermissionCallbacks callbacks;
    // PermissionDeniedAndDontAskAgain is left unset on purpose here; the last part of the test
    // sets it and repeats the request.
    callbacks.PermissionGranted = [&](const std::string& p) { granted.push_back(p); };
    callbacks.PermissionDenied = [&](const std::string& p) { denied.push_back(p); };

    // ExternalStorageRead gets no script, so its request shows the default answer, which is to
    // grant.
    Permissions::SetScriptedAnswer(Permissions::Camera, PermissionAnswer::Deny);
    Permissions::SetScriptedAnswer(Permissions::Microphone, PermissionAnswer::DenyAndDontAskAgain);
    for (const char* p : {Permissions::ExternalStorageRead, Permissions::Camera, Permissions::Microphone})
        Permissions::RequestUserPermission(p, callbacks);

    EXPECT_EQ(granted, std::vector<std::string>{Permissions::ExternalStorageRead});
    EXPECT_EQ(denied, (std::vector<std::string>{Permissions::Camera, Permissions::Microphone}))
        << "without its own callback, don't-ask-again is reported as denied";
    EXPECT_TRUE(Permissions::HasUserAuthorizedPermission(Permissions::ExternalStorageRead));
    EXPECT_FALSE(Permissions::HasUserAuthorizedPermission(Permissions::Camera));
    EXPECT_EQ(Permissions::Requests().size(), 3u);

    // With its own callback set, the same scripted answer goes to that callback. The script still
    // applies to a second request, so it need not be set again.
    callbacks.PermissionDeniedAndDontAskAgain = [&](const std::string& p) { never.push_back(p); };
    Permissions::RequestUserPermission(Permissions::Microphone, callbacks);
    EXPECT_EQ(never, std::vector<std::string>{Permissions::Microphone});
}

TEST_F(DeviceTest, PendingRequestIsHeldUntilAnswered) {
    int grantedCalls = 0;
    PermissionCallbacks callbacks;
    callbacks.PermissionGranted = [&](const std::string&) { ++grantedCalls; };
    // Pending leaves the request open: no callback runs and nothing is granted until Answer() is
    // called.
    Permissions::SetScriptedAnswer(Permissions::ExternalStorageWrite, PermissionAnswer::Pending);

    Permissions::RequestUserPermission(Permissions::ExternalStorageWrite, callbacks);
    EXPECT_EQ(grantedCalls, 0);
    EXPECT_FALSE(Permissions::HasUserAuthorizedPermission(Permissions::ExternalStorageWrite));

    // Answer() delivers the held callback before it returns, so the count can be checked on the
    // next line. It also uses up the request, which is why a second answer returns false and
    // grantedCalls would not rise again.
    EXPECT_TRUE(Permissions::Answer(Permissions::ExternalStorageWrite, true));
    EXPECT_EQ(grantedCalls, 1);
    EXPECT_TRUE(Permissions::HasUserAuthorizedPermission(Permissions::ExternalStorageWrite));
    EXPECT_FALSE(Permissions::Answer(Permissions::ExternalStorageWrite, true)) << "nothing left to answer";
}
