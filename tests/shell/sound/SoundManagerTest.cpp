/*
 * Checks the volumes that the sound service writes to the mixer, in decibels, as it is muted,
 * configured and made to follow a music source. Each test visits a storybook with its
 * configuration, unmutes the sound, and reads both mixer parameters after a tick. A tracked source
 * lowers the music by its angle from the camera's view, and the most recently started source is
 * the one that counts. The last test covers the routing of audio sources to mixer groups and the
 * stored audio setting.
 */
#include "ar/camera/ICameraProvider.h"
#include "platform/media/MediaComponents.h"
#include "platform/media/audio/AudioMixer.h"
#include "platform/media/audio/AudioSource.h"
#include "platform/render/drawing/Camera.h"
#include "shell/ShellComponents.h"
#include "shell/sound/SoundComponents.h"
#include "shell/sound/SoundManager.h"
#include "shell/usersettings/SettingsScope.h"

namespace miravo {
namespace {

// The camera is a plain field, so the fixture can create it in its constructor body and set it
// afterwards.
struct FixedCamera : Object, ICameraProvider {
  Ref<miravo::Camera> Camera() const override { return camera; }
  Ref<miravo::Camera> CaptureCamera() const override { return nullptr; }
  Ref<miravo::Camera> camera;
};

/// The sound service of an AR storybook, with the AR camera at the origin looking along z.
class SoundManagerTest : public SettingsScope {
 protected:
  SoundManagerTest() {
    RegisterMediaComponents();
    RegisterShellComponents();
    WriteFile("Audio/Test.mixer", R"({"name": "Master", "groups": [
      {"name": "BGM", "parameter": "BGMVolume"}, {"name": "SFX", "parameter": "SFXVolume"}]})");
    _mixer = Resources().Load<AudioMixer>("Audio/Test");
    _cameras->camera = SceneObject::Create("ARCamera")->AddComponent<Camera>();
  }

  // The mixer is bound as the fixture's own instance, so the levels can be read from it directly.
  void BindMore(Container& container) override {
    container.BindInstance(_mixer);
    container.BindInstance(_cameras).As<ICameraProvider>();
    container.Bind<SoundManager>().AsInterfacesAndSelf();
  }

  SoundManager& Sound() { return *_container->Resolve<SoundManager>(); }
  /// The two parameters after the next tick.
  std::pair<float, float> Levels() {
    // The service passes its volumes to the mixer on a tick, so without this the values read would
    // be the old ones.
    _container->Tick();
    return {_mixer->GetFloat("BGMVolume"), _mixer->GetFloat("SFXVolume")};
  }
  /// Made as the storybook's content is, injected from its container.
  Ref<SceneObject> Spawn(std::string_view text) {
    // The counter gives each spawn its own path, so a template loaded earlier is not picked up
    // again.
    const std::string path = Format("Spawned{0}.prefab", ++_spawned);
    WriteFile(path, text);
    return _container->Instantiate(*Resources().Load<Template>(path));
  }
  /// A music source with the default angles, at this place.
  Ref<SceneObject> Source(Vec3 position) {
    return Spawn(Format(R"({{"name": "Music", "Transform": {{"position": [{0}, {1}, {2}]}},
                            "BgmPlayer": {{}}}})",
                        position.x, position.y, position.z));
  }

  int _spawned = 0;

  Ref<AudioMixer> _mixer;
  Ref<FixedCamera> _cameras = Make<FixedCamera>();
};

using Db = std::pair<float, float>;

