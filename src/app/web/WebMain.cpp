// main() of the web build and the functions the page calls (js/page.js, window.quizDriver).
#include <emscripten.h>

#include <string>
#include <string_view>

#include "app/web/WebDriver.h"
#include "app/web/WebGame.h"

int main(int argc, char** argv) {
    // The page passes "--driver" when opened with ?driver.
    bool driver = false;
    for (int i = 1; i < argc; ++i)
        if (std::string_view(argv[i]) == "--driver") driver = true;
    if (driver)
        WebDriver::Start();
    else
        WebGame::Start();
    return 0; // the runtime stays: the browser's frames and events carry on
}

extern "C" {

EMSCRIPTEN_KEEPALIVE const char* quiz_driver(const char* line) {
    static const std::string kNotStarted = R"({"ok":false,"error":"the driver has not started"})";
    WebDriver* driver = WebDriver::Instance();
    return driver ? driver->Handle(line ? line : "").c_str() : kNotStarted.c_str();
}

EMSCRIPTEN_KEEPALIVE void quiz_pointer(int kind, int id, double x, double y, double seconds) {
    if (WebGame* game = WebGame::Instance())
        game->Pointer(kind, id, static_cast<float>(x), static_cast<float>(y), seconds);
}

EMSCRIPTEN_KEEPALIVE int quiz_key(const char* code) {
    WebGame* game = WebGame::Instance();
    return game && code && game->Key(code) ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE void quiz_a11y_press(int id) {
    if (WebGame* game = WebGame::Instance()) game->AccessiblePress(id);
}

EMSCRIPTEN_KEEPALIVE void quiz_back() {
    if (WebGame* game = WebGame::Instance()) game->Back();
}

EMSCRIPTEN_KEEPALIVE void quiz_visibility(int visible) {
    if (WebGame* game = WebGame::Instance()) game->SetVisible(visible != 0);
}

EMSCRIPTEN_KEEPALIVE void quiz_pagehide() {
    if (WebGame* game = WebGame::Instance()) game->PageHide();
}

EMSCRIPTEN_KEEPALIVE void quiz_resize(double width, double height, double dpr, double top, double right,
                                      double bottom, double left) {
    const auto f = [](double v) { return static_cast<float>(v); };
    if (WebGame* game = WebGame::Instance())
        game->Resize(f(width), f(height), f(dpr), f(top), f(right), f(bottom), f(left));
    else if (WebDriver* driver = WebDriver::Instance())
        driver->Resize(f(width), f(height), f(dpr), f(top), f(right), f(bottom), f(left));
}
}
