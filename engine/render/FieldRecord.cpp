/*
 * Looks up named fields in a settings record, builds the error text for failed lookups, and makes
 * the ambient-occlusion record with its defaults.
 */
#include "engine/render/FieldRecord.h"

namespace Engine {

FieldValue* FieldRecord::Find(std::string_view name) {
    auto it = Fields.find(name);
    return it == Fields.end() ? nullptr : &it->second;
}

std::string FieldRecord::ShortTypeName() const {
    // The library is cut off first because it may hold dots too:
    // "Engine.Rendering.ScreenSpaceAmbientOcclusion, Engine.Rendering" must give
    // "ScreenSpaceAmbientOcclusion", not "Rendering".
    std::string name = TypeName.substr(0, TypeName.find(','));
    const auto dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(dot + 1);
}

std::string FieldRecord::MissingMessage(std::string_view name) const {
    return "Could not reflect field [" + ShortTypeName() + "]." + std::string(name);
}

bool RendererFeatureTypes::Exists(std::string_view qualifiedName) { return qualifiedName == AmbientOcclusion; }

std::shared_ptr<FieldRecord> RendererFeatureTypes::MakeAmbientOcclusion() {
    auto settings = std::make_shared<FieldRecord>();
    settings->TypeName = "Engine.Rendering.ScreenSpaceAmbientOcclusionSettings, Engine.Rendering";
    // The literal types choose the variant's kind: SampleCount is an int, so Get<float> on it
    // throws.
    settings->Fields = {{"Downsample", false}, {"Radius", 0.035f}, {"Intensity", 3.0f}, {"SampleCount", 4}};
    auto feature = std::make_shared<FieldRecord>();
    feature->TypeName = AmbientOcclusion;
    feature->Fields = {{"m_Settings", settings}};
    return feature;
}

} // namespace Engine
