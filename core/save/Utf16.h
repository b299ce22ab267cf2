#pragma once
// Key texts are read as the platform reads them: as 16-bit character codes, so that a key
// with characters outside ASCII derives the same tables on every build.
#include <string>
#include <string_view>

// UTF-8 to UTF-16 code units; a malformed sequence becomes U+FFFD.
std::u16string ToUtf16(std::string_view utf8);
