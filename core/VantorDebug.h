#pragma once
// The game's debug facade; release builds drop every message on purpose.
#include <string>

class VantorDebug {
public:
    static void Info(const std::string& message) { (void)message; }
    static void Warn(const std::string& message) { (void)message; }
    static void Error(const std::string& message) { (void)message; }
    static void Bro(const std::string& message) { (void)message; }
};
