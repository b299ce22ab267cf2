#pragma once
// What object-storage calls hand back instead of throwing: the value, or the HTTP-style status and
// the reason, so a caller can tell "not there" (404) from a refused or failed request.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

namespace Platform {

struct ObjectMetadata {
    std::string Key;
    std::uint64_t Size = 0;      // bytes
    std::string ETag;            // quoted, as S3 sends it: "\"<md5 hex>\""
    std::string ContentType;
};

struct StorageStatus {
    bool Ok = true;
    int StatusCode = 200;  // HTTP status; 0 when the request never got an answer
    std::string Error;

    static StorageStatus Success(int status = 200) { return {true, status, {}}; }
    static StorageStatus Failure(int status, std::string error) { return {false, status, std::move(error)}; }
    bool IsNotFound() const { return StatusCode == 404; }
    explicit operator bool() const { return Ok; }
};

template <class T>
struct StorageResult {
    std::optional<T> Value;
    int StatusCode = 200;
    std::string Error;

    static StorageResult Success(T value, int status = 200) { return {std::move(value), status, {}}; }
    static StorageResult Failure(int status, std::string error) { return {std::nullopt, status, std::move(error)}; }
    static StorageResult Failure(const StorageStatus& s) { return {std::nullopt, s.StatusCode, s.Error}; }
    bool Ok() const { return Value.has_value(); }
    bool IsNotFound() const { return StatusCode == 404; }
    explicit operator bool() const { return Value.has_value(); }
    const T& operator*() const& { return *Value; }
    const T* operator->() const { return &*Value; }
};

} // namespace Platform
