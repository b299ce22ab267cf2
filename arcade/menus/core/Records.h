#pragma once
// Saved record texts: fields joined by "_", parts by "|", booleans "T"/"F", plain decimal integers.
// Numbers are read and written the same way on every machine, whatever its locale.
#include <string>
#include <string_view>
#include <vector>

namespace Arcade::Records {

std::vector<std::string> Split(std::string_view text, char separator);
std::string Join(const std::vector<std::string>& fields, char separator);
// Only "T" is true.
inline bool TrueFalse(std::string_view value) { return value == "T"; }
inline const char* TrueFalse(bool value) { return value ? "T" : "F"; }
// A field for a log line: in quotes, and cut short with its length when it is far longer than
// anything the game writes, so a damaged record is never copied whole into the log.
std::string Quoted(std::string_view field);
// The whole text as a decimal integer; false (and `out` untouched) for anything else.
bool ParseInt(std::string_view text, int& out);
// Reads fields one by one; past the end every field reads "".
class Reader {
public:
    explicit Reader(std::vector<std::string> fields) : fields_(std::move(fields)) {}
    bool AtEnd() const { return next_ >= fields_.size(); }
    std::string Next() { return next_ < fields_.size() ? fields_[next_++] : std::string(); }
    // A count: non-numeric or negative reads as 0, and it never reaches past the fields left.
    int NextCount(int perItem = 1);
    int NextInt(int fallback);

private:
    std::vector<std::string> fields_;
    std::size_t next_ = 0;
};

} // namespace Arcade::Records
