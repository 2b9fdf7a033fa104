/*
 * Turns command-line words into options in one left-to-right pass over the defaults. A bad line is
 * reported through the error field, so that must be checked before the rest is used.
 */
#include "app/AppOptions.h"

// The program name must not be in args: it would be rejected as an unknown option.
AppOptions AppOptions::Parse(const std::vector<std::string>& args) {
    AppOptions o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Advances the loop's own index, so the value is not parsed as an option. It takes any
        // word: "--prefs --driver" names a file "--driver".
        auto value = [&](std::string& into) {
            if (i + 1 >= args.size()) {
                o.error = a + " needs a value";
                return;
            }
            into = args[++i];
        };
        if (a == "--driver")
            o.mode = Mode::Driver;
        else if (a == "--prefs")
            value(o.prefsFile);
        else if (a == "--resources")
            value(o.resourcesDir);
        else if (a == "--lang")
            value(o.language);
        else if (a == "--reduced-motion")
            o.reducedMotion = true;
        else if (a == "--check-quizzes") {
            // The last mode option wins.
            o.mode = Mode::CheckQuizzes;
            // Without a file: the quiz file the game itself would load.
            if (i + 1 < args.size() && args[i + 1].rfind("--", 0) != 0) o.quizFile = args[++i];
        } else if (a == "--help" || a == "-h")
            o.mode = Mode::Help;
        else
            o.error = "unknown option " + a;
        // Stops here so a later error cannot overwrite the first.
        if (!o.error.empty()) break;
    }
    return o;
}

const char* AppOptions::Usage() {
    return "usage: quizgame [--prefs FILE] [--resources DIR] [--lang ko|en] [--reduced-motion]\n"
           "       quizgame --driver [--prefs FILE] [--resources DIR] [--lang ko|en] [--reduced-motion]\n"
           "       quizgame --check-quizzes [FILE] [--resources DIR]\n";
}
