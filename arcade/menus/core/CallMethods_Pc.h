#pragma once
// Method lists as designers wire them: each entry names a target object, a component type on it and
// an operation of that type (published in the engine's method registry), with one argument value.
// CallMethods_Pc runs a list, or one entry of it, in the ways the framework's owners need.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/MethodRegistry.h"
#include "engine/core/Ref.h"
#include "engine/tasks/Routine.h"

namespace Engine {
class AudioClip;
}

namespace Arcade {

// Only hosts the entry record, so that content can name it.
class EditorMethodsList_Pc : public Engine::Component {
public:
    struct MethodsList {
        Engine::Ref<Engine::SceneObject> obj;
        // The component type's name (with or without its namespace); the call goes to the first
        // component of that type on obj.
        std::string scriptRef;
        int indexScript = 0;
        int indexMethod = 0;
        std::string methodInfoName;
        int intValue = 0;
        float floatValue = 0.0f;
        std::string stringValue;
        Engine::Ref<Engine::SceneObject> objValue;
        std::shared_ptr<const Engine::AudioClip> audioValue;

        // Resolved once and kept while the target stays the same, so a step polled every frame does
        // not look its names up again.
        mutable Engine::ObjectId resolvedFor = 0;
        mutable Engine::Ref<Engine::Component> resolvedComponent;
        mutable const Engine::MethodInfo* resolvedMethod = nullptr;
    };
};
using MethodsList = EditorMethodsList_Pc::MethodsList;
using MethodList = std::vector<MethodsList>;

class CallMethods_Pc {
public:
    // The operation every component offers for Call_A_Method_ObjectLoadData.
    static constexpr std::string_view kLoadDataOperation = "InitSavedData";
    static constexpr std::string_view kSaveDataOperation = "ReturnSaveData";

    void Call_A_Method(const MethodList& list) const;
    void Call_A_Specific_Method(const MethodList& list, int value) const;
    bool Call_A_Method_Only_Boolean(const MethodList& list) const;
    bool Call_One_Bool_Method(const MethodList& list, int value) const;
    bool Call_BoolMethod_CheckIfReturnTrue(const MethodList& list, int value) const;
    bool Call_A_Method_LoadInfoPlayer(const MethodList& list, const std::vector<std::string>& codes) const;
    std::string Call_A_Method_Only_String(const MethodList& list, const std::string& defaultResult) const;
    std::string Call_One_String_Method(const MethodList& list, int whichMethod, const std::string& defaultResult) const;
    std::string Call_A_Method_Only_String_SaveData(const MethodList& list, const std::string& defaultResult) const;
    void Call_A_Method_ObjectLoadData(const MethodList& list, const std::string& s_Value) const;
    void Call_A_Method_WithSpecificStringArgument(const MethodList& list, const std::string& s_Value) const;
    float Call_A_Method_Only_Float(const MethodList& list, float defaultResult) const;
    int Call_A_Method_Only_Int(const MethodList& list, int defaultResult) const;

    // 1 int, 2 scene object, 3 string, 4 float, 5 sound, 0 anything else.
    static int CheckValueType(Engine::MethodKind parameter);

    // The usual way an owner runs a list of step operations: entry after entry, each polled once a
    // frame until it reports finished, then `done` is set. The owner hosts the routine.
    static Engine::Routine CallAllTheMethodsOneByOne(const MethodList& list, bool& done);

    struct Target {
        Engine::Component* component = nullptr;
        const Engine::MethodInfo* method = nullptr;
    };
    // The entry's component and operation (or `fixedName` in place of its own), null parts when
    // missing; a missing component or operation is logged once per entry.
    static Target Resolve(const MethodsList& entry, std::string_view fixedName = {});
    static Engine::MethodValue ArgumentOf(const MethodsList& entry, Engine::MethodKind kind);
    // Logs `message` the first time it is given; later repeats are dropped.
    static void LogOnce(const std::string& message);
};

} // namespace Arcade
