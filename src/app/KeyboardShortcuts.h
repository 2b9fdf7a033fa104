#pragma once
#include <string>
#include <vector>

namespace platform {
class Engine;
class Button;
} // namespace platform

// Desktop keys for the touch game: 1/2/3 pick an answer, O and X the O/X buttons, Enter presses the
// screen's main button (Next, Retry, a popup's confirm, Play). A key taps the button's centre
// through the normal input path, so covers and disabled buttons behave exactly as for a finger.
class KeyboardShortcuts {
  public:
    enum class Key { One, Two, Three, O, X, Enter };

    // True when the key found a shown, interactable button and the tap clicked it.
    static bool Press(platform::Engine& engine, Key key);
    // The button a key would press now, or null.
    static platform::Button* Target(platform::Engine& engine, Key key);
};
