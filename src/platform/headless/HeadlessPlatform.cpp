/*
 * Assembles an engine from recording services and a manual clock, then drives it by hand in
 * virtual time. The engine receives ownership of the services, while raw pointers kept here let
 * tests inspect them. Clicks are turned into taps at a screen point and go through the engine's
 * input.
 */
#include "platform/headless/HeadlessPlatform.h"

#include <cmath>
#include <stdexcept>

#include "platform/prefs/MemoryPreferences.h"
#include "platform/resources/FileResources.h"

namespace platform {

namespace {
LocalTime DefaultStart() {
    // 2026-03-14 09:00:00 local: a fixed moment keeps tests repeatable.
    return LocalTime(std::chrono::seconds(1773478800));
}
} // namespace

HeadlessPlatform::HeadlessPlatform(std::unique_ptr<PreferencesStore> prefs, std::string resourceDir,
                                   unsigned seed) {
    Engine::Services s;
    s.prefs = prefs ? std::move(prefs) : std::make_unique<MemoryPreferences>();
    s.resources = std::make_unique<FileResources>(resourceDir.empty() ? "." : resourceDir);
    auto audio = std::make_unique<RecordingAudio>();
    auto log = std::make_unique<RecordingLog>();
    auto links = std::make_unique<RecordingLinks>();
    auto clock = std::make_unique<ManualClock>(DefaultStart());
    // These pointers must be taken before the moves below, which leave the unique_ptrs empty.
    audio_ = audio.get();
    log_ = log.get();
    links_ = links.get();
    clock_ = clock.get();
    s.audio = std::move(audio);
    s.log = std::move(log);
    s.links = std::move(links);
    s.clock = std::move(clock);
    engine_ = std::make_unique<Engine>(std::move(s), seed);
}

HeadlessPlatform::~HeadlessPlatform() = default;

// The clock moves first, so code run by this engine step already reads the advanced time.
void HeadlessPlatform::Step(double dt) {
    clock_->Advance(dt);
    engine_->Step(dt);
}

// Stops early once the engine has been asked to quit, so RunFor can also cover less time than
// requested.
void HeadlessPlatform::RunFrames(int frames) {
    for (int i = 0; i < frames && !engine_->QuitRequested(); ++i)
        Step(kFrame);
}

// 0.1 s runs 6 frames, 0.02 s (1.2 frames) runs 1, and 0.005 s (0.3 frames) runs none.
void HeadlessPlatform::RunFor(double seconds) {
    RunFrames(static_cast<int>(std::lround(seconds / kFrame)));
}

Vec2 HeadlessPlatform::CentreOf(const ViewObject& o) {
    const auto r = o.Resolve();
    return r.toScreen.Apply(r.min + r.size * 0.5f);
}

bool HeadlessPlatform::Click(const ViewObject& o) {
    return Tap(CentreOf(o));
}

// A path that finds nothing throws, which keeps a mistyped path distinct from a tap that returned
// false.
bool HeadlessPlatform::Click(const std::string& path) {
    ViewObject* o = GetScene().Find(path);
    if (!o) throw std::invalid_argument("no object at " + path);
    return Click(*o);
}

bool HeadlessPlatform::Tap(Vec2 p) {
    return engine_->Input().Tap(p, engine_->Time());
}

} // namespace platform
