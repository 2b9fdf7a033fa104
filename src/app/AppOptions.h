#pragma once
#include <optional>
#include <string>
#include <vector>

// Command line of quizgame:
//   quizgame [--prefs FILE] [--resources DIR] [--lang CODE]           play in a window
//   quizgame --driver [--prefs FILE] [--resources DIR] [--lang CODE]  the JSON-lines test driver
//                                                                     on virtual time
//   quizgame --check-quizzes [FILE] [--resources DIR]   check a quiz file (default: the game's own)
//   --reduced-motion (play, driver): endless pulses and twinkles, shakes and moves are left out
struct AppOptions {
    enum class Mode { Play, Driver, CheckQuizzes, Help };
    Mode mode = Mode::Play;
    std::string prefsFile;      // empty: the per-user data folder
    std::string resourcesDir;   // empty: the assets installed with the game
    std::string quizFile;       // empty: the game's own quiz file
    std::string language;       // --lang: the interface's language ("ko", "en"); empty: the device's
    bool reducedMotion = false; // --reduced-motion (or QUIZ_REDUCED_MOTION=1): no pulses, shakes, moves
    std::string error;          // set when the command line could not be read

    static AppOptions Parse(const std::vector<std::string>& args);
    static const char* Usage();
};
