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

// "redis://HOST:PORT" taken apart.
struct RedisAddress {
    std::string Host;
    int Port = 0;
    std::string Text() const { return "redis://" + Host + ":" + std::to_string(Port); }
};

// The address, or nothing with `error` telling what is wrong with it.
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
    // Connects at once; `timeoutMs` bounds the connect and every command.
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
