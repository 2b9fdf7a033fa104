#pragma once
#include <memory>
#include <string>

#include "platform/geometry/Vec2.h"
#include "platform/scene/Scene.h"
#include "platform/scene/ViewObject.h"
#include "platform/ui/Image.h"

// The renderer tests' scene pieces on the 1080 x 1920 reference layout: a full-screen black
// backdrop, so every test reads colours over black, and boxes placed by their centre.
struct ReferenceBoxes {
    static platform::ViewObject& Backdrop(platform::Scene& scene) {
        auto bg = platform::ViewObject::Create("bg");
        bg->Rect().Stretch();
        bg->AddComponent<platform::Image>().color = {0, 0, 0, 1};
        return scene.AddRoot(bg);
    }
    // `pos` is the box's centre, from the bottom left.
    static platform::ViewObject& Box(platform::ViewObject& parent, const std::string& name,
                                     platform::Vec2 pos, platform::Vec2 size) {
        platform::ViewObject& o = parent.AddChild(name);
        o.Rect().anchoredPosition = pos - platform::Vec2{540, 960};
        o.Rect().anchorMin = o.Rect().anchorMax = {0.5f, 0.5f};
        o.Rect().sizeDelta = size;
        return o;
    }
};
