/*
 * Speaks to Redis over a blocking hiredis context and turns its replies into plain RedisReply
 * values. ParseRedisAddress checks the text form and adds the password; the constructor then
 * connects, signs in and pings, so a finished object has a server that answered. Append queues a
 * command and Read takes the next reply, so the two must stay balanced: Command pairs one with
 * one, Pipeline many with as many, while ReadPushed reads without having sent anything.
 */
#include "platform/redis/RedisConnection.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <charconv>

#include <hiredis/hiredis.h>

namespace Platform {

namespace {

// Splits milliseconds into whole seconds and the rest in microseconds: 1500 becomes 1 s and 500000
// us.
timeval ToTimeval(int ms) {
    timeval tv{};
    tv.tv_sec = ms / 1000;
    tv.tv_usec = (ms % 1000) * 1000;
    return tv;
}

// Copies a hiredis reply, arrays recursively, so the caller can free the original straight
// afterwards. A null pointer and any type without a case here come out as Nil.
RedisReply Convert(const redisReply* r) {
    RedisReply out;
    if (!r) return out;
    switch (r->type) {
    // The length is passed along because Redis text may hold zero bytes, where a plain C string
    // copy would stop.
    case REDIS_REPLY_STATUS: out.Type = RedisReply::Kind::Status; out.Text.assign(r->str, r->len); break;
    case REDIS_REPLY_ERROR: out.Type = RedisReply::Kind::Error; out.Text.assign(r->str, r->len); break;
    case REDIS_REPLY_INTEGER: out.Type = RedisReply::Kind::Integer; out.Integer = r->integer; break;
    case REDIS_REPLY_STRING: out.Type = RedisReply::Kind::String; out.Text.assign(r->str, r->len); break;
    case REDIS_REPLY_ARRAY:
        out.Type = RedisReply::Kind::Array;
        for (std::size_t i = 0; i < r->elements; ++i) out.Elements.push_back(Convert(r->element[i]));
        break;
    default: break;
    }
    return out;
}

} // namespace

std::optional<RedisAddress> ParseRedisAddress(std::string_view text, std::string& error) {
    constexpr std::string_view scheme = "redis://";
    if (text.substr(0, scheme.size()) != scheme) {
        error = "the backend address must look like redis://HOST:PORT, not \"" + std::string(text) + "\"";
        return std::nullopt;
    }
    std::string_view rest = text.substr(scheme.size());
    if (!rest.empty() && rest.back() == '/') rest.remove_suffix(1);
    std::string user;
    if (const auto at = rest.rfind('@'); at != std::string_view::npos) {
        user = std::string(rest.substr(0, at));
        rest = rest.substr(at + 1);
        // Checked before the name itself, so that "user:password@" gets a message that does not
        // repeat the password.
        if (user.find(':') != std::string::npos) {
            error = std::string("the backend address holds no password: give it in ") + RedisPasswordVariable;
            return std::nullopt;
        }
        const bool ok = !user.empty() && std::all_of(user.begin(), user.end(), [](char c) {
            return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-' ||
                   c == '_';
        });
        if (!ok) {
            error = "the backend user \"" + user + "\" is not a plain name";
            return std::nullopt;
        }
    }
    // The last colon parts host from port. A colon at position 0 means the host is empty and is
    // refused like a missing one.
    const auto colon = rest.rfind(':');
    if (colon == std::string_view::npos || colon == 0) {
        error = "the backend address needs a host and a port: redis://HOST:PORT";
        return std::nullopt;
    }
    RedisAddress address;
    address.Host = std::string(rest.substr(0, colon));
    const std::string_view port = rest.substr(colon + 1);
    // Colons and brackets are not accepted, so a literal IPv6 address is refused here.
    for (char c : address.Host) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                        c == '-' || c == '_';
        if (!ok) {
            error = "the backend host \"" + address.Host + "\" is not a host name or address";
            return std::nullopt;
        }
    }
    // The end pointer must reach the end of the text: "6379x" parses as 6379 but stops early and
    // is refused.
    const auto [end, ec] = std::from_chars(port.data(), port.data() + port.size(), address.Port);
    if (port.empty() || ec != std::errc() || end != port.data() + port.size() || address.Port < 1 ||
        address.Port > 65535) {
        error = "the backend port \"" + std::string(port) + "\" is not a number from 1 to 65535";
        return std::nullopt;
    }
    address.User = std::move(user);
    // An empty variable counts the same as an unset one, and the connection then sends no AUTH.
    if (const char* password = std::getenv(RedisPasswordVariable); password && *password) address.Password = password;
    return address;
}

