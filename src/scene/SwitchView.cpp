#include "scene/SwitchView.h"

#include "platform/audio/SoundSource.h"
#include "scene/Art.h"
#include "scene/Theme.h"
#include "scene/Ui.h"

using platform::Ref;
using platform::ViewObject;

Switch& SwitchView::Build(ViewObject& parent, const std::string& name, platform::Vec2 anchor,
                          platform::Vec2 pos) {
    // Built detached and attached last, so the switch's creation step sees its parts.
    auto root = ViewObject::Create(name);
    auto& r = root->Rect();
    r.anchorMin = r.anchorMax = anchor;
    r.anchoredPosition = pos;
    r.sizeDelta = kSize;

    ViewObject& track = Ui::Stretch(*root, "backgroundImage");
    auto& body = Ui::AddImage(track, Art::Panel, Theme::Muted);
    body.sliceBorder = kSize.y / 2;

    // The handle's own image is its soft shadow; the white face sits just above it.
    ViewObject& knob = Ui::Node(*root, "handleImage", {0.5f, 0.5f}, Switch::kHandleOff, {70, 70});
    auto& handle = Ui::AddImage(knob, Art::Circle, Theme::Shadow);
    ViewObject& face = Ui::Node(knob, "face", {0.5f, 0.5f}, {0, 3}, {64, 64});
    Ui::AddImage(face, Art::Circle, Theme::White);

    root->AddComponent<platform::SoundSource>();
    auto& sw = root->AddComponent<Switch>();
    sw.backgroundImage = &body;
    sw.handleImage = &handle;
    sw.onFX = Art::SwitchToggle;
    sw.onColor = Theme::Pink;
    sw.offColor = Theme::Muted;
    Ui::AddButton(*root, "Switch.OnClickSwitch()", [s = Ref<Switch>(&sw)] {
        if (s) s->OnClickSwitch();
    });
    parent.Adopt(std::move(root));
    return sw;
}
