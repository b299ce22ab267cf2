/*
 * Keeps each object as two files, its bytes and a small JSON record, and answers the storage calls
 * from them. Each storage operation first runs Check on the names and then holds the one mutex
 * until it returns, so the helpers below it take no lock of their own. The size is read from the
 * object file, the type and entity tag from the record, with fallbacks when the record is gone or
 * unreadable. Folders stand for key prefixes, so one key cannot be an object and a prefix at once:
 * uploads refuse that clash, and deletions clear the folders they empty.
 */
#include "platform/storage/FolderObjectStorage.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include <nlohmann/json.hpp>
#include <openssl/evp.h>

#include "engine/io/Files.h"
#include "engine/log/Debug.h"
#include "engine/format/Crypto.h"
#include "platform/storage/ObjectKey.h"

namespace fs = std::filesystem;

namespace Platform {

namespace {

// Stands in both for an upload that names no type and for an object whose record gives none.
const char* const kDefaultContentType = "application/octet-stream";

// S3 tags a single-part object with the MD5 of its bytes, quoted.
std::string ETagOf(std::span<const std::uint8_t> bytes) {
    // The buffer fits the largest digest OpenSSL has; MD5 fills 16 bytes of it, so a tag is 32 hex
    // digits between two quotes.
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_md5(), nullptr) != 1) return "\"\"";
    return "\"" + Engine::Crypto::ToHex(std::span<const std::uint8_t>(digest, length)) + "\"";
}

// Removes the empty folders between `path`'s folder and `stop`, so a key freed as a folder can
// become an object again.
void PruneEmptyParents(const fs::path& path, const fs::path& stop) {
    std::error_code ec;
    // Deleting objects/a/b/c tries a/b, then a, and ends at objects itself. The length test also
    // ends the climb when the path never compares equal to `stop`.
    for (fs::path dir = path.parent_path(); !dir.empty() && dir != stop && dir.native().size() > stop.native().size();
         dir = dir.parent_path()) {
        // A folder that still holds something ends the climb, since each folder above it then
        // holds at least that one. An error, such as a missing folder, ends it too.
        if (!fs::is_empty(dir, ec) || ec) return;
        fs::remove(dir, ec);
        if (ec) return;
    }
}

} // namespace

FolderObjectStorage::FolderObjectStorage(std::string rootFolder) : root_(std::move(rootFolder)) {}

// A null key checks the bucket alone. ListObjects needs that, because a prefix such as "maps/" is
// useful although it would fail as a key.
StorageStatus FolderObjectStorage::Check(const std::string& bucket, const std::string* key, const char* operation) const {
    std::string why = ObjectKey::ValidateBucket(bucket);
    if (why.empty() && key) why = ObjectKey::Validate(*key);
    if (why.empty()) return StorageStatus::Success();
    Engine::Debug::LogWarning(std::string("[ObjectStorage] ") + operation + " refused: " + why);
    return StorageStatus::Failure(400, why);
}

// Only joins strings, so the names must have passed Check first.
std::string FolderObjectStorage::ObjectPath(const std::string& bucket, const std::string& key) const {
    return Engine::Files::Combine(root_, bucket, "objects/" + key);
}

// Records live in a tree of their own, so the listing never meets them, and an object named
// "a.json" is not mistaken for the record of "a".
std::string FolderObjectStorage::MetaPath(const std::string& bucket, const std::string& key) const {
    return Engine::Files::Combine(root_, bucket, "meta/" + key + ".json");
}

// Call with the mutex held and the object known to exist: nothing here reports a failure, each
// field just falls back to a default.
ObjectMetadata FolderObjectStorage::ReadMetadata(const std::string& bucket, const std::string& key) const {
    ObjectMetadata meta;
    meta.Key = key;
    std::error_code ec;
    const auto size = fs::file_size(ObjectPath(bucket, key), ec);
    // On failure file_size returns the largest value of its type, which would pass for a huge
    // object.
    meta.Size = ec ? 0 : static_cast<std::uint64_t>(size);
    meta.ContentType = kDefaultContentType;
    auto text = Engine::Files::ReadAllText(MetaPath(bucket, key));
    if (text) {
        // With exceptions turned off, damaged text parses to a discarded value that is no object,
        // so a broken record is treated like a missing one.
        auto json = nlohmann::json::parse(*text, nullptr, false);
        if (json.is_object()) {
            meta.ContentType = json.value("ContentType", std::string(kDefaultContentType));
            meta.ETag = json.value("ETag", std::string());
        }
    }
    // The recomputed tag is not written back, so until the next upload each call for this key
    // reads the whole object again.
    if (meta.ETag.empty()) {
        // Metadata lost (a crash between the two writes): recompute rather than report nothing.
        auto bytes = Engine::Files::ReadAllBytes(ObjectPath(bucket, key));
        if (bytes) meta.ETag = ETagOf(*bytes);
    }
    return meta;
}

