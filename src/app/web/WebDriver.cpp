#include "app/web/WebDriver.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include "app/DriverRequest.h"
#include "app/web/WebSite.h"
#include "platform/prefs/DocumentPreferences.h"
#include "platform/web/LocalStorage.h"
#include "scene/Art.h"
#include "scene/Ui.h"

namespace {

// The request goes through the heap, not the stack (ccall's strings). One longer than the driver
// takes is refused here by its length, before it could grow the heap for good.
EM_JS(void, quiz_page_attach_driver, (int maxBytes), {
    Module.quizPage.attach(false);
    window.quizDriver = function(line) {
        const text = String(line);
        const tooLong = JSON.stringify({ok : false, error : "request too long"});
        if (text.length > maxBytes) return tooLong; // a UTF-16 unit is at least a byte
        const n = lengthBytesUTF8(text) + 1;
        if (n - 1 > maxBytes) return tooLong;
        const p = _malloc(n);
        if (!p) return JSON.stringify({ok : false, error : "the request does not fit in memory"});
        stringToUTF8(text, p, n);
        try {
            return UTF8ToString(Module._quiz_driver(p));
        } finally {
            _free(p);
        }
    };
});
EM_JS(void, quiz_page_driver_ready, (), {
    Module.quizPage.firstFrame();
    Module.quizPage.wholeFrame();
    Module.quizPage.spritesAhead(); // it loads nothing ahead: sprites come as it is asked to draw
    Module.quizPage.state("driver");
});

std::unique_ptr<WebDriver>& Slot() {
    static std::unique_ptr<WebDriver> driver;
    return driver;
}

EM_BOOL OnAnimationFrame(double, void*) {
    WebDriver* driver = WebDriver::Instance();
    return driver && driver->Poll() ? EM_TRUE : EM_FALSE;
}

} // namespace

WebDriver::WebDriver(const std::string& language) {
    DriverSession::Setup setup;
    setup.language = language;
    setup.reducedMotion =
        EM_ASM_INT({
            return window.matchMedia && window.matchMedia("(prefers-reduced-motion: reduce)").matches ? 1 : 0;
        }) != 0;
    setup.prefs = std::make_unique<platform::DocumentPreferences>(std::make_unique<platform::LocalStorage>(),
                                                                  WebSite::kPrefsKey);
    setup.resourcesDir = WebSite::kResourcesDir;
    renderer_ = std::make_unique<platform::WebRenderer>(WebSite::kAssetBase);
    setup.screenshotPng = [this](platform::Scene& scene) { return renderer_->ScreenshotPngBase64(scene); };
    setup.metrics = [this]() -> platform::FontMetrics& { return renderer_->Metrics(); };
    session_ = std::make_unique<DriverSession>(std::move(setup));
    // A screenshot may come of a screen not drawn before: every sprite is asked for now, and the
    // page is ready once all have come.
    platform::Scene sprites;
    for (const char* name : Art::Sprites)
        Ui::AddImage(Ui::Stretch(sprites.Root(), name), name);
    renderer_->ScreenshotPngBase64(sprites);
}

WebDriver::~WebDriver() = default;

WebDriver* WebDriver::Instance() {
    return Slot().get();
}

void WebDriver::Start(const std::string& language) {
    Slot() = std::make_unique<WebDriver>(language);
    quiz_page_attach_driver(static_cast<int>(DriverRequest::kMaxLineBytes));
    emscripten_request_animation_frame_loop(&OnAnimationFrame, nullptr);
}

const std::string& WebDriver::Handle(const std::string& line) {
    reply_ = session_->Handle(line);
    return reply_;
}

bool WebDriver::Poll() {
    // Drawing asks for the sprites of what is shown; the driver is ready once they have come.
    renderer_->Draw(session_->Platform().GetScene());
    if (!ready_ && renderer_->AssetsSettled()) {
        ready_ = true;
        quiz_page_driver_ready();
    }
    return true;
}

void WebDriver::Resize(float width, float height, float dpr, float top, float right, float bottom,
                       float left) {
    renderer_->Resize(width, height, dpr, top, right, bottom, left);
}
