#pragma once
#include "platform/geometry/Color.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Image.h"

// An answer button that colours itself: light grey at rest, dark blue when it was the right
// answer, pink when it was a wrong one. It returns to rest each time it becomes shown.
class ExampleButton : public platform::Component {
  public:
    platform::Ref<platform::Image> buttonImage; // the image on the same view object
    // Set when the screen is composed: right, at rest, wrong.
    platform::Color darkBlueColor;
    platform::Color whiteGrayColor;
    platform::Color blackPinkColor;

    virtual void SetCorrect();
    virtual void SetIncorrect();
    virtual void SetNormal();

  protected:
    void Awake() override;
    void OnEnable() override;

  private:
    void Paint(platform::Color color);
};
