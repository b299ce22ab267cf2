#pragma once
// One connection to a Redis server: commands as argument lists, replies as plain values.
// Throws RedisError when the server cannot be reached or the connection breaks. One thread at a
// time.
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

struct redisContext;

namespace Platform {

class RedisError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// "redis://[USER@]HOST:PORT" taken apart, with the password the settings give for it.
struct RedisAddress {
    std::string Host;
    int Port = 0;
    std::string User{};     // empty: the server's default user
    std::string Password{}; // empty: no AUTH; never part of Text()
    std::string Text() const {
        return "redis://" + (User.empty() ? std::string() : User + "@") + Host + ":" + std::to_string(Port);
    }
};

// The variable the password of the Redis server is read from: it never goes in an address, where
// a command line or a log would show it.
inline constexpr const char* RedisPasswordVariable = "VANTOR_REDIS_PASSWORD";

// The address, or nothing with `error` telling what is wrong with it. The password comes from
// VANTOR_REDIS_PASSWORD when that is set.
std::optional<RedisAddress> ParseRedisAddress(std::string_view text, std::string& error);

struct RedisReply {
    enum class Kind { Nil, Status, Error, Integer, String, Array };
    Kind Type = Kind::Nil;
    std::string Text;  // Status, Error and String
    long long Integer = 0;
    std::vector<RedisReply> Elements;
    bool IsNil() const { return Type == Kind::Nil; }
};

class RedisConnection {
public:
    // Connects at once, and signs in (AUTH) when the address carries a password; `timeoutMs`
    // bounds the connect and every command. Throws RedisError also when the server refuses the
    // sign-in or asks for a password the address does not carry.
    explicit RedisConnection(const RedisAddress& address, int timeoutMs = 5000);
    ~RedisConnection();
    RedisConnection(const RedisConnection&) = delete;
    RedisConnection& operator=(const RedisConnection&) = delete;

    // An Error reply is returned as one; only a broken connection throws.
    RedisReply Command(const std::vector<std::string>& args);
    // Sends several commands and reads all their replies (fewer round trips).
    std::vector<RedisReply> Pipeline(const std::vector<std::vector<std::string>>& commands);
    // Waits up to `timeoutMs` for a message pushed by the server (a subscription); nothing when
    // none came.
    std::optional<RedisReply> ReadPushed(int timeoutMs);

    const RedisAddress& Address() const { return address_; }

private:
    void Append(const std::vector<std::string>& args);
    RedisReply Read();

    RedisAddress address_;
    int timeoutMs_;
    redisContext* context_ = nullptr;
};

} // namespace Platform
