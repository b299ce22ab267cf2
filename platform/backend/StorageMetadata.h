#pragma once
// What the file storage knows of one stored object.
#include <cstdint>
#include <map>
#include <string>

namespace Platform {

struct StorageMetadata {
    std::string Path;        // "uploads/abc.jpg"
    std::string Name;        // "abc.jpg"
    std::string ContentType; // "application/octet-stream" when none was given
    std::int64_t SizeBytes = 0;
    std::int64_t Generation = 0; // grows with every upload of the path
    std::string Hash;            // SHA-256 of the bytes, lower-case hex
    std::map<std::string, std::string> CustomMetadata;
};

// What an upload sets.
struct MetadataChange {
    std::string ContentType;
    std::map<std::string, std::string> CustomMetadata;
};

} // namespace Platform
