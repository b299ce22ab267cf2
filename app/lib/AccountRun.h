#pragma once
// `vantor account`: in the garage, opens the profile popup from the settings footer, signs in with
// --email and --password through the sign-in window (or registers through the registration window
// when no such account exists), saves --name when given, picks --avatar FILE (or a generated
// picture) and saves it; prints uid, short id, name and the stored avatar object. A wrong password
// prints the failure text.
#include <chrono>
#include <functional>
#include <string>
#include <thread>

namespace Engine {
class InjectionContainer;
}

namespace Vantor {

struct AccountRequest {
    std::string email = "player@vantor.local";
    std::string password = "vantor-pass";
    std::string name;   // empty: keep the account's name
    std::string avatar; // empty: a generated picture
};

struct AccountRunContext {
    std::function<void()> Step; // one frame
    double FrameSeconds = 1.0 / 60.0; // game seconds of one frame
    // Holds the headless player on what it sees (true) or lets it answer again (false); may be empty.
    std::function<void(bool)> HoldPlayer;
    std::string DataFolder;
    double TimeLimit = 600.0;
    Engine::InjectionContainer* Services = nullptr; // the project's; the room's cars are built through it
};

// Plays frames of 1/60 s until `done` or `seconds` of game time; whether `done` came.
template <typename Done>
bool StepUntil(const AccountRunContext& context, double seconds, Done done) {
    for (double t = 0; t < seconds && !done(); t += 1.0 / 60.0) context.Step();
    return done();
}

// For what another process does: frames go on while the clock on the wall runs.
template <typename Done>
bool StepUntilWall(const AccountRunContext& context, double seconds, Done done) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done() && std::chrono::steady_clock::now() < end) {
        context.Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return done();
}

// 0 when signed in and saved; 1 when the sign-in failed or a step did not finish.
int RunAccount(const AccountRequest& request, const AccountRunContext& context);

// Signs in with the address and password, registering the account first when there is none.
// Returns the failure text, empty on success. Used by `vantor online` too.
std::string SignInOrRegister(const AccountRequest& request, const AccountRunContext& context);

} // namespace Vantor
