#include <gtest/gtest.h>

#include "menu/BottonURL.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/ui/Button.h"

using namespace platform;

TEST(BottonURL, AButtonOpensTheLinkItPassesIn) {
    HeadlessPlatform hp;
    auto root = ViewObject::Create("homepageButton");
    root->Rect().sizeDelta = {200, 100};
    auto& url = root->AddComponent<BottonURL>();
    root->AddComponent<Button>().AddOnClick("BottonURL.OpenURL(https://example.org/quiz)",
                                            [&url] { url.OpenURL("https://example.org/quiz"); });
    ViewObject& button = hp.GetScene().AddRoot(std::move(root));
    EXPECT_TRUE(hp.Click(button));
    EXPECT_EQ(hp.Links().opened, (std::vector<std::string>{"https://example.org/quiz"}));
}

TEST(BottonURL, AnEmptyLinkOpensNothingAndIsLogged) {
    HeadlessPlatform hp;
    auto& url = hp.GetScene().AddRoot(ViewObject::Create("linkButton")).AddComponent<BottonURL>();
    url.OpenURL("");
    EXPECT_TRUE(hp.Links().opened.empty());
    EXPECT_TRUE(hp.Logs().Contains("OpenLink"));
}
