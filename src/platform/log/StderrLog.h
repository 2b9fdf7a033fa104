#pragma once
#include <cstdio>

#include "platform/log/LogSink.h"

namespace platform {

// Log lines to standard error, as the desktop build writes them.
class StderrLog : public LogSink {
  public:
    void Write(Level level, const std::string& text) override {
        std::fprintf(stderr, "%s %s\n", level == Level::Error ? "[error]" : "[info]", text.c_str());
    }
};

} // namespace platform
