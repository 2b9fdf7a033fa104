/*
 * Checks the order in which components get their lifecycle steps as objects are built, shown,
 * hidden, moved and destroyed. A probe component writes each step it receives into a journal owned
 * by the fixture, and can run a hook that changes the tree in the middle of a step. A test builds
 * a tree, runs headless frames or toggles objects, then takes the journal and compares it with the
 * exact expected sequence. Taking also empties the journal, so a comparison covers only the steps
 * since the previous take.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/headless/HeadlessPlatform.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Template.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

using namespace platform;

namespace {

using Journal = std::vector<std::string>;

// Writes every lifecycle step as "<object>.<step>" and runs an optional hook on some steps.
class Probe : public Component {
  public:
    // The probe keeps a reference to the journal, not a copy, so the journal must outlive the
    // probe.
    explicit Probe(Journal& journal) : journal_(journal) {}
    std::function<void(Probe&)> onAwake, onEnable, onUpdate, onDisable;
    Ref<ViewObject> peer; // a wired field
    int updates = 0;

  protected:
    void Awake() override { Note("Awake", onAwake); }
    void OnEnable() override { Note("OnEnable", onEnable); }
    void Start() override { Note("Start", nullptr); }
    void Update(float) override {
        // Counted before the hook runs, so a hook sees 1 during the first tick.
        ++updates;
        Note("Update", onUpdate);
    }
    void OnDisable() override { Note("OnDisable", onDisable); }
    void OnDestroy() override { Note("OnDestroy", nullptr); }

  private:
    // The entry is written before the hook runs, so steps that the hook sets off land after the
    // step that caused them, as in "maker.Update", "late.Awake".
    void Note(const char* step, const std::function<void(Probe&)>& hook) {
        journal_.push_back(Owner().Name() + "." + step);
        if (hook) hook(*this);
    }
    Journal& journal_;
};

class LifecycleTest : public ::testing::Test {
  protected:
    // Takes what the journal holds and empties it.
    Journal Take() {
        // Swapping with an empty vector hands over the entries and leaves the journal empty in one
        // move.
        Journal out;
        out.swap(journal);
        return out;
    }
    // A detached object with a probe.
    std::shared_ptr<ViewObject> Make(const std::string& name, bool active = true) {
        // The object is still detached here, so neither adding the probe nor setting the active
        // flag writes a step; the steps begin once it joins a scene.
        auto o = ViewObject::Create(name);
        o->AddComponent<Probe>(journal);
        o->SetActive(active);
        return o;
    }
    // Adopts a new probed object under the parent and returns its probe. The tree owns the probe,
    // so the reference must not be used once the object has been destroyed and the frame has
    // ended.
    Probe& AddProbed(ViewObject& parent, const std::string& name, bool active = true) {
        return *parent.Adopt(Make(name, active)).GetComponent<Probe>();
    }

    Journal journal; // before the platform: the probes write into it up to the scene's end
    HeadlessPlatform hp;
};

// Creation goes depth first, parent before children, with Awake and OnEnable paired per object.
// Start is different: all pending Start steps of a frame run before its first Update.
TEST_F(LifecycleTest, BuiltShownRunsCreationAtInstantiationStartBeforeFirstTickThenTicksInTreeOrder) {
    auto root = Make("root");
    root->Adopt(Make("child"));
    root->Adopt(Make("second"));
    EXPECT_TRUE(journal.empty()) << "a detached tree runs no step";

    hp.GetScene().AddRoot(root);
    EXPECT_EQ(Take(), (Journal{"root.Awake", "root.OnEnable", "child.Awake", "child.OnEnable", "second.Awake",
                               "second.OnEnable"}));
    hp.RunFrames(1);
    EXPECT_EQ(Take(), (Journal{"root.Start", "child.Start", "second.Start", "root.Update", "child.Update",
                               "second.Update"}));
    hp.RunFrames(1);
    EXPECT_EQ(Take(), (Journal{"root.Update", "child.Update", "second.Update"}));
}

// Awake is put off until the object is first shown and then never repeats, while OnEnable comes
// back with each showing.
TEST_F(LifecycleTest, HiddenObjectWaitsForItsCreationStepAndEnablesEachTimeItIsShown) {
    auto& root = hp.GetScene().AddRoot(ViewObject::Create("root"));
    Probe& p = AddProbed(root, "popup", false);
    hp.RunFrames(2);
    EXPECT_TRUE(journal.empty());
    EXPECT_FALSE(p.IsAwake());

    p.Owner().SetActive(true);
    EXPECT_EQ(Take(), (Journal{"popup.Awake", "popup.OnEnable"}));
    hp.RunFrames(1);
    EXPECT_EQ(Take(), (Journal{"popup.Start", "popup.Update"}));

    // Three frames pass but only the one OnDisable is written: a hidden object does not tick.
    p.Owner().SetActive(false);
    hp.RunFrames(3);
    EXPECT_EQ(Take(), (Journal{"popup.OnDisable"}));

    // The popup is already hidden here, so hiding its parent gives it no second OnDisable.
    root.SetActive(false);
    p.Owner().SetActive(true); // active itself, but its parent is hidden: still not shown
    EXPECT_FALSE(p.Owner().IsShown());
    hp.RunFrames(1);
    EXPECT_TRUE(journal.empty());

    root.SetActive(true);
    hp.RunFrames(1);
    EXPECT_EQ(Take(), (Journal{"popup.OnEnable", "popup.Update"})) << "no second creation or start step";
}

// The active state has to be looked at again after Awake, because the hook may change it. No
// OnDisable follows either, since the banner was never enabled.
TEST_F(LifecycleTest, CreationStepThatHidesItsOwnObjectStopsTheEnableStepAndTheChildren) {
    auto root = Make("banner");
    root->GetComponent<Probe>()->onAwake = [](Probe& p) { p.Owner().SetActive(false); };
    root->Adopt(Make("child"));
    hp.GetScene().AddRoot(root);
    EXPECT_EQ(Take(), (Journal{"banner.Awake"}));
    hp.RunFrames(2);
    EXPECT_TRUE(journal.empty());

    // Awake does not run again, so the hook that hid the banner does not fire a second time, and
    // the child now gets its delayed creation.
    root->SetActive(true);
    EXPECT_EQ(Take(), (Journal{"banner.OnEnable", "child.Awake", "child.OnEnable"}));
}

TEST_F(LifecycleTest, TemplateRunsCreationStepsInTreeOrderWithItsFieldsWired) {
    Journal seen;
    // The builder runs once per Instantiate and returns a detached tree, which gives it time to
    // wire fields before the tree joins the parent and Awake runs.
    const Template card([&] {
        auto root = Make("card");
        auto& face = root->Adopt(Make("face"));
        auto* p = root->GetComponent<Probe>();
        p->peer = Ref<ViewObject>(&face); // wired while building, before any step runs
        // Reads the wired field from inside Awake: "face" shows that the wiring was in place,
        // "empty" would mean that it came too late.
        p->onAwake = [&seen](Probe& self) { seen.push_back(self.peer ? self.peer->Name() : "empty"); };
        return root;
    });
    auto& parent = hp.GetScene().AddRoot(ViewObject::Create("parent"));
    ViewObject& first = card.Instantiate(parent);
    EXPECT_EQ(Take(), (Journal{"card.Awake", "card.OnEnable", "face.Awake", "face.OnEnable"}));
    EXPECT_EQ(seen, (Journal{"face"}));

    ViewObject& second = card.Instantiate(parent);
    EXPECT_NE(&first, &second);
    EXPECT_EQ(second.GetComponent<Probe>()->peer.Get(), second.Find("face")) << "each copy wires its own";
    EXPECT_EQ(parent.ChildCount(), 2);
}

// A component made during a tick is woken at once, but its Start and first Update wait for the
// next frame.
TEST_F(LifecycleTest, ObjectMadeDuringATickStartsAndTicksFromTheNextFrame) {
    auto& root = hp.GetScene().AddRoot(ViewObject::Create("root"));
    Probe& maker = AddProbed(root, "maker");
    maker.onUpdate = [this](Probe& self) {
        // The check on the first tick keeps the maker from adding a new object each frame. The
        // holder goes under the maker's parent, so it follows the maker in tree order.
        if (self.updates == 1) AddProbed(self.Owner().Parent()->AddChild("holder"), "late");
    };
    Take();
    hp.RunFrames(1);
    EXPECT_EQ(Take(), (Journal{"maker.Start", "maker.Update", "late.Awake", "late.OnEnable"}));
    hp.RunFrames(1);
    // The late Start precedes even the maker's Update, because pending starts run ahead of all
    // ticks of the frame.
    EXPECT_EQ(Take(), (Journal{"late.Start", "maker.Update", "late.Update"}));
}

TEST_F(LifecycleTest, ObjectHiddenByAnEarlierTickDoesNotTickThatFrame) {
    auto& root = hp.GetScene().AddRoot(ViewObject::Create("root"));
    Probe& first = AddProbed(root, "first");
    Probe& second = AddProbed(root, "second");
    hp.RunFrames(1);
    Take();
    // The hook is set after the first frame, so both probes are already started and ticking. The
    // second one comes later in tree order and is hidden just before its turn, so the shown state
    // must be checked at each tick and not once per frame.
    first.onUpdate = [&](Probe&) { second.Owner().SetActive(false); };
    hp.RunFrames(1);
    EXPECT_EQ(Take(), (Journal{"first.Update", "second.OnDisable"}));
}

TEST_F(LifecycleTest, DestroyLeavesTheTreeAtOnceAndEveryRefReadsEmpty) {
    auto& canvas = hp.GetScene().AddRoot(ViewObject::Create("Game Canvas"));
    Probe& card = AddProbed(canvas, "card");
    Probe& face = AddProbed(card.Owner(), "face");
    Probe& other = AddProbed(canvas, "other");
    hp.RunFrames(1);
    Take();

    // References are taken to the object and to its component, on the destroyed object and on its
    // child, because each of them has to read empty after the parent goes.
    const Ref<ViewObject> cardRef(&card.Owner());
    const Ref<Probe> cardProbe(&card);
    const Ref<ViewObject> faceRef(&face.Owner());
    const Ref<Probe> faceProbe(&face);
    // A weak pointer watches the memory itself, which outlasts the references: they turn empty at
    // once, the storage goes with the end of the frame.
    const std::weak_ptr<ViewObject> memory = cardRef.Weak();

    card.Owner().Destroy();
    // The whole subtree is disabled first, parent before child, and only then do the OnDestroy
    // steps run in the same order.
    EXPECT_EQ(Take(), (Journal{"card.OnDisable", "face.OnDisable", "card.OnDestroy", "face.OnDestroy"}));
    EXPECT_FALSE(cardRef);
    EXPECT_FALSE(cardProbe);
    EXPECT_FALSE(faceRef);
    EXPECT_FALSE(faceProbe);
    EXPECT_EQ(hp.GetScene().Find("/Game Canvas/card"), nullptr);
    EXPECT_EQ(hp.GetScene().Find("/Game Canvas/card/face"), nullptr);
    EXPECT_EQ(canvas.ChildCount(), 1);
    EXPECT_EQ(hp.GetScene().FindFirstShown<Probe>(), &other);
    EXPECT_FALSE(memory.expired()) << "memory lives to the end of the frame";

    hp.RunFrames(1);
    EXPECT_EQ(Take(), (Journal{"other.Update"}));
    EXPECT_TRUE(memory.expired());
}

// Hooks call Destroy and SetActive again while the destruction is still running. Neither may
// repeat a step or bring back an OnEnable.
TEST_F(LifecycleTest, DestroyRunsEachStepOnceEvenWhenAStepDestroysAgain) {
    auto& root = hp.GetScene().AddRoot(ViewObject::Create("root"));
    Probe& p = AddProbed(root, "dying");
    Probe& child = AddProbed(p.Owner(), "child");
    p.onDisable = [](Probe& self) { self.Owner().Destroy(); };
    child.onDisable = [](Probe& self) {
        self.Owner().Destroy();
        self.Owner().SetActive(true);
    };
    Take();
    p.Owner().Destroy();
    EXPECT_EQ(Take(), (Journal{"dying.OnDisable", "child.OnDisable", "dying.OnDestroy", "child.OnDestroy"}));
    hp.RunFrames(1);
    EXPECT_TRUE(journal.empty());
}

// OnDestroy pairs with Awake: an object that never woke has nothing to undo, so its destruction is
// silent.
TEST_F(LifecycleTest, ObjectNeverShownGetsNoDestroyStep) {
    auto& root = hp.GetScene().AddRoot(ViewObject::Create("root"));
    Probe& p = AddProbed(root, "hidden", false);
    p.Owner().Destroy();
    EXPECT_TRUE(journal.empty());
}

// Destroying an object from inside one of its own callbacks is safe (and ASan checks it).
TEST_F(LifecycleTest, DestroyFromItsOwnTickClickAndTweenCompletionIsSafe) {
    auto& root = hp.GetScene().AddRoot(ViewObject::Create("root"));
    Probe& ticking = AddProbed(root, "ticking");
    Probe& after = AddProbed(root, "after");
    ticking.onUpdate = [](Probe& self) { self.Owner().Destroy(); };

    ViewObject& button = root.AddChild("button");
    // The click needs an area to land on, so the button gets a size and an image that takes
    // raycasts.
    button.Rect().sizeDelta = {200, 200};
    button.AddComponent<Image>().raycastTarget = true;
    int clicks = 0;
    button.AddComponent<Button>().AddOnClick("Test.Destroy()", [&] {
        ++clicks;
        button.Destroy();
    });

    ViewObject& fading = root.AddChild("fading");
    int completions = 0;
    // 0.1 s is 6 frames, so the completion falls within the 10 frames run below.
    Tweens::Scale(fading, 2.f, 0.1).OnComplete([&] {
        ++completions;
        fading.Destroy();
    });

    EXPECT_TRUE(hp.Click(button));
    EXPECT_EQ(clicks, 1);
    // Thrown without a frame in between, so the path lookup stops finding the button as soon as
    // its handler has destroyed it.
    EXPECT_THROW(hp.Click("/root/button"), std::invalid_argument) << "the button has gone";
    hp.RunFrames(10);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(root.ChildCount(), 1);
    // Ten ticks in ten frames: the probe behind the destroyed one loses no tick, not even in the
    // frame where its neighbour leaves the tree.
    EXPECT_EQ(after.updates, 10);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "ticking.Update"), 1);
}

TEST_F(LifecycleTest, LookupByPathAndFirstShownObjectOfAClass) {
    auto& canvas = hp.GetScene().AddRoot(ViewObject::Create("Game Canvas"));
    hp.GetScene().AddRoot(ViewObject::Create("Main Canvas"));
    ViewObject& panel = canvas.AddChild("gamePanel");
    ViewObject& text = panel.AddChild("quizText");

    EXPECT_EQ(hp.GetScene().Find("/Game Canvas"), &canvas);
    EXPECT_EQ(hp.GetScene().Find("/Game Canvas/gamePanel/quizText"), &text);
    EXPECT_EQ(canvas.Find("gamePanel/quizText"), &text);
    // A path must name each level; a grandchild is not found by skipping its parent.
    EXPECT_EQ(hp.GetScene().Find("/Game Canvas/quizText"), nullptr);
    EXPECT_EQ(hp.GetScene().Find("/Nothing"), nullptr);
    EXPECT_EQ(text.Path(), "/Game Canvas/gamePanel/quizText");

    Probe& hiddenFirst = AddProbed(panel, "hiddenFirst", false);
    Probe& shown = AddProbed(panel, "shown");
    // The hidden probe comes first in tree order but is passed over until it is shown.
    EXPECT_EQ(hp.GetScene().FindFirstShown<Probe>(), &shown);
    hiddenFirst.Owner().SetActive(true);
    EXPECT_EQ(hp.GetScene().FindFirstShown<Probe>(), &hiddenFirst);
    // Hiding the root hides both probes, though their own active flags stay set.
    canvas.SetActive(false);
    EXPECT_EQ(hp.GetScene().FindFirstShown<Probe>(), nullptr);
}

TEST_F(LifecycleTest, MovingAShownObjectUnderAHiddenParentDisablesIt) {
    auto& root = hp.GetScene().AddRoot(ViewObject::Create("root"));
    ViewObject& hidden = root.AddChild("hidden");
    hidden.SetActive(false);
    Probe& p = AddProbed(root, "mover");
    Take();
    // Moving to another parent counts as hiding when the new parent is not shown, so OnDisable
    // runs during the call.
    p.Owner().SetParent(hidden);
    EXPECT_EQ(Take(), (Journal{"mover.OnDisable"}));
    EXPECT_EQ(p.Owner().Path(), "/root/hidden/mover");
    // The refused move leaves the parent as it was and writes no step: the next take holds only
    // the OnEnable.
    p.Owner().SetParent(p.Owner()); // under itself: refused
    EXPECT_EQ(p.Owner().Parent(), &hidden);
    hidden.SetActive(true);
    EXPECT_EQ(Take(), (Journal{"mover.OnEnable"}));
}

} // namespace
