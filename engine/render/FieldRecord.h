#pragma once
// Settings records that game code reaches by field name instead of by type, as the renderer's
// features are: a record names its type and holds named fields. Looking up a field that is missing
// or of another kind throws FieldAccessError, so callers can fail softly around the lookup.
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace Engine {

struct FieldRecord;
using FieldRecordList = std::vector<std::shared_ptr<FieldRecord>>;
using FieldValue = std::variant<bool, int, float, std::shared_ptr<FieldRecord>, FieldRecordList>;

class FieldAccessError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct FieldRecord {
    std::string TypeName; // the qualified type name, "Namespace.Type, Library"
    std::map<std::string, FieldValue, std::less<>> Fields;

    // Null when there is no such field.
    FieldValue* Find(std::string_view name);
    // The field as a V; FieldAccessError "Could not reflect field [<type>].<name>" otherwise.
    template <typename V>
    V& Get(std::string_view name) {
        FieldValue* value = Find(name);
        if (value == nullptr || !std::holds_alternative<V>(*value)) throw FieldAccessError(MissingMessage(name));
        return std::get<V>(*value);
    }
    std::string MissingMessage(std::string_view name) const;
    // The short type name: the part before the library, after the last dot.
    std::string ShortTypeName() const;
};

// The renderer-feature types the render pipeline knows, looked up by qualified name.
struct RendererFeatureTypes {
    static constexpr const char* AmbientOcclusion =
        "Engine.Rendering.ScreenSpaceAmbientOcclusion, Engine.Rendering";
    // False for a name no feature of the pipeline has.
    static bool Exists(std::string_view qualifiedName);
    // A screen-space ambient-occlusion feature with its "m_Settings" record (Downsample, Radius,
    // Intensity, SampleCount).
    static std::shared_ptr<FieldRecord> MakeAmbientOcclusion();
};

} // namespace Engine
