#pragma once
#include "platform/scene/Component.h"
#include "stage/DidFinishedStopCanvas.h"

// The main screen's controller, on "/Main Canvas". For now it only honours the screen switcher's
// hand-over: the title screen, its opening sequence and its cover come with the main menu.
// StartMainCanvas and StopCanvas are virtual so tests can stand in a recording main screen.
class MainCanvasController : public platform::Component {
  public:
    // Refreshes and uncovers the main screen each time it becomes the visible screen.
    virtual void StartMainCanvas();
    // Covers the main screen (at once when `immediately`, else animated) and then calls back.
    virtual void StopCanvas(bool immediately, DidFinishedStopCanvas callback);
};
