#include "app/DesktopApp.h"
#include "app/KeyboardFocus.h"
#include "app/KeyboardShortcuts.h"
#include "app/LanguageChoice.h"
#include "app/QuizCountsCache.h"
#include "app/ResourceLocator.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <string_view>

#include <SDL.h>

#include "data/CSVReader.h"
#include "menu/LevelsPopupController.h"
#include "menu/MainCanvasController.h"
#include "platform/Engine.h"
#include "platform/log/Log.h"
#include "platform/log/StderrLog.h"
#include "platform/prefs/JsonFilePreferences.h"
#include "platform/prefs/MemoryPreferences.h"
#include "platform/resources/FileResources.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlEvents.h"
#include "platform/sdl/SdlLinkOpener.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/system/LocalWallClock.h"
#include "platform/ui/ScrollView.h"
#include "scene/AdOverlay.h"
#include "scene/GameScene.h"

namespace {

constexpr const char* kTitle = "Quiz Stage";
constexpr int kWindowWidth = 540;
constexpr int kWindowHeight = 960;
constexpr double kLongestFrame = 1.0 / 3; // a stall (a dragged window, a breakpoint) is not a time jump

std::unique_ptr<platform::PreferencesStore> Preferences(const AppOptions& options) {
    std::string file = options.prefsFile;
    if (file.empty()) {
        if (char* p = SDL_GetPrefPath("quizgame", "quizgame")) {
            file = std::string(p) + "prefs.json";
            SDL_free(p);
        }
    }
    if (file.empty()) {
        std::fprintf(stderr,
                     "[error] no folder for the settings (%s); progress is kept until the game ends\n",
                     SDL_GetError());
        return std::make_unique<platform::MemoryPreferences>(
            platform::PreferencesStore::Keeping::Unavailable);
    }
    // A second copy of the game on the same file plays from memory and says so on the title,
    // rather than refusing to start: the player can still play, only not keep what they do.
    return std::make_unique<platform::JsonFilePreferences>(file);
}

// Desktop keys for the touch screen: 1/2/3 answer, O and X, Enter for the main button; Tab and
// Shift+Tab move a focus between the buttons, and Enter or Space press the focused one.
void PressShortcut(platform::Engine& engine, KeyboardFocus& focus, const SDL_Keysym& keysym) {
    using Key = KeyboardShortcuts::Key;
    switch (keysym.scancode) {
    case SDL_SCANCODE_TAB:
        focus.Move(engine, (keysym.mod & KMOD_SHIFT) != 0);
        break;
    case SDL_SCANCODE_1:
    case SDL_SCANCODE_KP_1:
        KeyboardShortcuts::Press(engine, Key::One);
        break;
    case SDL_SCANCODE_2:
    case SDL_SCANCODE_KP_2:
        KeyboardShortcuts::Press(engine, Key::Two);
        break;
    case SDL_SCANCODE_3:
    case SDL_SCANCODE_KP_3:
        KeyboardShortcuts::Press(engine, Key::Three);
        break;
    case SDL_SCANCODE_O:
        KeyboardShortcuts::Press(engine, Key::O);
        break;
    case SDL_SCANCODE_X:
        KeyboardShortcuts::Press(engine, Key::X);
        break;
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER:
    case SDL_SCANCODE_SPACE:
        if (!focus.Press(engine)) KeyboardShortcuts::Press(engine, Key::Enter);
        break;
    default:
        break;
    }
}

// What is slow to make (rasterised sprites, unpacked fonts), kept for the next start.
std::string CacheDir() {
    std::string dir;
    if (char* p = SDL_GetPrefPath("quizgame", "quizgame")) {
        dir = p;
        SDL_free(p);
    }
    while (!dir.empty() && dir.back() == '/')
        dir.pop_back();
    return dir;
}

double EnvNumber(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::atof(v) : 0;
}

// Switches for bench/desktop_bench.sh.
struct BenchSwitches {
    bool firstFrame = EnvNumber("BENCH_FIRST_FRAME") > 0; // quit once the first frame is presented
    double seconds = EnvNumber("BENCH_SECONDS");          // quit after this long
    double fpsCap = EnvNumber("BENCH_FPS_CAP");
    // 1: open the level list half a second in; 2: open it and keep it scrolling end to end.
    int openLevels = static_cast<int>(EnvNumber("BENCH_OPEN_LEVELS"));
    bool Any() const { return firstFrame || seconds > 0 || fpsCap > 0 || openLevels > 0; }
};

// The level list for the benchmarks: opened as the Levels button does, then (for 2) scrolled at a
// steady speed from end to end, so that every frame moves rows in and out of view.
void DriveLevelList(platform::Engine& engine, const BenchSwitches& bench) {
    constexpr double kOpenAt = 0.5;
    constexpr double kSpeed = 3000; // layout units a second
    if (bench.openLevels <= 0 || engine.Time() < kOpenAt) return;
    platform::ViewObject* main = engine.GetScene().Find("/Main Canvas");
    auto* controller = main ? main->GetComponent<MainCanvasController>() : nullptr;
    if (!controller) return;
    if (!controller->IsPopupOpen()) {
        controller->OnClickLevelsButton();
        return;
    }
    if (bench.openLevels < 2 || !controller->levelsPopupController) return;
    auto* scroll = controller->levelsPopupController->Owner().GetComponentInChildren<platform::ScrollView>();
    const float range = scroll ? scroll->MaxOffset() : 0;
    if (range <= 0) return;
    const double travelled = std::fmod((engine.Time() - kOpenAt) * kSpeed, 2.0 * range);
    scroll->SetOffset(static_cast<float>(travelled < range ? travelled : 2.0 * range - travelled));
}

long long UnixMillis() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

} // namespace

