#include "app/LanguageChoice.h"

#include <algorithm>
#include <filesystem>

#include "data/CSVReader.h"
#include "scene/Texts.h"

std::vector<std::string> LanguageChoice::FromEnvironment(const Getenv& getenv) {
    std::vector<std::string> out;
    auto add = [&out](std::string value) {
        if (value.empty() || value == "C" || value.rfind("C.", 0) == 0 || value == "POSIX") return;
        out.push_back(std::move(value));
    };
    if (const char* list = getenv("LANGUAGE")) {
        std::string all(list);
        size_t start = 0;
        for (size_t colon; (colon = all.find(':', start)) != std::string::npos; start = colon + 1)
            add(all.substr(start, colon - start));
        add(all.substr(start));
    }
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* value = getenv(name)) add(value);
    return out;
}

std::string LanguageChoice::Pick(const std::string& forced, const std::vector<std::string>& device) {
    if (const Texts* t = Texts::Find(forced)) return t->language;
    return Texts::Pick(device).language;
}

std::string LanguageChoice::QuizFile(const platform::ResourceStore& resources, const std::string& language) {
    const std::string own = std::string(CSVReader::QuizFile) + "." + language;
    if (!language.empty() && resources.LoadTextRange(own, 0, 1)) return own;
    return CSVReader::QuizFile;
}

std::vector<std::string> LanguageChoice::LanguageFilesBeside(const std::string& defaultFile) {
    std::vector<std::string> out;
    const std::filesystem::path file(defaultFile);
    const std::string stem = file.stem().string() + ".";
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(file.parent_path(), ec)) {
        const std::string name = entry.path().filename().string();
        // quizzes.ko.csv: the stem, a language, ".csv"
        if (name.size() > stem.size() + 4 && name.rfind(stem, 0) == 0 && entry.path().extension() == ".csv" &&
            entry.is_regular_file(ec))
            out.push_back(entry.path().string());
    }
    std::sort(out.begin(), out.end());
    return out;
}
