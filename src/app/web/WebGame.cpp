#include "app/web/WebGame.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include <emscripten.h>
#include <emscripten/html5.h>

#include "app/KeyboardShortcuts.h"
#include "app/web/WebResources.h"
#include "app/web/WebSite.h"
#include "data/CSVReader.h"
#include "platform/log/Log.h"
#include "platform/prefs/DocumentPreferences.h"
#include "platform/system/LocalWallClock.h"
#include "platform/web/ConsoleLog.h"
#include "platform/web/LocalStorage.h"
#include "platform/web/WebLinkOpener.h"
#include "scene/AdOverlay.h"
#include "scene/Art.h"
#include "scene/GameScene.h"

namespace {

constexpr double kFrame = 1.0 / 60;
constexpr double kLongestFrame = 1.0 / 3; // a stalled tab is not a time jump

EM_JS(void, quiz_page_attach, (int realLoop), { Module.quizPage.attach(!!realLoop); });
EM_JS(void, quiz_page_state, (const char* state), { Module.quizPage.state(UTF8ToString(state)); });
EM_JS(void, quiz_page_first_frame, (), { Module.quizPage.firstFrame(); });
EM_JS(void, quiz_page_whole_frame, (), { Module.quizPage.wholeFrame(); });
EM_JS(void, quiz_page_content_frame, (), { Module.quizPage.contentFrame(); });
EM_JS(void, quiz_page_rearm, (), { Module.quizPage.rearm(); });
EM_JS(void, quiz_page_closed, (int kept), { Module.quizPage.closed(kept); });
// state: 0 the quiz file is whole, 1 it is still coming, 2 it cannot be used.
EM_JS(void, quiz_page_quiz_stages, (int stages, int state), { Module.quizFile.counted(stages, state); });
EM_JS(int, quiz_page_reduced_motion, (),
      { return window.matchMedia && window.matchMedia("(prefers-reduced-motion: reduce)").matches ? 1 : 0; });

std::unique_ptr<WebGame>& Slot() {
    static std::unique_ptr<WebGame> game;
    return game;
}

EM_BOOL OnAnimationFrame(double nowMs, void*) {
    WebGame* game = WebGame::Instance();
    return game && game->Frame(nowMs) ? EM_TRUE : EM_FALSE;
}

} // namespace

WebGame::WebGame() {
    platform::Engine::Services services;
    auto resources = std::make_unique<WebResources>(WebSite::kResourcesDir, WebSite::kAssetBase);
    resources->StreamText(CSVReader::QuizFile);
    resources_ = resources.get();
    services.resources = std::move(resources);
    services.log = std::make_unique<platform::ConsoleLog>();
    services.prefs = std::make_unique<platform::DocumentPreferences>(
        std::make_unique<platform::LocalStorage>(), WebSite::kPrefsKey);
    auto audio = std::make_unique<platform::WebAudio>();
    audio_ = audio.get();
    services.audio = std::move(audio);
    services.links = std::make_unique<platform::WebLinkOpener>();
    services.clock = std::make_unique<platform::LocalWallClock>();
    engine_ = std::make_unique<platform::Engine>(std::move(services));
    // No ads SDK or store in a browser: the on-screen stand-ins, which always fill and succeed.
    AdOverlay::Install(*engine_, script_);
    renderer_ = std::make_unique<platform::WebRenderer>(WebSite::kAssetBase);
    a11y_ = std::make_unique<platform::AccessibilityLayer>(
        [this](float x, float y) { return renderer_->CssToLayout(x, y); });
}

WebGame::~WebGame() = default;

WebGame* WebGame::Instance() {
    return Slot().get();
}

void WebGame::Start(const std::string& language) {
    Slot() = std::make_unique<WebGame>();
    WebGame& game = *Slot();
    game.engine_->GetScene().SetLanguage(language);
    game.engine_->Tweens().SetReducedMotion(quiz_page_reduced_motion() != 0);
    // The engine is current from here on: what the scene logs while it is built goes to the console.
    // The quiz file comes while the title plays: its reader counts it as the page hands it over.
    auto quizzes = CSVReader::Streamed(CSVReader::QuizFile);
    game.quizzes_ = quizzes.get();
    CSVReader::Adopt(std::move(quizzes));
    GameScene::Build(game.engine_->GetScene());
    quiz_page_attach(1);
    quiz_page_state("running");
    emscripten_request_animation_frame_loop(&OnAnimationFrame, nullptr);
}

