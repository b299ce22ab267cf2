// The store's files as a damaged disk or an older tool leaves them: the store still opens, keeps
// what it can read, and a damaged account cannot make a sign-in hang.
#include <gtest/gtest.h>

#include <string>

#include "engine/io/Files.h"
#include "engine/log/Debug.h"
#include "platform/backend/BackendErrors.h"
#include "platform/backend/BackendStore.h"
#include "tests/support/TempFolder.h"

namespace {

using Platform::AuthError;
using Platform::AuthException;
using Platform::BackendStore;
using Platform::BackendStoreOptions;

// Each test gets its own fixture object, and with it a new temporary folder. The tests put a file
// in place first and construct the store afterwards, since the constructor is where the store
// loads its files and logs what it could not read.
class DamagedStoreFilesTest : public ::testing::Test {
protected:
    BackendStoreOptions Options() const {
        BackendStoreOptions o;
        o.Folder = temp.File("backend");
        // The sign-in test below searches users.json for this same number, so the two have to
        // change together.
        o.PasswordIterations = 8;
        return o;
    }
    // Creates the folder first because most tests call this before a store exists. Only "backend"
    // itself is created, so a name with deeper folders needs them to be there already.
    void Write(const std::string& name, const std::string& text) const {
        Engine::Files::CreateDirectory(temp.File("backend"));
        ASSERT_TRUE(Engine::Files::WriteAllText(temp.File("backend/" + name), text));
    }
    Engine::Testing::TempFolder temp;
};

TEST_F(DamagedStoreFilesTest, MistypedAccountEntriesAreSkippedOrReadAsEmpty) {
    // An entry that is no object adds no account, while an object whose fields have the wrong
    // types still counts as one. So [1, "x", null] gives 0 and {"UserId": 5, ...} gives 1.
    const struct {
        const char* users;
        std::size_t accounts;
    } cases[] = {
        {R"({"Users": [1, "x", null]})", 0},
        {R"({"Users": [{"UserId": 5, "Email": ["a"], "IsAnonymous": "yes", "PasswordIterations": "many"}]})", 1},
        {R"({"Users": [{"UserId": "u1", "Providers": [7, {"ProviderId": false}]}]})", 1},
        {R"({"Users": [], "PasswordResetMails": [3, {"Email": 4}]})", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.users);
        Write("users.json", c.users);
        // Declared inside the loop, so the store of one case is gone before the next case
        // overwrites users.json.
        std::unique_ptr<BackendStore> store;
        ASSERT_NO_THROW(store = std::make_unique<BackendStore>(Options()));
        EXPECT_EQ(store->UserCount(), c.accounts);
    }
}

TEST_F(DamagedStoreFilesTest, ADatabaseNestedTooDeeplyIsKeptAsideAndTheStoreStartsEmpty) {
    // The brackets balance, 100000 of each, so the text is well-formed JSON and its depth alone is
    // what the store has to refuse.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    Write("database.json", "{\"users\": " + deep + "}");
    BackendStore store(Options());
    EXPECT_TRUE(Engine::Files::Exists(temp.File("backend/database.json.damaged")));
    // What is missing may be in the copy kept aside: not answered as "no such value".
    EXPECT_THROW(store.Read({"users"}, {}), Platform::DatabaseException);
    // Writing still works after the failed load, and a value that is present is answered normally.
    // Only what is missing throws.
    store.Write({{{"users", "u1", "PlayerName"}, "Ann"}}, "u1");
    EXPECT_TRUE(store.Read({"users", "u1"}, {}).Exists());
}

// Files that parse but are not of the store's shape are kept aside and named in the log, as a
// damaged one is; until the damaged database is resolved, a missing value is a failed read.
TEST_F(DamagedStoreFilesTest, FilesOfTheWrongShapeAreKeptAsideAndSaidSo) {
    const struct {
        const char* file;
        const char* text;
        const char* reason;
    } cases[] = {
        {"database.json", "[1, 2]", "the database is not a JSON object"},
        {"database.json", R"({"users": 5})", "\"users\" is not a JSON object"},
        {"database.json", R"({"users": {"u1": "gone"}})", "the record of user u1 is not a JSON object"},
        {"users.json", "[]", "the accounts file is not a JSON object"},
        {"users.json", R"({"Users": {"u1": {}}})", "\"Users\" is not a JSON array"},
        {"users.json", R"({"Users": [{"UserId": "u1", "Email": ["a@b.c"]}]})", "account u1: \"Email\" is not a text"},
        {"users.json", R"({"Users": [], "PasswordResetMails": {}})", "\"PasswordResetMails\" is not a JSON array"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Starts each case from nothing, so a .damaged copy left by the case before cannot satisfy
        // the checks of this one.
        Engine::Files::DeleteDirectory(temp.File("backend"), true);
        Write(c.file, c.text);
        // Has to exist before the store, because the error is logged while the store is being
        // constructed.
        Engine::CapturingLogSink log;
        BackendStore store(Options());
        const std::string path = temp.File(std::string("backend/") + c.file);
        EXPECT_TRUE(log.Has(Engine::LogType::Error, "[BackendStore] Could not read " + path + " (" + c.reason +
                                                        "); kept as " + path + ".damaged, starting without it"));
        // The copy must equal the planted text exactly, so nothing the store could not interpret
        // is lost.
        auto kept = Engine::Files::ReadAllText(path + ".damaged");
        ASSERT_TRUE(kept);
        EXPECT_EQ(*kept.Value, c.text);
        // Damage to users.json leaves the database trusted: a missing record is then a plain "does
        // not exist" and not an exception.
        if (std::string(c.file) == "database.json") EXPECT_THROW(store.Read({"users", "u1"}, {}), Platform::DatabaseException);
        else EXPECT_FALSE(store.Read({"users", "u1"}, {}).Exists());
    }
}

TEST_F(DamagedStoreFilesTest, ADamagedWorkCountRefusesThePasswordAtOnce) {
    {
        // The block ends this store before its users.json is edited and a second store loads the
        // result.
        BackendStore store(Options());
        store.CreateUser("ann@example.com", "secret1");
    }
    auto text = Engine::Files::ReadAllText(temp.File("backend/users.json"));
    ASSERT_TRUE(text);
    std::string users = *text.Value;
    const auto at = users.find("\"PasswordIterations\": 8");
    ASSERT_NE(at, std::string::npos);
    // 23 is the length of the text found above: 20 for the quoted name, then colon, space and the
    // digit 8. The new count is the largest 32-bit signed integer, which would take far too long
    // to compute.
    users.replace(at, 23, "\"PasswordIterations\": 2147483647");
    Write("users.json", users);
    BackendStore store(Options());
    try {
        // The password is the right one, so the refusal can come only from the stored count. If
        // the store ran that many rounds, the test would hang here instead of failing.
        store.VerifyPassword("ann@example.com", "secret1");
        ADD_FAILURE() << "signed in";
    } catch (const AuthException& e) {
        EXPECT_EQ(e.ErrorCode(), AuthError::WrongPassword);
    }
}

} // namespace

namespace {

TEST_F(DamagedStoreFilesTest, MistypedObjectDetailsReadAsMissing) {
    BackendStore store(Options());
    // Storing the object first also creates the storage/meta/cars folder that the next write
    // needs.
    store.PutObject("cars/a.png", std::vector<std::uint8_t>{1, 2, 3}, "image/png", {});
    Write("storage/meta/cars/a.png.json",
          R"({"ContentType": 5, "SizeBytes": "big", "Generation": [], "Hash": {}, "Custom": {"k": "v", "n": 1}})");
    Platform::StorageMetadata meta;
    ASSERT_NO_THROW(meta = store.GetMetadata("cars/a.png"));
    // Each unusable field falls back on its own: the size reads as 0 although three bytes are
    // stored, so it is taken from the metadata and not from the content. Of the custom entries "k"
    // stays and the numeric "n" is dropped, which leaves 1.
    EXPECT_EQ(meta.ContentType, "application/octet-stream");
    EXPECT_EQ(meta.SizeBytes, 0);
    EXPECT_EQ(meta.Generation, 1);
    EXPECT_EQ(meta.Hash, "");
    EXPECT_EQ(meta.CustomMetadata.size(), 1u);
}

} // namespace
