// libFuzzer target: the backend store's files. The input is "database.json", a zero byte,
// "users.json", a zero byte, and the details file of one stored object. The store reads the first
// two when it is created and the third when asked; nothing but its own errors may escape.
#include <cstdint>

#include "fuzz/FuzzSupport.h"
#include "platform/backend/BackendErrors.h"
#include "platform/backend/BackendStore.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Fuzz::QuietLog();
    const std::string_view input = Fuzz::Text(data, size);
    const std::size_t split = input.find('\0');
    const std::size_t split2 = split == std::string_view::npos ? split : input.find('\0', split + 1);
    const auto db = Fuzz::WriteScratch("backend/database.json", input.substr(0, split));
    const auto folder = db.parent_path();
    if (split != std::string_view::npos)
        Fuzz::WriteFile(folder / "users.json", input.substr(split + 1, split2 == std::string_view::npos ? split2 : split2 - split - 1));
    if (split2 != std::string_view::npos) {
        Fuzz::WriteFile(folder / "storage/objects/a.bin", "abc");
        Fuzz::WriteFile(folder / "storage/meta/a.bin.json", input.substr(split2 + 1));
    }
    Platform::BackendStoreOptions options;
    options.Folder = folder.string();
    options.PasswordIterations = 1;
    Platform::BackendStore store(options);
    // While a damaged database is kept aside, a read that finds nothing fails with the store's error.
    try {
        (void)store.Read({}, {});
        (void)store.Read({"users"}, {});
    } catch (const Platform::DatabaseException&) {
    }
    (void)store.FindUser("u");
    try {
        (void)store.VerifyPassword("racer@example.com", "secret1");
    } catch (const Platform::AuthException&) {
    }
    try {
        (void)store.GetMetadata("a.bin");
    } catch (const Platform::StorageException&) {
    }
    return 0;
}
