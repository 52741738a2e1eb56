/*
 * Tests how the toast manager queues, plays, hides and drops toasts, using small prefabs whose
 * probe component writes to a journal. Loads, set-ups and waits land in that one journal, so its
 * order shows when a toast was made and when it came on screen. Frames are run by hand, which lets
 * a test stop in the middle of a toast and hide it there.
 */
#include "ui/UiTest.h"
#include "ui/toast/ToastUiController.h"

namespace miravo {
namespace {

/// Notes its set-up and its wait, as the toast of its label.
class ToastProbe : public ToastComponent {
 public:
  std::string label;
  bool fails = false;

  void SetUp() override { Note(label + ":SetUp"); }
  // The co_return makes this a coroutine, so the exception goes to the task's promise and surfaces
  // where the manager awaits the step.
  Task<> OnWaitingToast() override {
    Note(label + ":Waiting");
    if (fails) throw InvalidOperationError("The toast's picture is gone.");
    co_return;
  }

  // The base fields are listed first and kept; without that call the probe would lose whatever
  // ToastComponent reads from the prefab.
  void Fields(FieldList& fields) override {
    ToastComponent::Fields(fields);
    fields("label", label);
    fields("fails", fails);
  }
};

/// A toast that opens and closes in a tenth of a second each, and stays for half a second.
constexpr std::string_view kAnimatedToast = R"({
  "ToastUiController": {"DisplayDuration": 0.5, "_animator": ".", "_openPanelTriggerName": "Open",
                        "_closePanelTriggerName": "Close", "_toastComponent": "."},
  "ToastProbe": {"label": "collected"}, "RectTransform": {},
  "Animator": {"controller": {
    "states": {"Hidden": {}, "Open": {"Transform.scale": [[0, 0], [0.1, 1]]},
               "Close": {"Transform.scale": [[0, 1], [0.1, 0]]}},
    "triggers": ["Open", "Close"]}}})";

class ToastManagerTest : public UiTest {
 protected:
  ToastManagerTest() {
    // The prefabs name ToastProbe, so the type is registered before a toast is loaded from them.
    AppWide<ComponentRegistry>().Add<ToastProbe>();
    WriteFile("Toasts/Collected.prefab", kAnimatedToast);
    // Without an animator there is no animation, and the display time still applies.
    WriteFile("Toasts/Other.prefab",
              R"({"ToastUiController": {"DisplayDuration": 0.2, "_toastComponent": "."},
                  "ToastProbe": {"label": "other"}})");
    Start();
  }

  Ref<ToastManager> Toasts() { return _container->Resolve<ToastManager>(); }

  /// The toasts in the scene, wherever they are.
  int CountToasts() {
    // A frame runs first so that objects marked for destruction are gone before the count.
    // Inactive ones are included, as a toast waiting in the queue need not be active.
    RunFrames();
    return static_cast<int>(AppWide<SceneManager>()
                                .SceneRoot()
                                .GetComponentsInChildren<ToastUiController>(Inactive::Included)
                                .size());
  }
};

TEST_F(ToastManagerTest, PlaysOneToastAtATimeInTheOrderShown) {
  const auto first = Toasts()->ShowToast("COLLECTED_TOAST");
  const auto second = Toasts()->ShowToast("OTHER_TOAST");
  // The task of a queued toast ends once it is in the queue, not once it was shown. The first task
  // instead lasts until the queue has been played.
  EXPECT_TRUE(second.IsDone());
  EXPECT_THAT(TakeLog(LogLevel::Warning),
              ElementsAre("A toast is already being displayed. Waiting for it to finish before "
                          "showing the next one."));
  EXPECT_THAT(Below("Toasts"), ElementsAre("Collected(Clone)"));

  int frames = 0;
  for (; !first.IsDone(); ++frames) RunFrames();
  // Open, stay and close, then the other one's stay with no animation.
  EXPECT_GE(frames, 12 + 30 + 12);
  // Half a second counts as 30 frames, so the other toast's 0.2 seconds add 12. With 8 frames of
  // slack the range is 54 to 74.
  EXPECT_LE(frames, 12 + 30 + 12 + 12 + 8);
  // The first toast is set up before the second is even loaded, yet its wait comes later, after
  // the opening animation.
  EXPECT_THAT(TakeJournal(),
              ElementsAre("load:Toasts/Collected", "collected:SetUp", "load:Toasts/Other",
                          "collected:Waiting", "other:Waiting"));
  EXPECT_THAT(Below("Toasts"), IsEmpty());
  EXPECT_EQ(CountToasts(), 0);
}

TEST_F(ToastManagerTest, HidingAllDestroysTheQueueAndTheToastOnScreen) {
  const auto first = Toasts()->ShowToast("COLLECTED_TOAST");
  Toasts()->ShowToast("OTHER_TOAST").Forget();
  Toasts()->ShowToast("COLLECTED_TOAST").Forget();
  TakeLog(LogLevel::Warning);
  // Long enough for the first toast to open and begin its stay, as "collected:Waiting" in the
  // journal confirms.
  RunFrames(20);
  Await(Toasts()->HideAllToasts());
  EXPECT_EQ(CountToasts(), 0);
  // The sequence of the toast that was on screen ends with it.
  RunFrames();
  EXPECT_TRUE(first.IsDone());
  // Time enough for a surviving queue to go on; the journal below must hold no "other:Waiting".
  RunFrames(60);
  EXPECT_THAT(TakeJournal(),
              ElementsAre("load:Toasts/Collected", "collected:SetUp", "load:Toasts/Other",
                          "load:Toasts/Collected", "collected:Waiting"));
}

