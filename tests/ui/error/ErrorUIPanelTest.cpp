/*
 * Checks the error dialog: its texts, its buttons, and the order in which a press sends analytics,
 * closes the dialog and runs the caller's action. The fixture opens a landing panel first, so that
 * its re-entry can be noted once the last dialog above it closes. Analytics names, panel hooks and
 * actions go into one shared journal, which makes their order testable. `Show` empties that
 * journal after opening, so a test sees what follows from its own clicks.
 */
#include "hostbridge/analytics/IAAManager.h"
#include "platform/motion/animator/Animator.h"
#include "platform/widgets/text/Text.h"
#include "ui/UiTest.h"

namespace miravo {
namespace {

/// Notes the analytics names that reach the host.
class AnalyticsProbe : public Service<IAAManager> {
 public:
  // The name follows the prefix directly, so a button without an analytics id leaves a bare "aa:".
  void FireAnalyticEvent(ValueContent& value) override { Note("aa:" + value.name); }
};

/// Owns the actions of the messages.
class Caller : public Object {};

// The texts start as "Template", which lets a test tell a text that the panel has set from one it
// left alone. The dialog's close clip lasts 0.05 seconds, so an action that waits for it cannot
// run in the same call as the click. "Yes" and "No" have analytics wired in the template, while
// "Close" has none.
constexpr std::string_view kErrorPanel = R"({
  "ErrorUIPanel": {}, "RectTransform": {},
  "UiPanelAnimationController": {"_animator": ".", "_openPanelTriggerName": "Open",
                                 "_closePanelTriggerName": "Close"},
  "Animator": {"controller": {
    "states": {"Idle": {}, "Open": {"Transform.scale": [[0, 0.8], [0.05, 1]]},
               "Close": {"Transform.scale": [[0, 1], [0.05, 0.8]]}},
    "triggers": ["Open", "Close"]}},
  "children": [
    {"name": "Blocker", "SceneObjectTag": {"Tags": ["ErrorPanel_Blocker"]},
     "Animator": {"controller": {"states": {"Shown": {}, "FadeOut": {}}, "triggers": ["FadeOut"]}}},
    {"name": "Title", "Text": {"text": "Template"}, "SceneObjectTag": {"Tags": ["ErrorPanel_Title"]}},
    {"name": "Message", "Text": {"text": "Template"},
     "SceneObjectTag": {"Tags": ["ErrorPanel_Message"]}},
    {"name": "Yes", "SceneObjectTag": {"Tags": ["ErrorPanel_YesButton"]},
     "Button": {"onClick": [{"method": "FireAATracking"}]}, "AAButton": {},
     "children": [{"name": "Label", "Text": {"text": "Template"}}]},
    {"name": "No", "SceneObjectTag": {"Tags": ["ErrorPanel_NoButton"]},
     "Button": {"onClick": [{"method": "FireAATracking"}]}, "AAButton": {},
     "children": [{"name": "Label", "Text": {"text": "Template"}}]},
    {"name": "Close", "SceneObjectTag": {"Tags": ["ErrorPanel_CloseButton"]}, "Button": {}}]})";

class ErrorUIPanelTest : public UiTest {
 protected:
  // The template, the analytics binding and the texts must be in place before `Start`, and the
  // landing panel has to be open before a dialog is shown over it.
  ErrorUIPanelTest() {
    WriteFile("Ui/Error.prefab", kErrorPanel);
    WritePanel("Landing");
    _container->Bind<AnalyticsProbe>().AsInterfaces();
    _texts->texts = {{"title.key", "Oops"}, {"yes.key", "Try again"}, {"no.key", "Leave"}};
    Start();
    Await(Ui()->ShowPanel(UiPanelType::LANDING_PAGE));
  }

  /// Shows the message, and lets the panel bind its widgets.
  Ref<SceneObject> Show(ErrorMessage message) {
    // The setup is expected to log exactly one error line, which is taken here so that it does not
    // turn up in later checks. The returned reference tests false once the dialog's object is
    // destroyed.
    Await(Ui()->ShowErrorPanel(std::move(message)));
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("[ErrorUIPanel] Setup: ")));
    RunFrames(3);
    TakeJournal();
    return Ref<SceneObject>(Ui()->CurrentPanel()->Owner());
  }

  // Notes the panel that is on top when the action runs, not when it was made. "no over Landing"
  // thus proves that the dialog had already left the stack.
  Callback<void()> Action(std::string name) {
    return {_caller.Get(), [this, name] { Note(name + " over " + Ui()->CurrentPanel()->Id()); }};
  }

  static std::string TextAt(const Ref<SceneObject>& panel, std::string_view path) {
    return panel->Find(path)->GetComponent<Text>()->GetText();
  }
  // Raises the click event directly, with no pointer involved, so a press can be tried even while
  // the dialog is closing.
  static void Click(const Ref<SceneObject>& panel, std::string_view path) {
    panel->Find(path)->GetComponent<Button>()->OnClick.Raise();
  }

  Ref<Caller> _caller = Make<Caller>();
};

