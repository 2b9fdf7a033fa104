#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/audio/SoundSource.h"
#include "platform/geometry/Color.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

// The round countdown of the quiz face: counts from 0 up to `duration`, draws the elapsed or the
// remaining part as a radial ring with optional end caps, a background disc and a seconds label,
// plays its own sound while running and raises `didFinishedTimerTime` once when the time is up.
class CircularTimer : public platform::Component {
  public:
    enum class CountDirection : std::int32_t { countUp = 0, countDown = 1 };
    enum class FillDirection : std::int32_t { fillUp = 0, fillDown = 1 };
    enum class FillType : std::int32_t { tick = 0, smooth = 1 };

    struct FillSettings {
        platform::Color color;
        FillType fillType = FillType::smooth;
        platform::Ref<platform::Image> fillImage;
        FillDirection fillDirection = FillDirection::fillUp;
        bool capEnabled = false;
        platform::Ref<platform::Image> headCapImage;
        platform::Ref<platform::Image> tailCapImage;
    };

    struct BackgroundSettings {
        bool enabled = false;
        platform::Color color;
        platform::Ref<platform::Image> backgroundImage;
    };

    struct TextSettings {
        bool enabled = false;
        bool millisecond = false;
        platform::Ref<platform::Label> text;
        platform::Color color;
        CountDirection countType = CountDirection::countDown;
    };

    // An event without arguments; listeners carry a name so tools can show the wiring.
    class TimerEvent {
      public:
        struct Listener {
            std::string name; // "QuizCardController.Timeout()"
            std::function<void()> run;
        };
        void AddListener(std::string name, std::function<void()> run) {
            listeners_.push_back({std::move(name), std::move(run)});
        }
        // Runs a copy of the listeners, so a listener may add others or destroy the timer.
        void Invoke() const {
            auto listeners = listeners_;
            for (auto& l : listeners)
                if (l.run) l.run();
        }
        const std::vector<Listener>& Listeners() const { return listeners_; }

      private:
        std::vector<Listener> listeners_;
    };

    // Set when the screen is composed.
    float duration = 0; // seconds of one full run; must be above 0
    FillSettings fillSettings;
    BackgroundSettings backgroundSettings;
    TextSettings textSettings;
    TimerEvent didFinishedTimerTime;

    float CurrentTime() const { return currentTime; }
    bool IsPaused() const { return isPaused; }

    // Runs on (from 0 after StopTimer, from where it was after PauseTimer) and restarts the sound.
    void StartTimer();
    void PauseTimer();
    // Back to 0 and the ring to its start; the label keeps its text until the next refresh.
    void StopTimer();
    // Colours, background, caps and label from the current state.
    void UpdateUI();

  protected:
    void Awake() override;
    void Update(float dt) override;

  private:
    void ResetTimer();
    void showCapImage(bool isShow);
    std::string LabelText(float seconds) const;

    platform::Ref<platform::SoundSource> soundSource;
    float currentTime = 0;
    float AfterImageTime = 0;
    bool isPaused = true;
};
