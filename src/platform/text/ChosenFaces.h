#pragma once
#include <cstddef>
#include <vector>

#include "platform/text/FaceChoice.h"

namespace platform {

// The faces chosen over whole texts (FaceChoice::ChooseForText), kept under small ids so that each
// line and word of a text can be laid out with its text's choice. A choice belongs to one weight;
// an id asked for at the other weight, or unknown, stands for no choice.
class ChosenFaces {
  public:
    // The id of `faces` chosen at this weight, from 1; 0 when there is nothing to keep or the
    // table is full (then the text's pieces choose for themselves).
    int Keep(bool bold, FaceChoice::ScriptFaces faces);
    // The faces kept under `id` at this weight; empty for 0, an unknown id or the other weight.
    const FaceChoice::ScriptFaces& Of(int id, bool bold) const;

    static constexpr size_t kMost = 4096;

  private:
    struct Choice {
        bool bold = false;
        FaceChoice::ScriptFaces faces;
        bool operator==(const Choice&) const = default;
    };
    std::vector<Choice> choices_;
    FaceChoice::ScriptFaces none_;
};

} // namespace platform
