#include "platform/web/WebLinkOpener.h"

#include <emscripten.h>

#include "platform/log/Log.h"

namespace {

// Only web links leave the page; anything else (javascript:, data:) is refused.
EM_JS(int, quiz_open_link, (const char* url), {
    const text = UTF8ToString(url);
    let parsed;
    try {
        parsed = new URL(text, location.href);
    } catch (e) {
        return 0;
    }
    if (parsed.protocol != "https:" && parsed.protocol != "http:") return 0;
    window.open(parsed.href, "_blank", "noopener,noreferrer");
    return 1;
});

} // namespace

namespace platform {

void WebLinkOpener::Open(const std::string& url) {
    if (quiz_open_link(url.c_str()))
        Log::Info("opened " + url);
    else
        Log::Error("cannot open " + url + ": not a web link");
}

} // namespace platform
