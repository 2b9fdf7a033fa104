#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/geometry/Color.h"
#include "platform/geometry/Vec2.h"
#include "platform/scene/ViewObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/FadeGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

// Small builders for composing screens: nodes placed by anchors, images, labels and buttons.
// Sprites are resource names under assets/sprites ("card" -> sprites/card.svg).
class Ui {
  public:
    using Vec2 = platform::Vec2;
    using Color = platform::Color;
    using ViewObject = platform::ViewObject;

    // A child with a fixed size, placed at `pos` from the anchor point (anchorMin = anchorMax).
    static ViewObject& Node(ViewObject& parent, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size);
    // A child stretched between two anchors, with insets (left, bottom, right, top) in units.
    static ViewObject& Stretch(ViewObject& parent, const std::string& name, Vec2 anchorMin = {0, 0},
                               Vec2 anchorMax = {1, 1}, float inset = 0);
    static platform::Image& AddImage(ViewObject& o, const std::string& sprite, Color color = {1, 1, 1, 1});
    static platform::Label& AddLabel(ViewObject& o, const std::string& text, float size, Color color,
                                     bool bold = false);
    static platform::FadeGroup& AddFade(ViewObject& o, float alpha = 1);
    // A button: an image that takes touches, a Button, and the wired handler.
    static platform::Button& AddButton(ViewObject& o, const std::string& handlerName,
                                       std::function<void()> run);
    // Image + label child in one go (a text button face).
    static platform::Label& AddCaption(ViewObject& o, const std::string& text, float size, Color color,
                                       bool bold = true);
};
