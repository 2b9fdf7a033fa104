#include <gtest/gtest.h>

#include "platform/text/ChosenFaces.h"

using platform::ChosenFaces;
using platform::FaceChoice;

namespace {
const FaceChoice::ScriptFaces kGreek{{FaceChoice::Tag("Grek"), 3}};
const FaceChoice::ScriptFaces kLatin{{FaceChoice::Tag("Latn"), 1}};
} // namespace

TEST(ChosenFacesTest, OneIdAChoiceAndItsWeight) {
    ChosenFaces chosen;
    const int greek = chosen.Keep(false, kGreek);
    EXPECT_GT(greek, 0);
    EXPECT_EQ(chosen.Keep(false, kGreek), greek) << "the same choice keeps its id";
    EXPECT_NE(chosen.Keep(false, kLatin), greek);
    EXPECT_NE(chosen.Keep(true, kGreek), greek) << "a choice belongs to its weight";
    EXPECT_EQ(chosen.Of(greek, false), kGreek);
    EXPECT_TRUE(chosen.Of(greek, true).empty());
    EXPECT_EQ(chosen.Keep(false, {}), 0) << "nothing chosen needs no id";
    for (int id : {0, -1, 99})
        EXPECT_TRUE(chosen.Of(id, false).empty()) << id;
}

TEST(ChosenFacesTest, AFullTableKeepsWhatItHasAndGivesNoNewIds) {
    ChosenFaces chosen;
    for (size_t i = 0; i < ChosenFaces::kMost; ++i)
        ASSERT_GT(chosen.Keep(false, {{FaceChoice::Tag("Grek"), static_cast<int>(i)}}), 0);
    EXPECT_EQ(chosen.Keep(false, kLatin), 0);
    EXPECT_EQ(chosen.Keep(false, {{FaceChoice::Tag("Grek"), 0}}), 1);
}
