#pragma once
// Apple ID sign-in into the backend's authentication service. Each sign-in makes a fresh random
// raw nonce, gives the device's login its SHA-256 (the identity token carries it back), and hands
// the raw one to the backend with the credential, so a token replayed from another login fails.
//
// The device's login is a seam: the platform's Apple ID login where there is one; the embedded
// stand-in below answers as a device would, for tests and the headless game.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/tasks/Task.h"

struct AppleIdLoginResult {
    bool Success = false;
    bool IsAppleIdCredential = true;
    std::vector<std::uint8_t> IdentityToken; // UTF-8 text of a signed token
    std::string Error;
};

class IAppleIdLogin {
public:
    // Login options: full name 1, e-mail 2.
    static constexpr int FullNameAndEmail = 3;
    virtual ~IAppleIdLogin() = default;
    virtual Engine::Task<AppleIdLoginResult> LoginAsync(int options, std::string nonce) = 0;

    // Null where the platform has no Apple sign-in. Not owned.
    static IAppleIdLogin* Current();
    static void SetCurrent(IAppleIdLogin* login);
};

// A device whose Apple ID is `subject` with `email`: it signs the nonce it is given into the token.
class EmbeddedAppleIdLogin final : public IAppleIdLogin {
public:
    EmbeddedAppleIdLogin(std::string subject, std::string email) : subject_(std::move(subject)), email_(std::move(email)) {}
    Engine::Task<AppleIdLoginResult> LoginAsync(int options, std::string nonce) override;
    // The nonce of the last login (tests).
    const std::string& LastNonce() const { return lastNonce_; }
    int LastOptions() const { return lastOptions_; }

private:
    std::string subject_, email_, lastNonce_;
    int lastOptions_ = 0;
};

class AppleSignInSystem : public Engine::Component {
public:
    // The application's package identifier, passed with the credential (a setting).
    static inline std::string PackageIdentifier = "com.vantor.game";

    static Engine::Task<bool> SignInWithAppleAsync();
    static void SignOutFromApple();
    // 32 random bytes as lower-case hexadecimal.
    static std::string MakeRawNonce();
};
