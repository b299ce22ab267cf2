/*
 * Stores the published methods by name and calls them on components. Register, in the header,
 * wraps a member function in a MethodInfo and hands it to Add; Invoke looks up the entry for the
 * component, checks the argument's kind and only then runs the wrapper. The table is shared by the
 * whole process.
 */
#include "engine/core/MethodRegistry.h"

#include <deque>
#include <typeinfo>
#include <unordered_map>

#include "engine/core/Component.h"
#include "engine/log/Debug.h"

namespace Engine {

namespace {
const char* KindName(MethodKind kind) {
    switch (kind) {
    case MethodKind::Void: return "nothing";
    case MethodKind::Bool: return "bool";
    case MethodKind::Int: return "int";
    case MethodKind::Float: return "float";
    case MethodKind::String: return "string";
    case MethodKind::Object: return "object";
    case MethodKind::Sound: return "sound";
    }
    return "?";
}

// Name -> registrations under that name, across every type. A deque: method lists keep the address
// Find gave them, and another type registering the same name later must not move the entries.
std::unordered_map<std::string, std::deque<MethodInfo>>& Table() {
    // Built on first use, so types may register during static initialization, in whatever order
    // that happens.
    static std::unordered_map<std::string, std::deque<MethodInfo>> table;
    return table;
}
} // namespace

int MethodValue::AsInt() const {
    if (std::holds_alternative<int>(value)) return std::get<int>(value);
    // Drops the fraction: 2.9 gives 2 and -2.9 gives -2.
    if (std::holds_alternative<float>(value)) return static_cast<int>(std::get<float>(value));
    if (std::holds_alternative<bool>(value)) return std::get<bool>(value) ? 1 : 0;
    return 0;
}

float MethodValue::AsFloat() const {
    if (std::holds_alternative<float>(value)) return std::get<float>(value);
    if (std::holds_alternative<int>(value)) return static_cast<float>(std::get<int>(value));
    // A bool ends here too and gives 0, although AsInt turns true into 1.
    return 0.0f;
}

std::string MethodValue::AsString() const {
    return std::holds_alternative<std::string>(value) ? std::get<std::string>(value) : std::string();
}

void MethodRegistry::Add(MethodInfo info) {
    auto& entries = Table()[info.name];
    // Registering the same method of the same type twice keeps one entry.
    for (MethodInfo& existing : entries)
        if (existing.owner == info.owner) {
            // Overwritten in place, so pointers that Find returned earlier stay good and now show
            // the new registration.
            existing = std::move(info);
            return;
        }
    entries.push_back(std::move(info));
}

const MethodInfo* MethodRegistry::Find(const Component& component, std::string_view name) {
    const auto& table = Table();
    auto it = table.find(std::string(name));
    if (it == table.end()) return nullptr;
    const std::type_index type(typeid(component));
    // An entry of the exact type wins wherever it stands. If a base class registered the name
    // first, its entry is only remembered while the search goes on for the component's own.
    const MethodInfo* inherited = nullptr;
    for (const MethodInfo& info : it->second) {
        if (info.owner == type) return &info;
        if (!inherited && info.matches(component)) inherited = &info;
    }
    return inherited;
}

std::vector<const MethodInfo*> MethodRegistry::MethodsOf(const Component& component) {
    std::vector<const MethodInfo*> methods;
    for (const auto& [name, entries] : Table()) {
        (void)entries;
        // Going through Find gives one entry per name, the same one Invoke would call. The order
        // follows the hash table and should not be relied on.
        if (const MethodInfo* info = Find(component, name)) methods.push_back(info);
    }
    return methods;
}

bool MethodRegistry::Accepts(MethodKind parameter, const MethodValue& argument) {
    if (parameter == MethodKind::Void) return true;
    const MethodKind given = argument.Kind();
    if (given == parameter) return true;
    // The one widening allowed: an int 3 arrives as 3.0f. A float for an int parameter is refused,
    // even though AsInt could convert it.
    return parameter == MethodKind::Float && given == MethodKind::Int;
}

InvokeStatus MethodRegistry::Invoke(Component& component, std::string_view name, const MethodValue& argument,
                                    MethodValue* result) {
    const MethodInfo* info = Find(component, name);
    if (!info) return InvokeStatus::NotFound;
    // Must come before the call: the wrapper reads a string view argument straight from the
    // variant, which throws if another kind is held.
    if (!Accepts(info->argument, argument)) {
        Debug::LogError("Failed to call function " + std::string(name) + " of class " + component.TypeName() +
                            ": it takes " + KindName(info->argument) + " but was given " + KindName(argument.Kind()),
                        &component);
        return InvokeStatus::WrongArgument;
    }
    MethodValue value = info->call(component, argument);
    // Written only after a successful call; on NotFound or WrongArgument the caller's value is
    // untouched. A method returning nothing stores a Void value.
    if (result) *result = std::move(value);
    return InvokeStatus::Invoked;
}

} // namespace Engine
