#pragma once
// A redis-server of the tests' own: started on a free loopback port without persistence when
// first asked for, stopped when the test program ends. Tests skip when the program is missing.
#include <string>

#include "platform/redis/RedisConnection.h"

namespace Platform::Testing {

class RedisTestServer {
public:
    // The program's one server, started on first use.
    static RedisTestServer& Shared();
    ~RedisTestServer();

    bool Running() const { return pid_ > 0; }
    // Why it is not running, for the skip message.
    const std::string& Problem() const { return problem_; }
    const RedisAddress& Address() const { return address_; }
    // A key prefix no other test of this program has used.
    static std::string FreshNamespace();

private:
    RedisTestServer();
    int pid_ = 0;
    std::string problem_;
    RedisAddress address_;
};

} // namespace Platform::Testing
