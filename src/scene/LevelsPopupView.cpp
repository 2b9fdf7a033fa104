#include "scene/LevelsPopupView.h"

#include <utility>

#include "menu/LevelsPopupController.h"
#include "platform/ui/RecyclingGrid.h"
#include "platform/ui/ScrollView.h"
#include "scene/Art.h"
#include "scene/LevelButtonTemplate.h"
#include "scene/PopupView.h"
#include "scene/Texts.h"
#include "scene/Theme.h"
#include "scene/Ui.h"

using platform::ViewObject;

namespace {
constexpr float kListTop = 320;     // below the title and the hint
constexpr float kListHeight = 1392; // down to 40 above the card's bottom when shown
} // namespace

LevelsPopupController& LevelsPopupView::Build(ViewObject& parent, std::function<void()> onClose) {
    auto frame = PopupView::Create("levelsPopupController", Texts::Current().levelsTitle,
                                   "MainCanvasController.HideModalPanel()", std::move(onClose));
    auto& popup = frame.root->AddComponent<LevelsPopupController>();
    PopupView::SetSounds(popup);

    // A hint under the title.
    ViewObject& hint = Ui::Node(*frame.card, "hint", {0.5f, 1}, {0, -250}, {860, 60});
    Ui::AddLabel(hint, Texts::Current().levelsHint, Theme::SmallSize - 6, Theme::SoftInk);

    // The list fills the body below the hint; the scroll view clips it.
    // Hung from the card's top with a fixed height, so the list's scroll range stays the same
    // while the popup's box changes height during its slide.
    ViewObject& body = *frame.body;
    auto& bodyRect = body.Rect();
    bodyRect.anchorMin = {0, 1};
    bodyRect.anchorMax = {1, 1};
    bodyRect.pivot = {0.5f, 1};
    bodyRect.anchoredPosition = {0, -kListTop};
    bodyRect.sizeDelta = {-80, kListHeight};
    ViewObject& scroll = Ui::Stretch(body, "scrollView");
    auto& scrollView = scroll.AddComponent<platform::ScrollView>();

    ViewObject& content = scroll.AddChild("contentArea");
    auto& rect = content.Rect();
    rect.anchorMin = {0, 1};
    rect.anchorMax = {1, 1};
    rect.pivot = {0.5f, 1};
    rect.anchoredPosition = {0, 0};
    rect.sizeDelta = {0, 0}; // the popup sizes it to its rows
    auto& grid = content.AddComponent<platform::RecyclingGrid>();
    grid.columns = LevelsPopupController::kColumns;
    grid.cellSize = {LevelButtonTemplate::Width, LevelsPopupController::kRowHeight};
    grid.spacing = {LevelsPopupController::kRowSpacing, LevelsPopupController::kRowSpacing};
    grid.paddingTop = LevelsPopupController::kMargin / 2;
    grid.marginRows = 1; // built ahead of a scroll, so a row never appears late
    scrollView.content = &content;

    popup.contentArea = &content;
    popup.levelButtonTemplate = LevelButtonTemplate::Make();
    parent.Adopt(std::move(frame.root));
    return popup;
}
