#pragma once
// A .NET type as the stream names it, with the generic names of the library collections.
#include "engine/nrbf/Document.h"

#include <string>

namespace Engine::Nrbf {

struct TypeRef {
    std::string Name;                              // full name, e.g. "System.Int32", "Client.FakeKind"
    std::string Library;                           // empty for the core library (mscorlib)
    PrimitiveType Primitive = PrimitiveType::Null; // set for primitive types (and an enum's underlying type)
    bool IsString = false;
    bool IsEnum = false;
    bool IsValueType = false;

    static TypeRef Of(PrimitiveType type);
    static TypeRef String();
    static TypeRef Class(std::string name, std::string library);
    static TypeRef Enum(std::string name, std::string library, PrimitiveType underlying = PrimitiveType::Int32);

    static TypeRef List(const TypeRef& element);
    static TypeRef Dictionary(const TypeRef& key, const TypeRef& value);
    static TypeRef HashSet(const TypeRef& element);
    static TypeRef KeyValuePair(const TypeRef& key, const TypeRef& value);
    // The equality comparer the runtime records for keys of this type: the generic one for
    // primitives and strings, the enum one for enums, the object one otherwise.
    static TypeRef DefaultComparer(const TypeRef& key);

    // "Name, Library" with the core library spelled out, as generic arguments are written.
    std::string AssemblyQualified() const;
    // The declared member type of a field of this type.
    MemberType Member() const;
    // The member type of an array of this type (int[] → PrimitiveArray, string[] → StringArray …).
    MemberType ArrayMember() const;
};

} // namespace Engine::Nrbf
