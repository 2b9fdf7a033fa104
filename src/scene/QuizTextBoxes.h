#pragma once
#include <string>
#include <vector>

#include "platform/geometry/Vec2.h"

// The labels that show a quiz file's texts, read from the composed cards at the front of the
// carousel: each one's sizes and box, so a tool can tell whether a text will be cut. Built once
// from the card templates themselves, never from copied numbers.
class QuizTextBoxes {
  public:
    enum class Field { Question, Description, Choice };
    struct Box {
        Field field;
        std::string where; // which label shows it, for messages ("the review card")
        float fontSize = 0;
        float minFontSize = 0;
        bool bold = false;
        bool wrap = true;
        platform::Vec2 size;
    };

    // Every box a text of the file is shown in, on the cards the game builds; the choices are those of a
    // three-choice quiz (O/X answers show their marks, not the file's texts).
    static std::vector<Box> Measure();

    QuizTextBoxes() = delete;
};
