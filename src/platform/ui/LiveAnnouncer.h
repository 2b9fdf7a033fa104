#pragma once
#include <string>
#include <vector>

#include "platform/scene/Ref.h"
#include "platform/ui/AccessibilityTree.h"

namespace platform {

// Tells what a screen reader should say of itself: the texts that appeared or changed (a verdict,
// a popup's message, "Time's up"), in reading order, once each has held still for a moment (a
// message typed in letter by letter is said whole). Counts and clocks tick on their own and would
// drown everything else: a number is said only when it has words (a label's spokenAs, "Hearts: 5")
// and grows, a clock ("04:56") never. Nothing is said of what the first frame shows.
class LiveAnnouncer {
  public:
    // Longer than a letter takes to come in a typed message (the last of two comes 0.7 s after the first).
    static constexpr double kSettleSeconds = 0.8;

    // What to announce after the frame at `time` (seconds) with these items; empty for nothing.
    std::string Changes(const std::vector<AccessibilityTree::Item>& items, double time);

  private:
    struct Seen {
        Ref<ViewObject> object;
        std::string text;
        bool pending = false; // changed and worth saying, once it holds still
        double changedAt = 0;
    };
    std::vector<Seen> last_;
    bool first_ = true;
};

} // namespace platform
