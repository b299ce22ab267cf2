#pragma once
// Composite formatting as String.Format does it: "{0}", "{1:F1}", "{0,5}", "{0,-8:N0}", with
// "{{" and "}}" for braces. Each argument is formatted with its own type's rules under the
// given culture (the current one by default); strings go in as they are, bools as True/False.
//
//   StringFormat::Format("Distance: {0:F1}m", 12.25)                 -> "Distance: 12.3m"
//   StringFormat::Format(culture, "{0}{1:N0}{2}", "", 2500, " KZT")    -> "2,500 KZT"
//
// A bad composite string or an index with no argument throws FormatException.
#include "engine/format/DateTime.h"
#include "engine/format/Decimal.h"
#include "engine/format/TimeSpan.h"

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>

namespace Engine {

class CultureInfo;

class FormatArg {
public:
    FormatArg(std::nullptr_t) {}
    FormatArg(bool v) : value_(v) {}
    FormatArg(int v) : value_(static_cast<long long>(v)) {}
    FormatArg(long v) : value_(static_cast<long long>(v)) {}
    FormatArg(long long v) : value_(v) {}
    FormatArg(unsigned v) : value_(static_cast<unsigned long long>(v)) {}
    FormatArg(unsigned long v) : value_(static_cast<unsigned long long>(v)) {}
    FormatArg(unsigned long long v) : value_(v) {}
    FormatArg(float v) : value_(v) {}
    FormatArg(double v) : value_(v) {}
    FormatArg(const char* v) : value_(std::string(v ? v : "")) {}
    FormatArg(std::string_view v) : value_(std::string(v)) {}
    FormatArg(const std::string& v) : value_(v) {}
    FormatArg(const Decimal& v) : value_(v) {}
    FormatArg(const DateTime& v) : value_(v) {}
    FormatArg(const TimeSpan& v) : value_(v) {}

    std::string ToString(std::string_view format, const CultureInfo& culture) const;

private:
    std::variant<std::monostate, bool, long long, unsigned long long, float, double, std::string, Decimal, DateTime, TimeSpan>
        value_;
};

class StringFormat {
public:
    static std::string FormatList(const CultureInfo& culture, std::string_view composite,
                                  std::initializer_list<FormatArg> args);

    template <typename... A>
    static std::string Format(const CultureInfo& culture, std::string_view composite, const A&... args) {
        return FormatList(culture, composite, {FormatArg(args)...});
    }
    template <typename... A>
    static std::string Format(std::string_view composite, const A&... args) {
        return FormatList(CurrentCulture(), composite, {FormatArg(args)...});
    }

private:
    static const CultureInfo& CurrentCulture();
};

} // namespace Engine
