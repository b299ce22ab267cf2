#pragma once
// Writes a Document as a .NET binary-formatter stream, record for record as the Mono/.NET
// formatter writes the same graph: object ids in the order the formatter hands them out,
// reference types queued after the object that first refers to them, value types inline,
// class metadata written in full the first time per type name and then reused (ClassWithId) by
// objects of the same layout, runs of nulls in arrays compacted.
#include <cstdint>
#include <vector>

namespace Engine::Nrbf {

class Document;

class Writer {
public:
    // Throws Engine::InvalidOperationException for a document without a root, and
    // Engine::ArgumentException for a value that does not fit its declared member type.
    static std::vector<std::uint8_t> Write(const Document& document);
};

} // namespace Engine::Nrbf