// The destructor does not run for an object whose constructor throws, so each failing path below
// frees the context itself.
RedisConnection::RedisConnection(const RedisAddress& address, int timeoutMs)
    : address_(address), timeoutMs_(timeoutMs) {
    const timeval tv = ToTimeval(timeoutMs);
    context_ = redisConnectWithTimeout(address.Host.c_str(), address.Port, tv);
    // hiredis reports a failed connect through a context with err set; a null context means it
    // could not even be allocated. The message is copied before the context is freed.
    if (!context_ || context_->err) {
        const std::string why = context_ ? context_->errstr : "out of memory";
        if (context_) redisFree(context_);
        context_ = nullptr;
        throw RedisError("cannot reach " + address.Text() + ": " + why);
    }
    // The connect timeout does not cover later traffic; this bounds each read and write on the
    // socket as well.
    redisSetTimeout(context_, tv);
    // Signs in before anything else; the reply never quotes the password.
    RedisReply hello;
    try {
        if (!address.Password.empty()) {
            hello = address.User.empty() ? Command({"AUTH", address.Password})
                                         : Command({"AUTH", address.User, address.Password});
            if (hello.Type == RedisReply::Kind::Error)
                throw RedisError(address.Text() + " refused the sign-in: " + hello.Text);
        }
        // PING shows that the other side speaks the protocol. Without a sign-in it also brings out
        // a NOAUTH error from a server that wants a password.
        hello = Command({"PING"});
    } catch (...) {
        redisFree(context_);
        context_ = nullptr;
        throw;
    }
    if (hello.Type == RedisReply::Kind::Error) {
        redisFree(context_);
        context_ = nullptr;
        if (hello.Text.rfind("NOAUTH", 0) == 0)
            throw RedisError(address.Text() + " asks for a password: set " + RedisPasswordVariable);
        throw RedisError(address.Text() + " does not answer as a Redis server: " + hello.Text);
    }
}

RedisConnection::~RedisConnection() {
    if (context_) redisFree(context_);
}

// Passes pointers and lengths, so arguments may hold spaces, quotes or zero bytes without
// escaping. hiredis formats them into its own output buffer, so the arrays are needed just for the
// call.
void RedisConnection::Append(const std::vector<std::string>& args) {
    std::vector<const char*> argv;
    std::vector<std::size_t> lens;
    for (const std::string& a : args) {
        argv.push_back(a.data());
        lens.push_back(a.size());
    }
    if (redisAppendCommandArgv(context_, static_cast<int>(args.size()), argv.data(), lens.data()) != REDIS_OK)
        throw RedisError("the connection to " + address_.Text() + " broke: " + context_->errstr);
}

// redisGetReply first sends what Append has queued, then blocks until one reply is complete or the
// timeout passes.
RedisReply RedisConnection::Read() {
    void* raw = nullptr;
    if (redisGetReply(context_, &raw) != REDIS_OK || !raw)
        throw RedisError("the connection to " + address_.Text() + " broke: " + context_->errstr);
    auto* reply = static_cast<redisReply*>(raw);
    RedisReply out = Convert(reply);
    freeReplyObject(reply);
    return out;
}

RedisReply RedisConnection::Command(const std::vector<std::string>& args) {
    Append(args);
    return Read();
}

// Queues every command before the first read. Replies come in the order of the commands, so
// element i answers commands[i].
std::vector<RedisReply> RedisConnection::Pipeline(const std::vector<std::vector<std::string>>& commands) {
    for (const auto& c : commands) Append(c);
    std::vector<RedisReply> replies;
    replies.reserve(commands.size());
    for (std::size_t i = 0; i < commands.size(); ++i) replies.push_back(Read());
    return replies;
}

// Shortens the socket timeout for this one read and puts the usual one back before looking at the
// result, so each way out leaves it restored.
std::optional<RedisReply> RedisConnection::ReadPushed(int timeoutMs) {
    redisSetTimeout(context_, ToTimeval(timeoutMs));
    void* raw = nullptr;
    const int status = redisGetReply(context_, &raw);
    redisSetTimeout(context_, ToTimeval(timeoutMs_));
    if (status != REDIS_OK || !raw) {
        // A read that timed out leaves the context in error: nothing came.
        if (context_->err == REDIS_ERR_IO && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            // hiredis refuses further reads on a context whose err is set; clearing it lets the
            // next call wait again.
            context_->err = 0;
            return std::nullopt;
        }
        throw RedisError("the connection to " + address_.Text() + " broke: " + context_->errstr);
    }
    auto* reply = static_cast<redisReply*>(raw);
    RedisReply out = Convert(reply);
    freeReplyObject(reply);
    return out;
}

} // namespace Platform
