/*
 * Writes down each recorded call as text in one list, so that a test can compare which methods
 * ran, with which arguments and in what order. Return values are fixed, computed from the argument
 * or scripted in advance, which lets a test steer whatever calls them. The methods are registered
 * by name with the engine, and a small helper builds the list element that pairs an object with a
 * component type and one of those names.
 */
#pragma once
// A component with list operations of every shape, recording what it was asked.
#include <string>
#include <vector>

#include "arcade/menus/core/CallMethods_Pc.h"
#include "engine/render/AudioClip.h"

namespace Arcade::Testing {

class Probe : public Engine::Component {
public:
    std::vector<std::string> calls;
    std::vector<bool> answers; // popped front by Answer; true once empty
    int frameCalls = 0;

    // With answers {false, true} the first call gives false, the second true, and later calls stay
    // true. The call is recorded before the answer is chosen, so repeated polling shows up in
    // calls.
    bool Answer() {
        calls.push_back("Answer");
        if (answers.empty()) return true;
        bool a = answers.front();
        answers.erase(answers.begin());
        return a;
    }
    bool AnswerFalse() { calls.push_back("AnswerFalse"); return false; }
    void Poke() { calls.push_back("Poke"); }
    void TakeInt(int v) { calls.push_back("TakeInt " + std::to_string(v)); }
    bool BoolInt(int v) { calls.push_back("BoolInt " + std::to_string(v)); return v > 0; }
    void TakeString(const std::string& s) { calls.push_back("TakeString " + s); }
    bool Load(const std::string& s) { calls.push_back("Load " + s); return true; }
    bool LoadFails(const std::string& s) { calls.push_back("LoadFails " + s); return false; }
    // Records tenths as a whole number to keep float formatting out of the expected text: 2.5
    // becomes "TakeFloat 25". The cast drops the rest, so 0.25 becomes "TakeFloat 2".
    void TakeFloat(float f) { calls.push_back("TakeFloat " + std::to_string(static_cast<int>(f * 10))); }
    void TakeObject(Engine::SceneObject* o) { calls.push_back(std::string("TakeObject ") + (o ? o->Name() : "null")); }
    void TakeSound(const Engine::AudioClip* c) { calls.push_back(std::string("TakeSound ") + (c ? c->Name() : "null")); }
    // The argument is left out of the record, so a test can check that the call happened but not
    // with which value.
    bool TakeBool(bool) { calls.push_back("TakeBool"); return false; }
    // The owner's name is part of the result, which tells apart probes on different objects: on
    // "A" it returns "text-A".
    std::string Text() { calls.push_back("Text"); return "text-" + GetSceneObject().Name(); }
    std::string ReturnSaveData() { calls.push_back("ReturnSaveData"); return "saved"; }
    void InitSavedData(const std::string& s) { calls.push_back("InitSavedData " + s); }
    // Unlike the methods above, this one and Count leave no entry in calls.
    float Number() { return 2.5f; }
    int Count() { return 7; }

    static void Register() {
        using R = Engine::MethodRegistry;
        R::Register("Answer", &Probe::Answer);
        R::Register("AnswerFalse", &Probe::AnswerFalse);
        R::Register("Poke", &Probe::Poke);
        R::Register("TakeInt", &Probe::TakeInt);
        R::Register("BoolInt", &Probe::BoolInt);
        R::Register("TakeString", &Probe::TakeString);
        R::Register("Load", &Probe::Load);
        R::Register("LoadFails", &Probe::LoadFails);
        R::Register("TakeFloat", &Probe::TakeFloat);
        R::Register("TakeObject", &Probe::TakeObject);
        R::Register("TakeSound", &Probe::TakeSound);
        R::Register("TakeBool", &Probe::TakeBool);
        R::Register("Text", &Probe::Text);
        R::Register("ReturnSaveData", &Probe::ReturnSaveData);
        R::Register("InitSavedData", &Probe::InitSavedData);
        R::Register("Number", &Probe::Number);
        R::Register("Count", &Probe::Count);
    }
};

class OtherProbe : public Probe {};

// Pass type when the component is not a Probe; method has to match a registered name letter for
// letter.
inline MethodsList Entry(Engine::SceneObject* obj, std::string method, std::string type = "Probe") {
    MethodsList e;
    e.obj = Engine::Ref<Engine::SceneObject>(obj);
    e.scriptRef = std::move(type);
    e.methodInfoName = std::move(method);
    return e;
}

} // namespace Arcade::Testing
