// Small texts can be read: 4.5:1 against what they are drawn on, and the recharge time over
// 10 CSS px on a phone 390 CSS px wide.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "EndToEnd.h"
#include "platform/ui/Label.h"
#include "scene/Theme.h"

namespace {

double Luminance(platform::Color c) {
    auto channel = [](float v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b);
}

double Contrast(platform::Color a, platform::Color b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TEST(ReadableText, SmallTextsStandOutFromTheirCardsAndTheRechargeTimeIsNotTiny) {
    e2e::InProcess game;
    game.PassOpening();
    auto& scene = game.Session().Platform().GetScene();
    auto label = [&scene](const std::string& path) {
        platform::ViewObject* o = scene.Find(path);
        EXPECT_NE(o, nullptr) << path;
        return o ? o->GetComponent<platform::Label>() : nullptr;
    };
    const struct {
        std::string path;
        platform::Color under; // what the text is drawn on
    } cases[] = {
        {e2e::kMain + "/levelsPopupController/card/hint", Theme::LightGrey}, // the level list's hint
        {e2e::kMain + "/settingsPopupController/card/body/soundHeading",
         Theme::LightGrey}, // a popup's heading
    };
    for (const auto& c : cases) {
        const platform::Label* l = label(c.path);
        ASSERT_NE(l, nullptr) << c.path;
        EXPECT_GE(Contrast(l->color, c.under), 4.5) << c.path;
    }
    // The retry offer on the white result face ("Try the same quiz again for one heart.").
    EXPECT_GE(Contrast(Theme::SoftInk, Theme::White), 4.5);
    ASSERT_TRUE(game.Click(e2e::kMain + "/playButtonObject"));
    game.Step(5.5);
    const auto quizzes = CSVReader::Instance().Read(0);
    ASSERT_TRUE(game.Click(e2e::AnswerButton(quizzes[0], false)));
    game.Step(3.5);
    platform::ViewObject* offer = nullptr;
    scene.VisitShown([&offer](platform::ViewObject& o) {
        if (o.Name() == "subheading" && o.GetComponent<platform::Label>()) offer = &o;
        return offer == nullptr;
    });
    ASSERT_NE(offer, nullptr);
    EXPECT_GE(Contrast(offer->GetComponent<platform::Label>()->color, Theme::White), 4.5);

    // The recharge time of the result face's hearts (drawn at scale 1), in CSS px on a 390-wide phone.
    platform::Label* countdown = nullptr;
    scene.VisitShown([&countdown](platform::ViewObject& o) {
        if (o.Name() == "ChargingTime_Text_text" && o.Parent() && o.Parent()->Parent() &&
            o.Parent()->Parent()->Parent() && o.Parent()->Parent()->Parent()->Name() == "incorrectArea")
            countdown = o.GetComponent<platform::Label>();
        return countdown == nullptr;
    });
    ASSERT_NE(countdown, nullptr);
    EXPECT_GT(countdown->fontSize * 390 / 1080, 10.f);
    EXPECT_GE(Contrast(countdown->color, Theme::Navy), 4.5);
}

} // namespace
