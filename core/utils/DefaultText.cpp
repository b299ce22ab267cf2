/*
 * Builds the text DefaultText gives engine objects, where Engine::Object is a complete type.
 */
#include "core/utils/DefaultText.h"

#include <typeinfo>

#include "engine/core/Object.h"

namespace HelvarExtensions {

std::string EngineObjectText(const Engine::Object& object) {
    return object.Name() + " (" + ShortTypeName(typeid(object)) + ")";
}

} // namespace HelvarExtensions
