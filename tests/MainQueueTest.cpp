#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "platform/MainQueue.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/tween/Tweens.h"

using namespace platform;

namespace {

TEST(MainQueue, PostsFromSeveralThreadsRunOnceEachOnTheMainThreadInPostingOrder) {
    HeadlessPlatform hp;
    constexpr int kThreads = 4;
    constexpr int kPosts = 2000;
    const auto mainThread = std::this_thread::get_id();
    std::vector<std::vector<int>> seen(kThreads); // touched on the main thread only
    int offMain = 0;
    std::atomic<int> finished{0};

    std::vector<std::thread> workers;
    for (int w = 0; w < kThreads; ++w)
        workers.emplace_back([&, w] {
            for (int i = 0; i < kPosts; ++i)
                hp.GetEngine().Queue().Post([&, w, i] {
                    if (std::this_thread::get_id() != mainThread) ++offMain;
                    seen[static_cast<size_t>(w)].push_back(i);
                });
            ++finished;
        });
    // The main thread keeps running frames (and so draining) while the workers post.
    while (finished < kThreads)
        hp.RunFrames(1);
    for (auto& t : workers)
        t.join();
    hp.RunFrames(1); // what was posted after the last drain

    EXPECT_EQ(offMain, 0);
    for (int w = 0; w < kThreads; ++w) {
        ASSERT_EQ(seen[static_cast<size_t>(w)].size(), static_cast<size_t>(kPosts)) << "worker " << w;
        for (int i = 0; i < kPosts; ++i)
            ASSERT_EQ(seen[static_cast<size_t>(w)][static_cast<size_t>(i)], i);
    }
    EXPECT_TRUE(hp.GetEngine().Queue().Empty());
}

TEST(MainQueue, PostMadeWhileDrainingRunsNextFrame) {
    HeadlessPlatform hp;
    std::vector<std::string> ran;
    auto& queue = hp.GetEngine().Queue();
    queue.Post([&] {
        ran.push_back("first");
        queue.Post([&] { ran.push_back("second"); });
    });
    EXPECT_TRUE(ran.empty()) << "nothing runs before a frame";
    hp.RunFrames(1);
    EXPECT_EQ(ran, (std::vector<std::string>{"first"}));
    EXPECT_FALSE(queue.Empty());
    hp.RunFrames(1);
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "second"}));
    queue.Post(nullptr); // an empty action is dropped
    EXPECT_TRUE(queue.Empty());
}

// One frame: queue, pending start steps, ticks in tree order, tweens and delayed calls, sweep.
TEST(MainQueue, RunsFirstInTheFrame) {
    class Ticker : public Component {
      public:
        explicit Ticker(std::vector<std::string>& out) : out_(out) {}

      protected:
        void Start() override { out_.push_back("start " + Owner().Name()); }
        void Update(float) override { out_.push_back("tick " + Owner().Name()); }

      private:
        std::vector<std::string>& out_;
    };

    std::vector<std::string> order;
    HeadlessPlatform hp;
    ViewObject& root = hp.GetScene().AddRoot(ViewObject::Create("root"));
    root.AddChild("early").AddComponent<Ticker>(order);
    Tweens::DelayedCall(root, 0, [&] { order.push_back("delayed call"); });
    hp.GetEngine().Queue().Post([&] {
        order.push_back("queue");
        root.AddChild("posted").AddComponent<Ticker>(order);
    });
    hp.RunFrames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"queue", "start early", "start posted", "tick early",
                                               "tick posted", "delayed call"}));
}

} // namespace
