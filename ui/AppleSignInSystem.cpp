#include "ui/AppleSignInSystem.h"

#include "engine/format/Crypto.h"
#include "engine/log/Debug.h"
#include "platform/backend/Auth.h"
#include "platform/backend/CloudBackend.h"
#include "platform/backend/IdToken.h"
#include "platform/backend/OAuthProvider.h"

namespace {
IAppleIdLogin* currentLogin = nullptr;
} // namespace

IAppleIdLogin* IAppleIdLogin::Current() { return currentLogin; }
void IAppleIdLogin::SetCurrent(IAppleIdLogin* login) { currentLogin = login; }

Engine::Task<AppleIdLoginResult> EmbeddedAppleIdLogin::LoginAsync(int options, std::string nonce) {
    lastNonce_ = nonce;
    lastOptions_ = options;
    const std::string token = Platform::IdToken::Make({subject_, email_, nonce});
    AppleIdLoginResult result;
    result.Success = true;
    result.IdentityToken.assign(token.begin(), token.end());
    return Engine::Task<AppleIdLoginResult>::FromResult(std::move(result));
}

std::string AppleSignInSystem::MakeRawNonce() { return Engine::Crypto::ToHex(Engine::Crypto::RandomBytes(32)); }

Engine::Task<bool> AppleSignInSystem::SignInWithAppleAsync() {
    IAppleIdLogin* login = IAppleIdLogin::Current();
    if (login == nullptr) {
        Engine::Debug::LogError("Apple Sign-In is not supported on this platform.");
        co_return false;
    }
    const std::string rawNonce = MakeRawNonce();
    Engine::Task<AppleIdLoginResult> asking = login->LoginAsync(IAppleIdLogin::FullNameAndEmail, Platform::IdToken::HashNonce(rawNonce));
    AppleIdLoginResult answer = co_await asking;
    if (!answer.Success) {
        Engine::Debug::LogError("Apple Sign-In failed: " + answer.Error);
        co_return false;
    }
    if (!answer.IsAppleIdCredential) co_return false;
    const std::string token(answer.IdentityToken.begin(), answer.IdentityToken.end());
    Platform::Credential credential =
        Platform::OAuthProvider::GetCredential(Platform::AppleProviderId, token, rawNonce, PackageIdentifier);
    Engine::Task<Platform::AuthUser> signIn =
        Platform::CloudBackend::DefaultInstance().GetAuth().SignInWithCredentialAsync(std::move(credential));
    try {
        co_await signIn;
    } catch (const std::exception& e) {
        Engine::Debug::LogError(std::string("Apple Sign-In failed: ") + e.what());
        co_return false;
    }
    Engine::Debug::Log("Apple Sign-In successful");
    co_return true;
}

void AppleSignInSystem::SignOutFromApple() {
    Platform::CloudBackend::DefaultInstance().GetAuth().SignOut();
    Engine::Debug::Log("Fyrlo Sign-Out successful");
}
