#pragma once
#include <functional>

// Called when a screen has finished its closing; shared by every screen's StopCanvas.
using DidFinishedStopCanvas = std::function<void()>;
