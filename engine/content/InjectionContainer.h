#pragma once
// The injection container: bindings from a type (a contract) to one object that provides it, and
// the injection of those objects into components and plain classes.
//
//   void ProjectInstaller::InstallBindings() {
//       auto& c = Container();
//       c.BindFromTemplate<GameSession>("GameSession");        // eager: a template's component
//       c.Bind<ITimeService, CorvuTimeService>().Shared();   // lazy: made on first resolve
//       c.BindWithInterfaces<PlayerDataController, IPlayerData>().Shared(); // + Initialize()
//       c.BindFromScene<GameInstaller>();                      // found in the loaded scenes
//       c.BindFromResources<CarInstallerConfig>("CarInstallerConfig");
//       c.BindObject(settings);                              // given
//   }
//
// Every binding is a singleton: resolving twice gives the same object, under every contract it is
// bound to. Lazily made plain classes are built by the first of: a binding's FromFactory factory,
// `static std::unique_ptr<T> Create(InjectionContainer&)`, `using ConstructorArgs = Engine::InjectArgs<A, B>;`
// (the constructor T(A&, B&) with both resolved), the default constructor; then they receive their
// IInjectable injection. A container resolves from its own bindings, then its parent's.
// Unresolvable types raise ResolveException with the type's name. Main thread only.
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/content/IStartable.h"
#include "engine/content/IInjectable.h"
#include "engine/content/Installer.h"
#include "engine/content/ResolveException.h"
#include "engine/core/Ref.h"

namespace Engine {

class Component;
class ContentSystem;
class SceneObject;
class Scene;
class Transform;
class World;

// The constructor parameters of a class the container builds: `using ConstructorArgs = InjectArgs<A, B>;`.
template <typename... Args>
struct InjectArgs {};

namespace Detail {
std::string ReadableTypeName(std::type_index type);

template <typename T>
concept HasCreateFactory = requires(InjectionContainer& c) {
    { T::Create(c) } -> std::convertible_to<std::unique_ptr<T>>;
};
template <typename T>
concept HasConstructorArgs = requires { typename T::ConstructorArgs; };
} // namespace Detail

class InjectionContainer {
    struct Provider;

public:
    // Does not own the world, the content system (may be null: no templates nor resources) or the
    // parent; each must outlive the container.
    InjectionContainer(World& world, ContentSystem* content, InjectionContainer* parent = nullptr);
    ~InjectionContainer();
    InjectionContainer(const InjectionContainer&) = delete;
    InjectionContainer& operator=(const InjectionContainer&) = delete;

    InjectionContainer* Parent() const { return parent_; }
    World& GetWorld() const { return *world_; }
    ContentSystem* Content() const { return content_; }
    // Scene containers place the objects they instantiate in their scene; without one, bound
    // template objects are kept across scene loads (the project container).
    void SetScene(Scene* scene) { scene_ = scene; }
    Scene* GetScene() const { return scene_; }

