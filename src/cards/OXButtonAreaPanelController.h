#pragma once
#include "cards/ButtonAreaPanelController.h"

// The O/X answer area: O answers 1, X answers 2.
class OXButtonAreaPanelController : public ButtonAreaPanelController {};
