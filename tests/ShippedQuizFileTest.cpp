#include <gtest/gtest.h>

#include <string>

#include "data/CSVReader.h"
#include "platform/headless/HeadlessPlatform.h"

namespace {

// The quiz file the game ships, read as the game reads it: from the source tree and from the copy
// next to the built program.
class ShippedQuizFileTest : public ::testing::TestWithParam<std::string> {
  protected:
    void SetUp() override { CSVReader::ResetInstance(); }
    void TearDown() override { CSVReader::ResetInstance(); }

    platform::HeadlessPlatform hp{nullptr, GetParam()};
};

TEST_P(ShippedQuizFileTest, HoldsAtLeastFifteenStages) {
    EXPECT_GE(CSVReader::Instance().TotalStage(), 15);
}

TEST_P(ShippedQuizFileTest, EveryStageHoldsFivePlayableQuizzes) {
    const CSVReader& reader = CSVReader::Instance();
    for (int stage = 0; stage < reader.TotalStage(); ++stage) {
        SCOPED_TRACE("stage " + std::to_string(stage));
        std::vector<Quiz> quizzes;
        ASSERT_NO_THROW(quizzes = reader.Read(stage));
        ASSERT_EQ(quizzes.size(), 5u);
        for (size_t i = 0; i < quizzes.size(); ++i) {
            const Quiz& q = quizzes[i];
            SCOPED_TRACE("quiz " + std::to_string(i) + ": " + q.question);
            EXPECT_FALSE(q.question.empty());
            EXPECT_FALSE(q.description.empty());
            EXPECT_EQ(q.question.find('"'), std::string::npos);
            EXPECT_EQ(q.description.find('"'), std::string::npos);
            if (q.type == 1) {
                EXPECT_TRUE(q.answer == 1 || q.answer == 2) << q.answer;
            } else {
                ASSERT_EQ(q.type, 2);
                EXPECT_TRUE(q.answer >= 1 && q.answer <= 3) << q.answer;
                for (const std::string* choice : {&q.e01, &q.e02, &q.e03}) {
                    EXPECT_FALSE(choice->empty());
                    EXPECT_EQ(choice->find('"'), std::string::npos);
                }
            }
        }
    }
    EXPECT_TRUE(reader.Read(reader.TotalStage()).empty());
}

INSTANTIATE_TEST_SUITE_P(Copies, ShippedQuizFileTest,
                         ::testing::Values(std::string(QUIZ_SOURCE_DIR "/assets"),
                                           std::string(QUIZ_BINARY_DIR "/assets")),
                         [](const auto& test) { return test.index == 0 ? "Source" : "Build"; });

} // namespace
