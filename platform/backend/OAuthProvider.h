#pragma once
// Credentials of outside identity providers, handed to Auth::SignInWithCredentialAsync. An Apple
// sign-in gives an identity token (a JSON web token) and optionally the raw nonce whose SHA-256
// the token carries.
#include <string>

namespace Platform {

struct Credential {
    std::string ProviderId;
    std::string IdToken;
    std::string RawNonce;
    std::string AccessToken;

    bool IsValid() const { return !ProviderId.empty() && !IdToken.empty(); }
};

class OAuthProvider {
public:
    static Credential GetCredential(std::string providerId, std::string idToken, std::string rawNonce,
                                    std::string accessToken) {
        return {std::move(providerId), std::move(idToken), std::move(rawNonce), std::move(accessToken)};
    }
};

} // namespace Platform
