#pragma once
#include "platform/log/LogSink.h"

namespace platform {

// Log lines to the browser's console: "[info] ..." through console.log, "[error] ..." through
// console.error.
class ConsoleLog : public LogSink {
  public:
    void Write(Level level, const std::string& text) override;
};

} // namespace platform
