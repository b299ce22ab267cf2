#pragma once
// An object graph of the .NET binary-formatter stream, as plain data.
//
// The document owns every object; objects refer to each other by ObjectIndex (their position in
// the document), so sharing and cycles are expressed without pointers. Strings are objects too,
// as on the wire, which keeps a text shared by two members shared after a round trip.
#include "engine/nrbf/Primitive.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

namespace Engine::Nrbf {

using ObjectIndex = std::uint32_t;

// Wire codes of a member's declared kind.
enum class BinaryType : std::uint8_t {
    Primitive = 0,
    String = 1,
    Object = 2,
    SystemClass = 3,
    Class = 4,
    ObjectArray = 5,
    StringArray = 6,
    PrimitiveArray = 7,
};

// The declared type of a member or of an array's elements.
struct MemberType {
    BinaryType Type = BinaryType::Object;
    PrimitiveType Primitive = PrimitiveType::Null; // for Primitive and PrimitiveArray
    std::string ClassName;                         // full type name, for SystemClass and Class
    std::string Library;                           // full library name, for Class

    static MemberType Of(PrimitiveType type);
    static MemberType String();
    static MemberType Object();
    static MemberType SystemClass(std::string name);
    static MemberType Class(std::string name, std::string library);
    static MemberType PrimitiveArray(PrimitiveType type);
    static MemberType StringArray();
    static MemberType ObjectArray();

    bool operator==(const MemberType&) const = default;
};

// Metadata of one class as recorded in the stream.
struct ClassInfo {
    std::string Name;    // full type name with namespace, e.g. "Client.CarSaveModel"
    std::string Library; // full library name; empty for a class of the core library (mscorlib)
    std::vector<std::string> MemberNames;
    std::vector<MemberType> MemberTypes; // same length as MemberNames
    // Value types (structs, enums) are written inline where they are used, reference types after
    // the object that first refers to them, as the .NET formatter does.
    bool IsValueType = false;

    bool IsSystem() const { return Library.empty(); }
    // Position of a member by name, or -1.
    int MemberIndex(std::string_view name) const;
    bool operator==(const ClassInfo&) const = default;
};

class Value {
public:
    Value() = default;
    static Value Null() { return Value(); }
    static Value Of(Nrbf::Primitive p) { Value v; v.data_ = std::move(p); return v; }
    static Value Ref(ObjectIndex index) { Value v; v.data_ = index; return v; }

    bool IsNull() const { return std::holds_alternative<std::monostate>(data_); }
    bool IsPrimitive() const { return std::holds_alternative<Nrbf::Primitive>(data_); }
    bool IsObject() const { return std::holds_alternative<ObjectIndex>(data_); }
    // Both throw NrbfException when the value is of another kind.
    const Nrbf::Primitive& AsPrimitive() const;
    ObjectIndex AsObject() const;

    bool operator==(const Value&) const = default;

private:
    std::variant<std::monostate, Nrbf::Primitive, ObjectIndex> data_;
};

enum class ObjectKind : std::uint8_t { Class, String, Array };

// Which array record carries the array: the three compact single-dimension forms, or the
// general BinaryArray (needed for arrays of classes, e.g. a List<T>'s `_items`).
enum class ArrayKind : std::uint8_t { Primitive, String, Object, Binary };

struct Object {
    ObjectKind Kind = ObjectKind::Class;
    std::uint32_t ClassIndex = 0;   // Class: index into the document's classes
    std::vector<Value> Values;      // Class: members in declaration order; Array: the elements
    std::string Text;               // String: UTF-8 text
    ArrayKind Array = ArrayKind::Object;
    MemberType Element;             // Array: the element type
};

class Document {
public:
    // The class entry equal to `info` when there is one, else a new one. One class may have two
    // entries with different members: an empty Dictionary records no KeyValuePairs member.
    std::uint32_t InternClass(ClassInfo info);
    // Always a new entry (the reader keeps every metadata record it met).
    std::uint32_t AddClassInfo(ClassInfo info);
    const ClassInfo& Class(std::uint32_t index) const;
    std::size_t ClassCount() const { return classes_.size(); }

    ObjectIndex AddString(std::string text);
    // `values` must match the class's members in number; use At() to fill in cycles later.
    ObjectIndex AddInstance(std::uint32_t classIndex, std::vector<Value> values);
    ObjectIndex AddArray(ArrayKind kind, MemberType element, std::vector<Value> elements);

    const Object& At(ObjectIndex index) const;
    Object& At(ObjectIndex index);
    std::size_t ObjectCount() const { return objects_.size(); }
    // Room for `count` objects, so a reader that can estimate them does not move them as it adds.
    void ReserveObjects(std::size_t count) { objects_.reserve(count); }

    // The class metadata of a class object; throws NrbfException for a string or an array.
    const ClassInfo& ClassOf(ObjectIndex index) const;
    // The member `name` of class object `index`, or nullptr.
    const Value* FindMember(ObjectIndex index, std::string_view name) const;
    // The same, trying position `hint` first and leaving it just after the member found: members
    // read in their declared order are found at once.
    const Value* FindMember(ObjectIndex index, std::string_view name, std::size_t& hint) const;

    bool HasRoot() const { return hasRoot_; }
    ObjectIndex Root() const;
    void SetRoot(ObjectIndex index);

private:
    // Each class entry stays where it is while later ones are added, so a reader can hold a
    // class's members while its nested values add more classes.
    std::vector<std::unique_ptr<ClassInfo>> classes_;
    std::unordered_multimap<std::string, std::uint32_t> classesByName_;
    std::vector<Object> objects_;
    ObjectIndex root_ = 0;
    bool hasRoot_ = false;
};

} // namespace Engine::Nrbf
