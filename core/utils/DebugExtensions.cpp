/*
 * Holds the part of the debug log that is not a template: the table from type to decorator and the
 * step that hands a finished line to the engine's log. LogMessage in the header looks up the
 * value's type in the table and joins the name and value texts it gets back; a type without an
 * entry is shown uncoloured.
 */
#include "core/utils/DebugExtensions.h"

#include "core/utils/ColorExtensions.h"
#include "core/utils/DebugColorDecorators.h"
#include "engine/core/Object.h"
#include "engine/log/Debug.h"
#include "engine/math/Vector2.h"

namespace HelvarExtensions {

namespace DebugDetail {
// Defined here because the header only forward-declares Engine::Object, and its templates cannot
// call a member of an incomplete type.
std::uint64_t InstanceId(const Engine::Object& object) { return object.InstanceId(); }
} // namespace DebugDetail

std::string ColorDebugColorDecorator::DecorateValue(const Engine::Color& value) const {
    return ToColorExtensions::ToColor(ColorExtensions::RgbaHex(value), value);
}

const std::unordered_map<std::type_index, std::unique_ptr<IDebugColorDecorator>>& DebugExtensions::DebugColorDecorators() {
    // Built on the first call and then shared, so references to it stay valid.
    static const auto decorators = [] {
        std::unordered_map<std::type_index, std::unique_ptr<IDebugColorDecorator>> map;
        // Each key must be the type its decorator expects in the std::any, or the cast throws.
        // Lookup is exact: a short finds no entry.
        map.emplace(typeid(bool), std::make_unique<BoolDebugColorDecorator>());
        map.emplace(typeid(std::int32_t), std::make_unique<IntDebugColorDecorator>());
        map.emplace(typeid(float), std::make_unique<FloatDebugColorDecorator>());
        map.emplace(typeid(double), std::make_unique<DoubleDebugColorDecorator>());
        map.emplace(typeid(std::int64_t), std::make_unique<LongDebugColorDecorator>());
        map.emplace(typeid(std::string), std::make_unique<StringDebugColorDecorator>());
        map.emplace(typeid(Engine::Color), std::make_unique<ColorDebugColorDecorator>());
        map.emplace(typeid(Engine::Vector3), std::make_unique<Vector3DebugColorDecorator>());
        map.emplace(typeid(Engine::Vector2), std::make_unique<Vector2DebugColorDecorator>());
        return map;
    }();
    return decorators;
}

void DebugExtensions::Write(const std::string& line, const Engine::Object* context) { Engine::Debug::Log(line, context); }

} // namespace HelvarExtensions
