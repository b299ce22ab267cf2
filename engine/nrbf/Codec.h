#pragma once
// Mapping between C++ records and .NET binary-formatter streams.
//
// A record is described once, by specialising NrbfTraits<T>:
//
//   template <> struct Engine::Nrbf::NrbfTraits<CarSaveModel> {
//       static TypeRef Type() { return TypeRef::Class("Client.CarSaveModel", std::string(GameLibraryName)); }
//       static void Write(ClassWriter& w, const CarSaveModel& v) { w.Member("CarIndex", v.CarIndex); ... }
//       static void Read(const ClassReader& r, CarSaveModel& v) { r.Member("CarIndex", v.CarIndex); ... }
//   };
//
// Members are written in the order Write names them (the field order of the .NET class). On
// read, a member the stream lacks leaves the field as it is and a member the record does not
// name is ignored, as the .NET reader does; a member of the wrong type, a class other than the
// expected one, a cycle or a malformed collection raises NrbfException naming the member.
//
// An enum is described by its type alone:
//   template <> struct Engine::Nrbf::NrbfTraits<BodyPartsType> {
//       static TypeRef Type() { return TypeRef::Enum("Client.BodyPartsType", std::string(GameLibraryName)); }
//   };
//
// Built in: bool, the integer kinds, float, double, std::string (never null; null reads as ""),
// std::optional<std::string> (nullable), std::vector<T> as List<T>, std::map<K,V> as
// Dictionary<K,V>, std::set<T> as HashSet<T>, and std::optional<R> for a nullable record.
// A record member is a reference (written after its owner), as a .NET class field is.
//
// Serialize<T>(record) gives the stream bytes; Deserialize<T>(bytes) the record, or
// NrbfException when the bytes are malformed or hold another root class.
#include "engine/nrbf/GraphBuilder.h"
#include "engine/nrbf/GraphReader.h"
#include "engine/nrbf/Names.h"
#include "engine/nrbf/NrbfException.h"
#include "engine/nrbf/Reader.h"
#include "engine/nrbf/TypeRef.h"
#include "engine/nrbf/Writer.h"

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Engine::Nrbf {

template <typename T> struct NrbfTraits;
template <typename T, typename = void> struct Codec;

class ClassWriter {
public:
    // A temporary type is kept; a type given as an lvalue (as Codec<T>::Type() returns) is only
    // referred to and must outlive the writer.
    ClassWriter(GraphBuilder& builder, const TypeRef& type) : builder_(builder), type_(&type) { Start(); }
    ClassWriter(GraphBuilder& builder, TypeRef&& type) : builder_(builder), owned_(std::move(type)), type_(&*owned_) { Start(); }
    ClassWriter(const ClassWriter&) = delete;
    ClassWriter& operator=(const ClassWriter&) = delete;

    template <typename T> ClassWriter& Member(std::string_view name, const T& value) {
        // Built once per member type: a save writes thousands of members of a few types.
        static const MemberType type = Codec<T>::Type().Member();
        Add(name, type);
        values_.push_back(Codec<T>::Write(builder_, value));
        return *this;
    }
    // A member given as a ready value with its declared type.
    ClassWriter& Raw(std::string name, MemberType type, Value value) {
        Add(name, type);
        values_.push_back(std::move(value));
        return *this;
    }
    GraphBuilder& Builder() { return builder_; }
    Value Finish() {
        if (matching_ && count_ == builder_.Doc().Class(layout_).MemberNames.size())
            return builder_.InstanceOf(layout_, std::move(values_));
        Diverge();
        return builder_.Instance(*type_, std::move(names_), std::move(types_), std::move(values_));
    }

private:
    // While the members match the layout this type had last time, nothing is copied; the first
    // difference falls back to collecting the names and types for a new layout.
    void Start() {
        if (auto index = builder_.LastLayout(*type_)) {
            layout_ = *index;
            matching_ = true;
            values_.reserve(builder_.Doc().Class(layout_).MemberNames.size());
        }
    }
    void Add(std::string_view name, const MemberType& type) {
        if (matching_) {
            const ClassInfo& info = builder_.Doc().Class(layout_);
            if (count_ < info.MemberNames.size() && info.MemberNames[count_] == name && info.MemberTypes[count_] == type) {
                ++count_;
                return;
            }
            Diverge();
        }
        names_.emplace_back(name);
        types_.push_back(type);
        ++count_;
    }
    void Diverge() {
        if (!matching_) return;
        const ClassInfo& info = builder_.Doc().Class(layout_);
        names_.assign(info.MemberNames.begin(), info.MemberNames.begin() + static_cast<std::ptrdiff_t>(count_));
        types_.assign(info.MemberTypes.begin(), info.MemberTypes.begin() + static_cast<std::ptrdiff_t>(count_));
        matching_ = false;
    }

    GraphBuilder& builder_;
    std::optional<TypeRef> owned_;
    const TypeRef* type_;
    // The document's class entry the members are compared with (an index: the entries move as
    // nested members add classes).
    std::uint32_t layout_ = 0;
    bool matching_ = false;
    std::size_t count_ = 0;
    std::vector<std::string> names_;
    std::vector<MemberType> types_;
    std::vector<Value> values_;
};

class ClassReader {
public:
    ClassReader(GraphReader& reader, ObjectIndex index) : reader_(reader), index_(index) {}

    // True when the stream has the member (then `out` holds it); false leaves `out` unchanged.
    template <typename T> bool Member(std::string_view name, T& out) const {
        const Value* v = Find(name);
        if (!v) return false;
        try {
            Codec<T>::Read(reader_, *v, out);
        } catch (const NrbfException& e) {
            throw NrbfException(reader_.Doc().ClassOf(index_).Name + "." + std::string(name) + ": " + e.what());
        }
        return true;
    }
    const Value* Find(std::string_view name) const { return reader_.Doc().FindMember(index_, name, next_); }
    GraphReader& Reader() const { return reader_; }
    ObjectIndex Index() const { return index_; }

private:
    GraphReader& reader_;
    ObjectIndex index_;
    mutable std::size_t next_ = 0; // where the next member is looked for first
};

namespace Detail {
template <typename T, PrimitiveType P> struct PrimitiveCodec {
    static const TypeRef& Type() { static const TypeRef t = TypeRef::Of(P); return t; }
    static Value Write(GraphBuilder&, const T& v) {
        Primitive p;
        p.Type = P;
        if constexpr (std::is_same_v<T, float>) p = Primitive::FromSingle(v);
        else if constexpr (std::is_same_v<T, double>) p = Primitive::FromDouble(v);
        else if constexpr (std::is_same_v<T, bool>) p.Bits = v ? 1 : 0;
        else p.Bits = static_cast<std::uint64_t>(static_cast<std::make_unsigned_t<T>>(v));
        return Value::Of(std::move(p));
    }
    static void Read(GraphReader& r, const Value& v, T& out) {
        const Primitive& p = r.ExpectPrimitive(v, P);
        if constexpr (std::is_same_v<T, float>) out = p.Shared();
        else if constexpr (std::is_same_v<T, double>) out = p.AsDouble();
        else if constexpr (std::is_same_v<T, bool>) out = p.AsBoolean();
        else out = static_cast<T>(p.Bits);
    }
};
template <typename T> concept Record = requires(ClassWriter& w, const T& v) { NrbfTraits<T>::Write(w, v); };
template <typename T> concept EnumType = std::is_enum_v<T> && requires { NrbfTraits<T>::Type(); };
} // namespace Detail

template <> struct Codec<bool> : Detail::PrimitiveCodec<bool, PrimitiveType::Boolean> {};
template <> struct Codec<std::uint8_t> : Detail::PrimitiveCodec<std::uint8_t, PrimitiveType::Byte> {};
template <> struct Codec<std::int8_t> : Detail::PrimitiveCodec<std::int8_t, PrimitiveType::SByte> {};
template <> struct Codec<std::int16_t> : Detail::PrimitiveCodec<std::int16_t, PrimitiveType::Int16> {};
template <> struct Codec<std::uint16_t> : Detail::PrimitiveCodec<std::uint16_t, PrimitiveType::UInt16> {};
template <> struct Codec<std::int32_t> : Detail::PrimitiveCodec<std::int32_t, PrimitiveType::Int32> {};
template <> struct Codec<std::uint32_t> : Detail::PrimitiveCodec<std::uint32_t, PrimitiveType::UInt32> {};
template <> struct Codec<std::int64_t> : Detail::PrimitiveCodec<std::int64_t, PrimitiveType::Int64> {};
template <> struct Codec<std::uint64_t> : Detail::PrimitiveCodec<std::uint64_t, PrimitiveType::UInt64> {};
template <> struct Codec<float> : Detail::PrimitiveCodec<float, PrimitiveType::Single> {};
template <> struct Codec<double> : Detail::PrimitiveCodec<double, PrimitiveType::Double> {};

template <> struct Codec<std::string> {
    static const TypeRef& Type() { static const TypeRef t = TypeRef::String(); return t; }
    static Value Write(GraphBuilder& b, const std::string& v) { return b.String(v); }
    static void Read(GraphReader& r, const Value& v, std::string& out) { out = r.String(v).value_or(std::string()); }
};

template <> struct Codec<std::optional<std::string>> {
    static const TypeRef& Type() { return Codec<std::string>::Type(); }
    static Value Write(GraphBuilder& b, const std::optional<std::string>& v) { return b.NullableString(v); }
    static void Read(GraphReader& r, const Value& v, std::optional<std::string>& out) { out = r.String(v); }
};

template <Detail::EnumType E> struct Codec<E> {
    static const TypeRef& Type() { static const TypeRef t = NrbfTraits<E>::Type(); return t; }
    static Value Write(GraphBuilder& b, const E& v) {
        return b.Enum(Type(), static_cast<std::int64_t>(static_cast<std::underlying_type_t<E>>(v)));
    }
    static void Read(GraphReader& r, const Value& v, E& out) { out = static_cast<E>(r.Enum(v, Type())); }
};

template <Detail::Record T> struct Codec<T> {
    static const TypeRef& Type() { static const TypeRef t = NrbfTraits<T>::Type(); return t; }
    static Value Write(GraphBuilder& b, const T& v) {
        ClassWriter w(b, Type());
        NrbfTraits<T>::Write(w, v);
        return w.Finish();
    }
    static void Read(GraphReader& r, const Value& v, T& out) {
        const ObjectIndex index = r.ExpectClass(v, Type());
        GraphReader::Scope scope(r, index);
        NrbfTraits<T>::Read(ClassReader(r, index), out);
    }
};

template <Detail::Record T> struct Codec<std::optional<T>> {
    static const TypeRef& Type() { return Codec<T>::Type(); }
    static Value Write(GraphBuilder& b, const std::optional<T>& v) { return v ? Codec<T>::Write(b, *v) : Value::Null(); }
    static void Read(GraphReader& r, const Value& v, std::optional<T>& out) {
        if (v.IsNull()) {
            out.reset();
            return;
        }
        T value{};
        Codec<T>::Read(r, v, value);
        out = std::move(value);
    }
};

template <typename T> struct Codec<std::vector<T>> {
    static const TypeRef& Type() { static const TypeRef t = TypeRef::List(Codec<T>::Type()); return t; }
    static Value Write(GraphBuilder& b, const std::vector<T>& v) {
        std::vector<Value> items;
        items.reserve(v.size());
        for (const T& e : v) items.push_back(Codec<T>::Write(b, e));
        return b.List(Codec<T>::Type(), std::move(items));
    }
    static void Read(GraphReader& r, const Value& v, std::vector<T>& out) {
        out.clear();
        const std::span<const Value> items = r.ListItemsOf(v, Type());
        out.reserve(items.size());
        for (const Value& e : items) {
            T item{};
            Codec<T>::Read(r, e, item);
            out.push_back(std::move(item));
        }
    }
};

template <typename K, typename V> struct Codec<std::map<K, V>> {
    static const TypeRef& Type() {
        static const TypeRef t = TypeRef::Dictionary(Codec<K>::Type(), Codec<V>::Type());
        return t;
    }
    static const TypeRef& PairType() {
        static const TypeRef t = TypeRef::KeyValuePair(Codec<K>::Type(), Codec<V>::Type());
        return t;
    }
    static Value Write(GraphBuilder& b, const std::map<K, V>& v) {
        std::vector<std::pair<Value, Value>> entries;
        entries.reserve(v.size());
        for (const auto& [key, value] : v) {
            Value k = Codec<K>::Write(b, key);
            entries.emplace_back(std::move(k), Codec<V>::Write(b, value));
        }
        return b.Dictionary(Codec<K>::Type(), Codec<V>::Type(), std::move(entries));
    }
    static void Read(GraphReader& r, const Value& v, std::map<K, V>& out) {
        out.clear();
        for (const auto& [k, val] : r.DictionaryEntriesOf(v, Type(), PairType())) {
            K key{};
            Codec<K>::Read(r, k, key);
            V value{};
            Codec<V>::Read(r, val, value);
            // A later duplicate key wins, as adding it to a .NET dictionary would fail instead;
            // keeping the data is the safer choice for a save.
            out[std::move(key)] = std::move(value);
        }
    }
};

template <typename T> struct Codec<std::set<T>> {
    static const TypeRef& Type() { static const TypeRef t = TypeRef::HashSet(Codec<T>::Type()); return t; }
    static Value Write(GraphBuilder& b, const std::set<T>& v) {
        std::vector<Value> items;
        items.reserve(v.size());
        for (const T& e : v) items.push_back(Codec<T>::Write(b, e));
        return b.HashSet(Codec<T>::Type(), std::move(items));
    }
    static void Read(GraphReader& r, const Value& v, std::set<T>& out) {
        out.clear();
        for (const Value& e : r.HashSetItemsOf(v, Type())) {
            T item{};
            Codec<T>::Read(r, e, item);
            out.insert(std::move(item));
        }
    }
};

// The stream bytes of one record graph.
template <typename T> std::vector<std::uint8_t> Serialize(const T& root) {
    // A record is written again and again at about the same size: room for as many objects as
    // last time saves moving them while the graph grows.
    static thread_local std::size_t lastObjects = 0;
    Document doc;
    doc.ReserveObjects(lastObjects);
    GraphBuilder builder(doc);
    const Value v = Codec<T>::Write(builder, root);
    doc.SetRoot(v.AsObject());
    lastObjects = doc.ObjectCount();
    return Writer::Write(doc);
}

// The record held by `bytes`; NrbfException when they are malformed or hold another class.
template <typename T> T Deserialize(std::span<const std::uint8_t> bytes, const ReadLimits& limits = {}) {
    const Document doc = Reader::Read(bytes, limits);
    GraphReader reader(doc, limits.MaxDepth);
    T out{};
    Codec<T>::Read(reader, Value::Ref(doc.Root()), out);
    return out;
}

} // namespace Engine::Nrbf