bool WebGame::Frame(double nowMs) {
    if (closed_) return false;
    // Some browsers still run frames for a hidden page: the game's time stands still all the same.
    if (hidden_) return true;
    // The canvas drawn off the page's thread is behind: this frame waits (its time goes to the next).
    if (!platform::WebRenderer::CanvasReady()) return true;
    const double dt = lastMs_ < 0 ? kFrame : std::clamp((nowMs - lastMs_) / 1000, 0.0, kLongestFrame);
    // A slow phone that cannot keep up with what moves is drawn at fewer pixels from here on.
    if (lastMs_ >= 0 && drewLast_ && density_.AfterDrawing(nowMs - lastMs_, renderer_->LastShare())) {
        char ratio[16];
        std::snprintf(ratio, sizeof ratio, "%g", density_.Ratio());
        platform::Log::Info(std::string("frames that draw take too long here: the canvas is drawn at ") +
                            ratio + " device px per CSS px from now on");
        ApplySize();
    }
    lastMs_ = nowMs;
    engine_->Step(dt);
    // A back key that no component took closes the game, as on the desktop and in the driver.
    if (engine_->BackKeyUnhandled()) engine_->Quit();
    if (engine_->QuitRequested()) {
        Close();
        return false;
    }
    if (backPressed_) {
        // The back key did not close the game: the next back gesture must come to us again.
        backPressed_ = false;
        quiz_page_rearm();
    }
    drewLast_ = renderer_->Draw(engine_->GetScene());
    if (drewLast_ && !drawnOnce_) {
        drawnOnce_ = true;
        quiz_page_first_frame();
    }
    a11y_->Update(*engine_);
    if (drawnOnce_ && !contentOnce_ && renderer_->PictureDrawn()) {
        contentOnce_ = true;
        quiz_page_content_frame();
    }
    // The first whole frame: drawn with every sprite it shows (they arrive after the first one).
    if (drawnOnce_ && !wholeOnce_ && renderer_->AssetsSettled()) {
        wholeOnce_ = true;
        quiz_page_whole_frame();
        // The clips come after that, so that they do not hold it back, and the other screens'
        // sprites while the page is idle, so that no touch waits for them.
        audio_->Preload({Art::Clips.begin(), Art::Clips.end()});
        renderer_->Prefetch({Art::Sprites.begin(), Art::Sprites.end()});
    }
    return true;
}

void WebGame::QuizPiece(std::string_view bytes) {
    if (!quizzes_ || !quizzes_->Counting()) return;
    quizzes_->AddPiece(bytes);
    if (quizzes_->Failure()) {
        platform::Log::Error(std::string("the quiz file cannot be used: ") + quizzes_->Failure()->what());
        quiz_page_quiz_stages(0, 2);
        return;
    }
    if (quizzes_->TotalStage() != quizStages_) {
        quizStages_ = quizzes_->TotalStage();
        quiz_page_quiz_stages(quizStages_, 1);
    }
}

void WebGame::QuizEnd(bool whole, const std::string& why) {
    if (!quizzes_ || !quizzes_->Counting()) return;
    if (whole)
        quizzes_->Finish();
    else
        quizzes_->Fail(QuizFileError::Unreadable(CSVReader::QuizFile, why));
    if (const QuizFileError* failure = quizzes_->Failure())
        platform::Log::Error(std::string("the quiz file cannot be used: ") + failure->what());
    else
        platform::Log::Info("the quiz file has come whole: " + std::to_string(quizzes_->TotalStage()) +
                            " stages");
    quiz_page_quiz_stages(quizzes_->TotalStage(), quizzes_->Failure() ? 2 : 0);
}

void WebGame::QuizRange(std::uint64_t offset, std::string bytes) {
    if (resources_) resources_->TakeRange(offset, std::move(bytes));
}

