#include "engine/nrbf/GraphBuilder.h"

#include "engine/log/Exceptions.h"

namespace Engine::Nrbf {
namespace {

constexpr std::size_t Primes[] = {
    3, 7, 11, 17, 23, 29, 37, 47, 59, 71, 89, 107, 131, 163, 197, 239, 293, 353, 431, 521, 631, 761, 919,
    1103, 1327, 1597, 1931, 2333, 2801, 3371, 4049, 4861, 5839, 7013, 8419, 10103, 12143, 14591, 17519,
    21023, 25229, 30293, 36353, 43627, 52361, 62851, 75431, 90523, 108631, 130363, 156437, 187751, 225307,
    270371, 324449, 389357, 467237, 560689, 672827, 807403, 968897, 1162687, 1395263, 1674319, 2009191,
    2411033, 2893249, 3471899, 4166287, 4999559, 5999471, 7199369};

bool IsPrime(std::size_t n) {
    if (n % 2 == 0) return n == 2;
    for (std::size_t d = 3; d * d <= n; d += 2)
        if (n % d == 0) return false;
    return true;
}

// The runtime's prime look-up: the table first, then odd primes that are no multiple of 101 + 1.
std::size_t GetPrime(std::size_t min) {
    for (std::size_t p : Primes)
        if (p >= min) return p;
    for (std::size_t i = min | 1; i < SIZE_MAX; i += 2)
        if (IsPrime(i) && (i - 1) % 101 != 0) return i;
    return min;
}

Primitive ZeroOf(PrimitiveType t) {
    Primitive p;
    p.Type = t;
    if (t == PrimitiveType::Decimal) p.Text = "0";
    return p;
}

} // namespace

std::size_t GraphBuilder::HashSizeFor(std::size_t count) {
    if (count == 0) return 0;
    std::size_t size = 3;
    while (count > size) size = GetPrime(2 * size);
    return size;
}

std::size_t GraphBuilder::ListCapacityFor(std::size_t count) {
    if (count == 0) return 0;
    std::size_t capacity = 4;
    while (capacity < count) capacity *= 2;
    return capacity;
}

Value GraphBuilder::String(std::string_view text) { return Value::Ref(doc_.AddString(std::string(text))); }

Value GraphBuilder::NullableString(const std::optional<std::string>& text) {
    return text ? String(*text) : Value::Null();
}

Value GraphBuilder::Enum(const TypeRef& type, std::int64_t value) {
    if (!type.IsEnum) throw ArgumentException(type.Name + " is not an enum", "type");
    Primitive p = ZeroOf(type.Primitive);
    p.Bits = static_cast<std::uint64_t>(value);
    if (type.Primitive == PrimitiveType::Int32 || type.Primitive == PrimitiveType::UInt32) p.Bits &= 0xFFFFFFFFu;
    else if (type.Primitive == PrimitiveType::Int16 || type.Primitive == PrimitiveType::UInt16) p.Bits &= 0xFFFFu;
    else if (type.Primitive == PrimitiveType::Byte || type.Primitive == PrimitiveType::SByte) p.Bits &= 0xFFu;
    return Instance(type, {"value__"}, {MemberType::Of(type.Primitive)}, {Value::Of(std::move(p))});
}

Value GraphBuilder::DefaultOf(const TypeRef& type) {
    if (type.IsEnum) return Enum(type, 0);
    if (type.Primitive != PrimitiveType::Null) return Value::Of(ZeroOf(type.Primitive));
    return Value::Null();
}

Value GraphBuilder::Instance(const TypeRef& type, std::vector<std::string> names, std::vector<MemberType> types,
                             std::vector<Value> values) {
    ClassInfo info;
    info.Name = type.Name;
    info.Library = type.Library;
    info.MemberNames = std::move(names);
    info.MemberTypes = std::move(types);
    info.IsValueType = type.IsValueType;
    const std::uint32_t cls = doc_.InternClass(std::move(info));
    return Value::Ref(doc_.AddInstance(cls, std::move(values)));
}

Value GraphBuilder::Comparer(const TypeRef& key) {
    // EqualityComparer<T>.Default is one object per T, so every collection shares it.
    const TypeRef type = TypeRef::DefaultComparer(key);
    auto it = comparers_.find(type.Name);
    if (it != comparers_.end()) return Value::Ref(it->second);
    const Value v = Instance(type, {}, {}, {});
    comparers_.emplace(type.Name, v.AsObject());
    return v;
}

Value GraphBuilder::Array(const TypeRef& element, std::vector<Value> items) {
    const MemberType member = element.ArrayMember();
    ArrayKind kind = ArrayKind::Binary;
    MemberType elementType = element.Member();
    if (member.Type == BinaryType::PrimitiveArray) kind = ArrayKind::Primitive, elementType = MemberType::PrimitiveArray(element.Primitive);
    else if (member.Type == BinaryType::StringArray) kind = ArrayKind::String, elementType = MemberType::String();
    else if (element.Name == "System.Object") kind = ArrayKind::Object, elementType = MemberType::Object();
    return Value::Ref(doc_.AddArray(kind, std::move(elementType), std::move(items)));
}

Value GraphBuilder::List(const TypeRef& element, std::vector<Value> items, std::optional<std::size_t> capacity) {
    const std::size_t size = items.size();
    const std::size_t cap = capacity ? *capacity : ListCapacityFor(size);
    if (cap < size) throw ArgumentOutOfRangeException("capacity", "a list's capacity cannot be below its count");
    if (size > 0x7FFFFFFF || cap > 0x7FFFFFFF) throw ArgumentOutOfRangeException("items");
    Value array;
    if (cap == 0) {
        // Every empty List<T> of one T shares the runtime's one empty T[].
        auto it = emptyArrays_.find(element.Name);
        if (it == emptyArrays_.end()) it = emptyArrays_.emplace(element.Name, Array(element, {}).AsObject()).first;
        array = Value::Ref(it->second);
    } else {
        while (items.size() < cap) items.push_back(DefaultOf(element));
        array = Array(element, std::move(items));
    }
    const auto n = static_cast<std::int32_t>(size);
    return Instance(TypeRef::List(element), {"_items", "_size", "_version"},
                    {element.ArrayMember(), MemberType::Of(PrimitiveType::Int32), MemberType::Of(PrimitiveType::Int32)},
                    {array, Value::Of(Primitive::FromInt32(n)), Value::Of(Primitive::FromInt32(n))});
}

Value GraphBuilder::Dictionary(const TypeRef& key, const TypeRef& value, std::vector<std::pair<Value, Value>> entries) {
    if (entries.size() > 0x7FFFFFFF) throw ArgumentOutOfRangeException("entries");
    const auto n = static_cast<std::int32_t>(entries.size());
    std::vector<std::string> names = {"Version", "Comparer", "HashSize"};
    const TypeRef comparer = TypeRef::DefaultComparer(key);
    std::vector<MemberType> types = {MemberType::Of(PrimitiveType::Int32), comparer.Member(), MemberType::Of(PrimitiveType::Int32)};
    std::vector<Value> values = {Value::Of(Primitive::FromInt32(n)), Comparer(key),
                                 Value::Of(Primitive::FromInt32(static_cast<std::int32_t>(HashSizeFor(entries.size()))))};
    if (!entries.empty()) {
        // An empty dictionary records no KeyValuePairs member at all.
        const TypeRef pair = TypeRef::KeyValuePair(key, value);
        std::vector<Value> pairs;
        pairs.reserve(entries.size());
        for (auto& [k, v] : entries)
            pairs.push_back(Instance(pair, {"key", "value"}, {key.Member(), value.Member()}, {std::move(k), std::move(v)}));
        names.push_back("KeyValuePairs");
        types.push_back(pair.ArrayMember());
        values.push_back(Array(pair, std::move(pairs)));
    }
    return Instance(TypeRef::Dictionary(key, value), std::move(names), std::move(types), std::move(values));
}

Value GraphBuilder::HashSet(const TypeRef& element, std::vector<Value> items) {
    if (items.size() > 0x7FFFFFFF) throw ArgumentOutOfRangeException("items");
    const auto n = static_cast<std::int32_t>(items.size());
    std::vector<std::string> names = {"Version", "Comparer", "Capacity"};
    std::vector<MemberType> types = {MemberType::Of(PrimitiveType::Int32), TypeRef::DefaultComparer(element).Member(),
                                     MemberType::Of(PrimitiveType::Int32)};
    std::vector<Value> values = {Value::Of(Primitive::FromInt32(n)), Comparer(element),
                                 Value::Of(Primitive::FromInt32(static_cast<std::int32_t>(HashSizeFor(items.size()))))};
    if (!items.empty()) {
        names.push_back("Elements");
        types.push_back(element.ArrayMember());
        values.push_back(Array(element, std::move(items)));
    }
    return Instance(TypeRef::HashSet(element), std::move(names), std::move(types), std::move(values));
}

} // namespace Engine::Nrbf
