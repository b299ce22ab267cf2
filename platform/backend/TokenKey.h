#pragma once
// The deployment's token key, from the settings: the environment variable VANTOR_TOKEN_KEY holds
// the key itself, or VANTOR_TOKEN_KEY_FILE names a file that holds it (surrounding blanks and
// line ends are not part of it). Every process of one deployment must be given the same key.
#include <optional>
#include <string>

namespace Platform::TokenKey {

inline constexpr const char* Variable = "VANTOR_TOKEN_KEY";
inline constexpr const char* FileVariable = "VANTOR_TOKEN_KEY_FILE";
inline constexpr std::size_t MinLength = 16;

struct Setting {
    std::optional<std::string> Key;  // nothing when neither variable is set
    std::string Error;               // set when one is, but gives no usable key
};

Setting FromEnvironment();

} // namespace Platform::TokenKey
