/*
 * Builds .NET type descriptions and turns them into the names and member types a document stores.
 * The factories fill in the name, library and flags; the collection factories nest the
 * assembly-qualified names of their arguments, so generics of generics come out recursively.
 * Member and ArrayMember then choose the declared type from those same flags, which is why a
 * factory must set them consistently.
 */
#include "engine/nrbf/TypeRef.h"

#include "engine/nrbf/Names.h"

namespace Engine::Nrbf {
namespace {
constexpr const char* Generic = "System.Collections.Generic.";
}

TypeRef TypeRef::Of(PrimitiveType type) {
    TypeRef t;
    t.Name = std::string(PrimitiveTypeName(type));
    t.Primitive = type;
    t.IsValueType = true;
    return t;
}

TypeRef TypeRef::String() {
    TypeRef t;
    t.Name = "System.String";
    t.IsString = true;
    return t;
}

TypeRef TypeRef::Class(std::string name, std::string library) {
    TypeRef t;
    t.Name = std::move(name);
    t.Library = std::move(library);
    return t;
}

TypeRef TypeRef::Enum(std::string name, std::string library, PrimitiveType underlying) {
    // An enum keeps its underlying primitive and also sets IsEnum, so code that tests Primitive
    // has to look at IsEnum as well.
    TypeRef t = Class(std::move(name), std::move(library));
    t.Primitive = underlying;
    t.IsEnum = true;
    t.IsValueType = true;
    return t;
}

TypeRef TypeRef::List(const TypeRef& element) {
    return Class(std::string(Generic) + "List`1[[" + element.AssemblyQualified() + "]]", "");
}

TypeRef TypeRef::Dictionary(const TypeRef& key, const TypeRef& value) {
    return Class(std::string(Generic) + "Dictionary`2[[" + key.AssemblyQualified() + "],[" + value.AssemblyQualified() + "]]", "");
}

TypeRef TypeRef::HashSet(const TypeRef& element) {
    // Unlike the other collections here, this one carries a library name, so Member() declares it
    // as Class and not as SystemClass.
    return Class(std::string(Generic) + "HashSet`1[[" + element.AssemblyQualified() + "]]", std::string(SystemCoreName));
}

TypeRef TypeRef::KeyValuePair(const TypeRef& key, const TypeRef& value) {
    TypeRef t = Class(std::string(Generic) + "KeyValuePair`2[[" + key.AssemblyQualified() + "],[" + value.AssemblyQualified() + "]]", "");
    t.IsValueType = true;
    return t;
}

TypeRef TypeRef::DefaultComparer(const TypeRef& key) {
    // Enums are tested first because their Primitive is set too; in the other order they would get
    // the generic comparer.
    const char* kind = key.IsEnum ? "EnumEqualityComparer`1[[" : (key.Primitive != PrimitiveType::Null || key.IsString)
                                                                     ? "GenericEqualityComparer`1[["
                                                                     : "ObjectEqualityComparer`1[[";
    return Class(std::string(Generic) + kind + key.AssemblyQualified() + "]]", "");
}

std::string TypeRef::AssemblyQualified() const {
    return Name + ", " + (Library.empty() ? std::string(MscorlibName) : Library);
}

MemberType TypeRef::Member() const {
    if (IsString) return MemberType::String();
    // An enum field falls through to the class forms under its own name: "Client.FakeKind" with a
    // library becomes a Class member, not an Int32 one.
    if (Primitive != PrimitiveType::Null && !IsEnum) return MemberType::Of(Primitive);
    if (Library.empty()) return MemberType::SystemClass(Name);
    return MemberType::Class(Name, Library);
}

MemberType TypeRef::ArrayMember() const {
    if (IsString) return MemberType::StringArray();
    if (Primitive != PrimitiveType::Null && !IsEnum) return MemberType::PrimitiveArray(Primitive);
    // The "[]" goes on the type name alone and the library stays separate, so an enum array is
    // declared as "Client.FakeKind[]" in the enum's library.
    if (Library.empty()) return MemberType::SystemClass(Name + "[]");
    return MemberType::Class(Name + "[]", Library);
}

} // namespace Engine::Nrbf
