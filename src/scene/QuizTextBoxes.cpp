#include "scene/QuizTextBoxes.h"

#include <memory>
#include <string_view>

#include "platform/scene/ViewObject.h"
#include "platform/ui/Label.h"
#include "scene/DescriptionCardTemplate.h"
#include "scene/QuizCardTemplate.h"
#include "stage/CardController.h"

using platform::ViewObject;

namespace {

const ViewObject* Named(const ViewObject& o, std::string_view name) {
    if (o.Name() == name) return &o;
    for (const auto& child : o.Children())
        if (const ViewObject* found = Named(*child, name)) return found;
    return nullptr;
}

// A card as it stands at the front of the carousel, detached from any scene (no component runs).
ViewObject& FrontCard(ViewObject& screen, const platform::Template& card) {
    ViewObject& root = card.Instantiate(screen);
    root.Rect().anchorMin = CardController::FrontMin;
    root.Rect().anchorMax = CardController::FrontMax;
    return root;
}

} // namespace

std::vector<QuizTextBoxes::Box> QuizTextBoxes::Measure() {
    // The cards the stage flow deals: quiz cards for the stage in play, description cards for the
    // review of a cleared one. It builds no other.
    auto screen = ViewObject::Create("screen");
    screen->Rect().Stretch(); // the reference screen
    std::vector<Box> boxes;
    const auto add = [&](const ViewObject& card, Field field, const char* name, std::string where) {
        const ViewObject* o = Named(card, name);
        const auto* label = o ? o->GetComponent<platform::Label>() : nullptr;
        if (!label) return;
        boxes.push_back({field, std::move(where), label->fontSize,
                         label->minFontSize > 0 ? label->minFontSize : label->fontSize, label->bold,
                         label->wrap, o->Resolve().size});
    };
    const ViewObject& quiz = FrontCard(*screen, QuizCardTemplate::Make());
    add(quiz, Field::Question, "quizText", "the quiz card");
    add(quiz, Field::Choice, "buttonText", "its answer button");
    add(quiz, Field::Description, "descriptionText", "the explanation after a right answer");
    const ViewObject& review = FrontCard(*screen, DescriptionCardTemplate::Make());
    add(review, Field::Description, "descriptionText", "the review card");
    return boxes;
}
