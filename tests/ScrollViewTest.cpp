#include <gtest/gtest.h>

#include "platform/headless/HeadlessPlatform.h"
#include "platform/ui/GridLayout.h"
#include "platform/ui/ScrollView.h"

using namespace platform;

namespace {

struct ScrollFixture : ::testing::Test {
    HeadlessPlatform hp;
    ScrollView* scroll = nullptr;
    ViewObject* content = nullptr;

    void SetUp() override {
        auto root = ViewObject::Create("view");
        root->Rect().sizeDelta = {600, 1000};
        scroll = &root->AddComponent<ScrollView>();
        content = &root->AddChild("content");
        content->Rect().anchorMin = {0, 1};
        content->Rect().anchorMax = {1, 1};
        content->Rect().pivot = {0.5f, 1};
        content->Rect().sizeDelta = {0, 1600};
        scroll->content = content;
        hp.GetScene().AddRoot(std::move(root));
    }
};

} // namespace

TEST_F(ScrollFixture, ContentPlacedPastEitherEndComesBackInTheNextFrame) {
    for (float placed : {-200.f, 250.f, 2000.f}) {
        content->Rect().anchoredPosition.y = placed;
        hp.RunFrames(1);
        EXPECT_FLOAT_EQ(scroll->Offset(), placed < 0 ? 0.f : placed > 600 ? 600.f : placed);
    }
}

TEST(GridLayout, PlacesShownChildrenInRowsFromTheTop) {
    HeadlessPlatform hp;
    auto root = ViewObject::Create("grid");
    auto& grid = root->AddComponent<GridLayout>();
    grid.columns = 3;
    grid.cellSize = {100, 200};
    grid.spacing = {10, 20};
    grid.paddingTop = 5;
    for (int i = 0; i < 5; ++i)
        root->AddChild("cell" + std::to_string(i));
    root->Child(1)->SetActive(false); // hidden cells take no place
    grid.Arrange();
    EXPECT_EQ(root->Child(0)->Rect().anchoredPosition, (Vec2{-110, -105}));
    EXPECT_EQ(root->Child(2)->Rect().anchoredPosition, (Vec2{0, -105}));
    EXPECT_EQ(root->Child(4)->Rect().anchoredPosition, (Vec2{-110, -325}));
    EXPECT_EQ(root->Child(4)->Rect().sizeDelta, (Vec2{100, 200}));
}
