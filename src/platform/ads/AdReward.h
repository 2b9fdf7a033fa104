#pragma once
#include <string>

namespace platform {

// The reward a rewarded ad reports once the user has earned it.
struct AdReward {
    std::string type;
    double amount = 0;
};

} // namespace platform
