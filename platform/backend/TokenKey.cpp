/*
 * Reads the token key from the environment or from a file named there, trims it and checks its
 * length. The outcome is a key, an error text, or neither when nothing is set.
 */
#include "platform/backend/TokenKey.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace Platform::TokenKey {

namespace {
std::string Trimmed(std::string text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}
} // namespace

Setting FromEnvironment() {
    Setting setting;
    std::string key;
    std::string from;
    // An empty variable counts as unset and lets the file be tried. One that holds only blanks
    // does not: it is trimmed to nothing and ends in the length error below.
    if (const char* value = std::getenv(Variable); value && *value) {
        key = Trimmed(value);
        from = Variable;
    } else if (const char* file = std::getenv(FileVariable); file && *file) {
        std::ifstream in(file, std::ios::binary);
        if (!in) {
            setting.Error = std::string(FileVariable) + " names a file that cannot be read: " + file;
            return setting;
        }
        std::stringstream text;
        text << in.rdbuf();
        key = Trimmed(text.str());
        from = std::string("the file ") + FileVariable + " names";
    } else {
        return setting;
    }
    if (key.size() < MinLength) {
        // The message names where the key came from and never quotes it.
        setting.Error = "the token key in " + from + " is shorter than " + std::to_string(MinLength) + " characters";
        return setting;
    }
    setting.Key = std::move(key);
    return setting;
}

} // namespace Platform::TokenKey