    // The chain returned by Bind: says where the object comes from and when it is made.
    template <typename Concrete>
    class Binder {
    public:
        // Every binding is single; kept for the reading of installers.
        Binder& Shared() { return *this; }
        // Made when the container starts instead of on first resolve.
        Binder& Eager() {
            provider_->eager = true;
            return *this;
        }
        Binder& FromFactory(std::function<std::unique_ptr<Concrete>(InjectionContainer&)> factory) {
            provider_->create = [factory = std::move(factory)](InjectionContainer& c) -> Made {
                std::unique_ptr<Concrete> made = factory(c);
                if (!made)
                    throw ResolveException("The factory of '" + Detail::ReadableTypeName(typeid(Concrete)) +
                                               "' returned nothing",
                                           Detail::ReadableTypeName(typeid(Concrete)));
                return {c.Own(std::move(made)), nullptr};
            };
            return *this;
        }
        Binder& FromObject(Concrete& instance) {
            provider_->create = [p = &instance](InjectionContainer&) -> Made { return {p, ComponentOf(p)}; };
            TrackIfComponent(&instance);
            return *this;
        }
        // The component T of a new copy of the template `key`, injected before its OnCreate.
        Binder& FromTemplate(std::string key) {
            static_assert(std::is_base_of_v<Component, Concrete>, "FromTemplate binds a component type");
            provider_->isComponent = true;
            provider_->create = [key = std::move(key)](InjectionContainer& c) -> Made {
                Concrete* found = c.ComponentOfNewTemplate<Concrete>(key);
                return {found, found};
            };
            return *this;
        }
        // The first T among the objects of the loaded scenes, inactive ones included; looked up
        // again when the one found is destroyed.
        Binder& FromScene() {
            static_assert(std::is_base_of_v<Component, Concrete>, "FromScene binds a component type");
            provider_->isComponent = true;
            provider_->create = [](InjectionContainer& c) -> Made {
                Concrete* found = c.FindInScenes<Concrete>();
                return {found, found};
            };
            return *this;
        }
        // A data asset of the built-in resources.
        Binder& FromResources(std::string name) {
            provider_->create = [name = std::move(name)](InjectionContainer& c) -> Made {
                return {c.LoadResourceFor<Concrete>(name), nullptr};
            };
            return *this;
        }

    private:
        friend class InjectionContainer;
        explicit Binder(Provider* provider) : provider_(provider) {}
        void TrackIfComponent(Concrete*) {
            if constexpr (std::is_base_of_v<Component, Concrete>) provider_->isComponent = true;
        }
        static Component* ComponentOf(Concrete* p) {
            if constexpr (std::is_base_of_v<Component, Concrete>) return p;
            else return nullptr;
        }
        Provider* provider_; // owned by the container
    };

    // --- bindings ---
    // Contract bound to itself, or to Concrete (which must derive from it).
    template <typename Contract, typename Concrete = Contract>
    Binder<Concrete> Bind() {
        static_assert(std::is_base_of_v<Contract, Concrete>, "Bind<Contract, Concrete>: Concrete must derive from Contract");
        Provider& p = NewProvider<Concrete>();
        AddContract<Contract, Concrete>(p);
        return Binder<Concrete>(&p);
    }
    // T under itself and each listed interface (T's own `using Interfaces = InjectArgs<...>` when none
    // is listed); Initialize() runs at start when T is IStartable.
    template <typename T, typename... Listed>
    Binder<T> BindWithInterfaces() {
        Provider& p = NewProvider<T>();
        AddContract<T, T>(p);
        if constexpr (sizeof...(Listed) > 0) (AddContract<Listed, T>(p), ...);
        else if constexpr (requires { typename T::Interfaces; }) AddListed<T>(p, typename T::Interfaces{});
        if constexpr (std::is_base_of_v<IStartable, T>) {
            p.asInitializable = [](void* obj) -> IStartable* { return static_cast<T*>(obj); };
            if (!contracts_.count(typeid(IStartable))) AddContract<IStartable, T>(p);
        }
        return Binder<T>(&p);
    }
    // Eager singleton: the component T of a copy of the named template.
    template <typename T>
    Binder<T> BindFromTemplate(std::string key) {
        return Bind<T>().FromTemplate(std::move(key)).Shared().Eager();
    }
    template <typename T>
    Binder<T> BindFromScene() {
        return Bind<T>().FromScene().Shared();
    }
    template <typename T>
    Binder<T> BindFromResources(std::string name) {
        return Bind<T>().FromResources(std::move(name)).Shared();
    }
    // A given object, not owned.
    template <typename T>
    Binder<T> BindObject(T& instance) {
        return Bind<T>().FromObject(instance);
    }

    bool HasBinding(std::type_index type, bool includeParents = true) const;
    template <typename T>
    bool HasBinding(bool includeParents = true) const {
        return HasBinding(typeid(T), includeParents);
    }

