#pragma once
#include "platform/scene/Template.h"

// The confirm popup: a dim backdrop that takes every touch, a rounded white panel with the
// message (`messageText`), a pink confirm button and a grey `cancelButton`.
class ConfirmPopupTemplate {
  public:
    static platform::Template Make();
    ConfirmPopupTemplate() = delete;
};