StorageStatus FolderObjectStorage::PutObject(const std::string& bucket, const std::string& key,
                                             std::span<const std::uint8_t> body, const std::string& contentType) {
    if (auto c = Check(bucket, &key, "PutObject"); !c) return c;
    std::lock_guard lock(mutex_);
    const std::string objectPath = ObjectPath(bucket, key);
    const std::string metaPath = MetaPath(bucket, key);
    // With "a/b" stored, objects/a is a folder, so an upload to "a" ends here. The reverse case,
    // "a/b" while "a" is an object, fails below, where the file would have to become a folder.
    if (Engine::Files::DirectoryExists(objectPath))
        return StorageStatus::Failure(409, "the key " + key + " is a prefix of other objects");
    // Both folders are made before any byte is written, so a failure here leaves a stored object
    // as it was.
    for (const std::string& path : {objectPath, metaPath}) {
        if (auto made = Engine::Files::CreateDirectory(Engine::Files::GetDirectoryName(path)); !made)
            return StorageStatus::Failure(409, made.Error);
    }
    // The bytes go first. For a new key, a stop between the two writes then leaves an object
    // without a record, which ReadMetadata can fill in, rather than a record of nothing.
    if (auto written = Engine::Files::WriteAllBytes(objectPath, body); !written)
        return StorageStatus::Failure(500, written.Error);
    nlohmann::json meta = {{"ContentType", contentType.empty() ? kDefaultContentType : contentType},
                           {"ETag", ETagOf(body)}};
    if (auto written = Engine::Files::WriteAllText(metaPath, meta.dump()); !written)
        return StorageStatus::Failure(500, written.Error);
    return StorageStatus::Success();
}

StorageResult<std::vector<std::uint8_t>> FolderObjectStorage::GetObject(const std::string& bucket,
                                                                        const std::string& key) {
    if (auto c = Check(bucket, &key, "GetObject"); !c) return StorageResult<std::vector<std::uint8_t>>::Failure(c);
    std::lock_guard lock(mutex_);
    const std::string path = ObjectPath(bucket, key);
    if (!Engine::Files::Exists(path)) return StorageResult<std::vector<std::uint8_t>>::Failure(404, "NoSuchKey: " + key);
    auto bytes = Engine::Files::ReadAllBytes(path);
    if (!bytes) return StorageResult<std::vector<std::uint8_t>>::Failure(500, bytes.Error);
    return StorageResult<std::vector<std::uint8_t>>::Success(std::move(*bytes.Value));
}

StorageResult<ObjectMetadata> FolderObjectStorage::HeadObject(const std::string& bucket, const std::string& key) {
    if (auto c = Check(bucket, &key, "HeadObject"); !c) return StorageResult<ObjectMetadata>::Failure(c);
    std::lock_guard lock(mutex_);
    if (!Engine::Files::Exists(ObjectPath(bucket, key)))
        return StorageResult<ObjectMetadata>::Failure(404, "NoSuchKey: " + key);
    return StorageResult<ObjectMetadata>::Success(ReadMetadata(bucket, key));
}

StorageResult<std::vector<ObjectMetadata>> FolderObjectStorage::ListObjects(const std::string& bucket,
                                                                            const std::string& prefix) {
    using Result = StorageResult<std::vector<ObjectMetadata>>;
    // The prefix goes unchecked because it is only compared with keys and never becomes part of a
    // path.
    if (auto c = Check(bucket, nullptr, "ListObjects"); !c) return Result::Failure(c);
    std::lock_guard lock(mutex_);
    std::vector<ObjectMetadata> list;
    const fs::path objects = fs::path(Engine::Files::Combine(root_, bucket, "objects"));
    std::error_code ec;
    // A bucket that was never written to lists as empty, not as an error.
    if (!fs::is_directory(objects, ec)) return Result::Success(std::move(list));
    std::vector<std::string> keys;
    for (auto it = fs::recursive_directory_iterator(objects, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        // The generic form has '/' on Windows too, so the relative path is the key again.
        std::string key = fs::relative(it->path(), objects, ec).generic_string();
        if (ec) break;
        // The prefix is plain text, not a folder: "ma" matches both "maps/a" and "mall". A key
        // shorter than the prefix compares unequal, and an empty prefix matches all keys.
        if (key.compare(0, prefix.size(), prefix) == 0) keys.push_back(std::move(key));
    }
    // An error during the walk fails the whole call, so a caller does not take a partial list for
    // a full one.
    if (ec) return Result::Failure(500, "listing " + objects.string() + ": " + ec.message());
    std::sort(keys.begin(), keys.end());  // byte order, as S3 lists
    for (const std::string& key : keys) list.push_back(ReadMetadata(bucket, key));
    return Result::Success(std::move(list));
}

StorageStatus FolderObjectStorage::DeleteObject(const std::string& bucket, const std::string& key) {
    if (auto c = Check(bucket, &key, "DeleteObject"); !c) return c;
    std::lock_guard lock(mutex_);
    const std::string objectPath = ObjectPath(bucket, key);
    if (Engine::Files::DirectoryExists(objectPath)) return StorageStatus::Success(204);  // only a prefix
    if (auto removed = Engine::Files::Delete(objectPath); !removed) return StorageStatus::Failure(500, removed.Error);
    // The result is not looked at: once the object file is gone, HeadObject and ListObjects no
    // longer reach the record.
    Engine::Files::Delete(MetaPath(bucket, key));
    // After "a/b" is deleted, an empty objects/a left behind would make an upload to "a" fail with
    // 409.
    PruneEmptyParents(objectPath, fs::path(Engine::Files::Combine(root_, bucket, "objects")));
    PruneEmptyParents(MetaPath(bucket, key), fs::path(Engine::Files::Combine(root_, bucket, "meta")));
    return StorageStatus::Success(204);
}

} // namespace Platform
