/*
 * Holds an object graph in memory as a list of objects and a list of class layouts, both addressed
 * by index. Strings, instances and arrays are appended, and their position becomes the index that
 * a Value uses to refer to them. A layout has to be registered before its instances, because
 * AddInstance checks the values against it. Reading starts at Root and goes through FindMember to
 * a Value, whose accessors throw when it holds another kind.
 */
#include "engine/nrbf/Document.h"

#include "engine/nrbf/NrbfException.h"

namespace Engine::Nrbf {

// These factories set just the fields their kind uses and leave the rest at their defaults. Member
// types are compared with == when layouts are matched, so a stray value in an unused field could
// make equal layouts look different.
MemberType MemberType::Of(PrimitiveType type) {
    MemberType t;
    t.Type = BinaryType::Primitive;
    t.Primitive = type;
    return t;
}
MemberType MemberType::String() { MemberType t; t.Type = BinaryType::String; return t; }
MemberType MemberType::Object() { MemberType t; t.Type = BinaryType::Object; return t; }
MemberType MemberType::SystemClass(std::string name) {
    MemberType t;
    t.Type = BinaryType::SystemClass;
    t.ClassName = std::move(name);
    return t;
}
MemberType MemberType::Class(std::string name, std::string library) {
    MemberType t;
    t.Type = BinaryType::Class;
    t.ClassName = std::move(name);
    t.Library = std::move(library);
    return t;
}
MemberType MemberType::PrimitiveArray(PrimitiveType type) {
    MemberType t;
    t.Type = BinaryType::PrimitiveArray;
    t.Primitive = type;
    return t;
}
MemberType MemberType::StringArray() { MemberType t; t.Type = BinaryType::StringArray; return t; }
MemberType MemberType::ObjectArray() { MemberType t; t.Type = BinaryType::ObjectArray; return t; }

// The first match wins, and -1 means the layout has no such member.
int ClassInfo::MemberIndex(std::string_view name) const {
    for (std::size_t i = 0; i < MemberNames.size(); ++i)
        if (MemberNames[i] == name) return static_cast<int>(i);
    return -1;
}

const Primitive& Value::AsPrimitive() const {
    if (const auto* p = std::get_if<Nrbf::Primitive>(&data_)) return *p;
    // Null gets its own message, and ClassReader::Member puts the class and member name in front
    // of it.
    throw NrbfException(IsNull() ? "expected a primitive value, found null" : "expected a primitive value, found an object");
}

ObjectIndex Value::AsObject() const {
    if (const auto* p = std::get_if<ObjectIndex>(&data_)) return *p;
    throw NrbfException(IsNull() ? "expected an object, found null" : "expected an object, found a primitive value");
}

// Gives the index of an equal layout if there is one, else adds it. One name can have several
// layouts: a class stored once with members A and B and once with A alone takes two entries, so
// the whole ClassInfo is compared and not just the name.
std::uint32_t Document::InternClass(ClassInfo info) {
    if (info.MemberTypes.size() != info.MemberNames.size())
        throw ArgumentException("class " + info.Name + ": member names and types differ in number", "info");
    auto [first, last] = classesByName_.equal_range(info.Name);
    for (auto it = first; it != last; ++it)
        if (*classes_[it->second] == info) return it->second;
    return AddClassInfo(std::move(info));
}

// Adds without looking for an equal layout. Each ClassInfo has its own allocation, so a reference
// from Class() stays valid while the list grows.
std::uint32_t Document::AddClassInfo(ClassInfo info) {
    classes_.push_back(std::make_unique<ClassInfo>(std::move(info)));
    const auto index = static_cast<std::uint32_t>(classes_.size() - 1);
    // The name is read back from the stored entry because `info` has been moved from.
    classesByName_.emplace(classes_.back()->Name, index);
    return index;
}

const ClassInfo& Document::Class(std::uint32_t index) const {
    if (index >= classes_.size()) throw ArgumentOutOfRangeException("index");
    return *classes_[index];
}

ObjectIndex Document::AddString(std::string text) {
    Object o;
    o.Kind = ObjectKind::String;
    o.Text = std::move(text);
    objects_.push_back(std::move(o));
    return static_cast<ObjectIndex>(objects_.size() - 1);
}

ObjectIndex Document::AddInstance(std::uint32_t classIndex, std::vector<Value> values) {
    const ClassInfo& info = Class(classIndex);
    // Values are matched to members by position alone; FindMember uses a member's index in the
    // layout directly as an index into Values, so the counts must agree.
    if (values.size() != info.MemberNames.size())
        throw ArgumentException("class " + info.Name + " has " + std::to_string(info.MemberNames.size()) +
                                    " members, " + std::to_string(values.size()) + " values given",
                                "values");
    Object o;
    o.Kind = ObjectKind::Class;
    o.ClassIndex = classIndex;
    o.Values = std::move(values);
    objects_.push_back(std::move(o));
    return static_cast<ObjectIndex>(objects_.size() - 1);
}

// The elements are stored as given, with no check against the element type.
ObjectIndex Document::AddArray(ArrayKind kind, MemberType element, std::vector<Value> elements) {
    Object o;
    o.Kind = ObjectKind::Array;
    o.Array = kind;
    o.Element = std::move(element);
    o.Values = std::move(elements);
    objects_.push_back(std::move(o));
    return static_cast<ObjectIndex>(objects_.size() - 1);
}

// Adding objects may move the existing ones, so do not keep the reference across an Add call; keep
// the index.
const Object& Document::At(ObjectIndex index) const {
    if (index >= objects_.size()) throw ArgumentOutOfRangeException("index");
    return objects_[index];
}

Object& Document::At(ObjectIndex index) {
    if (index >= objects_.size()) throw ArgumentOutOfRangeException("index");
    return objects_[index];
}

const ClassInfo& Document::ClassOf(ObjectIndex index) const {
    const Object& o = At(index);
    // Checked first because ClassIndex is set for class instances only.
    if (o.Kind != ObjectKind::Class)
        throw NrbfException(o.Kind == ObjectKind::String ? "expected a class instance, found a string"
                                                         : "expected a class instance, found an array");
    return Class(o.ClassIndex);
}

// Null means the layout lacks the member; a member that is present but holds null gives a pointer
// to a null Value.
const Value* Document::FindMember(ObjectIndex index, std::string_view name) const {
    const ClassInfo& info = ClassOf(index);
    const int i = info.MemberIndex(name);
    return i < 0 ? nullptr : &At(index).Values[static_cast<std::size_t>(i)];
}

// Reading members in layout order costs one name comparison each. With members A, B, C the hint
// goes 0, 1, 2, 3; asking for A again then finds 3 out of range, searches from the start and sets
// the hint to 1.
const Value* Document::FindMember(ObjectIndex index, std::string_view name, std::size_t& hint) const {
    const ClassInfo& info = ClassOf(index);
    std::size_t i = hint;
    if (i >= info.MemberNames.size() || info.MemberNames[i] != name) {
        const int found = info.MemberIndex(name);
        // A miss leaves the hint alone, so the next member in order is still found at once.
        if (found < 0) return nullptr;
        i = static_cast<std::size_t>(found);
    }
    hint = i + 1;
    return &At(index).Values[i];
}

ObjectIndex Document::Root() const {
    // A separate flag is needed because index 0 is a valid root.
    if (!hasRoot_) throw InvalidOperationException("the document has no root object");
    return root_;
}

void Document::SetRoot(ObjectIndex index) {
    // Called for its range check: an unknown index throws before the current root is changed.
    At(index);
    root_ = index;
    hasRoot_ = true;
}

} // namespace Engine::Nrbf
