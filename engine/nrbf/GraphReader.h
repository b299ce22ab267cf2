#pragma once
// Read-side helpers over a Document: typed access to strings, enums and the library collections,
// with every shape check a damaged or foreign file needs, and a guard against cycles and runaway
// nesting while the game materialises its records. All failures raise NrbfException.
#include "engine/nrbf/Document.h"
#include "engine/nrbf/TypeRef.h"

#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace Engine::Nrbf {

class GraphReader {
public:
    // Does not own `document`, which must outlive the reader.
    explicit GraphReader(const Document& document, int maxDepth = 64) : doc_(document), maxDepth_(maxDepth) {}

    const Document& Doc() const { return doc_; }

    // The object of `v` when it is an instance of `type` (by full name), else NrbfException.
    ObjectIndex ExpectClass(const Value& v, const TypeRef& type) const;
    // A primitive of exactly the expected type.
    const Primitive& ExpectPrimitive(const Value& v, PrimitiveType expected) const;
    // nullopt for null; NrbfException for anything but a string.
    std::optional<std::string> String(const Value& v) const;
    // The underlying value of an enum instance (a bare primitive is accepted too).
    std::int64_t Enum(const Value& v, const TypeRef& type) const;

    // The first `_size` items of a List<element>.
    std::vector<Value> ListItems(const Value& v, const TypeRef& element) const;
    std::vector<std::pair<Value, Value>> DictionaryEntries(const Value& v, const TypeRef& key, const TypeRef& value) const;
    std::vector<Value> HashSetItems(const Value& v, const TypeRef& element) const;
    // The same from the collection's own type (and the pair type of a dictionary), as the codecs
    // keep them: no type names are built, and the items are read in place.
    std::span<const Value> ListItemsOf(const Value& v, const TypeRef& listType) const;
    std::vector<std::pair<Value, Value>> DictionaryEntriesOf(const Value& v, const TypeRef& dictionaryType,
                                                             const TypeRef& pairType) const;
    std::span<const Value> HashSetItemsOf(const Value& v, const TypeRef& setType) const;

    // Marks an object as being materialised for its lifetime: meeting it again inside itself (a
    // cycle) or nesting deeper than the limit raises NrbfException.
    class Scope {
    public:
        Scope(GraphReader& reader, ObjectIndex index);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        GraphReader& reader_;
    };

private:
    const std::vector<Value>& ArrayItems(const Value& v, const char* what) const;

    const Document& doc_;
    int maxDepth_;
    std::vector<ObjectIndex> open_;
};

} // namespace Engine::Nrbf
