#pragma once
// A service the injection container starts: Initialize runs once, when the container runs its
// initialisations (after its eager singletons exist), for classes bound with BindWithInterfaces.

namespace Engine {

class IStartable {
public:
    virtual ~IStartable() = default;
    virtual void Initialize() = 0;
};

} // namespace Engine
