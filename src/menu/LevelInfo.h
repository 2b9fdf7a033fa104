#pragma once
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Label.h"

// A label that shows the number of the next stage to play (1 for the first stage).
class LevelInfo : public platform::Component {
  public:
    platform::Ref<platform::Label> levelText;

    void UpdateLevelText();

  protected:
    void Start() override { UpdateLevelText(); }
};
