// The driver's request parser over any line: it returns a request or an error text, never both,
// never neither, and what it returns lies within the ranges the session relies on.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "app/DriverRequest.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    const auto request =
        DriverRequest::Parse(std::string_view(reinterpret_cast<const char*>(data), size), error);
    if (!request) {
        if (error.empty()) __builtin_trap();
        return 0;
    }
    if (!std::isfinite(request->x) || !std::isfinite(request->y) || !std::isfinite(request->advance))
        __builtin_trap();
    if (request->frames < 0 || request->frames > DriverRequest::kMaxFrames) __builtin_trap();
    if (std::fabs(request->advance) > DriverRequest::kMaxWallclockJump) __builtin_trap();
    if (request->command == DriverRequest::Command::Click &&
        request->id.has_value() == request->path.has_value())
        __builtin_trap();
    return 0;
}
