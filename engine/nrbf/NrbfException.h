#pragma once
// Raised by the reader for every stream that does not form a valid object graph, and by the
// record mapping for a graph that does not have the shape the game expects.
#include "engine/log/Exceptions.h"

namespace Engine::Nrbf {

class NrbfException : public Engine::FormatException {
public:
    explicit NrbfException(const std::string& message) : Engine::FormatException(message) {}
};

} // namespace Engine::Nrbf