TEST_F(ToastManagerTest, TheToastsOfAScopeThatEndsGoWithIt) {
  (void)Toasts()->ShowToast("COLLECTED_TOAST");
  (void)Toasts()->ShowToast("OTHER_TOAST");
  TakeLog(LogLevel::Warning);
  RunFrames(3);
  // One is on screen and one still queued, so disposing of the container has to clear both.
  EXPECT_EQ(CountToasts(), 2);

  _container->Dispose();
  EXPECT_EQ(CountToasts(), 0);
}

TEST_F(ToastManagerTest, HidingTheToastOnScreenPlaysTheNextAndEndsTheFormerSequence) {
  const auto first = Toasts()->ShowToast("COLLECTED_TOAST");
  Toasts()->ShowToast("OTHER_TOAST").Forget();
  TakeLog(LogLevel::Warning);
  RunFrames(20);
  ASSERT_THAT(TakeJournal(), Contains("collected:Waiting"));

  const auto hidden = Toasts()->HideToast("COLLECTED_TOAST");
  // No frame has run since the call, so hiding a toast starts the next one at once.
  EXPECT_THAT(TakeJournal(), ElementsAre("other:Waiting"));
  EXPECT_THAT(Below("Toasts"), ElementsAre("Other(Clone)"));
  EXPECT_TRUE(first.IsDone());
  // The hiding call has taken over the rest of the queue, so its task stays open while the other
  // toast is on show.
  EXPECT_FALSE(hidden.IsDone());

  // A key other than the shown one's hides it all the same.
  Await(Toasts()->HideToast("COLLECTED_TOAST"));
  EXPECT_THAT(TakeLog(LogLevel::Warning),
              ElementsAre("No current toast with key 'COLLECTED_TOAST' to hide."));
  EXPECT_TRUE(hidden.IsDone());
  EXPECT_EQ(CountToasts(), 0);
  // With nothing on screen there is just a warning, and the task still completes.
  Await(Toasts()->HideToast("OTHER_TOAST"));
  EXPECT_THAT(
      TakeLog(LogLevel::Warning),
      ElementsAre("No current toast with key 'OTHER_TOAST' to hide.", "No current toast to hide."));
}

TEST_F(ToastManagerTest, AToastWhoseStepFailsStillGoesAndTheQueueGoesOn) {
  // Each show loads its prefab anew, as the journals tell, so a file replaced after Start still
  // takes effect.
  WriteFile("Toasts/Other.prefab",
            R"({"ToastUiController": {"DisplayDuration": 0.2, "_toastComponent": "."},
                "ToastProbe": {"label": "other", "fails": true}})");
  Toasts()->ShowToast("OTHER_TOAST").Forget();
  Await(Toasts()->ShowToast("COLLECTED_TOAST"));
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("The toast's picture is gone.")));
  // Having no opening animation, the failing toast reaches its wait before the next one is loaded.
  EXPECT_THAT(TakeJournal(),
              ElementsAre("load:Toasts/Other", "other:Waiting", "load:Toasts/Collected",
                          "collected:SetUp", "collected:Waiting"));
  EXPECT_EQ(CountToasts(), 0);
}

TEST_F(ToastManagerTest, AToastThatCannotBeMadeIsNotQueued) {
  // The file loads but holds no ToastUiController, so one error is expected. The unmapped key
  // below has no file name at all, leaving the bare prefix as its path and giving two.
  WriteFile("Toasts/Other.prefab", R"({"RectTransform": {}})");
  Await(Toasts()->ShowToast("OTHER_TOAST"));
  EXPECT_THAT(TakeErrors(), ElementsAre("Failed to instantiate toast prefab: OTHER_TOAST"));
  Await(Toasts()->ShowToast("UNMAPPED"));
  EXPECT_THAT(TakeErrors(), ElementsAre("Failed to load prefab at path: Toasts/",
                                        "Failed to instantiate toast prefab: UNMAPPED"));
  EXPECT_EQ(CountToasts(), 0);
}

class ToastManagerWithoutModelTest : public UiTest {
 protected:
  // Replaces the default storybook with one that has no toast model.
  ToastManagerWithoutModelTest() : UiTest(R"({"UiModel": {}, "PreDownloadUiModel": {}})") {}
};

TEST_F(ToastManagerWithoutModelTest, NeedsTheStorybooksToastModel) {
  Start();
  // Await returns even so: the missing model is logged as an error, and the task ends without a
  // toast.
  Await(_container->Resolve<ToastManager>()->ShowToast("COLLECTED_TOAST"));
  EXPECT_THAT(TakeErrors(), ElementsAre("Toast UI prefix is not set in the configuration."));
}

}  // namespace
}  // namespace miravo
