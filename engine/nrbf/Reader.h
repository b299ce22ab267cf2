#pragma once
// Parses a .NET binary-formatter stream into a Document. Every input is treated as untrusted:
// lengths and counts are checked against the bytes that remain before anything is allocated,
// nesting is bounded, references must resolve, and every malformed stream raises NrbfException
// (with the byte offset in its message) rather than crashing, hanging or allocating wildly.
#include "engine/nrbf/Document.h"

#include <cstddef>
#include <cstdint>
#include <span>

namespace Engine::Nrbf {

struct ReadLimits {
    int MaxDepth = 64;                    // inline nesting of records (structs in structs …)
    std::size_t MaxValues = 1u << 20;     // members plus array elements over the whole graph
};

class Reader {
public:
    // Reads one graph: the header, any records, up to MessageEnd. Bytes after MessageEnd are
    // ignored, as the .NET formatter ignores them.
    static Document Read(std::span<const std::uint8_t> bytes, const ReadLimits& limits = {});
};

} // namespace Engine::Nrbf
