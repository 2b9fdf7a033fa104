#include "scene/Texts.h"

#include <cctype>

#include "platform/Engine.h"

namespace {
// "ko-KR", "ko_KR.UTF-8", "KO" -> "ko".
std::string PrimaryTag(std::string_view language) {
    std::string tag;
    for (char c : language) {
        if (c == '-' || c == '_' || c == '.' || c == '@') break;
        tag += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return tag;
}
} // namespace

const Texts* Texts::Find(std::string_view language) {
    const std::string tag = PrimaryTag(language);
    for (const Texts* t : {&Korean(), &English()})
        if (tag == t->language) return t;
    return nullptr;
}

const Texts& Texts::Pick(const std::vector<std::string>& languages) {
    for (const auto& language : languages)
        if (const Texts* t = Find(language)) return *t;
    return English();
}

const Texts& Texts::Current() {
    platform::Engine* engine = platform::Engine::TryCurrent();
    const Texts* t = engine ? Find(engine->GetScene().Language()) : nullptr;
    return t ? *t : English();
}

std::string Texts::Fill(std::string_view format, std::string_view first, std::string_view second) {
    std::string out;
    for (size_t i = 0; i < format.size(); ++i) {
        if (format.substr(i, 3) == "{0}") {
            out += first;
            i += 2;
        } else if (format.substr(i, 3) == "{1}") {
            out += second;
            i += 2;
        } else {
            out += format[i];
        }
    }
    return out;
}
