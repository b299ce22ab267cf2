#pragma once
// A class that receives collaborators from the injection container. C++ has no reflection, so each
// injectable class says what it takes, in one line, inside its body:
//
//   class GarageView : public Engine::Component, public Engine::IInjectable {
//   public:
//       void Constructor(GameSession& session, SceneLoader& loader);   // method injection
//       VANTOR_INJECT_CONSTRUCTOR()
//   };
//
//   class CarInstaller : public ICarInstaller, public Engine::IInjectable {
//       GameSystem* gameSystem_ = nullptr;        // field injection: T* (required) or Ref<T>
//       GameSession* gameSession_ = nullptr;
//       VANTOR_INJECT_FIELDS(gameSystem_, gameSession_)
//   };
//
// VANTOR_INJECT_FIELDS_AND_CONSTRUCTOR(fields...) does both (fields first). The container deduces the
// parameter types of `Constructor` from its member-function pointer: a reference parameter is
// required (ResolveException when unbound), a pointer parameter is optional (null when unbound),
// and InjectionContainer& receives the container itself. A class may also override InjectDependencies by
// hand. Components of a template are injected before their OnCreate runs.
#include <type_traits>

namespace Engine {

class InjectionContainer;

class IInjectable {
public:
    virtual ~IInjectable() = default;
    virtual void InjectDependencies(InjectionContainer& container) = 0;
};

} // namespace Engine

#define VANTOR_INJECT_CONSTRUCTOR()                                                              \
    void InjectDependencies(::Engine::InjectionContainer& container) override {                         \
        container.CallWithResolved(*this, &std::remove_pointer_t<decltype(this)>::Constructor); \
    }

#define VANTOR_INJECT_FIELDS(...)                                        \
    void InjectDependencies(::Engine::InjectionContainer& container) override { \
        container.FillFields(__VA_ARGS__);                               \
    }

#define VANTOR_INJECT_FIELDS_AND_CONSTRUCTOR(...)                                                \
    void InjectDependencies(::Engine::InjectionContainer& container) override {                         \
        container.FillFields(__VA_ARGS__);                                                       \
        container.CallWithResolved(*this, &std::remove_pointer_t<decltype(this)>::Constructor); \
    }
