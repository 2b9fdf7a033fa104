/*
 * A table that is added to and not trimmed: Keep gives a choice its position plus one as id, and
 * an equal choice gets the id it had, so ids stay good.
 */
#include "platform/text/ChosenFaces.h"

#include <algorithm>
#include <utility>

namespace platform {

int ChosenFaces::Keep(bool bold, FaceChoice::ScriptFaces faces) {
    if (faces.empty()) return 0;
    Choice choice{bold, std::move(faces)};
    const auto known = std::find(choices_.begin(), choices_.end(), choice);
    if (known != choices_.end()) return static_cast<int>(known - choices_.begin()) + 1;
    if (choices_.size() >= kMost) return 0;
    choices_.push_back(std::move(choice));
    return static_cast<int>(choices_.size());
}

// The reference points into the table, so use it before the next Keep, which may move the entries.
const FaceChoice::ScriptFaces& ChosenFaces::Of(int id, bool bold) const {
    if (id <= 0 || static_cast<size_t>(id) > choices_.size()) return none_;
    const Choice& c = choices_[static_cast<size_t>(id) - 1];
    return c.bold == bold ? c.faces : none_;
}

} // namespace platform
