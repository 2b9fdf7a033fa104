// main() of the web build and the functions the page calls (js/page.js, window.quizDriver).
#include <emscripten.h>

#include <string>
#include <string_view>

#include "app/web/WebDriver.h"
#include "app/web/WebGame.h"
#include "platform/web/IcuData.h"

int main(int argc, char** argv) {
    // The page passes "--driver" when opened with ?driver, and "--lang CODE": the language it picked.
    bool driver = false;
    std::string language = "en";
    for (int i = 1; i < argc; ++i)
        if (std::string_view(argv[i]) == "--driver")
            driver = true;
        else if (std::string_view(argv[i]) == "--lang" && i + 1 < argc)
            language = argv[++i];
    if (driver)
        WebDriver::Start(language);
    else
        WebGame::Start(language);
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

EMSCRIPTEN_KEEPALIVE void quiz_wheel(double x, double y, double notches) {
    if (WebGame* game = WebGame::Instance())
        game->Wheel(static_cast<float>(x), static_cast<float>(y), static_cast<float>(notches));
}

EMSCRIPTEN_KEEPALIVE int quiz_key(const char* code) {
    WebGame* game = WebGame::Instance();
    return game && code && game->Key(code) ? 1 : 0;
}

// A line-break dictionary the page fetched for the quiz file (js/icu.js), before the texts of its
// script are laid out.
EMSCRIPTEN_KEEPALIVE int quiz_icu_add_data(const void* bytes, int size) {
    return size > 0 && platform::IcuData::AddPackage(bytes, static_cast<std::size_t>(size)) ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE void quiz_file_piece(const char* bytes, int size) {
    if (WebGame* game = WebGame::Instance(); game && bytes && size > 0)
        game->QuizPiece(std::string_view(bytes, static_cast<std::size_t>(size)));
}

EMSCRIPTEN_KEEPALIVE void quiz_file_end(int whole, const char* why) {
    if (WebGame* game = WebGame::Instance()) game->QuizEnd(whole != 0, why ? why : "");
}

EMSCRIPTEN_KEEPALIVE void quiz_file_range(double offset, const char* bytes, int size) {
    if (WebGame* game = WebGame::Instance(); game && offset >= 0)
        game->QuizRange(static_cast<std::uint64_t>(offset),
                        bytes && size > 0 ? std::string(bytes, static_cast<std::size_t>(size))
                                          : std::string());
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

EMSCRIPTEN_KEEPALIVE void quiz_yield(int save) {
    if (WebGame* game = WebGame::Instance()) game->Yield(save != 0);
}

EMSCRIPTEN_KEEPALIVE void quiz_pagehide() {
    if (WebGame* game = WebGame::Instance()) game->PageHide();
}

EMSCRIPTEN_KEEPALIVE void quiz_resize(double width, double height, double dpr, double top, double right,
                                      double bottom, double left, int handheld) {
    const auto f = [](double v) { return static_cast<float>(v); };
    if (WebGame* game = WebGame::Instance())
        game->Resize(f(width), f(height), f(dpr), f(top), f(right), f(bottom), f(left), handheld != 0);
    else if (WebDriver* driver = WebDriver::Instance())
        driver->Resize(f(width), f(height), f(dpr), f(top), f(right), f(bottom), f(left));
}
}
