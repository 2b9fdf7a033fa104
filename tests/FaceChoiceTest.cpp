#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/text/FaceChoice.h"

using platform::FaceChoice;

namespace {

// 0: a Hangul face with ASCII; 1: a Latin fallback with some accented letters; 2: an emoji face;
// 3: a Greek face with ASCII. Every want searches them in this order.
class TableFaces : public FaceChoice::Faces {
  public:
    TableFaces() {
        for (char32_t c = 0x20; c < 0x7F; ++c)
            for (int f : {0, 1, 3})
                has_[f].insert(c);
        for (char32_t c = 0xAC00; c <= 0xD7A3; ++c)
            has_[0].insert(c);
        has_[1].insert({U'š', U'Ö'});
        has_[2].insert({U'😀', 0x1F1EF, 0x1F1F5});
        for (char32_t c = 0x391; c <= 0x3CE; ++c)
            has_[3].insert(c);
    }
    bool Covers(int face, std::u32string_view cluster) override {
        if (face < 0 || face > 3) return false;
        for (char32_t c : cluster)
            if (!FaceChoice::IsIgnorable(c) && !has_[face].count(c)) return false;
        return true;
    }
    int FirstCovering(std::u32string_view cluster, FaceChoice::Want want) override {
        for (int f : want == FaceChoice::Want::Emoji ? std::vector<int>{2} : std::vector<int>{1, 3})
            if (Covers(f, cluster)) return f;
        return -1;
    }

  private:
    std::set<char32_t> has_[4];
};

std::vector<int> FacesOf(const char* text, TableFaces& faces, const FaceChoice::ScriptFaces& chosen = {}) {
    std::u32string cps;
    std::vector<FaceChoice::Cluster> clusters;
    FaceChoice::Split(text, cps, clusters);
    FaceChoice::Choose(cps, clusters, faces, chosen);
    std::vector<int> got;
    for (const auto& cl : clusters)
        got.push_back(cl.face);
    return got;
}

TEST(FaceChoiceTest, OneFaceARunWhereOneHasAllOfIt) {
    struct Case {
        const char* text;
        std::vector<int> faces; // per cluster
    };
    const Case cases[] = {
        {"한글 ABC", {0, 0, 0, 0, 0, 0}},          // the packaged face has all of it
        {"Miloš Forman", std::vector<int>(12, 1)}, // one fallback for the whole Latin run
        {"ok 😀 a", {0, 0, 0, 2, 0, 0}},            // the emoji from the emoji face alone
        {"🇯🇵", {2}},                               // a flag is one cluster
        {"Ελλάδα 2024", std::vector<int>(11, 3)},  // the Greek face for its spaces and digits
        {"Miloš ŋ", {1, 1, 1, 1, 1, 1, -1}},       // no face has ŋ: cluster by cluster
        {"\xF0\x90\x90\x80", {-1}},                // a Deseret letter no face has
        {"A\xCC\x81", {0}},                        // a letter and its mark are one cluster
    };
    for (const Case& c : cases) {
        TableFaces faces;
        EXPECT_EQ(FacesOf(c.text, faces), c.faces) << c.text;
    }
}

TEST(FaceChoiceTest, TheFaceChosenOverAWholeTextHoldsForEveryPieceOfIt) {
    TableFaces faces;
    const auto chosen = FaceChoice::ChooseForText("Miloš Forman left. Ελλάδα", faces);
    EXPECT_EQ(chosen, (FaceChoice::ScriptFaces{{FaceChoice::Tag("Grek"), 3}, {FaceChoice::Tag("Latn"), 1}}));
    EXPECT_EQ(FacesOf("left.", faces), std::vector<int>(5, 0)) << "alone, the packaged face has it";
    EXPECT_EQ(FacesOf("left.", faces, chosen), std::vector<int>(5, 1)) << "in its text, the Latin face";
    EXPECT_TRUE(FaceChoice::ChooseForText("한글 ABC", faces).empty()) << "the packaged face has it all";
}

} // namespace
