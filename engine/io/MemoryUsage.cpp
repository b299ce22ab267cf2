/*
 * Reports the process's resident memory in bytes, unless a fixed figure is set, which then takes
 * precedence.
 */
#include "engine/io/MemoryUsage.h"

#include <fstream>

#if defined(__unix__)
#include <unistd.h>
#endif

namespace Engine {

namespace {
std::optional<std::int64_t>& Fixed() {
    static std::optional<std::int64_t> bytes;
    return bytes;
}
} // namespace

std::int64_t MemoryUsage::TotalAllocatedBytes() {
    if (Fixed()) return *Fixed();
#if defined(__unix__)
    std::ifstream statm("/proc/self/statm");
    std::int64_t pages = 0, resident = 0;
    // Both fields count pages: 500 resident pages of 4096 bytes give 2048000.
    if (statm >> pages >> resident) return resident * static_cast<std::int64_t>(sysconf(_SC_PAGESIZE));
#endif
    return 0;
}

void MemoryUsage::SetFixedBytes(std::optional<std::int64_t> bytes) { Fixed() = bytes; }

} // namespace Engine
