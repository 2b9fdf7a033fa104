#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "app/DesktopApp.h"
#include "app/Driver.h"
#include "app/QuizCheckTool.h"

int main(int argc, char** argv) {
    const AppOptions options = AppOptions::Parse(std::vector<std::string>(argv + 1, argv + argc));
    if (!options.error.empty()) {
        std::fprintf(stderr, "quizgame: %s\n%s", options.error.c_str(), AppOptions::Usage());
        return 2;
    }
    switch (options.mode) {
    case AppOptions::Mode::Help:
        std::fputs(AppOptions::Usage(), stdout);
        return 0;
    case AppOptions::Mode::Driver:
        return Driver::Run(options);
    case AppOptions::Mode::CheckQuizzes:
        return QuizCheckTool::Run(options, std::cout);
    case AppOptions::Mode::Play:
        break;
    }
    return DesktopApp::Run(options);
}
