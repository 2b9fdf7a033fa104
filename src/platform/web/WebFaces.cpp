#include "platform/web/WebFaces.h"

#include <algorithm>
#include <charconv>

#include "platform/text/Utf8.h"

namespace platform {

namespace {
// The next space-separated field of `row` from `at`.
std::string_view Field(std::string_view row, size_t& at) {
    const size_t end = std::min(row.find(' ', at), row.size());
    const std::string_view f = row.substr(at, end - at);
    at = end + 1;
    return f;
}

int Number(std::string_view s) {
    int v = -1;
    const auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    return ec == std::errc() && p == s.data() + s.size() ? v : -1;
}
} // namespace

void WebFaces::Load(std::string_view rows, int weight) {
    faces_.clear();
    for (auto& o : order_)
        o.clear();
    size_t start = 0;
    while (start < rows.size()) {
        const size_t end = std::min(rows.find('\n', start), rows.size());
        const std::string_view row = rows.substr(start, end - start);
        start = end + 1;
        size_t at = 0;
        Face f;
        f.place = Number(Field(row, at));
        if (f.place < 0 || Number(Field(row, at)) != weight) continue;
        for (int& r : f.rank)
            r = Number(Field(row, at));
        const std::string_view chars = at < row.size() ? row.substr(at) : std::string_view();
        for (size_t i = 0; i < chars.size();)
            f.chars.insert(Utf8::Decode(chars, i));
        faces_.push_back(std::move(f));
    }
    for (int want = 0; want < 3; ++want) {
        for (size_t i = 1; i < faces_.size(); ++i)
            if (faces_[i].rank[want] >= 0) order_[want].push_back(static_cast<int>(i));
        std::stable_sort(order_[want].begin(), order_[want].end(), [&](int a, int b) {
            return faces_[size_t(a)].rank[want] < faces_[size_t(b)].rank[want];
        });
    }
}

int WebFaces::Place(int face) const {
    return face >= 0 && static_cast<size_t>(face) < faces_.size() ? faces_[static_cast<size_t>(face)].place
                                                                  : -1;
}

bool WebFaces::Covers(int face, std::u32string_view cluster) {
    if (face < 0 || static_cast<size_t>(face) >= faces_.size()) return false;
    const auto& chars = faces_[static_cast<size_t>(face)].chars;
    return std::all_of(cluster.begin(), cluster.end(),
                       [&](char32_t c) { return FaceChoice::IsIgnorable(c) || chars.count(c) > 0; });
}

int WebFaces::FirstCovering(std::u32string_view cluster, FaceChoice::Want want) {
    for (int f : order_[static_cast<int>(want)])
        if (Covers(f, cluster)) return f;
    return -1;
}

} // namespace platform
