/*
 * Packs a value of one primitive kind into a shared 64-bit field and reads it back as an integer,
 * float or double. The factories all go through Make and leave the bits above the value's own
 * width zero; the accessors use the type tag to decide how to widen or reinterpret those bits.
 * AsInt64 and AsDouble call each other, but only for kinds the other answers directly, so the
 * recursion stops after one step.
 */
#include "engine/nrbf/Primitive.h"

#include <bit>

namespace Engine::Nrbf {

bool IsValuePrimitive(PrimitiveType type) {
    switch (type) {
    case PrimitiveType::Boolean: case PrimitiveType::Byte: case PrimitiveType::Char:
    case PrimitiveType::Decimal: case PrimitiveType::Double: case PrimitiveType::Int16:
    case PrimitiveType::Int32: case PrimitiveType::Int64: case PrimitiveType::SByte:
    case PrimitiveType::Single: case PrimitiveType::TimeSpan: case PrimitiveType::DateTime:
    case PrimitiveType::UInt16: case PrimitiveType::UInt32: case PrimitiveType::UInt64:
        return true;
    default:
        return false;
    }
}

std::string_view PrimitiveTypeName(PrimitiveType type) {
    switch (type) {
    case PrimitiveType::Boolean: return "System.Boolean";
    case PrimitiveType::Byte: return "System.Byte";
    case PrimitiveType::Char: return "System.Char";
    case PrimitiveType::Decimal: return "System.Decimal";
    case PrimitiveType::Double: return "System.Double";
    case PrimitiveType::Int16: return "System.Int16";
    case PrimitiveType::Int32: return "System.Int32";
    case PrimitiveType::Int64: return "System.Int64";
    case PrimitiveType::SByte: return "System.SByte";
    case PrimitiveType::Single: return "System.Single";
    case PrimitiveType::TimeSpan: return "System.TimeSpan";
    case PrimitiveType::DateTime: return "System.DateTime";
    case PrimitiveType::UInt16: return "System.UInt16";
    case PrimitiveType::UInt32: return "System.UInt32";
    case PrimitiveType::UInt64: return "System.UInt64";
    case PrimitiveType::String: return "System.String";
    default: return {};
    }
}

namespace {
// Equality on Primitive compares all 64 bits, so callers pass signed values through the unsigned
// type of the same width. FromSByte(-1) stores 0xFF, the same bits the stream reader stores for
// that byte, and the two compare equal.
Primitive Make(PrimitiveType type, std::uint64_t bits) {
    Primitive p;
    p.Type = type;
    p.Bits = bits;
    return p;
}
} // namespace

Primitive Primitive::FromBoolean(bool v) { return Make(PrimitiveType::Boolean, v ? 1 : 0); }
Primitive Primitive::FromByte(std::uint8_t v) { return Make(PrimitiveType::Byte, v); }
Primitive Primitive::FromSByte(std::int8_t v) { return Make(PrimitiveType::SByte, static_cast<std::uint8_t>(v)); }
Primitive Primitive::FromChar(char32_t c) { return Make(PrimitiveType::Char, c); }
Primitive Primitive::FromInt16(std::int16_t v) { return Make(PrimitiveType::Int16, static_cast<std::uint16_t>(v)); }
Primitive Primitive::FromUInt16(std::uint16_t v) { return Make(PrimitiveType::UInt16, v); }
Primitive Primitive::FromInt32(std::int32_t v) { return Make(PrimitiveType::Int32, static_cast<std::uint32_t>(v)); }
Primitive Primitive::FromUInt32(std::uint32_t v) { return Make(PrimitiveType::UInt32, v); }
Primitive Primitive::FromInt64(std::int64_t v) { return Make(PrimitiveType::Int64, static_cast<std::uint64_t>(v)); }
Primitive Primitive::FromUInt64(std::uint64_t v) { return Make(PrimitiveType::UInt64, v); }
Primitive Primitive::FromSingle(float v) { return Make(PrimitiveType::Single, std::bit_cast<std::uint32_t>(v)); }
Primitive Primitive::FromDouble(double v) { return Make(PrimitiveType::Double, std::bit_cast<std::uint64_t>(v)); }
Primitive Primitive::FromTimeSpanTicks(std::int64_t t) { return Make(PrimitiveType::TimeSpan, static_cast<std::uint64_t>(t)); }
Primitive Primitive::FromDateTimeRaw(std::uint64_t raw) { return Make(PrimitiveType::DateTime, raw); }
// Bits stays zero, so decimals compare by text alone: "1.0" and "1.00" are different values.
Primitive Primitive::FromDecimal(std::string text) {
    Primitive p = Make(PrimitiveType::Decimal, 0);
    p.Text = std::move(text);
    return p;
}

std::int64_t Primitive::AsInt64() const {
    switch (Type) {
    // Narrowing first brings the sign back: Bits 0xFF becomes -1 as an int8_t, and widening keeps
    // it -1.
    case PrimitiveType::SByte: return static_cast<std::int8_t>(Bits);
    case PrimitiveType::Int16: return static_cast<std::int16_t>(Bits);
    case PrimitiveType::Int32: return static_cast<std::int32_t>(Bits);
    case PrimitiveType::Single:
    case PrimitiveType::Double: {
        // Saturate: a damaged file must not turn into undefined behaviour here.
        const double d = AsDouble();
        // NaN is the only value unequal to itself; it would pass both range tests below and reach
        // the cast.
        if (!(d == d)) return 0;
        // This constant rounds to 2^63, one above INT64_MAX, which a double cannot hold exactly;
        // hence >= here.
        if (d >= 9.2233720368547758e18) return INT64_MAX;
        if (d <= -9.2233720368547758e18) return INT64_MIN;
        return static_cast<std::int64_t>(d);
    }
    default: return static_cast<std::int64_t>(Bits);
    }
}

float Primitive::Shared() const {
    if (Type == PrimitiveType::Single) return std::bit_cast<float>(static_cast<std::uint32_t>(Bits));
    return static_cast<float>(AsDouble());
}

double Primitive::AsDouble() const {
    if (Type == PrimitiveType::Double) return std::bit_cast<double>(Bits);
    if (Type == PrimitiveType::Single) return std::bit_cast<float>(static_cast<std::uint32_t>(Bits));
    // Must come before the fallback: through AsInt64 a value of 2^63 or more would turn negative.
    if (Type == PrimitiveType::UInt64) return static_cast<double>(Bits);
    return static_cast<double>(AsInt64());
}

} // namespace Engine::Nrbf
