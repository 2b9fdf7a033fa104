#pragma once
#include <memory>

#include "platform/scene/Template.h"
#include "platform/scene/ViewObject.h"

class SlideGameCanvasController;

// Composes the slide quiz screen: the root "Slide Canvas" (built hidden) with its `gamePanel`
// backdrop, the level box and the quiz box template.
class SlideScreen {
  public:
    // The whole screen, detached and hidden, ready to be added to a scene.
    static std::shared_ptr<platform::ViewObject> Make();
    static SlideGameCanvasController& Build(platform::ViewObject& slideCanvas);
    // A white box with a sample O/X question (`quizPanel`), its `correctMark`, and a back face
    // that shows once the question has been answered.
    static platform::Template MakeQuizBoxTemplate();
    SlideScreen() = delete;
};
