#include "cards/OXExampleButton.h"

void OXExampleButton::SetCorrect() {
    ExampleButton::SetCorrect();
    if (auto* part = oxImage.Get()) part->color = whiteGrayColor;
}

void OXExampleButton::SetIncorrect() {
    ExampleButton::SetIncorrect();
    if (auto* part = oxImage.Get()) part->color = whiteGrayColor;
}

void OXExampleButton::SetNormal() {
    ExampleButton::SetNormal();
    if (auto* part = oxImage.Get()) part->color = darkBlueColor;
}
