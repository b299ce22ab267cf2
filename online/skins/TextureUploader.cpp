/*
 * Turns textures or ready bytes into objects in the store and reports each upload by return value,
 * log and event. Both upload methods check that they can start, then meet in Put, which builds the
 * key and raises the events, and in PutObject, which makes the store call on a worker or on the
 * calling thread. Initialize must come first: until then storage_ is null and requests fail.
 * Existence checks and deletions answer by return value and log alone.
 */
#include "online/skins/TextureUploader.h"

#include "engine/log/Debug.h"
#include "engine/render/PixelTexture.h"
#include "engine/tasks/WorkerPool.h"
#include "platform/storage/IObjectStorage.h"

namespace SkinShare {

using Engine::Debug;

namespace {
constexpr const char* kNoClient = "S3 client not initialized";
}

void TextureUploader::Initialize(Platform::IObjectStorage* storage, std::string bucketName, std::string skinsFolder,
                                 Engine::WorkerPool* workers) {
    storage_ = storage;
    workers_ = workers;
    bucketName_ = std::move(bucketName);
    skinsFolder_ = std::move(skinsFolder);
    Debug::Log("[TextureUploader] Initialized for bucket: " + bucketName_ + ", folder: " + skinsFolder_);
}

Engine::Task<Platform::StorageStatus> TextureUploader::PutObject(std::vector<std::uint8_t> bytes, std::string key) {
    if (!workers_) co_return storage_->PutObject(bucketName_, key, bytes, ContentType);
    // The lambda owns its bucket, key and bytes and does not capture this, so the uploader may be
    // destroyed while a worker is still writing. Only the store has to last until the call ends.
    Platform::IObjectStorage* storage = storage_;
    Engine::Task<Platform::StorageStatus> storing =
        workers_->Run([storage, bucket = bucketName_, key, bytes = std::move(bytes)] {
            return storage->PutObject(bucket, key, bytes, ContentType);
        });
    Platform::StorageStatus status = co_await std::move(storing);
    co_return status;
}

// The common end of both upload methods. One of the two events fires per call, before the awaiting
// caller gets its result, unless the uploader has gone meanwhile.
Engine::Task<bool> TextureUploader::Put(std::vector<std::uint8_t> bytes, std::string fileName) {
    // With the folder "Content/Skins", "7_body.png" becomes "Content/Skins/7_body.png". The events
    // carry the file name, not this key.
    const std::string key = KeyOf(fileName);
    const std::weak_ptr<int> alive = alive_;
    Engine::Task<Platform::StorageStatus> storing = PutObject(std::move(bytes), key);
    const Platform::StorageStatus status = co_await std::move(storing);
    // The members, events included, are gone here. False then means that nobody is left to report
    // to, not that the store refused the object.
    if (alive.expired()) co_return false;
    if (!status) {
        // A store may fail without a text: code 503 with an empty Error is reported as "status
        // 503".
        const std::string message = status.Error.empty() ? "status " + std::to_string(status.StatusCode) : status.Error;
        Debug::LogError("[TextureUploader] Upload failed for " + fileName + ": " + message);
        OnUploadError.Invoke(fileName, message);
        co_return false;
    }
    Debug::Log("[TextureUploader] Upload completed: " + fileName + " -> " + key);
    OnUploadComplete.Invoke(fileName);
    co_return true;
}

// Encodes on the calling thread; only the store write inside Put can move to a worker. After the
// wait it touches nothing but locals, since the uploader may have been destroyed.
Engine::Task<bool> TextureUploader::UploadTextureAsync(Texture texture, std::string fileName) {
    if (!storage_) {
        Debug::LogError(std::string("[TextureUploader] ") + kNoClient);
        OnUploadError.Invoke(fileName, kNoClient);
        co_return false;
    }
    if (!texture) {
        Debug::LogError("[TextureUploader] Texture is null");
        OnUploadError.Invoke(fileName, "Texture is null");
        co_return false;
    }
    Debug::Log("[TextureUploader] Starting upload: " + fileName);
    Debug::Log("[TextureUploader] Processing texture: " + std::to_string(texture->Width()) + "x" +
               std::to_string(texture->Height()) + ", format: " + texture->FormatName() +
               ", readable: " + (texture->IsReadable() ? "True" : "False"));
    // Starts as a second reference to the same texture, so one that is already readable is encoded
    // without a copy.
    Texture readable = texture;
    if (!texture->IsReadable()) {
        Debug::LogWarning("[TextureUploader] Texture is not readable, creating copy...");
        readable = CreateReadableTexture(texture);
        if (!readable) {
            Debug::LogError("[TextureUploader] Failed to create readable texture");
            OnUploadError.Invoke(fileName, "Failed to create readable texture");
            co_return false;
        }
    }
    std::vector<std::uint8_t> bytes = readable->EncodeToPNG();
    // Done before the wait, or the coroutine frame would hold the copy's pixels for the whole
    // transfer.
    readable.reset(); // the copy, when one was made, goes now
    // Stops a failed encoding from being stored as an empty object.
    if (bytes.empty()) {
        Debug::LogError("[TextureUploader] EncodeToPNG returned null or empty bytes");
        OnUploadError.Invoke(fileName, "EncodeToPNG failed");
        co_return false;
    }
    Debug::Log("[TextureUploader] Encoded texture size: " + std::to_string(bytes.size()) + " bytes");
    Engine::Task<bool> storing = Put(std::move(bytes), fileName);
    const bool stored = co_await std::move(storing);
    co_return stored;
}

// Stores the bytes as given, under the same ContentType as encoded textures, so they must already
// be a complete PNG.
Engine::Task<bool> TextureUploader::UploadTextureBytesAsync(std::vector<std::uint8_t> textureBytes,
                                                            std::string fileName) {
    if (!storage_) {
        Debug::LogError(std::string("[TextureUploader] ") + kNoClient);
        OnUploadError.Invoke(fileName, kNoClient);
        co_return false;
    }
    Debug::Log("[TextureUploader] Starting upload from bytes: " + fileName);
    Engine::Task<bool> storing = Put(std::move(textureBytes), fileName);
    const bool stored = co_await std::move(storing);
    co_return stored;
}

// False covers both an absent file and a failed check; only the log tells the two apart.
Engine::Task<bool> TextureUploader::FileExistsAsync(std::string fileName) {
    if (!storage_) {
        Debug::LogError(std::string("[TextureUploader] ") + kNoClient);
        co_return false;
    }
    const auto head = storage_->HeadObject(bucketName_, KeyOf(fileName));
    if (head.Ok()) co_return true;
    if (!head.IsNotFound()) Debug::LogError("[TextureUploader] Error checking file existence: " + head.Error);
    co_return false;
}

// A failure shows in the log and the return value; OnUploadError is not raised for deletions.
Engine::Task<bool> TextureUploader::DeleteFileAsync(std::string fileName) {
    if (!storage_) {
        Debug::LogError(std::string("[TextureUploader] ") + kNoClient);
        co_return false;
    }
    const Platform::StorageStatus status = storage_->DeleteObject(bucketName_, KeyOf(fileName));
    if (!status) {
        Debug::LogError("[TextureUploader] Delete failed for " + fileName + ": " + status.Error);
        co_return false;
    }
    Debug::Log("[TextureUploader] File deleted: " + fileName);
    co_return true;
}

// Returns null for a null source or when its pixels do not fit a texture of its reported size;
// UploadTextureAsync turns that null into an upload error.
Texture TextureUploader::CreateReadableTexture(const Texture& source) {
    if (!source) {
        Debug::LogError("[TextureUploader] Source texture is null");
        return nullptr;
    }
    Debug::Log("[TextureUploader] Creating readable copy: " + std::to_string(source->Width()) + "x" +
               std::to_string(source->Height()) + ", format: " + source->FormatName());
    auto copy = Engine::PixelTexture::Create(source->Width(), source->Height(), source->Name() + " (readable)");
    // The device still holds the pixels the processor can no longer read: copy them across.
    if (!copy->SetPixels32(source->Pixels32())) {
        Debug::LogError("[TextureUploader] Error creating readable texture: size mismatch");
        return nullptr;
    }
    copy->Apply(false);
    Debug::Log("[TextureUploader] Created readable copy: " + std::to_string(copy->Width()) + "x" +
               std::to_string(copy->Height()) + ", readable: True");
    return copy;
}

} // namespace SkinShare
