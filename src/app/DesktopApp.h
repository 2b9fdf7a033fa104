#pragma once
#include "app/AppOptions.h"

// The game in a window (SDL2).
class DesktopApp {
  public:
    static int Run(const AppOptions& options);
};
