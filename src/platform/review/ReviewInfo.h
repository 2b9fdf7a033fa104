#pragma once
#include <string>

namespace platform {

// What a successful review-flow request hands out; launching the flow takes it back.
struct ReviewInfo {
    std::string token;
};

} // namespace platform
