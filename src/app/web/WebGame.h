#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/Engine.h"
#include "platform/render/DrawingDensity.h"
#include "platform/simulated/SimulatedServicesScript.h"
#include "platform/web/AccessibilityLayer.h"
#include "platform/web/WebAudio.h"
#include "platform/web/WebRenderer.h"

// The game in a web page on the browser's animation frames: the page's pointer, wheel, keys, back
// gesture, visibility and size come in through the exported functions of WebMain.cpp.
//
// One pointer presses at a time (a second finger is ignored until the first is lifted). The back
// gesture is the game's back key; quitting saves progress and hands the page back (js/page.js).
// While the page is hidden no frame runs, sound pauses and the app is in the background; the
// first frame after it is shown again is an ordinary one, so no time is made up at once. A DOM
// layer over the canvas follows the scene each frame, for screen readers and the keyboard. On a
// phone too slow for what moves, the canvas is drawn at fewer pixels (DrawingDensity).
class CSVReader;
class WebResources;

class WebGame {
  public:
    WebGame();
    ~WebGame();
    WebGame(const WebGame&) = delete;
    WebGame& operator=(const WebGame&) = delete;

    // Builds the scene in `language` (the page picks it from ?lang= and the browser's languages)
    // and starts the frame loop; the game lives until the page goes.
    static void Start(const std::string& language);
    static WebGame* Instance();

    // Runs one frame at the page's time (ms); false once the game has quit.
    bool Frame(double nowMs);
    // kind: 0 down, 1 move, 2 up, 3 cancel; x, y in CSS px from the canvas's top left.
    void Pointer(int kind, int id, float x, float y, double seconds);
    // A mouse wheel or a touchpad's scroll at x, y (CSS px): `notches` upwards, as on the desktop.
    void Wheel(float x, float y, float notches);
    // A key's code ("Digit1", "Escape"); true when the game took it.
    bool Key(const std::string& code);
    void Back();
    void SetVisible(bool visible);
    void PageHide();
    // Another tab takes the game over: this one stops for good, saving first only when `save`.
    void Yield(bool save);
    // The page's size and safe-area insets in CSS px; `handheld`: a touch screen is the main pointer
    // (held sideways, the game asks to be turned upright).
    void Resize(float width, float height, float dpr, float top, float right, float bottom, float left,
                bool handheld);
    // The DOM layer's button `id` was activated (a screen reader, the keyboard).
    void AccessiblePress(int id);

    // The quiz file as the page downloads it (js/quizfile.js): the next bytes, its end (`whole`, or
    // why it will not come whole), and a range of it the reader asked for.
    void QuizPiece(std::string_view bytes);
    void QuizEnd(bool whole, const std::string& why);
    void QuizRange(std::uint64_t offset, std::string bytes);

  private:
    void Close();
    // The canvas at the page's last size, drawn at the density's ratio.
    void ApplySize();

    const platform::SimulatedServicesScript script_; // outlives the services that read it
    platform::WebAudio* audio_ = nullptr;            // owned by the engine
    WebResources* resources_ = nullptr;              // owned by the engine
    CSVReader* quizzes_ = nullptr;                   // the reader's instance, kept to the end
    int quizStages_ = -1;                            // the count last told to the page
    std::unique_ptr<platform::Engine> engine_;
    std::unique_ptr<platform::WebRenderer> renderer_;
    std::unique_ptr<platform::AccessibilityLayer> a11y_;
    double lastMs_ = -1;    // -1: the next frame is an ordinary one
    bool drewLast_ = false; // the last frame changed the canvas
    platform::DrawingDensity density_;
    struct PageSize {
        float width = 0, height = 0, top = 0, right = 0, bottom = 0, left = 0; // CSS px
    } size_;
    int pointerId_ = -1; // the pointer that is pressing, or -1
    bool hidden_ = false;
    bool backPressed_ = false;
    bool drawnOnce_ = false;
    bool wholeOnce_ = false;   // a frame drawn with all its sprites
    bool contentOnce_ = false; // a frame drawn with a picture
    bool closed_ = false;
};