void WebGame::Close() {
    closed_ = true;
    engine_->Prefs().Flush();
    audio_->Close();
    renderer_->HideTop();
    a11y_->Clear();
    platform::Log::Info("the game has quit");
    // The closing screen says whether the progress outlasts the page, as the store found its writes.
    quiz_page_closed(engine_->Prefs().CanKeepProgress() ? 1 : 0);
}

void WebGame::Yield(bool save) {
    if (closed_) return;
    closed_ = true;
    // Saved only while the other tab waits for us; once it has taken the game, it may have read
    // the progress already, and a write from here would put an older game over its.
    if (save) engine_->Prefs().Flush();
    engine_->Prefs().Relinquish(); // whatever runs on here writes nothing more
    audio_->Close();
    renderer_->HideTop();
    platform::Log::Info(save ? "the game went to another tab" : "the game was taken by another tab");
}

void WebGame::Pointer(int kind, int id, float x, float y, double seconds) {
    if (closed_) return;
    auto& input = engine_->Input();
    const platform::Vec2 p = renderer_->CssToLayout(x, y);
    switch (kind) {
    case 0:
        if (pointerId_ != -1) return;
        pointerId_ = id;
        input.PointerDown(p, seconds);
        break;
    case 1:
        if (id == pointerId_) input.PointerMove(p, seconds);
        break;
    case 2:
        if (id != pointerId_) return;
        pointerId_ = -1;
        input.PointerUp(p, seconds);
        break;
    default:
        // The browser took the pointer (a scroll, a system gesture): released far away, it clicks nothing.
        if (id != pointerId_) return;
        pointerId_ = -1;
        input.PointerUp({-1e6f, -1e6f}, seconds);
        break;
    }
}

void WebGame::Wheel(float x, float y, float notches) {
    if (closed_) return;
    engine_->Input().Wheel(renderer_->CssToLayout(x, y), notches);
}

bool WebGame::Key(const std::string& code) {
    if (closed_) return false;
    using K = KeyboardShortcuts::Key;
    if (code == "Escape") {
        engine_->PressBackKey();
        return true;
    }
    static constexpr std::pair<const char*, K> kKeys[] = {
        {"Digit1", K::One},   {"Numpad1", K::One},       {"Digit2", K::Two}, {"Numpad2", K::Two},
        {"Digit3", K::Three}, {"Numpad3", K::Three},     {"KeyO", K::O},     {"KeyX", K::X},
        {"Enter", K::Enter},  {"NumpadEnter", K::Enter}, {"Space", K::Enter}};
    for (const auto& [name, key] : kKeys)
        if (code == name) {
            KeyboardShortcuts::Press(*engine_, key);
            return true;
        }
    return false;
}

void WebGame::AccessiblePress(int id) {
    if (!closed_) a11y_->Press(*engine_, id);
}

void WebGame::Back() {
    if (closed_) return;
    backPressed_ = true;
    engine_->PressBackKey();
}

void WebGame::SetVisible(bool visible) {
    if (closed_ || visible == !hidden_) return;
    hidden_ = !visible;
    // The setting may have changed while the page was away.
    if (visible) engine_->Tweens().SetReducedMotion(quiz_page_reduced_motion() != 0);
    if (hidden_) engine_->Prefs().Flush(); // a hidden page may be killed without another word
    lastMs_ = -1;
    engine_->AppState().Raise(hidden_ ? platform::AppStateNotifier::State::Background
                                      : platform::AppStateNotifier::State::Foreground);
}

void WebGame::PageHide() {
    if (closed_) return;
    engine_->Prefs().Flush();
    SetVisible(false);
}

void WebGame::Resize(float width, float height, float dpr, float top, float right, float bottom, float left,
                     bool handheld) {
    size_ = {width, height, top, right, bottom, left};
    density_.SetDevice(dpr);
    ApplySize();
    platform::Scene& scene = engine_->GetScene();
    scene.SetScreen(platform::ScreenArea::Fit(width, height, scene.BaseSize(), {top, right, bottom, left},
                                              handheld && width > height));
}

void WebGame::ApplySize() {
    const PageSize& s = size_;
    renderer_->Resize(s.width, s.height, density_.Ratio(), s.top, s.right, s.bottom, s.left);
}