TEST_F(SoundManagerTest, StartsSilentAndPlaysTheConfiguredVolumesOnceUnmuted) {
  Visit(R"({"AudioSetting": {"BgmVolume": 0.5, "SfxVolume": 0.1}})", "park", false);
  // Before the configuration arrives the volumes are 0, and once it has, the sound is muted.
  Sound().Mute(false);
  EXPECT_EQ(Levels(), Db(-80, -80));
  MakeReady();
  Settle();
  EXPECT_EQ(Levels(), Db(-80, -80));
  Sound().Mute(false);
  const auto [bgm, sfx] = Levels();
  // A volume v becomes 20 * log10(v) decibels: 0.5 gives -6.02 and 0.1 gives -20. Volume 0 has no
  // logarithm, and the checks above show it as -80.
  EXPECT_NEAR(bgm, -6.0206f, 1e-3);
  EXPECT_NEAR(sfx, -20, 1e-3);

  Visit("{}");
  Sound().Mute(false);
  // Without an audio setting both volumes are 1, which is 0 dB.
  EXPECT_EQ(Levels(), Db(0, 0));
}

TEST_F(SoundManagerTest, ATrackedSourceFadesByTheCamerasDirection) {
  Visit("{}");
  Sound().Mute(false);
  const struct {
    Vec3 position;
    float level;
  } cases[] = {{{0, 0, 5}, 0}, {{5, 0, 0}, -80}, {{0, 0, -5}, -80}, {{0, 0, 0}, -80}};
  for (const auto& [position, level] : cases) {
    const auto source = Source(position);
    RunFrames(1);
    EXPECT_NEAR(Levels().first, level, 1e-3) << position.x << " " << position.z;
    // Removes the source at once, so the next pass tracks only its own.
    source->DestroyNow();
  }

  // Halfway in the cosine between the two angles.
  const float cosine = (std::cos(glm::radians(90.0f)) + std::cos(glm::radians(15.0f))) / 2;
  const auto between = Source({std::sin(std::acos(cosine)), 0, cosine});
  RunFrames(1);
  EXPECT_NEAR(Levels().first, 20 * std::log10(0.5f), 1e-3);
  EXPECT_NEAR(Sound().SpatialBlend(), 0.5f, 1e-4);
}

TEST_F(SoundManagerTest, TheLastSourceWinsAndADisabledOneStopsOnlyItself) {
  Visit("{}");
  Sound().Mute(false);
  const auto ahead = Source({0, 0, 5});
  const auto aside = Source({5, 0, 0});
  RunFrames(1);
  // The source at the side started last, so its silence wins over the one ahead.
  EXPECT_EQ(Levels().first, -80);

  ahead->SetActive(false);
  EXPECT_EQ(Levels().first, -80);
  aside->SetActive(false);
  // With no source tracked, the music returns to its configured volume.
  EXPECT_EQ(Levels().first, 0);
  ahead->SetActive(true);
  EXPECT_EQ(Levels().first, 0);
  aside->SetActive(true);
  EXPECT_EQ(Levels().first, -80);

  // With 0.5 for both numbers the effects go to -80 as well as the music, although this source is
  // straight ahead.
  Sound().StartTrackTarget(ahead->GetTransform(), 0.5f, 0.5f);
  EXPECT_EQ(Levels(), Db(-80, -80));
}

TEST_F(SoundManagerTest, HoldersRouteTheirSourcesAndTheServiceHearsTheAudioSetting) {
  Visit(R"({"DefaultSoundOn": true})");
  // The holder names its sources by their path below it, and the list a source is in decides its
  // mixer group.
  const auto holder = Spawn(R"({"name": "Speakers",
    "AudioSourceHolder": {"bgm": ["Music"], "sfx": ["Chime"]},
    "children": [{"name": "Music", "AudioSource": {}}, {"name": "Chime", "AudioSource": {}}]})");
  RunFrames(1);
  EXPECT_EQ(holder->Find("Music")->GetComponent<AudioSource>()->group->path, "Master/BGM");
  EXPECT_EQ(holder->Find("Chime")->GetComponent<AudioSource>()->group->path, "Master/SFX");

  // DefaultSoundOn alone does not turn the sound on; that happens when the settings service sets
  // up the audio.
  EXPECT_FALSE(Sound().IsAudioOn());
  _container->Resolve<UserSettingService>()->SetupAudio();
  EXPECT_TRUE(Sound().IsAudioOn());
}

}  // namespace
}  // namespace miravo
