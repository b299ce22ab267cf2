#pragma once
// The online services of one run: the multiplayer service and the realtime database, in-process
// (the default) or on the Redis server that `--backend redis://HOST:PORT` names. While it lives
// the game's default instances use them, and a multiplayer connect is accepted only with an
// identity token of the run's backend. With a server, the built-in backend client is made anew
// over its database and dropped again when this goes.
//
// Tokens are signed with the key of the settings (VANTOR_TOKEN_KEY or VANTOR_TOKEN_KEY_FILE).
// In-process, without one, a key made for the run does; with a server the key is required, since
// the processes sharing it check one another's tokens, and without it the run is refused.
#include <memory>
#include <string>

namespace Platform {
class RedisDatabase;
class RedisMultiplayerService;
} // namespace Platform

namespace Vantor {

class OnlineBackend {
public:
    // `address` is empty or already checked by the option parser.
    explicit OnlineBackend(const std::string& address);
    ~OnlineBackend();
    OnlineBackend(const OnlineBackend&) = delete;
    OnlineBackend& operator=(const OnlineBackend&) = delete;

    // False when the server cannot be reached; Error() says why.
    bool Ok() const { return error_.empty(); }
    const std::string& Error() const { return error_; }

private:
    std::unique_ptr<Platform::RedisDatabase> database_;
    std::unique_ptr<Platform::RedisMultiplayerService> multiplayer_;
    std::string error_;
    bool keyInstalled_ = false;  // the in-process store was made anew with the settings' key
};

} // namespace Vantor
