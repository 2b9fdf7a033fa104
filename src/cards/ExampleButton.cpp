#include "cards/ExampleButton.h"

#include "platform/scene/ViewObject.h"

void ExampleButton::Awake() {
    buttonImage = Owner().GetComponent<platform::Image>();
}

void ExampleButton::OnEnable() {
    SetNormal();
}

void ExampleButton::SetCorrect() {
    Paint(darkBlueColor);
}

void ExampleButton::SetIncorrect() {
    Paint(blackPinkColor);
}

void ExampleButton::SetNormal() {
    Paint(whiteGrayColor);
}

void ExampleButton::Paint(platform::Color color) {
    if (auto* image = buttonImage.Get()) image->color = color;
}
