#include "app/Driver.h"

#include <cstdio>

// Stand-in until the driver lands.
int Driver::Run(const AppOptions&) {
    std::fputs("{\"ok\":false,\"error\":\"driver not built yet\"}\n", stdout);
    return 1;
}
