#pragma once
#include <string>

namespace platform {

// The platform log and error log of the running engine.
class Log {
  public:
    static void Info(const std::string& text);
    static void Error(const std::string& text);
};

} // namespace platform