int DesktopApp::Run(const AppOptions& options) {
    const BenchSwitches bench;
    const std::string resourcesDir = ResourceLocator::ForThisProcess(options.resourcesDir);
    // The quiz file is counted on a thread while SDL starts and the window opens, and its counts
    // are kept in the per-user cache: a start after the first reads them instead of the file while
    // the file is unchanged. Failing here, the game's own first use tries again and says why.
    const std::string cacheDir = CacheDir();
    // The interface's language: --lang, else the desktop's own (LANGUAGE, LC_ALL, LC_MESSAGES, LANG).
    const std::string language = LanguageChoice::Pick(
        options.language,
        LanguageChoice::FromEnvironment([](const char* name) { return std::getenv(name); }));
    auto quizzes =
        std::async(std::launch::async, [resourcesDir, cacheDir, language]() -> std::unique_ptr<CSVReader> {
            try {
                const platform::FileResources resources(resourcesDir);
                const std::string quizName = LanguageChoice::QuizFile(resources, language);
                const std::string quizFile = resources.PathOf(quizName, ".csv");
                // One cache for each quiz file (a folder of resources given with --resources has its own).
                const std::string cacheFile =
                    cacheDir.empty() || quizFile.empty()
                        ? ""
                        : cacheDir + "/quiz-counts-" + std::to_string(std::hash<std::string>{}(quizFile));
                if (auto counts = QuizCountsCache::Load(cacheFile, quizFile))
                    return std::make_unique<CSVReader>(resources, quizName, std::move(*counts));
                auto reader = std::make_unique<CSVReader>(resources, quizName);
                QuizCountsCache::Save(cacheFile, quizFile, reader->GetCounts());
                return reader;
            } catch (const std::exception&) {
                return nullptr;
            }
        });
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (!platform::SdlWindow::StartVideo()) {
        std::fprintf(stderr, "quizgame: cannot start SDL: %s\n", SDL_GetError());
        return 1;
    }
    int exitCode = 0;
    long frames = 0;
    {
        platform::Engine::Services services;
        services.resources = std::make_unique<platform::FileResources>(resourcesDir);
        const platform::ResourceStore& resources = *services.resources;
        services.prefs = Preferences(options);
        auto audio = std::make_unique<platform::SdlAudio>(resources);
        platform::SdlAudio& sound = *audio;
        services.audio = std::move(audio);
        services.log = std::make_unique<platform::StderrLog>();
        services.links = std::make_unique<platform::SdlLinkOpener>();
        services.clock = std::make_unique<platform::LocalWallClock>();
        // The desktop has no ads SDK or store: on-screen stand-ins that always fill and succeed.
        const platform::SimulatedServicesScript servicesScript;
        platform::Engine engine(std::move(services));
        AdOverlay::Install(engine, servicesScript);
        // Sound (and the library that plays it) can wait until the first frame is on screen.
        sound.OpenLater();

        std::string error;
        auto window =
            platform::SdlWindow::Create(kTitle, kWindowWidth, kWindowHeight, resources, cacheDir, &error);
        if (!window) {
            std::fprintf(stderr, "quizgame: %s\n", error.c_str());
            exitCode = 1;
        } else {
            CSVReader::Adopt(quizzes.get());
            engine.GetScene().SetLanguage(language);
            // Less motion: --reduced-motion, or QUIZ_REDUCED_MOTION=1 in the environment.
            const char* reduce = std::getenv("QUIZ_REDUCED_MOTION");
            engine.Tweens().SetReducedMotion(options.reducedMotion ||
                                             (reduce && *reduce && std::string_view(reduce) != "0"));
            GameScene::Build(engine.GetScene());
            platform::SdlEvents events(engine, *window);
            KeyboardFocus focus;

            // Vsync paces the loop; the cap only keeps a display without vsync from spinning.
            const int refresh = window->RefreshRate();
            const double cap = bench.fpsCap > 0 ? bench.fpsCap : (refresh > 0 ? refresh : 60) * 1.05;
            const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
            const Uint64 begin = SDL_GetPerformanceCounter();
            Uint64 last = begin;
            bool running = true;
            while (running) {
                const Uint64 frameStart = SDL_GetPerformanceCounter();
                SDL_Event e;
                while (SDL_PollEvent(&e)) {
                    if (events.IsFreshKeyDown(e)) PressShortcut(engine, focus, e.key.keysym);
                    if (!events.Handle(e)) running = false;
                }
                if (!running) break;

                const double dt = std::min((frameStart - last) / freq, kLongestFrame);
                last = frameStart;
                sound.Update();
                DriveLevelList(engine, bench);
                // The layout takes the window's shape: a resized window shows no band.
                engine.GetScene().SetScreen(window->Screen(engine.GetScene().BaseSize()));
                engine.Step(dt);
                focus.Update(engine);
                // A back key that no component of the game took closes the game here.
                if (engine.BackKeyUnhandled()) engine.Quit();
                if (engine.QuitRequested()) break;

                if (!events.InBackground()) {
                    // An unchanged screen is neither drawn nor presented; the frame cap paces the loop.
                    if (window->Draw(engine.GetScene())) {
                        window->Present();
                        // What the first frame does not need waits until it is on screen.
                        if (++frames == 1 && !bench.firstFrame) {
                            window->SetIcon();
                            sound.OpenInBackground();
                        }
                    }
                    if (frames == 1 && bench.firstFrame) {
                        std::printf("BENCH_FIRST_FRAME_AT_MS=%lld\n", UnixMillis());
                        break;
                    }
                }
                if (bench.seconds > 0 && (SDL_GetPerformanceCounter() - begin) / freq >= bench.seconds) break;

                const double minFrame = events.InBackground() ? 1.0 / 20 : 1.0 / cap;
                const double spent = (SDL_GetPerformanceCounter() - frameStart) / freq;
                if (spent < minFrame) SDL_Delay(static_cast<Uint32>((minFrame - spent) * 1000));
            }
        }
    }
    if (bench.Any()) std::printf("BENCH_FRAMES=%ld\n", frames);
    SDL_Quit();
    return exitCode;
}
