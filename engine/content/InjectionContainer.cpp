/*
 * Implements the untemplated half of the container, working on void pointers and type_index keys,
 * while the header's templates supply the typed sources and casts. Binding fills providers_ and
 * contracts_; a resolve finds a contract, has Provide run or reuse its provider, and casts the
 * result to the contract type. Start expects installation to be done, then makes eager objects
 * before running initialisations. Template copies pass through InstantiateInjected, which injects
 * them before activation.
 */
#include "engine/content/InjectionContainer.h"

#include <cxxabi.h>

#include <cstdlib>

#include "engine/content/ContentSystem.h"
#include "engine/core/World.h"
#include "engine/log/Debug.h"

namespace Engine {

std::string Detail::ReadableTypeName(std::type_index type) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : type.name();
    // free accepts the null left by a failed demangle, so both outcomes share this line; name
    // already holds its own copy of the text.
    std::free(demangled);
    return name;
}

InjectionContainer::InjectionContainer(World& world, ContentSystem* content, InjectionContainer* parent)
    : world_(&world), content_(content), parent_(parent) {}

// Own appends an object after its construction and injection, so its dependencies made along the
// way sit earlier. If A takes B, owned_ holds B then A, and popping destroys A while B still
// exists.
InjectionContainer::~InjectionContainer() {
    while (!owned_.empty()) owned_.pop_back();
}

void InjectionContainer::AddContractRaw(std::type_index type, ContractEntry contract) {
    if (contracts_.count(type))
        throw InvalidOperationException("'" + Detail::ReadableTypeName(type) +
                                        "' is already bound in this container");
    contracts_.emplace(type, contract);
}

bool InjectionContainer::HasBinding(std::type_index type, bool includeParents) const {
    // With includeParents false the step yields null, so the loop ends after this container.
    for (const InjectionContainer* c = this; c; c = includeParents ? c->parent_ : nullptr)
        if (c->contracts_.count(type)) return true;
    return false;
}

void InjectionContainer::ThrowUnresolved(std::type_index type, const std::string& why) {
    const std::string name = Detail::ReadableTypeName(type);
    throw ResolveException("Unable to resolve '" + name + "': " + why, name);
}

void* InjectionContainer::ResolveRaw(std::type_index type, bool required) {
    for (InjectionContainer* c = this; c; c = c->parent_) {
        auto it = c->contracts_.find(type);
        if (it == c->contracts_.end()) continue;
        // Made by the container that holds the binding, so its dependencies come from there.
        void* concrete = c->Provide(*it->second.provider, type);
        // Provide returns the address of the Concrete object. A base class can sit at a different
        // offset inside it, so the pointer must go through the contract's own cast before Resolve
        // casts it to T.
        return it->second.cast(concrete);
    }
    if (required) ThrowUnresolved(type, "nothing is bound to it in this container or its parents");
    return nullptr;
}

// Several contracts can share one Provider, so the cached instance is the same whichever contract
// is asked for. requested serves the error text alone; p.concrete names the class that closes a
// cycle.
void* InjectionContainer::Provide(Provider& p, std::type_index requested) {
    // A component that was destroyed (its scene unloaded) is looked up or made again.
    if (p.instance && p.isComponent && !p.component) p.instance = nullptr;
    if (p.instance) return p.instance;
    if (p.creating)
        ThrowUnresolved(requested, "its creation needs itself (circular dependency through '" +
                                       Detail::ReadableTypeName(p.concrete) + "')");
    p.creating = true;
    Made made;
    try {
        made = p.create(*this);
    } catch (...) {
        // Clears the mark so that a later resolve can retry, then passes the original exception on
        // unchanged.
        p.creating = false;
        throw;
    }
    p.creating = false;
    if (!made.object) ThrowUnresolved(requested, "its source gave nothing");
    p.instance = made.object;
    // For plain objects made.component is null, and isComponent stays false, so the liveness test
    // at the top does not discard them.
    p.component = ObjectRef(made.component);
    ++created_;
    return made.object;
}

void InjectionContainer::Install(Installer& installer) {
    if (auto* injectable = dynamic_cast<IInjectable*>(&installer)) injectable->InjectDependencies(*this);
    // An installer that is itself a component is marked as injected, so a later InjectScene does
    // not inject it a second time.
    if (auto* component = dynamic_cast<Component*>(&installer)) injected_.insert(component->InstanceId());
    installer.container_ = this;
    installer.InstallBindings();
}

void InjectionContainer::CreateEagerSingletons() {
    // By index: an installer step may bind more while singletons are made.
    for (std::size_t i = 0; i < providers_.size(); ++i)
        if (providers_[i]->eager) Provide(*providers_[i], providers_[i]->concrete);
}

