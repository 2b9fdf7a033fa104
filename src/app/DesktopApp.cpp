#include "app/DesktopApp.h"

#include <cstdio>

// Stand-in until the desktop backend lands.
int DesktopApp::Run(const AppOptions&) {
    std::fputs("quizgame: the desktop backend is not built yet\n", stderr);
    return 1;
}
