/*
 * Adds a scene root that carries the watcher, with the notice itself as a child that starts
 * hidden. The split matters: the watcher has to go on running while the notice is off, so it can't
 * sit on the notice.
 */
#include "scene/SidewaysNoticeView.h"

#include "platform/scene/GameTimeHold.h"
#include "platform/ui/SidewaysNotice.h"
#include "scene/Art.h"
#include "scene/Texts.h"
#include "scene/Theme.h"
#include "scene/Ui.h"

using platform::ViewObject;

void SidewaysNoticeView::Build(platform::Scene& scene) {
    auto root = ViewObject::Create("Sideways Notice");
    root->Rect().Stretch();
    auto& watcher = root->AddComponent<platform::SidewaysNotice>();

    ViewObject& notice = Ui::Stretch(*root, "notice");
    notice.SetActive(false);
    // Sits on the notice and not on the root, so that it goes on and off with it.
    notice.AddComponent<platform::GameTimeHold>();
    // The backdrop takes every touch: nothing of the game beneath can be pressed.
    auto& background = Ui::AddImage(notice, Art::MenuBackground, Theme::White);
    background.raycastTarget = true;
    background.coverAspect = true;
    ViewObject& middle = Ui::Stretch(notice, "middle");
    // Icon and text keep to the safe area, while the backdrop fills the whole screen.
    middle.Rect().area = platform::RectTransform::Area::Safe;
    ViewObject& icon = Ui::Node(middle, "icon", {0.5f, 0.5f}, {0, 230}, {300, 300});
    icon.Rect().rotation = 90;
    Ui::AddImage(icon, Art::IconRetry, Theme::Pink).preserveAspect = true;
    ViewObject& text = Ui::Node(middle, "text", {0.5f, 0.5f}, {0, -120}, {1800, 300});
    Ui::AddLabel(text, Texts::Current().turnUpright, Theme::SidewaysSize, Theme::White, true);
    watcher.notice = &notice;

    scene.AddRoot(std::move(root));
}
