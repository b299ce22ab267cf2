#pragma once
// A readable, stable text form of a Document: for tests, diagnostics and the fuzz target.
#include <string>

namespace Engine::Nrbf {

class Document;

class TextDump {
public:
    // Objects are printed from the root in the order met; an object met again (shared or cyclic)
    // prints as "@<n>" with the number it got the first time.
    static std::string Write(const Document& document);
};

} // namespace Engine::Nrbf
