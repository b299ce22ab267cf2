/*
 * Turns type requests into shared objects, makes them on demand, and injects them into components
 * and template copies. ResolveRaw walks up the parent chain to a binding, and Provide returns its
 * cached instance or runs its source. Install adds bindings; CreateEagerSingletons and
 * RunInitializations then work through providers_ in order. Injection records component ids in
 * injected_, which InjectScene reads so that a component is not injected twice.
 */
#include "engine/content/DiContainer.h"

#include <cxxabi.h>

#include <cstdlib>

#include "engine/content/ContentSystem.h"
#include "engine/core/World.h"
#include "engine/log/Debug.h"

namespace Engine {

// The demangler returns a malloc'd buffer, so its text is copied into name before the free. On
// failure the raw type.name() is used and free receives null, which does nothing.
std::string Detail::ReadableTypeName(std::type_index type) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : type.name();
    std::free(demangled);
    return name;
}

DiContainer::DiContainer(World& world, ContentSystem* content, DiContainer* parent)
    : world_(&world), content_(content), parent_(parent) {}

// Popping from the back destroys the objects in reverse order of their addition, an order the
// vector's own destructor does not promise.
DiContainer::~DiContainer() {
    while (!owned_.empty()) owned_.pop_back();
}

void DiContainer::AddContractRaw(std::type_index type, ContractEntry contract) {
    // Checked first because emplace would silently keep the old entry for a duplicate key. The
    // parent is not consulted, so a child may bind a type its parent also binds.
    if (contracts_.count(type))
        throw InvalidOperationException("'" + Detail::ReadableTypeName(type) +
                                        "' is already bound in this container");
    contracts_.emplace(type, contract);
}

bool DiContainer::HasBinding(std::type_index type, bool includeParents) const {
    for (const DiContainer* c = this; c; c = includeParents ? c->parent_ : nullptr)
        if (c->contracts_.count(type)) return true;
    return false;
}

void DiContainer::ThrowUnresolved(std::type_index type, const std::string& why) {
    const std::string name = Detail::ReadableTypeName(type);
    throw ResolveException("Unable to resolve '" + name + "': " + why, name);
}

// The nearest binding wins, so a child's binding hides its parent's. With required false, null
// means that no container in the chain binds the type; a bound type whose source fails still
// throws from Provide.
void* DiContainer::ResolveRaw(std::type_index type, bool required) {
    for (DiContainer* c = this; c; c = c->parent_) {
        auto it = c->contracts_.find(type);
        if (it == c->contracts_.end()) continue;
        // Made by the container that holds the binding, so its dependencies come from there.
        void* concrete = c->Provide(*it->second.provider, type);
        return it->second.cast(concrete);
    }
    if (required) ThrowUnresolved(type, "nothing is bound to it in this container or its parents");
    return nullptr;
}

void* DiContainer::Provide(Provider& p, std::type_index requested) {
    // A component that was destroyed (its scene unloaded) is looked up or made again.
    if (p.instance && p.isComponent && !p.component) p.instance = nullptr;
    if (p.instance) return p.instance;
    // The flag is set while the source runs. If A's source resolves B and B's source resolves A,
    // the second entry for A stops here instead of recursing without end.
    if (p.creating)
        ThrowUnresolved(requested, "its creation needs itself (circular dependency through '" +
                                       Detail::ReadableTypeName(p.concrete) + "')");
    p.creating = true;
    Made made;
    try {
        made = p.create(*this);
    } catch (...) {
        // Without this reset, a later resolve after a failed attempt would be reported as a
        // circular dependency instead of trying again.
        p.creating = false;
        throw;
    }
    p.creating = false;
    if (!made.object) ThrowUnresolved(requested, "its source gave nothing");
    p.instance = made.object;
    p.component = ObjectRef(made.component);
    ++created_;
    return made.object;
}

void DiContainer::Install(InstallerBase& installer) {
    // Injection comes before InstallBindings, so the installer can use its injected collaborators
    // while it binds. container_ must also be set by then.
    if (auto* injectable = dynamic_cast<IInjectable*>(&installer)) injectable->InjectDependencies(*this);
    if (auto* component = dynamic_cast<Component*>(&installer)) injected_.insert(component->GetInstanceID());
    installer.container_ = this;
    installer.InstallBindings();
}

