/*
 * Turns C++ values into objects of a Document and hands back a Value for each, so structures are
 * built from the inside out: items first, then the collection around them. The collection methods
 * look up a shape cached under the element, or key and value, type names, which saves working out
 * class entries and member types again, then add the array and the instance. Comparers and empty
 * arrays are remembered by object index and reused. These caches hold indexes into one document,
 * so they mean nothing for another.
 */
#include "engine/nrbf/GraphBuilder.h"

#include "engine/log/Exceptions.h"

namespace Engine::Nrbf {
namespace {

// Must stay in ascending order, since GetPrime takes the first entry that is large enough.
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
    // Grows step by step as repeated adds would, not straight to the smallest fitting prime: for 8
    // entries the size goes 3, 7 (first prime from 6), 17 (first from 14), although 11 would hold
    // them.
    std::size_t size = 3;
    while (count > size) size = GetPrime(2 * size);
    return size;
}

std::size_t GraphBuilder::ListCapacityFor(std::size_t count) {
    if (count == 0) return 0;
    // Doubling from 4 gives 16 for 9 items, while exactly 8 items stay at 8.
    std::size_t capacity = 4;
    while (capacity < count) capacity *= 2;
    return capacity;
}

Value GraphBuilder::String(std::string_view text) { return Value::Ref(doc_.AddString(std::string(text))); }

Value GraphBuilder::NullableString(const std::optional<std::string>& text) {
    // An absent text becomes null, but a present, empty one still becomes a string object.
    return text ? String(*text) : Value::Null();
}

Value GraphBuilder::Enum(const TypeRef& type, std::int64_t value) {
    if (!type.IsEnum) throw ArgumentException(type.Name + " is not an enum", "type");
    Primitive p = ZeroOf(type.Primitive);
    p.Bits = static_cast<std::uint64_t>(value);
    // The cast to 64 bits sign-extends a negative value, so the bits above the type's width are
    // cleared: -1 as Int16 leaves 0xFFFF. Types of 64 bits keep all of theirs.
    if (type.Primitive == PrimitiveType::Int32 || type.Primitive == PrimitiveType::UInt32) p.Bits &= 0xFFFFFFFFu;
    else if (type.Primitive == PrimitiveType::Int16 || type.Primitive == PrimitiveType::UInt16) p.Bits &= 0xFFFFu;
    else if (type.Primitive == PrimitiveType::Byte || type.Primitive == PrimitiveType::SByte) p.Bits &= 0xFFu;
    // Reuses the class entry of the previous instance if it has exactly this one member. The size
    // is tested first because the later tests read element 0.
    if (auto known = LastLayout(type)) {
        const ClassInfo& info = doc_.Class(*known);
        if (info.MemberTypes.size() == 1 && info.MemberTypes[0] == MemberType::Of(type.Primitive) && info.MemberNames[0] == "value__")
            return InstanceOf(*known, {Value::Of(std::move(p))});
    }
    return Instance(type, {"value__"}, {MemberType::Of(type.Primitive)}, {Value::Of(std::move(p))});
}

Value GraphBuilder::DefaultOf(const TypeRef& type) {
    // Enums come first because they carry a Primitive too, their underlying type, and would
    // otherwise turn into a bare number instead of an instance.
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
    // Replaces the index of any earlier layout, so LastLayout follows the most recent call of
    // Instance; InstanceOf leaves it alone.
    lastLayout_.insert_or_assign(type.Name, cls);
    return Value::Ref(doc_.AddInstance(cls, std::move(values)));
}

std::optional<std::uint32_t> GraphBuilder::LastLayout(const TypeRef& type) const {
    auto it = lastLayout_.find(type.Name);
    if (it == lastLayout_.end()) return std::nullopt;
    const ClassInfo& info = doc_.Class(it->second);
    // The map is keyed by name alone, so a type of the same name from another library, or a class
    // in place of a struct, must not get this entry. Members are not compared here, which is why
    // Enum checks them itself.
    if (info.Library != type.Library || info.IsValueType != type.IsValueType) return std::nullopt;
    return it->second;
}

// The values must follow the member order of that class entry, as there are no names to match them
// by.
Value GraphBuilder::InstanceOf(std::uint32_t classIndex, std::vector<Value> values) {
    return Value::Ref(doc_.AddInstance(classIndex, std::move(values)));
}

Value GraphBuilder::Comparer(const TypeRef& key) {
    // EqualityComparer<T>.Default is one object per T, so every collection shares it.
    auto it = comparers_.find(key.Name);
    if (it != comparers_.end()) return Value::Ref(it->second);
    // The comparer has no members. A HashSet and a Dictionary keyed by the same type name end up
    // with the same object.
    const Value v = Instance(TypeRef::DefaultComparer(key), {}, {}, {});
    comparers_.emplace(key.Name, v.AsObject());
    return v;
}

// Works out two types: Member is what a field holding the array declares, Element is what the
// array record itself declares. For strings these are StringArray and String. An element type that
// fits none of the cases below keeps the general Binary kind.
GraphBuilder::ArrayShape GraphBuilder::ShapeOfArray(const TypeRef& element) const {
    ArrayShape shape;
    shape.Member = element.ArrayMember();
    shape.Element = element.Member();
    if (shape.Member.Type == BinaryType::PrimitiveArray) {
        shape.Kind = ArrayKind::Primitive;
        shape.Element = MemberType::PrimitiveArray(element.Primitive);
    } else if (shape.Member.Type == BinaryType::StringArray) {
        shape.Kind = ArrayKind::String;
        shape.Element = MemberType::String();
    } else if (element.Name == "System.Object") {
        shape.Kind = ArrayKind::Object;
        shape.Element = MemberType::Object();
    }
    return shape;
}

Value GraphBuilder::Array(const ArrayShape& shape, std::vector<Value> items) {
    return Value::Ref(doc_.AddArray(shape.Kind, shape.Element, std::move(items)));
}

// The returned reference stays valid while shapes of other lists are added, because an
// unordered_map does not move its elements when it grows.
const GraphBuilder::ListShape& GraphBuilder::ShapeOfList(const TypeRef& element) {
    auto it = lists_.find(element.Name);
    if (it != lists_.end()) return it->second;
    ListShape shape;
    shape.Items = ShapeOfArray(element);
    const TypeRef list = TypeRef::List(element);
    // Library is left empty, which marks a class of the core library.
    ClassInfo info;
    info.Name = list.Name;
    info.MemberNames = {"_items", "_size", "_version"};
    info.MemberTypes = {shape.Items.Member, MemberType::Of(PrimitiveType::Int32), MemberType::Of(PrimitiveType::Int32)};
    shape.Class = doc_.InternClass(std::move(info));
    return lists_.emplace(element.Name, std::move(shape)).first->second;
}

Value GraphBuilder::List(const TypeRef& element, std::vector<Value> items, std::optional<std::size_t> capacity) {
    const std::size_t size = items.size();
    const std::size_t cap = capacity ? *capacity : ListCapacityFor(size);
    if (cap < size) throw ArgumentOutOfRangeException("capacity", "a list's capacity cannot be below its count");
    // Both have to fit an Int32: the size is written as _size and _version, and the capacity
    // becomes the array's length.
    if (size > 0x7FFFFFFF || cap > 0x7FFFFFFF) throw ArgumentOutOfRangeException("items");
    const ListShape& shape = ShapeOfList(element);
    Value array;
    // The capacity is not below the size here, so zero means there are no items. An empty list
    // with an explicit capacity above zero takes the other branch and gets an array of its own.
    if (cap == 0) {
        // Every empty List<T> of one T shares the runtime's one empty T[].
        auto it = emptyArrays_.find(element.Name);
        if (it == emptyArrays_.end()) it = emptyArrays_.emplace(element.Name, Array(shape.Items, {}).AsObject()).first;
        array = Value::Ref(it->second);
    } else {
        // Spare slots are written out too: 5 items at the default capacity make 8 elements, the
        // last 3 being defaults. DefaultOf runs once per slot, so each spare enum slot has its own
        // instance.
        items.reserve(cap);
        while (items.size() < cap) items.push_back(DefaultOf(element));
        array = Array(shape.Items, std::move(items));
    }
    const auto n = static_cast<std::int32_t>(size);
    return InstanceOf(shape.Class, {array, Value::Of(Primitive::FromInt32(n)), Value::Of(Primitive::FromInt32(n))});
}

Value GraphBuilder::Collection(MapShape& shape, bool filled, std::vector<std::string> names, std::vector<MemberType> types,
                               std::vector<Value> values) {
    // A reference into the cached shape, so the index stored below serves the next collection of
    // these types. Once it is set, `names` and `types` go unused, and callers may pass them empty.
    std::optional<std::uint32_t>& cls = filled ? shape.FilledClass : shape.EmptyClass;
    if (cls) return InstanceOf(*cls, std::move(values));
    const Value v = Instance(shape.Type, std::move(names), std::move(types), std::move(values));
    cls = doc_.At(v.AsObject()).ClassIndex;
    return v;
}

GraphBuilder::MapShape& GraphBuilder::ShapeOfDictionary(const TypeRef& key, const TypeRef& value) {
    // Two levels of maps allow a look-up by the names the caller already has, without building the
    // dictionary's long type name.
    auto& byValue = dictionaries_[key.Name];
    auto it = byValue.find(value.Name);
    if (it != byValue.end()) return it->second;
    MapShape shape;
    shape.Type = TypeRef::Dictionary(key, value);
    shape.ComparerMember = TypeRef::DefaultComparer(key).Member();
    shape.Pair = TypeRef::KeyValuePair(key, value);
    shape.Entries = ShapeOfArray(shape.Pair);
    ClassInfo pair;
    pair.Name = shape.Pair.Name;
    pair.MemberNames = {"key", "value"};
    pair.MemberTypes = {key.Member(), value.Member()};
    pair.IsValueType = true;
    shape.PairClass = doc_.InternClass(std::move(pair));
    return byValue.emplace(value.Name, std::move(shape)).first->second;
}

GraphBuilder::MapShape& GraphBuilder::ShapeOfHashSet(const TypeRef& element) {
    auto it = hashSets_.find(element.Name);
    if (it != hashSets_.end()) return it->second;
    MapShape shape;
    shape.Type = TypeRef::HashSet(element);
    shape.ComparerMember = TypeRef::DefaultComparer(element).Member();
    shape.Entries = ShapeOfArray(element);
    return hashSets_.emplace(element.Name, std::move(shape)).first->second;
}

Value GraphBuilder::Dictionary(const TypeRef& key, const TypeRef& value, std::vector<std::pair<Value, Value>> entries) {
    if (entries.size() > 0x7FFFFFFF) throw ArgumentOutOfRangeException("entries");
    const auto n = static_cast<std::int32_t>(entries.size());
    MapShape& shape = ShapeOfDictionary(key, value);
    // The order must match the names listed below. For 4 entries Version is 4 and HashSize is 7;
    // for none both are 0.
    std::vector<Value> values = {Value::Of(Primitive::FromInt32(n)), Comparer(key),
                                 Value::Of(Primitive::FromInt32(static_cast<std::int32_t>(HashSizeFor(entries.size()))))};
    const bool filled = !entries.empty();
    if (filled) {
        // An empty dictionary records no KeyValuePairs member at all.
        std::vector<Value> pairs;
        pairs.reserve(entries.size());
        for (auto& [k, v] : entries) pairs.push_back(InstanceOf(shape.PairClass, {std::move(k), std::move(v)}));
        values.push_back(Array(shape.Entries, std::move(pairs)));
    }
    // The empty and the filled form have different members and so separate class entries; the
    // member lists are built when the form at hand has no entry yet.
    const bool known = filled ? shape.FilledClass.has_value() : shape.EmptyClass.has_value();
    std::vector<std::string> names;
    std::vector<MemberType> types;
    if (!known) {
        names = {"Version", "Comparer", "HashSize"};
        types = {MemberType::Of(PrimitiveType::Int32), shape.ComparerMember, MemberType::Of(PrimitiveType::Int32)};
        if (filled) {
            names.push_back("KeyValuePairs");
            types.push_back(shape.Entries.Member);
        }
    }
    return Collection(shape, filled, std::move(names), std::move(types), std::move(values));
}

Value GraphBuilder::HashSet(const TypeRef& element, std::vector<Value> items) {
    if (items.size() > 0x7FFFFFFF) throw ArgumentOutOfRangeException("items");
    // The count is taken before `items` is moved into the array below, which leaves nothing to
    // count.
    const auto n = static_cast<std::int32_t>(items.size());
    MapShape& shape = ShapeOfHashSet(element);
    std::vector<Value> values = {Value::Of(Primitive::FromInt32(n)), Comparer(element),
                                 Value::Of(Primitive::FromInt32(static_cast<std::int32_t>(HashSizeFor(items.size()))))};
    const bool filled = !items.empty();
    if (filled) values.push_back(Array(shape.Entries, std::move(items)));
    const bool known = filled ? shape.FilledClass.has_value() : shape.EmptyClass.has_value();
    std::vector<std::string> names;
    std::vector<MemberType> types;
    if (!known) {
        // The third member holds the same prime as a Dictionary's HashSize, but is recorded as
        // Capacity.
        names = {"Version", "Comparer", "Capacity"};
        types = {MemberType::Of(PrimitiveType::Int32), shape.ComparerMember, MemberType::Of(PrimitiveType::Int32)};
        if (filled) {
            names.push_back("Elements");
            types.push_back(shape.Entries.Member);
        }
    }
    return Collection(shape, filled, std::move(names), std::move(types), std::move(values));
}

} // namespace Engine::Nrbf
