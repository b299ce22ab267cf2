#include "engine/format/StringFormat.h"

#include "engine/format/CultureInfo.h"
#include "engine/format/NumberFormat.h"
#include "engine/log/Exceptions.h"

namespace Engine {

namespace {

[[noreturn]] void BadComposite() { throw FormatException("Input string was not in a correct format."); }

} // namespace

std::string FormatArg::ToString(std::string_view format, const CultureInfo& culture) const {
    struct Visitor {
        std::string_view format;
        const CultureInfo& culture;
        std::string operator()(std::monostate) const { return {}; }
        std::string operator()(bool v) const { return v ? "True" : "False"; }
        std::string operator()(long long v) const { return NumberFormat::Format(v, format, culture); }
        std::string operator()(unsigned long long v) const { return NumberFormat::Format(v, format, culture); }
        std::string operator()(float v) const { return NumberFormat::Format(v, format, culture); }
        std::string operator()(double v) const { return NumberFormat::Format(v, format, culture); }
        std::string operator()(const std::string& v) const { return v; }
        std::string operator()(const Decimal& v) const { return NumberFormat::Format(v, format, culture); }
        std::string operator()(const DateTime& v) const { return v.ToString(format.empty() ? "G" : format, culture); }
        std::string operator()(const TimeSpan& v) const { return v.ToString(format.empty() ? "c" : format, culture); }
    };
    return std::visit(Visitor{format, culture}, value_);
}

const CultureInfo& StringFormat::CurrentCulture() { return CultureInfo::Current(); }

std::string StringFormat::FormatList(const CultureInfo& culture, std::string_view composite,
                                     std::initializer_list<FormatArg> args) {
    std::string out;
    out.reserve(composite.size() + 16);
    for (size_t i = 0; i < composite.size(); ++i) {
        const char c = composite[i];
        if (c == '}') {
            if (i + 1 < composite.size() && composite[i + 1] == '}') {
                out.push_back('}');
                ++i;
                continue;
            }
            BadComposite();
        }
        if (c != '{') {
            out.push_back(c);
            continue;
        }
        if (i + 1 < composite.size() && composite[i + 1] == '{') {
            out.push_back('{');
            ++i;
            continue;
        }
        // {index[,alignment][:format]}
        size_t pos = i + 1;
        size_t index = 0;
        bool anyDigit = false;
        while (pos < composite.size() && composite[pos] >= '0' && composite[pos] <= '9') {
            index = index * 10 + static_cast<size_t>(composite[pos++] - '0');
            if (index > 1'000'000) BadComposite();
            anyDigit = true;
        }
        if (!anyDigit) BadComposite();
        while (pos < composite.size() && composite[pos] == ' ') ++pos;
        int alignment = 0;
        if (pos < composite.size() && composite[pos] == ',') {
            ++pos;
            while (pos < composite.size() && composite[pos] == ' ') ++pos;
            bool left = false;
            if (pos < composite.size() && composite[pos] == '-') {
                left = true;
                ++pos;
            }
            bool alignDigit = false;
            while (pos < composite.size() && composite[pos] >= '0' && composite[pos] <= '9') {
                alignment = alignment * 10 + (composite[pos++] - '0');
                if (alignment > 1'000'000) BadComposite();
                alignDigit = true;
            }
            if (!alignDigit) BadComposite();
            if (left) alignment = -alignment;
            while (pos < composite.size() && composite[pos] == ' ') ++pos;
        }
        std::string_view format;
        if (pos < composite.size() && composite[pos] == ':') {
            const size_t start = ++pos;
            while (pos < composite.size() && composite[pos] != '}') {
                if (composite[pos] == '{') BadComposite();
                ++pos;
            }
            format = composite.substr(start, pos - start);
        }
        if (pos >= composite.size() || composite[pos] != '}') BadComposite();
        if (index >= args.size())
            throw FormatException("Index (zero based) must be greater than or equal to zero and less than the size of the argument list.");
        std::string text = (args.begin() + index)->ToString(format, culture);
        // Alignment counts characters, not bytes: continuation bytes do not add width.
        size_t width = 0;
        for (unsigned char b : text)
            if ((b & 0xC0) != 0x80) ++width;
        const size_t wanted = static_cast<size_t>(alignment < 0 ? -alignment : alignment);
        if (width < wanted) {
            if (alignment > 0) out.append(wanted - width, ' ');
            out += text;
            if (alignment < 0) out.append(wanted - width, ' ');
        } else {
            out += text;
        }
        i = pos;
    }
    return out;
}

} // namespace Engine