    // --- resolution ---
    template <typename T>
    T& Resolve() {
        if constexpr (std::is_same_v<std::remove_cv_t<T>, InjectionContainer>) return *this;
        else return *static_cast<T*>(ResolveRaw(typeid(T), true));
    }
    // Null when nothing is bound; a bound type whose source fails still throws.
    template <typename T>
    T* TryResolve() {
        if constexpr (std::is_same_v<std::remove_cv_t<T>, InjectionContainer>) return this;
        else return static_cast<T*>(ResolveRaw(typeid(T), false));
    }

    // --- installation and start ---
    // Injects the installer when it is injectable, then runs its InstallBindings on this container.
    void Install(Installer& installer);
    // Makes the eager singletons in binding order.
    void CreateEagerSingletons();
    // Makes the initialisable bindings and calls their Initialize once, in binding order.
    void RunInitializations();
    // Both, as a container starts.
    void Start() {
        CreateEagerSingletons();
        RunInitializations();
    }

    // --- injection ---
    void Inject(Component& component);
    void Inject(IInjectable& target) { target.InjectDependencies(*this); }
    // Every component of the tree, inactive objects included, parents before children.
    void InjectSceneObject(SceneObject& root);
    // Every object of the scene that this container has not injected yet.
    void InjectScene(Scene& scene);
    // A copy of the template `key` with every component injected before its OnCreate; placed under
    // `parent`, or in this container's scene (the active scene without one). Throws ResolveException
    // when there is no such template.
    SceneObject& InstantiateTemplate(const std::string& key, Transform* parent = nullptr);
    bool WasInjected(const Component& component) const;

    // --- used by the injection macros ---
    template <typename Obj, typename R, typename C, typename... Args>
    void CallWithResolved(Obj& target, R (C::*method)(Args...)) {
        (target.*method)(Argument<Args>()...);
    }
    template <typename... Fields>
    void FillFields(Fields&... fields) {
        (Fill(fields), ...);
    }

    // How many objects the container made (tests read the order through their own logs).
    std::size_t CreatedCount() const { return created_; }

private:
    // What a provider's source hands over: the object, and its Component base when it is one.
    struct Made {
        void* object = nullptr;
        Component* component = nullptr;
    };
    struct Provider {
        std::function<Made(InjectionContainer&)> create;
        void* instance = nullptr;                    // the Concrete object
        ObjectRef component;                         // components: the instance lives while this does
        bool isComponent = false;
        bool eager = false;
        bool creating = false;
        bool initialized = false;
        IStartable* (*asInitializable)(void*) = nullptr;
        std::type_index concrete = typeid(void);
    };
    struct ContractEntry {
        Provider* provider;
        void* (*cast)(void*); // Concrete* as void* -> Contract* as void*
    };

    template <typename Concrete>
    Provider& NewProvider() {
        auto p = std::make_unique<Provider>();
        p->concrete = typeid(Concrete);
        p->create = [](InjectionContainer& c) -> Made { return {c.Construct<Concrete>(), nullptr}; };
        providers_.push_back(std::move(p));
        return *providers_.back();
    }
    template <typename Contract, typename Concrete>
    void AddContract(Provider& p) {
        AddContractRaw(typeid(Contract), ContractEntry{&p, [](void* obj) -> void* {
                                                      return static_cast<Contract*>(static_cast<Concrete*>(obj));
                                                  }});
    }
    template <typename T, typename... Is>
    void AddListed(Provider& p, InjectArgs<Is...>) {
        (AddContract<Is, T>(p), ...);
    }
    void AddContractRaw(std::type_index type, ContractEntry contract);

    void* ResolveRaw(std::type_index type, bool required);
    void* Provide(Provider& p, std::type_index requested);
    [[noreturn]] static void ThrowUnresolved(std::type_index type, const std::string& why);

