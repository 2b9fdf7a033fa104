#pragma once
#include <string>

namespace platform {

// Receives the game's log and error log lines.
class LogSink {
  public:
    enum class Level { Info, Error };
    virtual ~LogSink() = default;
    virtual void Write(Level level, const std::string& text) = 0;
};

} // namespace platform
