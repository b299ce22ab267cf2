/*
 * Checks the values of a Document and hands them out as C++ values, throwing as soon as a shape
 * does not fit. The collection readers pass through ExpectClass, find members by name and narrow
 * them with ArrayItems or ExpectPrimitive. Results that are spans or references point into the
 * document and last until the objects there change; vectors are copies. Scope works beside them,
 * using open_ as a stack of the objects being read.
 */
#include "engine/nrbf/GraphReader.h"

#include "engine/nrbf/NrbfException.h"

#include <algorithm>

namespace Engine::Nrbf {
namespace {

std::string Describe(const Document& doc, const Value& v) {
    if (v.IsNull()) return "null";
    if (v.IsPrimitive()) return "a " + std::string(PrimitiveTypeName(v.AsPrimitive().Type));
    const Object& o = doc.At(v.AsObject());
    switch (o.Kind) {
    case ObjectKind::String: return "a string";
    case ObjectKind::Array: return "an array";
    case ObjectKind::Class: return "class '" + doc.Class(o.ClassIndex).Name + "'";
    }
    return "?";
}

} // namespace

// Compares the full name but not the library. Null fails as well, so a caller that allows null has
// to test for it first.
ObjectIndex GraphReader::ExpectClass(const Value& v, const TypeRef& type) const {
    if (v.IsObject()) {
        const Object& o = doc_.At(v.AsObject());
        if (o.Kind == ObjectKind::Class && doc_.Class(o.ClassIndex).Name == type.Name) return v.AsObject();
    }
    throw NrbfException("found " + Describe(doc_, v) + " where class '" + type.Name + "' is expected");
}

// There is no conversion between widths: an Int16 is refused where an Int32 is expected, even if
// its value would fit.
const Primitive& GraphReader::ExpectPrimitive(const Value& v, PrimitiveType expected) const {
    if (!v.IsPrimitive() || v.AsPrimitive().Type != expected)
        throw NrbfException("found " + Describe(doc_, v) + " where a " + std::string(PrimitiveTypeName(expected)) + " is expected");
    return v.AsPrimitive();
}

std::optional<std::string> GraphReader::String(const Value& v) const {
    if (v.IsNull()) return std::nullopt;
    if (v.IsObject() && doc_.At(v.AsObject()).Kind == ObjectKind::String) return doc_.At(v.AsObject()).Text;
    throw NrbfException("found " + Describe(doc_, v) + " where a string is expected");
}

std::int64_t GraphReader::Enum(const Value& v, const TypeRef& type) const {
    // A bare primitive still has to be of the enum's underlying type.
    if (v.IsPrimitive()) return ExpectPrimitive(v, type.Primitive).AsInt64();
    const ObjectIndex index = ExpectClass(v, type);
    const Value* raw = doc_.FindMember(index, "value__");
    if (!raw) throw NrbfException("enum '" + type.Name + "' without its value__ member");
    return ExpectPrimitive(*raw, type.Primitive).AsInt64();
}

const std::vector<Value>& GraphReader::ArrayItems(const Value& v, const char* what) const {
    if (v.IsObject() && doc_.At(v.AsObject()).Kind == ObjectKind::Array) return doc_.At(v.AsObject()).Values;
    throw NrbfException(std::string("found ") + Describe(doc_, v) + " where the array " + what + " is expected");
}

std::vector<Value> GraphReader::ListItems(const Value& v, const TypeRef& element) const {
    const std::span<const Value> items = ListItemsOf(v, TypeRef::List(element));
    return {items.begin(), items.end()};
}

std::span<const Value> GraphReader::ListItemsOf(const Value& v, const TypeRef& listType) const {
    const ObjectIndex index = ExpectClass(v, listType);
    const Value* items = doc_.FindMember(index, "_items");
    const Value* size = doc_.FindMember(index, "_size");
    if (!items || !size) throw NrbfException("list without _items or _size");
    const std::vector<Value>& all = ArrayItems(*items, "_items");
    const std::int64_t n = ExpectPrimitive(*size, PrimitiveType::Int32).AsInt64();
    // Slots past _size are spare capacity: with 8 elements and a _size of 5, the first 5 are
    // returned. A larger _size than the array would make the span run past its end.
    if (n < 0 || static_cast<std::uint64_t>(n) > all.size())
        throw NrbfException("list _size " + std::to_string(n) + " outside its _items of " + std::to_string(all.size()));
    return {all.data(), static_cast<std::size_t>(n)};
}

std::vector<std::pair<Value, Value>> GraphReader::DictionaryEntries(const Value& v, const TypeRef& key, const TypeRef& value) const {
    return DictionaryEntriesOf(v, TypeRef::Dictionary(key, value), TypeRef::KeyValuePair(key, value));
}

std::vector<std::pair<Value, Value>> GraphReader::DictionaryEntriesOf(const Value& v, const TypeRef& dictionaryType,
                                                                      const TypeRef& pairType) const {
    const ObjectIndex index = ExpectClass(v, dictionaryType);
    const Value* pairs = doc_.FindMember(index, "KeyValuePairs");
    std::vector<std::pair<Value, Value>> out;
    // An empty dictionary is recorded without this member, so its absence means no entries and is
    // not an error.
    if (!pairs || pairs->IsNull()) return out;
    const std::vector<Value>& all = ArrayItems(*pairs, "KeyValuePairs");
    out.reserve(all.size());
    for (const Value& p : all) {
        const ObjectIndex pi = ExpectClass(p, pairType);
        const Value* k = doc_.FindMember(pi, "key");
        const Value* val = doc_.FindMember(pi, "value");
        if (!k || !val) throw NrbfException("key/value pair without its key or value");
        out.emplace_back(*k, *val);
    }
    return out;
}

std::vector<Value> GraphReader::HashSetItems(const Value& v, const TypeRef& element) const {
    const std::span<const Value> items = HashSetItemsOf(v, TypeRef::HashSet(element));
    return {items.begin(), items.end()};
}

std::span<const Value> GraphReader::HashSetItemsOf(const Value& v, const TypeRef& setType) const {
    const ObjectIndex index = ExpectClass(v, setType);
    const Value* elements = doc_.FindMember(index, "Elements");
    if (!elements || elements->IsNull()) return {};
    // ArrayItems returns a reference, so the span views the document's own vector and not a
    // temporary. There is no separate count as in a list; the whole array is taken.
    return ArrayItems(*elements, "Elements");
}

GraphReader::Scope::Scope(GraphReader& reader, ObjectIndex index) : reader_(reader) {
    // Searches the objects still open, not all those met so far, so an object shared by two
    // siblings is accepted.
    if (std::find(reader.open_.begin(), reader.open_.end(), index) != reader.open_.end())
        throw NrbfException("cyclic reference: an object contains itself");
    // At the default limit of 64, the 64th nested object still passes and the 65th is refused.
    if (static_cast<int>(reader.open_.size()) >= reader.maxDepth_)
        throw NrbfException("objects nested deeper than " + std::to_string(reader.maxDepth_));
    // Comes after both checks because a constructor that throws gets no destructor call, and an
    // earlier push would leave its entry behind.
    reader.open_.push_back(index);
}

// Removes the newest entry, whichever it is, so scopes must end in the reverse order of their
// creation, as local variables do.
GraphReader::Scope::~Scope() { reader_.open_.pop_back(); }

} // namespace Engine::Nrbf