void DiContainer::CreateEagerSingletons() {
    // By index: an installer step may bind more while singletons are made.
    for (std::size_t i = 0; i < providers_.size(); ++i)
        if (providers_[i]->eager) Provide(*providers_[i], providers_[i]->concrete);
}

void DiContainer::RunInitializations() {
    for (std::size_t i = 0; i < providers_.size(); ++i) {
        Provider& p = *providers_[i];
        if (!p.asInitializable || p.initialized) continue;
        void* obj = Provide(p, p.concrete);
        // Set before the call, so a nested RunInitializations does not initialise the same object
        // again. An Initialize that throws is not repeated either.
        p.initialized = true;
        p.asInitializable(obj)->Initialize();
    }
}

// --- injection ----------------------------------------------------------------------------------------

void DiContainer::Inject(Component& component) {
    // Recorded before injecting, and for components that are not injectable too, so an InjectScene
    // reached from within the injection skips this one.
    injected_.insert(component.GetInstanceID());
    if (auto* injectable = dynamic_cast<IInjectable*>(&component)) injectable->InjectDependencies(*this);
}

void DiContainer::InjectGameObject(GameObject& root) {
    for (Component* c : root.GetComponentsInChildren<Component>(true)) {
        // Injection may destroy things; skip what is gone.
        if (c->IsDestroyed()) continue;
        Inject(*c);
    }
}

void DiContainer::InjectScene(Scene& scene) {
    const std::vector<GameObject*> roots = scene.GetRootGameObjects();
    for (GameObject* root : roots)
        for (Component* c : root->GetComponentsInChildren<Component>(true))
            if (!c->IsDestroyed() && !WasInjected(*c)) Inject(*c);
}

bool DiContainer::WasInjected(const Component& component) const {
    return injected_.count(component.GetInstanceID()) != 0;
}

GameObject& DiContainer::InstantiateTemplate(const std::string& key, Transform* parent) {
    return InstantiateInjected(key, parent, false);
}

// The order matters: copy while inactive, place in a scene, inject, then activate. keepAlive and
// scene_ count only when parent is null, since a parented copy stays under its parent.
GameObject& DiContainer::InstantiateInjected(const std::string& key, Transform* parent, bool keepAlive) {
    if (!content_) ThrowUnresolved(typeid(GameObject), "the container has no content system for '" + key + "'");
    const GameObject* found = content_->LoadTemplate(key);
    if (!found) ThrowUnresolved(typeid(GameObject), "there is no object template '" + key + "'");
    // Copied while inactive, so nothing is created before the copy is injected; the template store
    // is never loaded, so switching the template's flag calls nothing there.
    auto& tpl = const_cast<GameObject&>(*found);
    const bool wasActive = tpl.ActiveSelf();
    tpl.SetActive(false);
    GameObject* copy = nullptr;
    try {
        copy = &world_->Instantiate(tpl, parent);
    } catch (...) {
        // The template is shared by later copies, so its flag must be restored on the failure path
        // as well.
        tpl.SetActive(wasActive);
        throw;
    }
    tpl.SetActive(wasActive);
    if (!parent) {
        if (keepAlive) world_->DontDestroyOnLoad(copy);
        else if (scene_) world_->MoveGameObjectToScene(*copy, *scene_);
    }
    // The id is taken before injection because injection may destroy the copy, and the pointer
    // could not then be used to find out.
    const ObjectId id = copy->GetInstanceID();
    InjectGameObject(*copy);
    if (!Object::FindById(id)) ThrowUnresolved(typeid(GameObject), "the copy of '" + key + "' was destroyed while injected");
    copy->SetActive(wasActive);
    return *copy;
}

Component* DiContainer::FindComponentIn(GameObject& root, bool (*match)(const Component*)) const {
    for (Component* c : root.GetComponentsInChildren<Component>(true))
        if (match(c)) return c;
    return nullptr;
}

Component* DiContainer::FindComponent(bool (*match)(const Component*)) const {
    return world_->FindFirstComponent(true, match);
}

void* DiContainer::LoadResourceRaw(const std::string& name, std::type_index type) {
    // Both failures throw, so a caller never receives null from here.
    if (!content_) ThrowUnresolved(type, "the container has no content system for the resource '" + name + "'");
    void* found = content_->LoadResourceErased(name, type);
    if (!found) ThrowUnresolved(type, "the resource '" + name + "' could not be loaded");
    return found;
}

} // namespace Engine
