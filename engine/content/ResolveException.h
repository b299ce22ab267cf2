#pragma once
// Raised by the injection container when a type cannot be provided: nothing is bound to it, its
// source is missing (a template, a resource, a scene component), or its creation needs itself.
#include <string>

#include "engine/log/Exceptions.h"

namespace Engine {

class ResolveException : public InvalidOperationException {
public:
    ResolveException(const std::string& message, std::string typeName)
        : InvalidOperationException(message), typeName_(std::move(typeName)) {}
    // The readable name of the type that could not be resolved ("GameSession").
    const std::string& TypeName() const { return typeName_; }

private:
    std::string typeName_;
};

} // namespace Engine
