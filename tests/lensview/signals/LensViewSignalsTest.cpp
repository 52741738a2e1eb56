/*
 * Covers two parts of the lens view: the signal bus that passes panel and effect events to its
 * handlers, and the state handler that mutes or restores sound as the system state changes. The
 * bus tests use listeners that write to one shared list, so the order of the entries is the order
 * of the calls. The state tests report states through the real state manager and read the result
 * from the mixer's group volumes.
 */
#include "ar/state/SystemStateManager.h"
#include "lensview/signals/LensViewStateHandler.h"
#include "lensview/signals/UiSignalBus.h"
#include "platform/media/MediaComponents.h"
#include "platform/media/audio/AudioMixer.h"
#include "shell/sound/SoundManager.h"
#include "shell/usersettings/SettingsScope.h"

namespace miravo {
namespace {

/// Writes down what it hears, and may fire another signal from inside a handler.
class Listener : public Object {
 public:
  explicit Listener(std::string name) : _name(std::move(name)) {}

  void OnToggle() { heard->push_back(_name + " toggle"); }
  // Writes its entry before firing, so the nested signal's entries come after it. Index 0 alone
  // triggers the nested signal, which lets other indexes test plain delivery.
  void OnChangeEffect(int index) {
    heard->push_back(Format("{0} effect {1}", _name, index));
    if (index == 0 && bus) bus->FireOnToggleHalfPanelSignal();
  }

  // Neither pointer is owned. The list belongs to the fixture and must be set before a handler
  // runs, while a null bus just means no nested signal.
  std::vector<std::string>* heard = nullptr;
  IUiSignalBus* bus = nullptr;

 private:
  std::string _name;
};

class UiSignalBusTest : public AppTest {
 protected:
  Ref<Listener> Listen(std::string name) {
    auto listener = Make<Listener>(std::move(name));
    listener->heard = &_heard;
    return listener;
  }

  std::vector<std::string> _heard;
  Ref<UiSignalBus> _bus = Make<UiSignalBus>();
};

TEST_F(UiSignalBusTest, FiringWithoutHandlersDoesNothing) {
  _bus->FireOnToggleHalfPanelSignal();
  _bus->FireOnChangeEffectSignal(2);
  _bus->FireOnActivateEffectSignal(nullptr);
  EXPECT_THAT(_heard, IsEmpty());
}

TEST_F(UiSignalBusTest, HandlersRunAtOnceInTheirOrderAndNestedSignalsInsideThem) {
  const auto first = Listen("first");
  const auto second = Listen("second");
  // Only the second listener gets the bus, so the nested toggle is fired once, from the middle of
  // the list.
  second->bus = _bus.Get();
  _bus->OnChangeEffectSignal.Add(first.Get(), &Listener::OnChangeEffect);
  _bus->OnChangeEffectSignal.Add(second.Get(), &Listener::OnChangeEffect);
  _bus->OnChangeEffectSignal.Add(first.Get(), &Listener::OnChangeEffect);
  _bus->OnToggleHalfPanelSignal.Add(first.Get(), &Listener::OnToggle);

  // The second listener fires the toggle inside its own handler, and "first toggle" is written
  // before the third registration runs. A bus that queued nested signals would put it last.
  _bus->FireOnChangeEffectSignal(0);
  EXPECT_THAT(_heard,
              ElementsAre("first effect 0", "second effect 0", "first toggle", "first effect 0"));

  // Taken away once, a handler added twice runs once.
  _heard.clear();
  // Removes the later of the two registrations: "first" still comes before "second" below.
  // Dropping the earlier one would have swapped them.
  _bus->OnChangeEffectSignal.Remove(first.Get(), &Listener::OnChangeEffect);
  _bus->FireOnChangeEffectSignal(3);
  EXPECT_THAT(_heard, ElementsAre("first effect 3", "second effect 3"));

  // Any holder may replace a signal's whole list.
  _heard.clear();
  _bus->OnChangeEffectSignal = {};
  _bus->FireOnChangeEffectSignal(4);
  EXPECT_THAT(_heard, IsEmpty());
}

/// The area editions' lens-view state over the storybook's real sound and system state.
class LensViewStateHandlerTest : public SettingsScope {
 protected:
  // The media types are registered and the mixer file is written before the load, which names the
  // file without its extension.
  LensViewStateHandlerTest() {
    RegisterMediaComponents();
    WriteFile("Audio/Test.mixer", R"({"name": "Master", "groups": [
      {"name": "BGM", "parameter": "BGMVolume"}, {"name": "SFX", "parameter": "SFXVolume"}]})");
    _mixer = Resources().Load<AudioMixer>("Audio/Test");
  }

