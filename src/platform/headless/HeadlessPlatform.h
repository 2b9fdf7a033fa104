#pragma once
#include <memory>
#include <string>

#include "platform/Engine.h"
#include "platform/headless/ManualClock.h"
#include "platform/headless/RecordingAudio.h"
#include "platform/headless/RecordingLinks.h"
#include "platform/headless/RecordingLog.h"

namespace platform {

// The test backend: an engine on virtual time. No time passes except through RunFor / RunFrames;
// the wall clock and the monotonic clock move with the frames, and the wall clock can be set on
// its own. Sounds, log lines and links are recorded.
class HeadlessPlatform {
  public:
    static constexpr double kFrame = 1.0 / 60.0;

    // prefs: the preferences store to use (memory when empty); resourceDir: where resources live.
    explicit HeadlessPlatform(std::unique_ptr<PreferencesStore> prefs = nullptr, std::string resourceDir = "",
                              unsigned seed = 1);
    ~HeadlessPlatform();

    Engine& GetEngine() { return *engine_; }
    Scene& GetScene() { return engine_->GetScene(); }
    PreferencesStore& Prefs() { return engine_->Prefs(); }

    void Step(double dt);
    void RunFrames(int frames);
    // Runs whole frames of 1/60 s until `seconds` have passed (rounded to the nearest frame).
    void RunFor(double seconds);
    // The device's clock is set forward (or back): the wall clock moves, the monotonic one does not.
    void MoveWallClock(double seconds) { clock_->Jump(seconds); }

    // A press and release at the centre of the object, through the normal input path.
    bool Click(const ViewObject& o);
    bool Click(const std::string& path);
    bool Tap(Vec2 screenPoint);

    RecordingAudio& Sounds() { return *audio_; }
    RecordingLog& Logs() { return *log_; }
    RecordingLinks& Links() { return *links_; }
    ManualClock& Clock() { return *clock_; }

    // The centre of an object's rectangle on screen (reference units, origin bottom left).
    static Vec2 CentreOf(const ViewObject& o);

  private:
    RecordingAudio* audio_;
    RecordingLog* log_;
    RecordingLinks* links_;
    ManualClock* clock_;
    std::unique_ptr<Engine> engine_;
};

} // namespace platform
