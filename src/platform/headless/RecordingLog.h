/*
 * Stores log lines in the order written, so that tests can search them afterwards.
 */
#pragma once
#include <cstdio>
#include <string>
#include <vector>

#include "platform/log/LogSink.h"

namespace platform {

// Keeps every log line (and echoes errors to stderr when asked).
class RecordingLog : public LogSink {
  public:
    struct Line {
        Level level;
        std::string text;
    };
    void Write(Level level, const std::string& text) override {
        lines.push_back({level, text});
        if (echo) std::fprintf(stderr, "%s %s\n", level == Level::Error ? "[error]" : "[info]", text.c_str());
    }
    bool Contains(const std::string& part) const {
        for (const auto& l : lines)
            if (l.text.find(part) != std::string::npos) return true;
        return false;
    }
    // Compares whole lines, unlike Contains: after "saved" and "saved again", Count("saved") is 1,
    // while Contains("again") is true.
    int Count(const std::string& exact) const {
        int n = 0;
        for (const auto& l : lines)
            if (l.text == exact) ++n;
        return n;
    }

    std::vector<Line> lines;
    // When true, Write also prints each line to stderr, info and error alike.
    bool echo = false;
};

} // namespace platform
