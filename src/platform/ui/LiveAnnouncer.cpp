#include "platform/ui/LiveAnnouncer.h"

#include <algorithm>

namespace platform {

namespace {

bool AllOf(const std::string& s, bool (*ok)(char)) {
    return !s.empty() && std::all_of(s.begin(), s.end(), ok);
}
bool IsNumber(const std::string& s) {
    return AllOf(s, [](char c) { return c >= '0' && c <= '9'; });
}
// Digits and a clock's or a fraction's marks: "04:56", "(04:56)", "2/5".
bool IsCountOrClock(const std::string& s) {
    return AllOf(s, [](char c) {
        return (c >= '0' && c <= '9') || c == ':' || c == '(' || c == ')' || c == '/' || c == '.' || c == ' ';
    });
}
long Value(const std::string& digits) {
    long v = 0;
    for (char c : digits)
        v = v * 10 + (c - '0');
    return v;
}
bool Grew(const std::string& before, const std::string& now) {
    if (!IsNumber(before) || !IsNumber(now) || now.size() > 9 || before.size() > 9) return false;
    return Value(now) > Value(before);
}

} // namespace

std::string LiveAnnouncer::Changes(const std::vector<AccessibilityTree::Item>& items, double time) {
    std::string said;
    std::vector<Seen> seen;
    for (const auto& item : items) {
        if (item.kind != AccessibilityTree::Item::Kind::Text) continue;
        const ViewObject* o = item.object.Get();
        if (!o) continue;
        const auto before =
            std::find_if(last_.begin(), last_.end(), [o](const Seen& s) { return s.object == o; });
        Seen now{item.object, item.text};
        if (before == last_.end()) {
            now.pending = !first_ && !IsCountOrClock(item.text);
            now.changedAt = time;
        } else if (before->text != item.text) {
            const bool worded = item.name != item.text;
            now.pending = before->pending ||
                          (IsCountOrClock(item.text) ? worded && Grew(before->text, item.text) : true);
            now.changedAt = time;
        } else {
            now.pending = before->pending;
            now.changedAt = before->changedAt;
        }
        if (now.pending && time - now.changedAt >= kSettleSeconds - 1e-9) {
            now.pending = false;
            if (!said.empty())
                said += said.back() == '.' || said.back() == '!' || said.back() == '?' ? " " : ". ";
            said += item.name;
        }
        seen.push_back(std::move(now));
    }
    last_ = std::move(seen);
    first_ = false;
    return said;
}

} // namespace platform