    template <typename T>
    void* Own(std::unique_ptr<T> made) {
        T* raw = made.get();
        if constexpr (std::is_base_of_v<IInjectable, T>) static_cast<IInjectable*>(raw)->InjectDependencies(*this);
        // After its injection, so that what it was given is destroyed after it.
        owned_.push_back(std::shared_ptr<void>(std::move(made)));
        return raw;
    }
    template <typename T>
    void* Construct() {
        if constexpr (std::is_base_of_v<Component, T>) {
            ThrowUnresolved(typeid(T), "a component needs FromTemplate, FromScene or FromObject");
        } else if constexpr (Detail::HasCreateFactory<T>) {
            return Own<T>(T::Create(*this));
        } else if constexpr (Detail::HasConstructorArgs<T>) {
            return ConstructWith<T>(typename T::ConstructorArgs{});
        } else if constexpr (std::is_default_constructible_v<T>) {
            return Own(std::make_unique<T>());
        } else {
            ThrowUnresolved(typeid(T), "it has no Create(InjectionContainer&), ConstructorArgs or default constructor");
        }
    }
    template <typename T, typename... Args>
    void* ConstructWith(InjectArgs<Args...>) {
        return Own(std::make_unique<T>(Resolve<Args>()...));
    }
    template <typename T>
    T* ComponentOfNewTemplate(const std::string& key);
    template <typename T>
    T* FindInScenes();
    template <typename T>
    T* LoadResourceFor(const std::string& name);

    SceneObject& InstantiateInjected(const std::string& key, Transform* parent, bool keepAlive);
    Component* FindComponent(bool (*match)(const Component*)) const;
    void* LoadResourceRaw(const std::string& name, std::type_index type);
    Component* FindComponentIn(SceneObject& root, bool (*match)(const Component*)) const;

    template <typename A>
    decltype(auto) Argument() {
        using Bare = std::remove_cvref_t<A>;
        if constexpr (std::is_pointer_v<Bare>) return TryResolve<std::remove_cv_t<std::remove_pointer_t<Bare>>>();
        else return Resolve<Bare>();
    }
    template <typename T>
    void Fill(T*& field) {
        field = &Resolve<std::remove_cv_t<T>>();
    }
    template <typename T>
    void Fill(Ref<T>& field) {
        field = Ref<T>(&Resolve<T>());
    }

    World* world_;           // does not own
    ContentSystem* content_; // does not own; may be null
    InjectionContainer* parent_;    // does not own; may be null
    Scene* scene_ = nullptr; // does not own
    std::vector<std::unique_ptr<Provider>> providers_; // binding order
    std::unordered_map<std::type_index, ContractEntry> contracts_;
    std::unordered_set<ObjectId> injected_;
    // The plain objects the container made, destroyed in reverse; shared only to erase their type.
    std::vector<std::shared_ptr<void>> owned_;
    std::size_t created_ = 0;
};

// --- templates that need the complete component types -------------------------------------------------

template <typename T>
T* InjectionContainer::ComponentOfNewTemplate(const std::string& key) {
    SceneObject& root = InstantiateInjected(key, nullptr, scene_ == nullptr);
    Component* found = FindComponentIn(root, [](const Component* c) { return dynamic_cast<const T*>(c) != nullptr; });
    if (!found) ThrowUnresolved(typeid(T), "the template '" + key + "' has no such component");
    return dynamic_cast<T*>(found);
}

template <typename T>
T* InjectionContainer::FindInScenes() {
    Component* found = FindComponent([](const Component* c) { return dynamic_cast<const T*>(c) != nullptr; });
    if (!found) ThrowUnresolved(typeid(T), "no loaded scene has one");
    return dynamic_cast<T*>(found);
}

template <typename T>
T* InjectionContainer::LoadResourceFor(const std::string& name) {
    return static_cast<T*>(LoadResourceRaw(name, typeid(T)));
}

} // namespace Engine
