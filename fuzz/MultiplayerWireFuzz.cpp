// libFuzzer target: one message of a process's inbox on the Redis server, as the multiplayer
// service reads it before it tells a client anything. Any process of the deployment may have put
// it there: a bad one is refused with a reason; nothing may escape, and what is taken is whole.
#include <cstdint>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "platform/redis/MultiplayerWire.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Fuzz::QuietLog();
    std::string why, kind;
    long long from = 0;
    const auto message = Platform::Wire::ReadMessage(Fuzz::Text(data, size), why, kind, from);
    if (message) {
        // What was taken goes back out as the writers write it.
        (void)Platform::Wire::ToJson(message->View).dump();
        (void)Platform::Wire::ToJson(message->Call).dump();
        (void)Platform::Wire::ToJson(message->Object).dump();
        if (message->Kind.empty()) __builtin_trap();
    } else if (why.empty()) {
        __builtin_trap();  // every refusal says why
    }
    return 0;
}
