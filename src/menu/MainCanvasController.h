#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/ViewObject.h"
#include "platform/ui/Label.h"
#include "stage/DidFinishedStopCanvas.h"

class CircleEffect;
class Element;
class Heart;
class LevelsPopupController;
class PopupController;
class QuizLogo;
class SettingsPopupController;

// The title screen, on "/Main Canvas": plays the opening sequence the first time it is shown, keeps
// the level label, hearts and Play up to date, opens the level list and the settings popup over a
// dark backdrop, spends a heart and starts the current stage on Play, opens the review of a cleared
// stage, and covers itself with the dim panel while the screens are switched.
// StartMainCanvas and StopCanvas are virtual so tests can stand in a recording main screen.
class MainCanvasController : public platform::Component {
  public:
    enum class State : std::int32_t { IDLE = 0, BUSY = 1, NONE = 2 };
    using DidFinishedInitialize = std::function<void()>;

    // Set when the screen is composed.
    std::string levelPrefix;                  // before the stage number
    platform::Ref<platform::Label> levelText; // its object also carries an Element
    platform::Ref<LevelsPopupController> levelsPopupController;
    platform::Ref<SettingsPopupController> settingsPopupController;
    platform::Ref<QuizLogo> logo;
    platform::Ref<Heart> heart;
    platform::Ref<platform::ViewObject> playButtonObject;
    platform::Ref<platform::ViewObject> allClearTextObject;
    // Shown in place of Play when the quiz file cannot be read.
    platform::Ref<platform::ViewObject> loadFailedTextObject;
    // Shown in place of Play when the quiz file holds no quiz at all (empty, or its header alone).
    platform::Ref<platform::ViewObject> noQuizzesTextObject;
    platform::Ref<CircleEffect> playButtonCircleEffect;
    // Said for a while when Play is pressed without a heart: "{0}" is the wait for the next one.
    platform::Ref<platform::Label> noHeartText;
    std::string noHeartFormat;
    double noHeartSeconds = 3;
    // Offered under it, once Play was pressed without a heart, while a rewarded video is ready.
    platform::Ref<platform::ViewObject> noHeartVideoButton;
    std::vector<platform::Ref<Element>> mainButtons; // each object also carries a Button
    // One short line on what became of the player's progress, once the opening has ended: shown
    // while it cannot be kept (this device, or another copy of the game owns it), or after a
    // damaged save was set aside; hidden when all is well. Its object also carries an Element.
    platform::Ref<platform::Label> storageNoticeText;
    std::string notSavedNotice;      // storage missing, failing or full
    std::string inUseNotice;         // another copy of the game owns the progress
    std::string startedAfreshNotice; // a damaged save was set aside

    platform::Ref<Element> subTitle;
    platform::Ref<Element> dimPanel;
    platform::Ref<Element> darkPanel;
    platform::Ref<Element> waitPopupPanel;

    // Run-time state.
    platform::Ref<PopupController> currentPopupController;
    State state = State::NONE;
    bool isInitialized = false;

    // Refreshes the screen each time it becomes the visible screen; the first time it plays the
    // opening sequence, afterwards it uncovers the screen.
    virtual void StartMainCanvas();
    // Covers the screen with the dim panel (at once when `immediately`, else faded in), then calls
    // back about 0.4 s after the call. Before the opening has finished it calls back at once.
    virtual void StopCanvas(bool immediately, DidFinishedStopCanvas callback);

    // Spends a heart and starts the current stage. Takes one press: presses while that heart is
    // being spent are ignored.
    void OnClickPlayButton();
    void OnClickNoHeartVideoButton();
    void OnClickLevelsButton();
    void OnClickSettingsButton();
    // Closes the open popup and the backdrop; does nothing without an open popup.
    void HideModalPanel();
    // Closes the popup and opens the review of stage `index`.
    void ShowDescriptions(int index);
    void ShowWaitPopup();
    void HideWaitPopup();

    bool IsPopupOpen() const;
    bool IsSpendingHeart() const { return spendingHeart; }

    static constexpr float kLogoShow = 2.0f;
    static constexpr double kOpeningDelay = 2.5;
    static constexpr float kOpeningFade = 0.5f;
    static constexpr double kOpeningTail = 0.5;
    static constexpr float kUncover = 1.0f;
    static constexpr float kCover = 0.4f;
    static constexpr double kCoverHold = 0.4;
    static constexpr float kBackdrop = 0.4f;
    static constexpr float kWaitFade = 0.5f;

  protected:
    void Update(float dt) override;

  private:
    void ApplyButtonGate();
    void CheckHeartAmount();
    // Play pulses while it can start a stage: a stage is left and a heart is held.
    void UpdatePlayPulse();
    void SayNoHeart();
    void ShowNoHeartVideo();
    void CheckPlayButtonState();
    void UpdateStorageNotice();
    void Initialize(DidFinishedInitialize callback);
    void OpenPopup(PopupController* popup);
    // The number of stages, or nothing when the quiz file cannot be read (logged).
    std::optional<int> TotalStage() const;
    // True while the quiz file is still coming in.
    bool QuizzesCounting() const;
    void FollowCount();

    bool spendingHeart = false;
    int pulseHearts = -1;       // the count the pulse was last set for
    bool videoOffered = false;  // Play was pressed without a heart
    bool noticeReady = false;   // the opening has shown the screen's texts
    bool followingCount = true; // the quiz file may still be coming
    int followedStages = -1;    // its count when last checked
};
