/*
 * Runs operations that are named in data. A list entry holds a target object, a component type
 * name, an operation name and a value for each supported argument type; Resolve turns it into a
 * component and a registered method. The public calls differ in which arguments and results they
 * accept and in what they do with the result: boolean runs stop at the first false, while string,
 * float and int runs keep the last value. An entry that cannot be resolved is skipped, or counts
 * as done where a caller polls, so it does not hold up the rest.
 */
#include "arcade/menus/core/CallMethods_Pc.h"

#include <typeindex>
#include <unordered_map>
#include <unordered_set>

#include "engine/log/Debug.h"
#include "engine/tasks/Waits.h"

namespace Arcade {

using Engine::Component;
using Engine::MethodInfo;
using Engine::MethodKind;
using Engine::MethodRegistry;
using Engine::MethodValue;

namespace {

// A type's name is worked out once: a list entry met for the first time in a race compares it with
// every component of its target.
const std::string& TypeNameOf(const Component& c) {
    static std::unordered_map<std::type_index, std::string> names;
    // typeid on a reference to a polymorphic class gives the run-time type, so a derived component
    // gets a name of its own.
    const std::type_index type(typeid(c));
    auto it = names.find(type);
    if (it == names.end()) it = names.emplace(type, c.TypeName()).first;
    // References to unordered_map elements survive a rehash, so the returned name stays valid as
    // more types are added.
    return it->second;
}

bool TypeMatches(const Component& c, std::string_view wanted) {
    const std::string& name = TypeNameOf(c);
    if (name == wanted) return true;
    // Lets a list use the bare class name: for "Arcade::TutoManager" and "TutoManager" the compare
    // starts at 19 - 11 - 2 = 6, where "::" stands. "OldTutoManager" has "ld" in that place and
    // fails. The size test comes first because the unsigned subtraction would otherwise wrap
    // round.
    return name.size() > wanted.size() + 2 && name.ends_with(wanted) &&
           name.compare(name.size() - wanted.size() - 2, 2, "::") == 0;
}

// The first match in component order wins, so a second component of the same type on the object
// cannot be reached from a list.
Component* FirstOfType(Engine::SceneObject& obj, std::string_view type) {
    for (Component* c : obj.Components())
        if (TypeMatches(*c, type)) return c;
    return nullptr;
}

std::string Describe(const MethodsList& entry, std::string_view name) {
    Engine::SceneObject* obj = entry.obj.Get();
    return (obj ? obj->Name() : std::string("?")) + "/" + entry.scriptRef + "." + std::string(name);
}

// Callers convert the index to size_t only after this test, since a negative value would turn into
// a huge one.
bool Within(const MethodList& list, int index) { return index >= 0 && index < static_cast<int>(list.size()); }

// Dereferences both pointers, so callers test t.method first; Resolve sets a method only together
// with its component.
MethodValue Invoke(const CallMethods_Pc::Target& t, const MethodValue& argument) {
    MethodValue result;
    MethodRegistry::Invoke(*t.component, t.method->name, argument, &result);
    return result;
}

} // namespace

void CallMethods_Pc::LogOnce(const std::string& message) {
    // Shared by all lists for the whole run of the program. Polled entries would otherwise repeat
    // the same warning in every frame.
    static std::unordered_set<std::string> said;
    if (said.insert(message).second) Engine::Debug::LogWarning(message);
}

int CallMethods_Pc::CheckValueType(MethodKind parameter) {
    switch (parameter) {
    case MethodKind::Int: return 1;
    case MethodKind::Object: return 2;
    case MethodKind::String: return 3;
    case MethodKind::Float: return 4;
    case MethodKind::Sound: return 5;
    // Kinds for which an entry stores no value, Void and Bool among them, give 0. The other codes
    // have to agree with the switch in ArgumentOf.
    default: return 0;
    }
}

MethodValue CallMethods_Pc::ArgumentOf(const MethodsList& entry, MethodKind kind) {
    switch (CheckValueType(kind)) {
    case 1: return MethodValue(entry.intValue);
    case 2: return MethodValue(static_cast<Engine::Object*>(entry.objValue.Get()));
    case 3: return MethodValue(entry.stringValue);
    case 4: return MethodValue(entry.floatValue);
    // Passes a raw pointer; ownership stays with the entry, so the argument must not be kept
    // longer than the entry holds the sound.
    case 5: return MethodValue(entry.audioValue.get());
    default: return {};
    }
}

CallMethods_Pc::Target CallMethods_Pc::Resolve(const MethodsList& entry, std::string_view fixedName) {
    Engine::SceneObject* obj = entry.obj.Get();
    if (!obj) return {};
    const std::string_view name = fixedName.empty() ? std::string_view(entry.methodInfoName) : fixedName;
    // The cache serves only the entry's own operation name. It is tied to the object's id, so
    // pointing the entry at another object resolves it again, but a later change of scriptRef or
    // methodInfoName on the same object goes unnoticed.
    if (fixedName.empty() && entry.resolvedFor == obj->InstanceId() && entry.resolvedMethod) {
        // If the cached component is gone, control falls through to the full lookup.
        if (Component* c = entry.resolvedComponent.Get()) return {c, entry.resolvedMethod};
    }
    Component* component = FirstOfType(*obj, entry.scriptRef);
    if (!component) {
        LogOnce("Method list: " + Describe(entry, name) + ": the target has no such component; counted as done");
        return {};
    }
    const MethodInfo* method = MethodRegistry::Find(*component, name);
    if (!method) {
        LogOnce("Method list: " + Describe(entry, name) + ": no such operation; counted as done");
        return {component, nullptr};
    }
    // Fixed names are not cached, as they would replace the entry's own method. Failures are not
    // cached either, so a component added later is still found on the next call.
    if (fixedName.empty()) {
        entry.resolvedFor = obj->InstanceId();
        entry.resolvedComponent = Engine::Ref<Component>(component);
        entry.resolvedMethod = method;
    }
    return {component, method};
}

namespace {
// One entry as Call_A_Method handles it.
void CallAny(const MethodsList& entry) {
    if (entry.obj.IsNull()) return;
    const CallMethods_Pc::Target t = CallMethods_Pc::Resolve(entry);
    if (!t.method) return;
    if (t.method->argument == MethodKind::Void) {
        Invoke(t, {});
    } else if (CallMethods_Pc::CheckValueType(t.method->argument) != 0) {
        Invoke(t, CallMethods_Pc::ArgumentOf(entry, t.method->argument));
    }
}

// The entries of a result run: target and type set, result of the wanted kind, no argument taken.
template <typename F>
void ForEachResult(const MethodList& list, MethodKind kind, std::string_view fixedName, F&& use) {
    // The range loop needs the list to keep its size while the operations run.
    for (const MethodsList& entry : list) {
        if (entry.obj.IsNull() || entry.scriptRef.empty()) continue;
        const CallMethods_Pc::Target t = CallMethods_Pc::Resolve(entry, fixedName);
        // The kind has to match exactly: an Int operation is passed over in a Float run, not
        // converted.
        if (!t.method || t.method->result != kind || t.method->argument != MethodKind::Void) continue;
        use(Invoke(t, {}));
    }
}
} // namespace

void CallMethods_Pc::Call_A_Method(const MethodList& list) const {
    // The size is read again on each pass, so entries that an operation appends during the run are
    // called too.
    for (std::size_t i = 0; i < list.size(); ++i) CallAny(list[i]);
}

void CallMethods_Pc::Call_A_Specific_Method(const MethodList& list, int value) const {
    // An index out of range is ignored without a log, unlike in the polled calls below.
    if (Within(list, value)) CallAny(list[static_cast<std::size_t>(value)]);
}

// With results true, false, true the third operation is never called and the answer is false.
// Skipped entries do not count, so an empty list or one with nothing usable gives true.
bool CallMethods_Pc::Call_A_Method_Only_Boolean(const MethodList& list) const {
    for (std::size_t i = 0; i < list.size(); ++i) {
        const MethodsList& entry = list[i];
        if (entry.obj.IsNull()) continue;
        const Target t = Resolve(entry);
        if (!t.method || t.method->result != MethodKind::Bool) continue;
        if (t.method->argument != MethodKind::Void) {
            LogOnce("Method list: " + Describe(entry, entry.methodInfoName) + " takes an argument; skipped");
            continue;
        }
        if (!Invoke(t, {}).AsBool()) return false;
    }
    return true;
}

// True tells a polling caller to move on to the next entry, false to call again in the next frame.
// Entries that cannot give an answer therefore return true.
bool CallMethods_Pc::Call_One_Bool_Method(const MethodList& list, int value) const {
    if (!Within(list, value)) {
        LogOnce("Method list: entry " + std::to_string(value) + " is outside a list of " +
                std::to_string(list.size()) + "; counted as done");
        return true;
    }
    const MethodsList& entry = list[static_cast<std::size_t>(value)];
    if (entry.obj.IsNull()) {
        Engine::Debug::Log(entry.methodInfoName + " is not a boolean Method");
        return true;
    }
    const Target t = Resolve(entry);
    if (!t.method) return true;
    if (t.method->argument != MethodKind::Void) {
        // With an argument, the result kind is checked before the call, so an operation that
        // returns no bool is not run.
        if (t.method->result != MethodKind::Bool || CheckValueType(t.method->argument) == 0) return true;
        return Invoke(t, ArgumentOf(entry, t.method->argument)).AsBool();
    }
    // Without an argument the operation runs before its result kind is known, so a void operation
    // does its work once and then counts as done.
    const MethodValue result = Invoke(t, {});
    if (result.Kind() != MethodKind::Bool) {
        // Polling an operation that reports nothing would hold the list for good.
        LogOnce("Method list: " + Describe(entry, entry.methodInfoName) + " returns no bool; counted as done");
        return true;
    }
    return result.AsBool();
}

bool CallMethods_Pc::Call_BoolMethod_CheckIfReturnTrue(const MethodList& list, int value) const {
    if (!Within(list, value)) {
        LogOnce("Method list: entry " + std::to_string(value) + " is outside a list of " +
                std::to_string(list.size()) + "; counted as done");
        return true;
    }
    const MethodsList& entry = list[static_cast<std::size_t>(value)];
    // An empty target needs no test of its own here: Resolve returns no method for it, and the
    // entry counts as done.
    const Target t = Resolve(entry);
    if (!t.method) return true;
    if (t.method->argument != MethodKind::Void || t.method->result != MethodKind::Bool) {
        LogOnce("Method list: " + Describe(entry, entry.methodInfoName) + " is not a bool operation without argument; counted as done");
        return true;
    }
    return Invoke(t, {}).AsBool();
}

// Codes are paired with entries by list position, skipped entries included: if entry 1 is skipped,
// entry 2 still receives codes[2]. The run ends at the first false, and later entries get no code.
bool CallMethods_Pc::Call_A_Method_LoadInfoPlayer(const MethodList& list, const std::vector<std::string>& codes) const {
    for (std::size_t i = 0; i < list.size(); ++i) {
        const MethodsList& entry = list[i];
        if (entry.obj.IsNull()) continue;
        const Target t = Resolve(entry);
        if (!t.method || t.method->result != MethodKind::Bool) continue;
        if (t.method->argument != MethodKind::String) {
            LogOnce("Method list: " + Describe(entry, entry.methodInfoName) + " takes no string; skipped");
            continue;
        }
        // A record written before a list grew has fewer codes: the missing ones read as no data.
        const std::string code = i < codes.size() ? codes[i] : std::string();
        if (!Invoke(t, MethodValue(code)).AsBool()) return false;
    }
    return true;
}

std::string CallMethods_Pc::Call_A_Method_Only_String(const MethodList& list, const std::string& defaultResult) const {
    std::string result = defaultResult;
    // Each match overwrites the one before: "a" then "b" gives "b", and no match leaves
    // defaultResult.
    ForEachResult(list, MethodKind::String, {}, [&](const MethodValue& v) { result = v.AsString(); });
    return result;
}

std::string CallMethods_Pc::Call_One_String_Method(const MethodList& list, int whichMethod,
                                                   const std::string& defaultResult) const {
    if (!Within(list, whichMethod)) {
        LogOnce("Method list: entry " + std::to_string(whichMethod) + " is outside a list of " +
                std::to_string(list.size()));
        return defaultResult;
    }
    const MethodsList& entry = list[static_cast<std::size_t>(whichMethod)];
    // Only an index out of range is logged here; an entry with no target, the wrong result kind or
    // an argument quietly gives the default.
    if (entry.obj.IsNull() || entry.scriptRef.empty()) return defaultResult;
    const Target t = Resolve(entry);
    if (!t.method || t.method->result != MethodKind::String || t.method->argument != MethodKind::Void)
        return defaultResult;
    return Invoke(t, {}).AsString();
}

std::string CallMethods_Pc::Call_A_Method_Only_String_SaveData(const MethodList& list,
                                                               const std::string& defaultResult) const {
    std::string result = defaultResult;
    // The fixed name replaces the entry's own operation, so the entry serves only to pick the
    // object and component to be saved.
    ForEachResult(list, MethodKind::String, kSaveDataOperation, [&](const MethodValue& v) { result = v.AsString(); });
    return result;
}

void CallMethods_Pc::Call_A_Method_ObjectLoadData(const MethodList& list, const std::string& s_Value) const {
    for (const MethodsList& entry : list) {
        if (entry.obj.IsNull()) continue;
        const Target t = Resolve(entry, kLoadDataOperation);
        // The same string goes to each entry's load operation, and whatever it returns is dropped.
        if (t.method && t.method->argument == MethodKind::String) Invoke(t, MethodValue(s_Value));
    }
}

void CallMethods_Pc::Call_A_Method_WithSpecificStringArgument(const MethodList& list, const std::string& s_Value) const {
    for (const MethodsList& entry : list) {
        if (entry.obj.IsNull()) continue;
        const Target t = Resolve(entry);
        // s_Value is passed in place of the stringValue stored in the entry.
        if (t.method && t.method->argument == MethodKind::String) Invoke(t, MethodValue(s_Value));
    }
}

float CallMethods_Pc::Call_A_Method_Only_Float(const MethodList& list, float defaultResult) const {
    float result = defaultResult;
    ForEachResult(list, MethodKind::Float, {}, [&](const MethodValue& v) { result = v.AsFloat(); });
    return result;
}

int CallMethods_Pc::Call_A_Method_Only_Int(const MethodList& list, int defaultResult) const {
    int result = defaultResult;
    ForEachResult(list, MethodKind::Int, {}, [&](const MethodValue& v) { result = v.AsInt(); });
    return result;
}

// The coroutine holds references to list and done, so both have to outlive the routine and not
// only the call that starts it.
Engine::Routine CallMethods_Pc::CallAllTheMethodsOneByOne(const MethodList& list, bool& done) {
    done = false;
    const CallMethods_Pc callMethods;
    for (std::size_t i = 0; i < list.size(); ++i) {
        while (!callMethods.Call_One_Bool_Method(list, static_cast<int>(i))) co_await Engine::Wait::NextFrame();
    }
    done = true;
}

} // namespace Arcade
