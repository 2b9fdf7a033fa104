#pragma once
#include <string>

#include "platform/Color.h"
#include "platform/scene/Component.h"

namespace platform {

// A text drawn inside the object's rectangle. '\n' breaks lines; wrap breaks long lines at spaces.
class Label : public Component {
  public:
    enum class HAlign { Left, Center, Right };
    enum class VAlign { Top, Middle, Bottom };

    std::string text; // UTF-8
    float fontSize = 48;
    Color color{0.17f, 0.22f, 0.35f, 1};
    HAlign hAlign = HAlign::Center;
    VAlign vAlign = VAlign::Middle;
    bool wrap = true;
    bool bold = false;
    bool raycastTarget = false;

    bool IsEngineComponent() const override { return true; }
};

} // namespace platform