void InjectionContainer::RunInitializations() {
    for (std::size_t i = 0; i < providers_.size(); ++i) {
        // The reference stays valid if Initialize binds more, because providers_ holds
        // unique_ptrs: growing the vector moves the pointers, not the Providers.
        Provider& p = *providers_[i];
        if (!p.asInitializable || p.initialized) continue;
        // A lazy binding is made here if nothing has resolved it yet. asInitializable expects
        // exactly this Concrete pointer, not one cast to a contract.
        void* obj = Provide(p, p.concrete);
        p.initialized = true;
        p.asInitializable(obj)->Initialize();
    }
}

// --- injection ----------------------------------------------------------------------------------------

void InjectionContainer::Inject(Component& component) {
    injected_.insert(component.InstanceId());
    if (auto* injectable = dynamic_cast<IInjectable*>(&component)) injectable->InjectDependencies(*this);
}

// Unlike InjectScene, this does not consult injected_, so calling it twice on one tree injects the
// components twice.
void InjectionContainer::InjectSceneObject(SceneObject& root) {
    for (Component* c : root.GetComponentsInChildren<Component>(true)) {
        // Injection may destroy things; skip what is gone.
        if (c->IsDestroyed()) continue;
        Inject(*c);
    }
}

void InjectionContainer::InjectScene(Scene& scene) {
    const std::vector<SceneObject*> roots = scene.GetRootSceneObjects();
    // Components of template copies made earlier by this container are already in injected_ and
    // are skipped here.
    for (SceneObject* root : roots)
        for (Component* c : root->GetComponentsInChildren<Component>(true))
            if (!c->IsDestroyed() && !WasInjected(*c)) Inject(*c);
}

bool InjectionContainer::WasInjected(const Component& component) const {
    return injected_.count(component.InstanceId()) != 0;
}

SceneObject& InjectionContainer::InstantiateTemplate(const std::string& key, Transform* parent) {
    return InstantiateInjected(key, parent, false);
}

SceneObject& InjectionContainer::InstantiateInjected(const std::string& key, Transform* parent, bool keepAlive) {
    if (!content_) ThrowUnresolved(typeid(SceneObject), "the container has no content system for '" + key + "'");
    const SceneObject* found = content_->LoadTemplate(key);
    if (!found) ThrowUnresolved(typeid(SceneObject), "there is no object template '" + key + "'");
    // Copied while inactive, so nothing is created before the copy is injected; the template store
    // is never loaded, so switching the template's flag calls nothing there.
    auto& tpl = const_cast<SceneObject&>(*found);
    // For an active template the flag goes true, false for the copy, then true again; the copy is
    // born inactive and becomes active after injection. An inactive template yields a copy that
    // stays inactive.
    const bool wasActive = tpl.ActiveSelf();
    tpl.SetActive(false);
    SceneObject* copy = nullptr;
    try {
        copy = &world_->Instantiate(tpl, parent);
    } catch (...) {
        tpl.SetActive(wasActive);
        throw;
    }
    tpl.SetActive(wasActive);
    if (!parent) {
        // ComponentOfNewTemplate passes keepAlive when scene_ is null, so bound objects of such a
        // container outlive scene loads. InstantiateTemplate passes false, leaving the copy where
        // Instantiate put it when there is no scene.
        if (keepAlive) world_->KeepAcrossScenes(copy);
        else if (scene_) world_->MoveSceneObjectToScene(*copy, *scene_);
    }
    const ObjectId id = copy->InstanceId();
    InjectSceneObject(*copy);
    // Looked up by id because copy may dangle after injection; the lines below dereference it.
    if (!Object::FindById(id)) ThrowUnresolved(typeid(SceneObject), "the copy of '" + key + "' was destroyed while injected");
    copy->SetActive(wasActive);
    return *copy;
}

// match is a plain function pointer, so the templates pass captureless lambdas that test for T
// with dynamic_cast. The first match in traversal order wins, and null means none.
Component* InjectionContainer::FindComponentIn(SceneObject& root, bool (*match)(const Component*)) const {
    for (Component* c : root.GetComponentsInChildren<Component>(true))
        if (match(c)) return c;
    return nullptr;
}

Component* InjectionContainer::FindComponent(bool (*match)(const Component*)) const {
    // Searches the whole world rather than scene_, so a container tied to one scene can also find
    // a component in another.
    return world_->FindFirstComponent(true, match);
}

void* InjectionContainer::LoadResourceRaw(const std::string& name, std::type_index type) {
    if (!content_) ThrowUnresolved(type, "the container has no content system for the resource '" + name + "'");
    // The type goes along with the name because the result is untyped: LoadResourceFor
    // static_casts it to T without a further check.
    void* found = content_->LoadResourceErased(name, type);
    if (!found) ThrowUnresolved(type, "the resource '" + name + "' could not be loaded");
    return found;
}

} // namespace Engine
