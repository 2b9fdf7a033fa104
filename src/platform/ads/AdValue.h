#pragma once
#include <cstdint>
#include <string>

namespace platform {

// What an ad earned: the value in micros of the currency.
struct AdValue {
    std::int64_t value = 0;
    std::string currencyCode;
};

} // namespace platform