  void BindMore(Container& container) override {
    // The same mixer object that the tests read, so volumes set by the sound manager are visible
    // in IsMuted.
    container.BindInstance(_mixer);
    container.Bind<SystemStateManager>().AsInterfaces();
    container.Bind<SoundManager>().AsInterfacesAndSelf();
    container.Bind<LensViewStateHandler>().AsInterfacesAndSelf();
  }

  void Report(SystemState state) {
    _container->Resolve<ISystemStateManager>()->ReportSystemStateChange(state);
  }
  /// Whether both groups are silent after the next tick.
  bool IsMuted() {
    // The volumes are read after a tick because a change of state need not reach the mixer before
    // it. Each call also checks that both groups agree, so muting just one of them fails the test.
    _container->Tick();
    const float bgm = _mixer->GetFloat("BGMVolume");
    EXPECT_EQ(bgm, _mixer->GetFloat("SFXVolume"));
    return bgm == SoundManager::MinDB;
  }

  Ref<AudioMixer> _mixer;
};

TEST_F(LensViewStateHandlerTest, ActivePlaysAsTheAudioSettingSaysAndMenuMutes) {
  Visit(R"({"DefaultSoundOn": true})");
  SoundManager& sound = *_container->Resolve<SoundManager>();
  _container->Resolve<UserSettingService>()->SetupAudio();
  // Without sound switched on, Active would mute as well and the checks below could not tell the
  // states apart.
  ASSERT_TRUE(sound.IsAudioOn());

  Report(SystemState::Active);
  EXPECT_FALSE(IsMuted());
  Report(SystemState::Menu);
  EXPECT_TRUE(IsMuted());
  // The sound is already muted by Menu, so this loop shows that none of these states turns it back
  // on.
  for (const SystemState other : {SystemState::Pause, SystemState::Loading, SystemState::Init,
                                  SystemState::LandingPage, SystemState::Permission}) {
    Report(other);
    EXPECT_TRUE(IsMuted()) << static_cast<int>(other);
  }
  Report(SystemState::Active);
  // Unmuted by hand to test the opposite direction: a pause must not mute sound that is playing.
  sound.Mute(false);
  Report(SystemState::Pause);
  EXPECT_FALSE(IsMuted()) << "a pause leaves the sound as it was";

  _container->Resolve<UserSettingService>()->ToggleAudioSetting();
  Settle();
  ASSERT_FALSE(sound.IsAudioOn());
  // Active follows the setting rather than always unmuting, so with audio switched off it has to
  // mute.
  Report(SystemState::Active);
  EXPECT_TRUE(IsMuted());
}

TEST_F(LensViewStateHandlerTest, TheModesOutliveTheLensViewAndTheSoundRuleEndsWithTheScene) {
  Visit("{}");
  const auto handler = _container->Resolve<LensViewStateHandler>();
  EXPECT_EQ(handler->SelectedCameraOperationType, CameraOperationType::TAKE_PHOTO);
  EXPECT_FALSE(handler->IsShowingHalfDeck);
  handler->SetCameraOperationType(CameraOperationType::RECORD_VIDEO);
  EXPECT_EQ(handler->SelectedCameraOperationType, CameraOperationType::RECORD_VIDEO);

  // Held from before the disposal, so its event can still be inspected afterwards. An empty
  // handler list shows that the state handler's subscription has been removed.
  const auto system = _container->Resolve<ISystemStateManager>();
  _container->Dispose();
  EXPECT_FALSE(system->OnSystemStateChanged.HasHandlers());
  _container = nullptr;
}

}  // namespace
}  // namespace miravo
