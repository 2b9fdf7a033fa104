/*
 * Passes each line to the current engine's log sink, or straight to stderr when no engine is
 * current, so callers can log without one.
 */
#include "platform/log/Log.h"

#include <cstdio>

#include "platform/Engine.h"

namespace platform {

void Log::Info(const std::string& text) {
    if (Engine* e = Engine::TryCurrent())
        e->Logger().Write(LogSink::Level::Info, text);
    else
        std::fprintf(stderr, "[info] %s\n", text.c_str());
}

void Log::Error(const std::string& text) {
    if (Engine* e = Engine::TryCurrent())
        e->Logger().Write(LogSink::Level::Error, text);
    else
        std::fprintf(stderr, "[error] %s\n", text.c_str());
}

} // namespace platform
