#pragma once
// The memory the process holds now, for developer reports. Tests set a fixed figure.
#include <cstdint>
#include <optional>

namespace Engine {

class MemoryUsage {
public:
    // Bytes in use; the resident size where the system reports it, else 0.
    static std::int64_t TotalAllocatedBytes();
    static void SetFixedBytes(std::optional<std::int64_t> bytes);
};

} // namespace Engine
