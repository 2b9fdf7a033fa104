#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/resources/ResourceStore.h"

// Which language the interface speaks, and which quiz file goes with it: `--lang` (or the page's
// ?lang=) when given, else the first of the device's languages that has a table (English when
// none has). A quiz file may come in a language of its own beside the default one
// ("Data/quizzes.ko" beside "Data/quizzes"); the default one serves every other language.
class LanguageChoice {
  public:
    using Getenv = std::function<const char*(const char*)>;

    // The desktop's languages, most wanted first: LANGUAGE (a colon-separated list), then LC_ALL,
    // LC_MESSAGES and LANG, as gettext reads them; "C" and "POSIX" name none.
    static std::vector<std::string> FromEnvironment(const Getenv& getenv);
    // The language code of the interface: `forced` when it names a table, else picked from `device`.
    static std::string Pick(const std::string& forced, const std::vector<std::string>& device);
    // The quiz file's resource name for `language`: its own file when there is one, else the default.
    static std::string QuizFile(const platform::ResourceStore& resources, const std::string& language);
    // The quiz files of every language beside `defaultFile` (a path ending in ".csv"), sorted.
    static std::vector<std::string> LanguageFilesBeside(const std::string& defaultFile);
};
