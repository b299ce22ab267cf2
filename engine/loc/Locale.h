#pragma once
// One language the game's texts are available in.
#include <string>

namespace Engine {

struct Locale {
    // Language tag such as "en-US", "en", "ru-RU"; compared without regard to letter case.
    std::string Code;
    // Display name, e.g. "English (United States)"; empty means the code is shown.
    std::string Name;
    // Code of the locale whose texts fill the gaps of this one, or empty.
    std::string Fallback;

    // The display form: the name, or the code when there is none.
    std::string ToString() const { return Name.empty() ? Code : Name; }
    bool operator==(const Locale& other) const { return SameCode(Code, other.Code); }

    static bool SameCode(const std::string& a, const std::string& b) {
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i) {
            char x = a[i] >= 'A' && a[i] <= 'Z' ? static_cast<char>(a[i] + 32) : a[i];
            char y = b[i] >= 'A' && b[i] <= 'Z' ? static_cast<char>(b[i] + 32) : b[i];
            if (x != y) return false;
        }
        return true;
    }
};

} // namespace Engine
