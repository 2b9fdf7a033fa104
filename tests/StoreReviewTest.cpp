#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <unistd.h>

#include "platform/headless/HeadlessPlatform.h"
#include "platform/prefs/JsonFilePreferences.h"
#include "platform/simulated/SimulatedReviewService.h"
#include "platform/simulated/SimulatedServicesScript.h"
#include "services/StoreReview.h"

using platform::HeadlessPlatform;
using platform::LogSink;
using platform::SimulatedReviewService;

namespace {

namespace fs = std::filesystem;

constexpr const char* kAsking = "리뷰팝업";
constexpr const char* kAlready = "이미 리뷰 평점 요청을 한 적이 있습니다.";

// One run of the app on the scripted review service.
struct AppRun {
    AppRun(const platform::SimulatedServicesScript& script, std::unique_ptr<platform::PreferencesStore> prefs)
        : hp(std::move(prefs)), review(std::make_shared<SimulatedReviewService>(script)) {
        hp.GetEngine().SetReview(review);
    }
    bool HostExists() { return hp.GetScene().Find("/Store Review") != nullptr; }
    // Steps frames until the review flow has ended, at most `bound` of them.
    bool Settle(int bound = 10) {
        for (int i = 0; i < bound && HostExists(); ++i)
            hp.RunFrames(1);
        return !HostExists();
    }
    int Logged(const std::string& line) { return hp.Logs().Count(line); }

    HeadlessPlatform hp;
    std::shared_ptr<SimulatedReviewService> review;
};

class StoreReviewTest : public ::testing::Test {
  protected:
    AppRun& Start(std::unique_ptr<platform::PreferencesStore> prefs = nullptr) {
        run.reset();
        return run.emplace(script, std::move(prefs));
    }

    platform::SimulatedServicesScript script;
    std::optional<AppRun> run;
};

} // namespace

TEST_F(StoreReviewTest, TheFirstOpenOfAnInstallationRunsTheFlowOnATemporaryHost) {
    AppRun& r = Start();
    StoreReview::Open();
    EXPECT_EQ(r.hp.Logs().lines.at(0).text, kAsking);
    EXPECT_EQ(r.hp.Prefs().GetInt("StoreReview", 0), 1); // before the flow has run
    EXPECT_TRUE(r.HostExists());
    EXPECT_EQ(r.review->Requests(), 1);
    ASSERT_TRUE(r.Settle());
    EXPECT_EQ(r.review->Launches(), 1);
    EXPECT_EQ(r.hp.Logs().lines.back().text, "Open Review Popup");
    EXPECT_EQ(r.hp.Logs().lines.size(), 2u);

    StoreReview::Open();
    StoreReview::Open();
    r.hp.RunFrames(3);
    EXPECT_EQ(r.Logged(kAlready), 2);
    EXPECT_EQ(r.hp.Logs().lines.size(), 4u);
    EXPECT_FALSE(r.HostExists());
    EXPECT_EQ(r.review->Requests(), 1);
}

TEST_F(StoreReviewTest, AskedOncePerInstallationAcrossRelaunches) {
    const fs::path dir = fs::path(QUIZ_BINARY_DIR) / "test-tmp" / ("review-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const std::string file = (dir / "prefs.json").string();
    fs::remove(file);
    {
        AppRun& r = Start(std::make_unique<platform::JsonFilePreferences>(file));
        StoreReview::Open();
        ASSERT_TRUE(r.Settle());
        EXPECT_EQ(r.Logged("Open Review Popup"), 1);
    }
    AppRun& again = Start(std::make_unique<platform::JsonFilePreferences>(file));
    StoreReview::Open();
    again.hp.RunFrames(3);
    EXPECT_EQ(again.Logged(kAlready), 1);
    EXPECT_EQ(again.Logged(kAsking), 0);
    EXPECT_EQ(again.review->Requests(), 0);
    run.reset();
    fs::remove_all(dir);
}

TEST_F(StoreReviewTest, OnlyAStoredOneCountsAsAlreadyAsked) {
    const struct {
        std::optional<int> stored;
        bool asks;
    } cases[] = {{std::nullopt, true}, {0, true}, {2, true}, {1, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored.value_or(-1));
        AppRun& r = Start();
        if (c.stored) r.hp.Prefs().SetInt("StoreReview", *c.stored);
        StoreReview::Open();
        r.Settle();
        EXPECT_EQ(r.Logged(kAsking), c.asks ? 1 : 0);
        EXPECT_EQ(r.Logged(kAlready), c.asks ? 0 : 1);
        EXPECT_EQ(r.review->Requests(), c.asks ? 1 : 0);
        EXPECT_EQ(r.hp.Prefs().GetInt("StoreReview", 0), 1);
    }
}

TEST_F(StoreReviewTest, TheStoreIsReadOncePerRun) {
    AppRun& r = Start();
    StoreReview::Open();
    r.Settle();
    r.hp.Prefs().SetInt("StoreReview", 0); // changed behind the flag's back: the cached flag stands
    StoreReview::Open();
    EXPECT_EQ(r.Logged(kAlready), 1);
    EXPECT_EQ(r.hp.Prefs().GetInt("StoreReview", -1), 0);
}

TEST_F(StoreReviewTest, AFailingServiceIsLoggedAndThePromptNeverComesAgain) {
    const struct {
        bool requestOk, launchOk;
        const char* error;
        int launches;
    } cases[] = {{false, true, "requestFlowOperationErrorRequestingFlow", 0},
                 {true, false, "launchFlowOperation: ErrorLaunchingFlow", 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.error);
        script.reviewRequestOk = c.requestOk;
        script.reviewLaunchOk = c.launchOk;
        AppRun& r = Start();
        StoreReview::Open();
        ASSERT_TRUE(r.Settle());
        const auto& last = r.hp.Logs().lines.back();
        EXPECT_EQ(last.text, c.error);
        EXPECT_EQ(last.level, LogSink::Level::Error);
        EXPECT_EQ(r.Logged("Open Review Popup"), 0);
        EXPECT_EQ(r.review->Launches(), c.launches);
        script = {};
        StoreReview::Open();
        EXPECT_EQ(r.Logged(kAlready), 1);
        EXPECT_EQ(r.review->Requests(), 1);
    }
}
