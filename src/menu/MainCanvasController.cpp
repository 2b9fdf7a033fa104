#include "menu/MainCanvasController.h"

#include <utility>

#include "platform/tween/Tweens.h"

void MainCanvasController::StartMainCanvas() {}

void MainCanvasController::StopCanvas(bool /*immediately*/, DidFinishedStopCanvas callback) {
    // Both closings take 0.4 s before the screen is handed over.
    platform::Tweens::DelayedCall(Owner(), 0.4, [callback = std::move(callback)] {
        if (callback) callback();
    });
}
