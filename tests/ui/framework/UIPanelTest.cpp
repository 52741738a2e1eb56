/*
 * Checks what the panel base class offers its subclasses: listeners that go away on close, binding
 * widgets by path, and the wait for a close animation. The listener and binding tests write a
 * landing template, open it through the manager and work on the resulting probe panel. The
 * animation test builds a bare object instead and steps frames by hand. The journal shows which
 * listeners ran and in what order.
 */
#include "platform/motion/animator/Animator.h"
#include "platform/widgets/layout/RectTransform.h"
#include "ui/UiTest.h"
#include "ui/framework/UiPanelAnimationController.h"

namespace miravo {
namespace {

/// Notes the calls that a template wires to it.
class WiredProbe : public Component {
 public:
  // "Call" is the name that the template's "onClick" entry refers to, so the two must stay the
  // same. The base's methods are added first, so they are kept.
  void Methods(MethodList& methods) override {
    Component::Methods(methods);
    methods("Call", this, &WiredProbe::Call);
  }

 private:
  void Call() { Note("wired"); }
};

class UIPanelTest : public UiTest {
 protected:
  // The type has to be known before a template that names "WiredProbe" is loaded.
  UIPanelTest() { AppWide<ComponentRegistry>().Add<WiredProbe>(); }

  // The template must be written before this call. The notes from opening are dropped, so a test
  // starts with an empty journal.
  Ref<ProbePanel> ShowLanding() {
    Start();
    Await(Ui()->ShowPanel(UiPanelType::LANDING_PAGE));
    TakeJournal();
    return Ui()->CurrentPanel().As<ProbePanel>();
  }
};

TEST_F(UIPanelTest, ListenersAddedThroughThePanelGoWhenItCloses) {
  WritePanel("Landing");
  WriteFile("Ui/Landing.prefab", R"({"ProbePanel": {}, "children": [{"name": "Container",
    "children": [{"name": "SafeArea", "children": [
      {"name": "Ok", "Button": {"onClick": [{"method": "Call"}]}, "WiredProbe": {}},
      {"name": "Pad", "EventTrigger": {}}]}]}]})");
  const auto panel = ShowLanding();
  const auto ok = panel->BindUiObj<Button>("Container/SafeArea/Ok");
  const auto pad = panel->BindUiObj<EventTrigger>("Container/SafeArea/Pad");

  panel->AddButtonOnClickListener(ok, [] { Note("first"); });
  // A second click listener replaces the first one added through the panel, while the call wired
  // in the template stays. Pointer listeners add up instead, so both "down" notes are expected
  // below.
  panel->AddButtonOnClickListener(ok, [] { Note("second"); });
  panel->AddOnPointerDownEventListener(pad, [] { Note("down"); });
  panel->AddOnPointerDownEventListener(pad, [] { Note("down again"); });
  panel->AddOnPointerUpEventListener(pad, [] { Note("up"); });
  ok->OnClick.Raise();
  pad->OnPointerDown({});
  pad->OnPointerUp({});
  EXPECT_THAT(TakeJournal(), ElementsAre("wired", "second", "down", "down again", "up"));

  // The hook is called directly and not through the manager, so the objects still exist and can be
  // pressed again. The wired call must survive, since the panel did not add it.
  Await(panel->OnClose());
  ok->OnClick.Raise();
  EXPECT_THAT(TakeJournal(), ElementsAre("Landing:OnClose", "wired"));
  EXPECT_THAT(pad->entries, IsEmpty());
}

TEST_F(UIPanelTest, TakesMethodsOfItsOwnClassAsListeners) {
  WriteFile("Ui/Landing.prefab", R"({"ProbePanel": {}, "children": [
    {"name": "Ok", "Button": {}}, {"name": "Pad", "EventTrigger": {}}]})");
  const auto panel = ShowLanding();
  const auto ok = panel->BindUiObj<Button>("Ok");
  const auto pad = panel->BindUiObj<EventTrigger>("Pad");
  // Takes a member function in place of a lambda and runs it on the panel itself.
  panel->AddButtonOnClickListener(ok, &ProbePanel::Pressed);
  panel->AddOnPointerUpEventListener(pad, &ProbePanel::Released);
  ok->OnClick.Raise();
  pad->OnPointerUp({});
  EXPECT_THAT(TakeJournal(), ElementsAre("Landing:Pressed", "Landing:Released"));
}

TEST_F(UIPanelTest, BindsByPathAndWarnsOnlyOfAPathThatLeadsNowhere) {
  WriteFile("Ui/Landing.prefab",
            R"({"ProbePanel": {}, "children": [{"name": "Title", "RectTransform": {}}]})");
  const auto panel = ShowLanding();
  EXPECT_TRUE(panel->BindUiObj<RectTransform>("Title"));
  // The path is right but the object has no button, so the result is null without a warning.
  EXPECT_FALSE(panel->BindUiObj<Button>("Title"));
  EXPECT_THAT(TakeLog(LogLevel::Warning), IsEmpty());
  EXPECT_FALSE(panel->BindUiObj<Button>("Container/Missing"));
  EXPECT_THAT(TakeLog(LogLevel::Warning), ElementsAre("Cannot find object with path: "
                                                      "Container/Missing"));
}

TEST_F(UIPanelTest, ClosingWaitsUntilTheCloseStateHasPlayed) {
  const auto dialog = Build(R"({
    "UiPanelAnimationController": {"_animator": ".", "_closePanelTriggerName": "Close"},
    "Animator": {"controller": {
      "states": {"Idle": {"Transform.scale": 1}, "Close": {"Transform.scale": [[0, 1], [0.1, 0.5]]}},
      "triggers": ["Close"]}}})");
  const auto animation = dialog->GetComponent<UiPanelAnimationController>();
  const auto animator = dialog->GetComponent<Animator>();
  const auto closing = animation->CloseAsync();
  int frames = 0;
  // Counts the steps until the task is done. The close clip lasts 0.1 seconds, which at 1/60
  // second a frame is six frames, the least that is accepted below.
  for (; !closing.IsDone(); ++frames) RunFrames();
  EXPECT_EQ(animator->CurrentState().name, "Close");
  // Being in the close state is not enough; the clip must have played practically to its end.
  EXPECT_GT(animator->CurrentState().normalizedTime, 0.995F);
  EXPECT_GE(frames, 6);

  // Replayed at its end, it is done at once.
  EXPECT_TRUE(animation->CloseAsync().IsDone());

  // Without an animator that can play, nothing is waited for.
  animator->SetEnabled(false);
  // A disabled animator would not advance the state, so waiting for its end could go on for ever.
  EXPECT_TRUE(animation->CloseAsync().IsDone());
}

}  // namespace
}  // namespace miravo
