#pragma once
// Rules for bucket names and object keys that every store of ours applies before touching
// anything, so a key can never name a file outside the store's folder.
#include <string>
#include <string_view>

namespace Platform {

class ObjectKey {
public:
    // Empty when the key is acceptable, else why not. Accepted: 1 to 1024 bytes of relative
    // '/'-separated segments, none empty, "." or "..", no backslash or control characters, no
    // leading or trailing '/'.
    static std::string Validate(std::string_view key);
    // Empty when acceptable: 3 to 63 characters of lower-case letters, digits, '.' and '-',
    // beginning and ending with a letter or digit.
    static std::string ValidateBucket(std::string_view bucket);
};

} // namespace Platform
