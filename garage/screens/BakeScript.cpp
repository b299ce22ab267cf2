/*
 * Drives one bake to its end by stepping the main loop itself, then encodes the resulting textures
 * and writes them to disk. The steps depend on each other, so the first failure ends the run with
 * Ok still false. Files written before that failure stay listed in the result.
 */
#include "garage/screens/BakeScript.h"

#include <chrono>
#include <cstdio>

#include "engine/core/MainLoop.h"
#include "engine/core/SceneObject.h"
#include "engine/io/Application.h"
#include "engine/io/Files.h"
#include "engine/log/Debug.h"
#include "engine/render/PixelTexture.h"
#include "garage/CarStand.h"
#include "garage/PlayerBehaviour.h"
#include "garage/screens/GarageSceneBuilder.h"
#include "paint/BakeSystem.h"
#include "paint/screens/BakeSceneSetup.h"

namespace {
void Log(const std::string& what) { Engine::Debug::Log("[BakeScript] " + what); }

// Formats with one decimal, so 12.345 ms becomes "12.3 ms"; snprintf cuts the text to the buffer
// instead of overrunning it.
std::string Milliseconds(std::chrono::steady_clock::duration d) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f ms", std::chrono::duration<double, std::milli>(d).count());
    return text;
}
} // namespace

BakeScriptResult BakeScript::Run(Engine::MainLoop& loop, double frameSeconds) {
    BakeScriptResult result;
    // Records and logs the message, then returns a copy of the result so that a caller can leave
    // with a single return statement.
    auto fail = [&result](const std::string& what) {
        result.Failures.push_back(what);
        Engine::Debug::LogError("[BakeScript] " + what);
        return result;
    };
    const GarageScene g = GarageSceneBuilder::Find(loop.GetWorld());
    if (g.Bake == nullptr || g.Stand == nullptr || g.Stand->CurrentCar() == nullptr)
        return fail("No garage scene with a bake system and a car on the stand");
    BakeSystem& bake = *g.Bake;
    PlayerBehaviour& car = *g.Stand->CurrentCar();
    CarBodyStandIn::Attach(car, bake.textureSize);
    const std::string name = bake.CarStand != nullptr ? bake.CarStand->CarName() : car.Name();

    const auto layers = bake.CarStand != nullptr ? bake.CarStand->VinylLayers() : std::nullopt;
    // False both when there is no layer list and when the list is empty; either case takes the
    // bake without stamping.
    const bool stamp = layers && !layers->empty();
    Log("Baking " + name + " at " + std::to_string(bake.textureSize) + " px" +
        (stamp ? ", stamping " + std::to_string(layers->size()) + " decal layers" : ", no decal layers"));
    Engine::Task<void> task = stamp ? bake.StartBake() : bake.StartGPUBake();
    // The bake advances while the loop is stepped here, so this must not wait on the task
    // directly. The limit keeps a stuck bake from hanging the run: 600 frames at the default 1/60
    // s are ten seconds of loop time.
    for (int frame = 0; frame < 600 && !task.IsCompleted(); ++frame) loop.Step(frameSeconds);
    if (!task.IsCompleted()) return fail("The bake did not end within 600 frames");
    const BakeOutcome& outcome = bake.LastOutcome();
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.2f", outcome.Seconds);
    Log(std::string("Bake ") + BakeStatusName(outcome.State) + " in " + seconds + " s" +
        (outcome.Error.empty() ? "" : ": " + outcome.Error));
    // A finished task does not imply a successful bake, so the outcome is checked separately,
    // after its error text has been logged.
    if (outcome.State != BakeOutcome::Status::Completed) return fail("The bake did not complete");

    const std::string folder = Engine::Application::PersistentDataPath() + "/skins";
    if (!Engine::Files::CreateDirectory(folder)) return fail("Cannot make the folder " + folder);
    for (const auto& [type, texture] : {std::pair<const char*, BakeSystem::Texture>{"Final", bake.FinalBakedTexture()},
                                        {"Metallic", bake.MetallicBakedTexture()},
                                        {"Normal", bake.NormalBakedTexture()}}) {
        // A texture the bake did not produce is logged and skipped without counting as a failure,
        // so Ok can be true with fewer than three files.
        if (!texture) {
            Log(std::string(type) + ": none");
            continue;
        }
        const BakeSystem::Texture readable = bake.CreateReadableCopy(texture);
        // The clock starts after the readable copy is made, so the logged time covers the encoding
        // alone. A null copy gives empty bytes and ends in the same failure as an encoder that
        // returns nothing.
        const auto start = std::chrono::steady_clock::now();
        const std::vector<std::uint8_t> png = readable ? readable->EncodeToPNG() : std::vector<std::uint8_t>{};
        const auto encoded = std::chrono::steady_clock::now() - start;
        if (png.empty()) return fail(std::string("Cannot encode ") + type);
        const std::string relative = "skins/" + name + "_" + type + ".png";
        const std::string path = Engine::Application::PersistentDataPath() + "/" + relative;
        if (!Engine::Files::WriteAllBytes(path, png)) return fail("Cannot write " + path);
        result.Files.push_back(path);
        Log(std::string(type) + " " + std::to_string(texture->Width()) + "x" + std::to_string(texture->Height()) + " " +
            texture->FormatName() + ", PNG " + std::to_string(png.size()) + " bytes in " + Milliseconds(encoded) +
            " -> " + relative);
    }
    Log("Textures alive: " + std::to_string(Engine::Texture::LiveCount()) + ", " +
        std::to_string(Engine::Texture::LiveBytes()) + " bytes");
    result.Ok = true;
    return result;
}
