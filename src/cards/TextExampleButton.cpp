#include "cards/TextExampleButton.h"

void TextExampleButton::SetCorrect() {
    ExampleButton::SetCorrect();
    if (auto* part = buttonText.Get()) part->color = whiteGrayColor;
}

void TextExampleButton::SetIncorrect() {
    ExampleButton::SetIncorrect();
    if (auto* part = buttonText.Get()) part->color = whiteGrayColor;
}

void TextExampleButton::SetNormal() {
    ExampleButton::SetNormal();
    if (auto* part = buttonText.Get()) part->color = darkBlueColor;
}
