#pragma once
#include <functional>
#include <memory>
#include <string>

#include "app/DriverObjectIds.h"
#include "app/DriverRequest.h"
#include "app/KeyboardFocus.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/prefs/PreferencesStore.h"
#include "platform/scene/Scene.h"
#include "platform/simulated/SimulatedServicesScript.h"
#include "platform/text/FontMetrics.h"

// The game on virtual time behind the test driver: takes one request line, acts on it and answers
// with one reply line (JSON, no newline). Nothing runs between requests: time passes only through
// "step", and a click is delivered at once without running a frame.
class DriverSession {
  public:
    struct Setup {
        std::unique_ptr<platform::PreferencesStore> prefs; // memory when empty
        std::string resourcesDir;                          // where packaged resources are looked up
        std::function<void(platform::Scene&)> build;       // the composed game when empty
        // Where there are no files (a web page): "screenshot" replies with this base64 PNG in "png".
        std::function<std::string(platform::Scene&)> screenshotPng = nullptr;
        // The backend's font metrics, by which "tree" reports where labels draw (the desktop's
        // fonts when empty).
        std::function<platform::FontMetrics&()> metrics = nullptr;
        std::string language = "en"; // of the interface (and of its quiz file)
        bool reducedMotion = false;  // the player asked for less motion
    };

    explicit DriverSession(Setup setup);
    ~DriverSession();
    DriverSession(const DriverSession&) = delete;
    DriverSession& operator=(const DriverSession&) = delete;

    std::string Handle(const std::string& line);
    // True once the game quit (or "quit" was asked): the driver answers nothing more and exits.
    bool Finished() const { return finished_; }

    platform::HeadlessPlatform& Platform() { return *platform_; }
    // What the simulated ads and review services do; they keep a reference to it, which lives as
    // long as the session.
    const platform::SimulatedServicesScript& Script() const { return script_; }

  private:
    struct Reply;
    void Dispatch(const DriverRequest& r, Reply& reply);
    void Tree(const DriverRequest& r, Reply& reply);
    // Font metrics for reporting where labels draw, made at the first tree.
    platform::FontMetrics& Metrics();
    void TapAt(platform::Vec2 screenPoint, Reply& reply);
    void BackKey(Reply& reply);
    void Screenshot(const std::string& file, Reply& reply);
    platform::ViewObject* Target(const DriverRequest& r, Reply& reply);

    platform::SimulatedServicesScript script_; // before the platform: outlives the services using it
    std::unique_ptr<platform::HeadlessPlatform> platform_;
    DriverObjectIds ids_;
    KeyboardFocus focus_; // "tab" and "shift+tab", as on the desktop
    std::unique_ptr<platform::FontMetrics> metrics_;
    std::function<platform::FontMetrics&()> backendMetrics_;
    std::function<std::string(platform::Scene&)> screenshotPng_;
    bool finished_ = false;
};
