#pragma once
#include <string>

#include "platform/scene/Component.h"

// A button action that opens the link its button passes in.
class BottonURL : public platform::Component {
  public:
    void OpenURL(const std::string& URL);
};
