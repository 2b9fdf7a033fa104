#include "platform/web/LocalStorage.h"

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>

#include <emscripten.h>

#include "platform/prefs/PrefsDocument.h"

namespace {

// Each returns a malloc'd UTF-8 text: "F" + the document, "A" when absent, "E" + the failure, or
// "" for a write that went through.
EM_JS(char*, quiz_storage_read, (const char* key), {
    let out;
    try {
        const v = window.localStorage.getItem(UTF8ToString(key));
        out = v == null ? "A" : "F" + v;
    } catch (e) {
        out = "E" + ((e && (e.name || e.message)) || String(e));
    }
    const n = lengthBytesUTF8(out) + 1;
    const p = _malloc(n);
    stringToUTF8(out, p, n);
    return p;
});

EM_JS(char*, quiz_storage_write, (const char* key, const char* text, int remove), {
    let out = "";
    try {
        if (remove)
            window.localStorage.removeItem(UTF8ToString(key));
        else
            window.localStorage.setItem(UTF8ToString(key), UTF8ToString(text));
    } catch (e) {
        out = "E" + ((e && (e.name || e.message)) || String(e));
    }
    const n = lengthBytesUTF8(out) + 1;
    const p = _malloc(n);
    stringToUTF8(out, p, n);
    return p;
});

std::string Take(char* p) {
    const std::unique_ptr<char, decltype(&std::free)> owned(p, &std::free);
    return p ? std::string(p) : std::string("E no reply");
}

} // namespace

namespace platform {

bool LocalStorage::Claim(const std::string&, std::string&) {
    return true;
}

DocumentStorage::ReadResult LocalStorage::Read(const std::string& key, std::uintmax_t limit) {
    std::string r = Take(quiz_storage_read(key.c_str()));
    ReadResult result;
    if (r.empty() || r[0] == 'A') return result;
    if (r[0] == 'F') {
        result.status = Status::Found;
        result.size = r.size() - 1;
        result.text = r.substr(1, static_cast<std::size_t>(limit < result.size ? limit + 1 : result.size));
    } else {
        result.status = Status::Failed;
        result.error = "cannot be read (" + r.substr(1) + ")";
    }
    return result;
}

std::string LocalStorage::Write(const std::string& key, const std::string& text) {
    const std::string r = Take(quiz_storage_write(key.c_str(), text.c_str(), 0));
    return r.empty() ? r : r.substr(1);
}

std::string LocalStorage::SetAside(const std::string& key, std::string& error) {
    const ReadResult read = Read(key, static_cast<std::uintmax_t>(-1) - 1);
    if (read.status != Status::Found) {
        error = read.status == Status::Absent ? "it is gone" : read.error;
        return "";
    }
    const auto now = std::chrono::system_clock::now();
    for (int n = 1; n <= 1000; ++n) {
        const std::string aside = PrefsDocument::AsideName(key, now, n);
        const ReadResult taken = Read(aside, 0);
        if (taken.status == Status::Found) continue;
        if (taken.status == Status::Failed) {
            error = taken.error;
            return "";
        }
        error = Write(aside, read.text);
        if (!error.empty()) return "";
        // The copy is whole: the entry itself may go (failing that, the next save replaces it).
        Take(quiz_storage_write(key.c_str(), "", 1));
        return aside;
    }
    error = "every name for it is taken";
    return "";
}

std::string LocalStorage::Describe(const std::string& key) const {
    return "localStorage[\"" + key + "\"]";
}

} // namespace platform
