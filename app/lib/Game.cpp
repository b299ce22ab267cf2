#include "app/lib/Game.h"

#include <cstdlib>

#include "core/ConnectionFyrlo.h"
#include "core/installers/ProjectContent.h"
#include "core/installers/ProjectInstaller.h"
#include "engine/content/ContentSystem.h"
#include "engine/content/ProjectContext.h"
#include "engine/content/SceneManager.h"
#include "engine/core/MainLoop.h"
#include "engine/io/Application.h"
#include "engine/io/Files.h"
#include "engine/io/Preferences.h"
#include "engine/io/SystemInfo.h"
#include "engine/log/Debug.h"
#include "engine/math/Random.h"
#include "platform/backend/CloudBackend.h"
#include "platform/backend/DatabaseReference.h"

#include <string>

namespace Vantor {

namespace {

// The shipped content folder: $VANTOR_CONTENT_ROOT, else "content" under the working folder, else
// the source tree's (a run from the build folder).
std::string ContentRoot() {
    if (const char* root = std::getenv("VANTOR_CONTENT_ROOT"); root && *root) return root;
    if (Engine::Files::DirectoryExists("content")) return "content";
    if (const char* source = std::getenv("VANTOR_SOURCE_DIR"); source && *source)
        return Engine::Files::Combine(source, "content");
    return "content";
}

} // namespace

int RunGame(const Options& options) {
    Engine::Debug::SetConsoleVerbose(options.verbose);
    Engine::Application::SetPersistentDataPath(options.dataFolder);
    Engine::Preferences::UseFolder(options.dataFolder);
    Engine::SystemInfo::SetDeviceUniqueIdentifier(options.deviceId);
    Engine::Random::InitState(options.seed);
    // The built-in backend keeps its store in the data folder: start over the one of this run.
    Platform::CloudBackend::ResetDefaultInstance();

    int exitCode = 0;
    {
        Engine::MainLoop loop;
        Engine::Debug::Log("[Vantor] headless run, data folder " + options.dataFolder);

        Engine::ContentSystem content(loop.GetWorld());
        const std::string contentRoot = ContentRoot();
        content.SetContentRoot(contentRoot);
        if (!ProjectContent::Register(content.Registry(), contentRoot))
            Engine::Debug::LogWarning("[Vantor] No catalogue under " + contentRoot);

        // The start-up sequence starts the backend client through this.
        ConnectionFyrlo fyrlo;
        IBackendStartupCheck::SetCurrent(&fyrlo);

        Engine::ProjectContext project(loop.GetWorld(), content);
        project.AddInstaller<ProjectInstaller>();
        Engine::SceneManager scenes(loop.GetWorld(), content, &project);
        try {
            // Makes the eager services and loads the save into the session.
            project.EnsureInstalled();
        } catch (const std::exception& e) {
            Engine::Debug::LogError(std::string("[Vantor] The project container could not start: ") + e.what());
            exitCode = 1;
        }

        if (exitCode == 0) {
            constexpr double frameDelta = 1.0 / 60.0;
            if (options.seconds)
                loop.RunFor(*options.seconds, frameDelta);
            else
                loop.RunFrames(options.frames, frameDelta);
            // The device leaves the game through the background: pause, then quit.
            loop.SendApplicationPause(true);
            loop.Step(frameDelta);
        }
        loop.Quit();
        // Let the uploads started at quit finish.
        loop.Step(1.0 / 60.0);
        IBackendStartupCheck::SetCurrent(nullptr);
        // The handles name the built-in client, which goes below.
        ConnectionFyrlo::AuthorizationPlayer = nullptr;
        ConnectionFyrlo::DatabaseReference.reset();
    }
    Engine::Preferences::Save();
    Platform::CloudBackend::ResetDefaultInstance();
    return exitCode;
}

} // namespace Vantor
