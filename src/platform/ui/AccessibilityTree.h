#pragma once
#include <string>
#include <vector>

#include "platform/geometry/Vec2.h"
#include "platform/scene/Ref.h"
#include "platform/scene/ViewObject.h"
#include "platform/ui/Button.h"

namespace platform {

class InputRouter;
class Scene;

// What a player who cannot see the screen needs of it, read from the scene as it is this frame:
// every button a finger could press now (shown, visible, not under a cover) and every readable
// text outside the buttons, in reading order (rows from the top, left to right in a row).
//
// A button is named by its `accessibleName`, or else by the texts of its labels; a label's
// `spokenAs` ("Hearts: {0}") words a bare number. Backends turn the items into what their players
// use (the page's DOM layer, the desktop's focus ring); nothing here is drawn.
class AccessibilityTree {
  public:
    struct Item {
        enum class Kind { Button, Text };
        Kind kind = Kind::Text;
        Ref<ViewObject> object;
        Ref<Button> button; // for a button
        std::string name;   // a button's name, or the text (line breaks as spaces)
        std::string text;   // a text as drawn, for telling what changed
        Vec2 min, max;      // the bounds on screen, layout units, origin bottom left
        bool disabled = false;
        Button::Toggle toggle = Button::Toggle::None; // a switch's state, as the player hears it
    };

    static std::vector<Item> Collect(const Scene& scene, const InputRouter& input);
    // The point a press of the item goes to: its object's centre.
    static Vec2 Centre(const ViewObject& o);
};

} // namespace platform
