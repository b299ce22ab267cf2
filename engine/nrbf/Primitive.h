#pragma once
// The primitive kinds of a .NET binary-formatter stream and one value of any of them.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace Engine::Nrbf {

// Codes as they appear on the wire.
enum class PrimitiveType : std::uint8_t {
    Boolean = 1,
    Byte = 2,
    Char = 3,
    Decimal = 5,
    Double = 6,
    Int16 = 7,
    Int32 = 8,
    Int64 = 9,
    SByte = 10,
    Single = 11,
    TimeSpan = 12,
    DateTime = 13,
    UInt16 = 14,
    UInt32 = 15,
    UInt64 = 16,
    Null = 17,
    String = 18,
};

// False for codes the wire never carries as a raw primitive (0, 4, Null, String, > 18).
bool IsValuePrimitive(PrimitiveType type);
// The .NET type name, e.g. "System.Int32"; empty for an unknown code.
std::string_view PrimitiveTypeName(PrimitiveType type);

// A primitive value. Integers, Boolean and Char (a Unicode code point) live in `Bits`; Single and
// Double keep their IEEE bits there; TimeSpan is ticks; DateTime is the raw 64-bit field (ticks
// plus the kind in the top two bits). Decimal is kept as its invariant text in `Text`.
// The text of a Decimal, kept out of line: every other primitive leaves it empty, and a save
// copies millions of those, so an empty one is a null pointer rather than a string.
class DecimalText {
public:
    DecimalText() = default;
    DecimalText(const DecimalText& other) : text_(other.text_ ? std::make_unique<std::string>(*other.text_) : nullptr) {}
    DecimalText(DecimalText&&) noexcept = default;
    DecimalText& operator=(const DecimalText& other) {
        if (this != &other) text_ = other.text_ ? std::make_unique<std::string>(*other.text_) : nullptr;
        return *this;
    }
    DecimalText& operator=(DecimalText&&) noexcept = default;
    DecimalText& operator=(std::string text) {
        text_ = text.empty() ? nullptr : std::make_unique<std::string>(std::move(text));
        return *this;
    }

    const std::string& Str() const {
        static const std::string empty;
        return text_ ? *text_ : empty;
    }
    operator const std::string&() const { return Str(); }
    bool operator==(const DecimalText& other) const { return Str() == other.Str(); }

private:
    std::unique_ptr<std::string> text_;
};

struct Primitive {
    PrimitiveType Type = PrimitiveType::Int32;
    std::uint64_t Bits = 0;
    DecimalText Text;

    static Primitive FromBoolean(bool v);
    static Primitive FromByte(std::uint8_t v);
    static Primitive FromSByte(std::int8_t v);
    static Primitive FromChar(char32_t codePoint);
    static Primitive FromInt16(std::int16_t v);
    static Primitive FromUInt16(std::uint16_t v);
    static Primitive FromInt32(std::int32_t v);
    static Primitive FromUInt32(std::uint32_t v);
    static Primitive FromInt64(std::int64_t v);
    static Primitive FromUInt64(std::uint64_t v);
    static Primitive FromSingle(float v);
    static Primitive FromDouble(double v);
    static Primitive FromTimeSpanTicks(std::int64_t ticks);
    static Primitive FromDateTimeRaw(std::uint64_t raw);
    static Primitive FromDecimal(std::string text);

    bool AsBoolean() const { return Bits != 0; }
    // Sign-extends the signed kinds, zero-extends the unsigned ones.
    std::int64_t AsInt64() const;
    std::uint64_t AsUInt64() const { return Bits; }
    float Shared() const;
    double AsDouble() const;
    char32_t AsChar() const { return static_cast<char32_t>(Bits); }

    bool operator==(const Primitive&) const = default;
};

} // namespace Engine::Nrbf