TEST_F(ErrorUIPanelTest, ShowsTheLocalisedTextsAndGivesEachButtonItsAnalyticsName) {
  ErrorMessage message;
  message.Title = "title.key";
  message.YesButtonText = "yes.key";
  message.NoButtonText = "no.key";
  message.YesAAId = "yes-id";
  message.NoAAId = "no-id";
  message.NoAction = Action("no");
  const auto panel = Show(message);
  EXPECT_EQ(TextAt(panel, "Title"), "Oops");
  // The message sets no content, so the panel falls back to "Error".
  EXPECT_EQ(TextAt(panel, "Message"), "Error");
  EXPECT_EQ(TextAt(panel, "Yes/Label"), "Try again");
  EXPECT_EQ(TextAt(panel, "No/Label"), "Leave");

  // The backdrop fades while the dialog plays its close, and then the action runs.
  const auto blocker = panel->Find("Blocker")->GetComponent<Animator>();
  Click(panel, "No");
  RunFrames();
  EXPECT_EQ(blocker->CurrentState().name, "FadeOut");
  // After the click and the frames just run, the analytics name is all there is: neither the
  // landing panel's re-entry nor the action has come yet.
  EXPECT_THAT(TakeJournal(), ElementsAre("aa:no-id"));
  RunUntil([&] { return !AppWide<Journal>().lines.empty(); });
  // The panel below is re-entered before the action runs, so an action may already work with that
  // panel.
  EXPECT_THAT(TakeJournal(), ElementsAre("Landing:OnReEnterForeground", "no over Landing"));
}

TEST_F(ErrorUIPanelTest, WithoutANoActionTheNoButtonIsHiddenAndUntouched) {
  ErrorMessage message;
  message.NoButtonText = "no.key";
  message.YesAAId = "yes-id";
  const auto panel = Show(message);
  EXPECT_FALSE(panel->Find("No")->IsActiveSelf());
  // The label keeps the template's text although `NoButtonText` is given, as the button is not set
  // up without an action.
  EXPECT_EQ(TextAt(panel, "No/Label"), "Template");
  EXPECT_EQ(TextAt(panel, "Yes/Label"), "Yes");
  EXPECT_EQ(TextAt(panel, "Title"), "Error");
  // "Yes" has no action here either, yet it stays usable and still sends its analytics name.
  Click(panel, "Yes");
  EXPECT_THAT(TakeJournal(), ElementsAre("aa:yes-id"));
}

TEST_F(ErrorUIPanelTest, YesClosesItsOwnPanelOverAnotherBeforeItsActionRuns) {
  ErrorMessage lower;
  lower.Title = "title.key";
  lower.YesAction = Action("lower yes");
  const auto first = Show(lower);
  ErrorMessage upper;
  upper.YesAction = Action("upper yes");
  const auto second = Show(upper);
  // Each binds the widgets below its own object.
  EXPECT_EQ(TextAt(first, "Title"), "Oops");
  EXPECT_EQ(TextAt(second, "Title"), "Error");

  Click(second, "Yes");
  RunUntil([&] { return AppWide<Journal>().lines.size() >= 2; });
  // Neither message has an analytics id, hence the bare "aa:". The lower dialog is on top again by
  // the time the action runs. The landing panel is not re-entered, because it is still covered.
  EXPECT_THAT(TakeJournal(), ElementsAre("aa:", "upper yes over Error_1"));
  RunFrames();
  EXPECT_FALSE(second);
  EXPECT_EQ(Ui()->CurrentPanel()->Id(), "Error_1");

  // The lower dialog's button must still work on its own panel after the upper one is gone.
  Click(first, "Yes");
  RunUntil([&] { return AppWide<Journal>().lines.size() >= 3; });
  EXPECT_THAT(TakeJournal(),
              ElementsAre("aa:", "Landing:OnReEnterForeground", "lower yes over Landing"));
}

TEST_F(ErrorUIPanelTest, APressWhileTheDialogClosesDoesNothing) {
  // The lower dialog is there to catch a second close: if a further press closed another panel,
  // "Error_1" would no longer be on top.
  const auto lower = Show(ErrorMessage());
  ErrorMessage upper;
  upper.NoAction = Action("no");
  const auto panel = Show(upper);
  Click(panel, "No");
  Click(panel, "Yes");
  Click(panel, "No");
  Click(panel, "Close");
  RunFrames(20);
  // "No", "Yes" and "No" each send analytics through the template's wiring, and "Close" sends
  // nothing. The action still runs just once.
  EXPECT_THAT(TakeJournal(), ElementsAre("aa:", "aa:", "aa:", "no over Error_1"));
  EXPECT_EQ(Ui()->CurrentPanel()->Id(), "Error_1");
}

TEST_F(ErrorUIPanelTest, TheCloseButtonClosesAtOnceWithNoAction) {
  ErrorMessage message;
  message.YesAction = Action("yes");
  message.NoAction = Action("no");
  const auto panel = Show(message);
  const auto blocker = panel->Find("Blocker")->GetComponent<Animator>();
  Click(panel, "Close");
  // No frame has run since the click, so the panel below is re-entered within the press itself,
  // and the backdrop does not start to fade.
  EXPECT_EQ(blocker->CurrentState().name, "Shown");
  EXPECT_THAT(TakeJournal(), ElementsAre("Landing:OnReEnterForeground"));
  // The extra frames give a delayed action the time to show itself, and let the closed object be
  // destroyed.
  RunFrames(10);
  EXPECT_FALSE(panel);
  EXPECT_THAT(TakeJournal(), IsEmpty());
}

}  // namespace
}  // namespace miravo
