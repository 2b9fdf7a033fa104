#pragma once
#include "app/AppOptions.h"

// The test driver: the composed game on virtual time, spoken to in JSON lines on stdin/stdout.
class Driver {
  public:
    static int Run(const AppOptions& options);
};
