/*
 * Puts objects into the store's local folder through a client and reads back their bytes, metadata
 * and download address. Other cases check that paths are confined, that objects outlive the store
 * that wrote them, and that fault rules apply by path. Requests finish within the call unless a
 * delay rule holds them, and errors arrive in the task as a StorageError.
 */
#include <gtest/gtest.h>

#include "engine/io/Files.h"
#include "platform/backend/BackendErrors.h"
#include "tests/platform/backend/BackendTestFixture.h"

namespace Platform::Testing {
namespace {

class StorageTest : public BackendTest {
protected:
    void SetUp() override {
        store = NewStore();
        client = std::make_unique<CloudBackend>(*store);
    }
    // Declared before the client, which refers to it and so must be destroyed first.
    std::unique_ptr<BackendStore> store;
    std::unique_ptr<CloudBackend> client;
};

TEST_F(StorageTest, UploadDownloadAddressMetadataDelete) {
    auto avatar = client->GetStorage().ReferenceFromAddress("bucket://vantor-local").Child("uploads/u1.jpg");
    EXPECT_EQ(avatar.Path(), "uploads/u1.jpg");
    EXPECT_EQ(avatar.Name(), "u1.jpg");
    StorageMetadata meta = Await(avatar.PutBytesAsync({1, 2, 3}, {"image/jpeg", {}}));
    EXPECT_EQ(meta.ContentType, "image/jpeg");
    EXPECT_EQ(meta.SizeBytes, 3);
    // A second upload to the same path replaces the content and raises the generation from 1 to 2.
    EXPECT_EQ(Await(avatar.PutBytesAsync({4, 5}, {"image/jpeg", {}})).Generation, 2);

    EXPECT_EQ(Await(avatar.GetBytesAsync(1024)), (std::vector<std::uint8_t>{4, 5}));
    std::string url = Await(avatar.GetDownloadUrlAsync());
    ASSERT_EQ(url.rfind("file:///", 0), 0u);
    // 14 is the length of "uploads/u1.jpg". Only the end is compared because the front depends on
    // the temporary folder.
    EXPECT_EQ(url.substr(url.size() - 14), "uploads/u1.jpg");
    EXPECT_EQ(Await(avatar.GetMetadataAsync()).SizeBytes, 2);

    // The limit of 1 is below the 2 stored bytes, so the download fails and is not cut short.
    auto tooBig = avatar.GetBytesAsync(1);
    EXPECT_EQ(ErrorOf<StorageException>(tooBig), StorageError::Unknown);

    AwaitVoid(avatar.DeleteAsync());
    auto gone = client->GetStorage().GetReference("uploads/u1.jpg").GetDownloadUrlAsync();
    EXPECT_EQ(ErrorOf<StorageException>(gone), StorageError::ObjectNotFound);
    // A missing local source file gives the same code as a missing object.
    auto missingFile = avatar.PutFileAsync(temp.File("nothing.png"));
    EXPECT_EQ(ErrorOf<StorageException>(missingFile), StorageError::ObjectNotFound);
}

TEST_F(StorageTest, PathsCannotLeaveTheStorageFolder) {
    // Parent steps are refused wherever they stand, and so are "." segments and backslashes; the
    // path is not tidied up and then accepted.
    for (const char* path : {"../escape.txt", "uploads/../../x", "a\\b", "uploads/./x", ".."}) {
        auto put = client->GetStorage().GetReference(path).PutBytesAsync({1});
        EXPECT_EQ(ErrorOf<StorageException>(put), StorageError::InvalidPath) << path;
    }
    // The address is accepted when the reference is made, and the foreign bucket shows up as an
    // error on the first request.
    auto otherBucket = client->GetStorage().ReferenceFromAddress("bucket://someone-else/x.jpg").GetBytesAsync(10);
    EXPECT_EQ(ErrorOf<StorageException>(otherBucket), StorageError::InvalidPath);
    EXPECT_FALSE(Engine::Files::Exists(temp.File("escape.txt")));
}

TEST_F(StorageTest, ObjectsSurviveANewStoreAndFaultsApplyPerPath) {
    Engine::Files::WriteAllText(temp.File("pic.png"), "png!");
    Await(client->GetStorage().GetReference("uploads/p.png").PutFileAsync(temp.File("pic.png"), {"image/png", {}}));
    client.reset();
    // The new store is constructed while the old one still exists, so the object and its metadata
    // must have been saved by the upload itself.
    store = NewStore();
    client = std::make_unique<CloudBackend>(*store);
    auto ref = client->GetStorage().GetReference("uploads/p.png");
    EXPECT_EQ(Await(ref.GetMetadataAsync()).ContentType, "image/png");

    // The rule names the folder and covers the objects under it.
    client->Faults().FailStorage("uploads", StorageError::Unauthorized);
    auto denied = ref.GetBytesAsync(100);
    EXPECT_EQ(ErrorOf<StorageException>(denied), StorageError::Unauthorized);
    client->Faults().Clear();
    // A full object path works as well. The 0.15 seconds stepped below pass its 100 milliseconds.
    client->Faults().DelayStorage("uploads/p.png", 100);
    auto late = ref.GetDownloadUrlAsync();
    EXPECT_FALSE(late.IsCompleted());
    world.StepSeconds(0.15);
    EXPECT_TRUE(late.IsCompletedSuccessfully());
}

} // namespace
} // namespace Platform::Testing
