/*
 * Draws and synthesises the sample media from formulas. A writer adds short voices to a Sound,
 * each a function of the seconds since its own start, levels the mix once the last is in, and
 * passes it to WriteSoundFile, or to WriteMovie with a function that paints the frame for a given
 * time. Random values come from generators with fixed seeds, so the order of the draws shapes the
 * result. The public functions pair the entries of the three file lists with their writers by
 * position, so a list and its writer calls must change together.
 */
#include "samplemedia/SampleMedia.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <numbers>
#include <utility>

#include "samplemedia/Studio.h"

namespace miravo::sample {
namespace {

namespace fs = std::filesystem;

// Lanterns: paper lanterns rising over the poster and swaying as they go, on a transparent ground
// so that the poster shows through, with wind chimes.

constexpr int kLanternWidth = 360;
// The movie is twice as wide as the canvas, since the transparency has a half of its own.
constexpr int kLanternHeight = 540;
constexpr float kLanternSeconds = 6;

// `x` is the middle of the sway in pixels, `phase` the part of the climb, 0 to 1, already done at
// time 0, and `scale` the size. The lantern garden's preview uses the same type with a climb of
// its own.
struct Lantern {
  float x;
  float phase;
  float scale;
  Rgb colour;
};

// Paints the whole picture from `time` alone, so no frame depends on the one before. The span must
// run from the smallest scale to the largest, as nothing is sorted here.
void DrawLanterns(Canvas& canvas, float time, std::span<const Lantern> lanterns) {
  canvas.Clear();
  // The far ones first, so that the near ones cover them.
  for (const Lantern& lantern : lanterns) {
    // The climb takes the six seconds of the movie, and the sway and flicker fit 2 and 12 whole
    // cycles into them, so the end meets the beginning.
    const float progress = std::fmod(time / kLanternSeconds + lantern.phase, 1.0f);
    const float height = static_cast<float>(canvas.Height());
    // On the 540-pixel canvas y runs from 600 down to -60. The largest lantern, at scale 0.97,
    // reaches about 31 pixels from its centre, so its body is out of sight when the progress wraps
    // from 1 to 0.
    const float y = height + 60 - progress * (height + 120);
    const float x = lantern.x + 16 * lantern.scale * std::sin(kTau * (time / 3 + lantern.phase));
    const float flicker = 0.85f + 0.15f * std::sin(kTau * (time * 2 + lantern.phase * 7));
    const float rx = 26 * lantern.scale;
    const float ry = 32 * lantern.scale;
    canvas.AddGlow(x, y, 80 * lantern.scale, {1, 0.62f, 0.25f}, 0.35f * flicker);
    canvas.DrawEllipse(x, y, rx, ry, lantern.colour, {1, 0.9f, 0.55f}, 0.96f);
    canvas.DrawRectangle(x - rx * 0.5f, y - ry - 4 * lantern.scale, rx, 6 * lantern.scale,
                         {0.35f, 0.16f, 0.1f});
    canvas.DrawRectangle(x - rx * 0.4f, y + ry - 3 * lantern.scale, rx * 0.8f, 5 * lantern.scale,
                         {0.35f, 0.16f, 0.1f});
  }
}

void WriteLanterns(const fs::path& file) {
  Dice dice(7);
  std::vector<Lantern> lanterns;
  for (int index = 0; index < 7; ++index) {
    // The scale grows with the index, from 0.55 to 0.97, which gives the far-to-near order that
    // DrawLanterns relies on.
    const float scale = 0.55f + 0.07f * static_cast<float>(index);
    lanterns.push_back({dice.Between(50, kLanternWidth - 50), dice.Between(0, 1), scale,
                        Mix({0.95f, 0.35f, 0.15f}, {1, 0.55f, 0.2f}, dice.Between(0, 1))});
  }

  Sound sound(kLanternSeconds);
  // A pentatonic tune of chimes, one every three quarters of a second, and a soft low hum.
  constexpr std::array kScale{3, 5, 7, 10, 12, 15, 17, 19};
  // Static, so that the chime functions below can name it without capturing it.
  static constexpr std::array kPartials{1.0f, 2.76f, 5.4f};
  for (int index = 0; index < 8; ++index) {
    // The upper bound is 7.99, so the cast gives 0 to 7 and stays inside the eight notes even if
    // the bound itself is drawn.
    const float pitch = Note(kScale[static_cast<size_t>(dice.Between(0, kScale.size() - 0.01f))]);
    sound.Add(static_cast<float>(index) * 0.75f, 2.5f, dice.Between(-0.6f, 0.6f),
              [pitch](float t) { return Chime(t, pitch, 1.4f, kPartials) * 0.5f; });
  }
  // The 110 Hz hum makes 660 whole cycles in six seconds and its swell makes two, so it has no
  // step where the loop joins.
  sound.Add(0, kLanternSeconds, 0, [](float t) {
    return 0.06f * std::sin(kTau * 110 * t) * (0.7f + 0.3f * std::sin(kTau * t / 3));
  });
  sound.Normalise(0.5f);

  // Colour on the left and its transparency on the right.
  Canvas canvas(kLanternWidth, kLanternHeight);
  // One canvas serves all the frames, as DrawLanterns clears it first. The frame is 720 pixels
  // wide: the colour fills columns 0 to 359 and the transparency begins at column 360.
  WriteMovie(file, kLanternWidth * 2, kLanternHeight, sound, [&](Bitmap& frame, float time) {
    DrawLanterns(canvas, time, lanterns);
    canvas.CopyColour(frame, 0);
    canvas.CopyAlpha(frame, kLanternWidth);
  });
}

// Fireworks: rockets bursting over the bay at night, with their whistles, bangs and crackle.

constexpr int kFireworksWidth = 360;
constexpr int kFireworksHeight = 540;
constexpr float kFireworksSeconds = 6;
// Shared by picture and sound: the rocket climbs for this long, and the bang is placed at the same
// offset from the start. Changing it moves both together.
constexpr float kRise = 0.5f;
constexpr float kSparkLife = 1.6f;

// `start` is when the rocket leaves the ground, so the burst itself comes kRise seconds later, at
// `x`, `y`. The sparks are velocities in pixels a second, not positions.
struct Burst {
  float start;
  float x;
  float y;
  Rgb colour;
  std::vector<Vec2> sparks;
};

// Each burst goes through three states by its age: not yet started, rising, then sparks until they
// die. The gradient covers the previous frame, so the canvas needs no clearing.
void DrawFireworks(Canvas& canvas, float time, std::span<const Burst> bursts) {
  canvas.FillGradient({0.03f, 0.04f, 0.14f}, {0.17f, 0.11f, 0.31f});
  for (const Burst& burst : bursts) {
    const float age = time - burst.start;
    if (age < 0) continue;
    const float height = static_cast<float>(canvas.Height());
    if (age < kRise) {
      // The rocket climbs evenly from the bottom edge. For a burst at y 200 it is at 540 when it
      // starts, at 370 after a quarter of a second and at 200 when it bursts.
      const float y = height - (height - burst.y) * (age / kRise);
      canvas.AddGlow(burst.x, y, 7, {1, 0.85f, 0.6f}, 1);
      continue;
    }
    const float spark = age - kRise;
    if (spark > kSparkLife) continue;
    const float fade = 1 - spark / kSparkLife;
    // A wide flash that is gone 0.15 seconds after the burst.
    if (spark < 0.15f) canvas.AddGlow(burst.x, burst.y, 90, burst.colour, 1 - spark / 0.15f);
    for (const Vec2& velocity : burst.sparks) {
      const float x = burst.x + velocity.x * spark;
      // The last term is the sparks' fall, with y growing downwards: by the end of their 1.6
      // seconds it has pulled them about 115 pixels down.
      const float y = burst.y + velocity.y * spark + 45 * spark * spark;
      // A short trail behind each spark, where it was a moment before.
      canvas.AddGlow(x - velocity.x * 0.06f, y - velocity.y * 0.06f, 6, burst.colour, fade * 0.8f);
      canvas.AddGlow(x, y, 9, burst.colour, fade * 2.2f);
      canvas.AddGlow(x, y, 3, {1, 1, 1}, fade * 1.5f);
    }
  }
  // The far shore of the bay, in silhouette.
  for (int index = 0; index < 9; ++index) {
    // Nine blocks of 40 pixels, each drawn a pixel wider to leave no gap. They come last, so that
    // the rockets rise from behind them.
    const float width = static_cast<float>(kFireworksWidth) / 9;
    const float tall = 30 + 22 * std::abs(std::sin(static_cast<float>(index) * 1.7f));
    canvas.DrawRectangle(width * static_cast<float>(index),
                         static_cast<float>(canvas.Height()) - tall, width + 1, tall,
                         {0.02f, 0.02f, 0.06f});
  }
}

void WriteFireworks(const fs::path& file) {
  Dice dice(11);
  const std::array<Rgb, 5> colours{
      {{1, 0.3f, 0.45f}, {1, 0.78f, 0.3f}, {0.45f, 0.8f, 1}, {0.7f, 1, 0.5f}, {0.85f, 0.5f, 1}}};
  // One colour is taken for each start, so `colours` needs at least as many entries. The last
  // rocket leaves at 3.9 s, bursts at 4.4 s and has burnt out at 6.0 s, just as the movie ends; a
  // later start would be cut off.
  const std::array starts{0.1f, 1.2f, 2.3f, 3.1f, 3.9f};
  std::vector<Burst> bursts;
  for (size_t index = 0; index < starts.size(); ++index) {
    Burst burst{starts[index],
                dice.Between(90, kFireworksWidth - 90),
                dice.Between(110, 260),
                colours[index],
                {}};
    for (int spark = 0; spark < 48; ++spark) {
      // Sparks are 7.5 degrees apart, and each is pushed on by up to half a step. Neighbours
      // therefore stay between 3.75 and 11.25 degrees apart: uneven, but never bunched or out of
      // order.
      const float angle = kTau * (static_cast<float>(spark) + dice.Between(0, 0.5f)) / 48;
      const float speed = dice.Between(95, 140);
      burst.sparks.push_back({std::cos(angle) * speed, std::sin(angle) * speed});
    }
    bursts.push_back(std::move(burst));
  }

  Sound sound(kFireworksSeconds);
  for (const Burst& burst : bursts) {
    // Follows the burst across the picture: x 90 gives -0.35, the middle 0 and x 270 gives 0.35.
    const float pan = (burst.x / kFireworksWidth) * 1.4f - 0.7f;
    sound.Add(burst.start, kRise, pan, [](float t) {
      // As the rising pitch is itself multiplied by t, the ear hears its derivative, 700 + 2800 t:
      // the whistle climbs from 700 Hz to 2100 Hz in its half second. The last factor fades it in
      // over 0.05 seconds to avoid a click.
      const float pitch = 700 + 1400 * t;
      return 0.12f * std::sin(kTau * pitch * t) * std::min(1.0f, t * 20);
    });
    // The bang: a deep thump under a burst of noise that dies away.
    auto noise = std::make_shared<Dice>(static_cast<uint32_t>(burst.start * 1000));
    float smoothed = 0;
    sound.Add(burst.start + kRise, 1.4f, pan, [noise, smoothed](float t) mutable {
      // A simple low-pass filter: each call moves a quarter of the way towards a new random value,
      // which takes the hiss off the noise. The state lives in the function, hence `mutable`, and
      // starts from 0 for each bang.
      smoothed += (noise->Between(-1, 1) - smoothed) * 0.25f;
      return smoothed * 1.6f * std::exp(-t / 0.22f) +
             std::sin(kTau * 55 * t) * std::exp(-t / 0.12f);
    });
    for (int crackle = 0; crackle < 14; ++crackle) {
      // The crackles fall 0.3 to 1.3 seconds after the burst, while its sparks are still alight.
      const float at = burst.start + kRise + dice.Between(0.3f, 1.3f);
      sound.Add(at, 0.02f, dice.Between(-0.8f, 0.8f),
                [noise](float t) { return noise->Between(-0.4f, 0.4f) * std::exp(-t / 0.004f); });
    }
  }
  sound.Normalise(0.7f);

  Canvas canvas(kFireworksWidth, kFireworksHeight);
  WriteMovie(file, kFireworksWidth, kFireworksHeight, sound, [&](Bitmap& frame, float time) {
    DrawFireworks(canvas, time, bursts);
    canvas.CopyColour(frame, 0);
  });
}

// Sounds of the animated posters.

/// Lumi's call: two short hoots and a long one.
void WriteHoot(const fs::path& file) {
  Sound sound(2.6f);
  const std::array<std::pair<float, float>, 3> hoots{{{0.1f, 0.3f}, {0.6f, 0.3f}, {1.2f, 1.0f}}};
  // All three hoots draw on this one generator by reference, so that the breath noise goes on from
  // hoot to hoot and doesn't start over with the seed.
  Dice breath(3);
  for (const auto& [start, length] : hoots) {
    sound.Add(start, length + 0.2f, 0, [length, &breath](float t) {
      // Rises in 0.06 seconds, holds until `length` and fades over the 0.2 seconds added to the
      // voice. A hoot of 0.3 lasts 0.5 seconds in all and is at half strength at 0.4.
      const float envelope =
          std::min(1.0f, t / 0.06f) * std::clamp((length + 0.2f - t) / 0.2f, 0.0f, 1.0f);
      // The call sinks as it goes, with a waver of five a second. Since the tone multiplies the
      // pitch by t, the waver deepens with time, and the long hoot quavers more than the short
      // ones.
      const float pitch = 400 - 30 * t / length + 4 * std::sin(kTau * 5 * t);
      const float tone = std::sin(kTau * pitch * t) + 0.2f * std::sin(kTau * pitch * 2 * t);
      return envelope * (tone + 0.08f * breath.Between(-1, 1));
    });
  }
  sound.Normalise(0.6f);
  WriteSoundFile(file, sound);
}

/// A music box's waltz, a bar of three beats a second, that loops.
void WriteMusicBox(const fs::path& file) {
  constexpr float kBeat = 1.0f / 3;
  // Semitones from A4 for each beat, and -100 for a rest.
  constexpr std::array kTune{3, 7, 10, 15, 10, 7, 5, 8, 12, 17, 12, 8, 3, 7, 10, 14, 12, 10};
  static constexpr std::array kPartials{1.0f, 3.0f, 6.2f};
  // Eighteen beats of a third of a second make six seconds, so the loop comes round on the beat.
  // The length follows the tune if notes are added.
  Sound sound(kTune.size() * kBeat);
  for (size_t index = 0; index < kTune.size(); ++index) {
    const float pitch = Note(kTune[index]);
    const float pan = index % 3 == 0 ? -0.2f : 0.2f;
    sound.Add(static_cast<float>(index) * kBeat, 1.6f, pan,
              [pitch](float t) { return Chime(t, pitch, 0.9f, kPartials); });
    // The first beat of each bar also gets a bass two octaves, 24 semitones, below its note: the
    // opening 3 is doubled at -21.
    if (index % 3 == 0) {
      const float bass = Note(kTune[index] - 24);
      sound.Add(static_cast<float>(index) * kBeat, 1.2f, 0,
                [bass](float t) { return 0.6f * Chime(t, bass, 0.7f, kPartials); });
    }
  }
  sound.Normalise(0.5f);
  WriteSoundFile(file, sound);
}

// The area worlds' sounds: loops of a few voices each, as long as their effects' timelines, so that
// they keep step as both go round.

/// A firework: its rocket's whistle from `start`, and its bang `rise` seconds later.
void AddFirework(Sound& sound, float start, float rise, float pan, uint32_t seed) {
  // The whistle climbs at a fixed rate, so a longer rise ends higher: about 2380 Hz after 0.6
  // seconds and 2940 Hz after 0.8.
  sound.Add(start, rise, pan, [](float t) {
    return 0.12f * std::sin(kTau * (700 + 1400 * t) * t) * std::min(1.0f, t * 20);
  });
  // The noise keeps its own state and moves on with each call, whatever `t` is. Different seeds
  // keep bangs that sound together from being copies of one another.
  auto noise = std::make_shared<Hiss>(seed, 0.75f);
  sound.Add(start + rise, 1.4f, pan, [noise](float t) {
    return (*noise)() * 1.6f * std::exp(-t / 0.22f) +
           std::sin(kTau * 55 * t) * std::exp(-t / 0.12f);
  });
}

/// Notes one after another, `beat` seconds apart, from `start`; -100 rests.
template <class Voice>
void AddTune(Sound& sound, float start, float beat, std::span<const int> notes, float length,
             float pan, Voice voice) {
  // A rest is skipped but still counted, so the notes after it keep their places. Each note may
  // ring for longer than a beat and overlap the next.
  for (size_t index = 0; index < notes.size(); ++index) {
    if (notes[index] == -100) continue;
    const float pitch = Note(notes[index]);
    sound.Add(start + static_cast<float>(index) * beat, length, pan,
              [pitch, &voice](float t) { return voice(t, pitch); });
  }
}

void WriteStarfall(const fs::path& file) {
  Sound sound(8);
  // Twinkles as the stars light, high and falling, then the comet's rush and its shower.
  static constexpr std::array kPartials{1.0f, 2.76f, 5.4f};
  constexpr std::array kStars{27, 24, 22, 19, 17, 15, 12};
  for (size_t index = 0; index < kStars.size(); ++index) {
    const float pitch = Note(kStars[index]);
    sound.Add(0.8f + 0.3f * static_cast<float>(index), 2, -0.6f + 0.2f * static_cast<float>(index),
              [pitch](float t) { return 0.4f * Chime(t, pitch, 1.2f, kPartials); });
  }
  auto rush = std::make_shared<Hiss>(5, 0.9f);
  sound.Add(3, 1.8f, -0.3f, [rush](float t) {
    // Half a sine wave over the 1.8 seconds: silent at both ends and loudest at 0.9, so the rush
    // needs no separate fades.
    return (*rush)() * 0.8f * std::sin(std::numbers::pi_v<float> * t / 1.8f);
  });
  Dice dice(9);
  for (int spark = 0; spark < 16; ++spark) {
    const float pitch = Note(24 + static_cast<int>(dice.Between(0, 12)));
    sound.Add(4.6f + dice.Between(0, 1.6f), 1, dice.Between(-0.7f, 0.7f),
              [pitch](float t) { return 0.2f * Chime(t, pitch, 0.5f, kPartials); });
  }
  sound.Normalise(0.5f);
  WriteSoundFile(file, sound);
}

// Chimes are due every 0.7 seconds and come up to 0.3 late, which sounds like chance but keeps
// them in order. The wind swells twice in the ten seconds and is equally strong at both ends of
// the loop.
void WriteWindChimes(const fs::path& file) {
  Sound sound(10);
  static constexpr std::array kPartials{1.0f, 2.76f, 5.4f};
  constexpr std::array kScale{3, 5, 7, 10, 12, 15, 17, 19};
  Dice dice(21);
  for (int index = 0; index < 14; ++index) {
    const float pitch = Note(kScale[static_cast<size_t>(dice.Between(0, kScale.size() - 0.01f))]);
    sound.Add(static_cast<float>(index) * 0.7f + dice.Between(0, 0.3f), 2.5f,
              dice.Between(-0.7f, 0.7f),
              [pitch](float t) { return Chime(t, pitch, 1.4f, kPartials) * 0.5f; });
  }
  auto wind = std::make_shared<Hiss>(4, 0.97f);
  sound.Add(0, 10, 0,
            [wind](float t) { return (*wind)() * 0.5f * (0.6f + 0.4f * std::sin(kTau * t / 5)); });
  sound.Normalise(0.5f);
  WriteSoundFile(file, sound);
}

// The harp's eight notes start between 0.9 and 2.3 s. The chord takes three notes from the middle
// of the arpeggio, so the two agree, and sounds from 2.6 to 5.8 s.
void WriteBlossom(const fs::path& file) {
  Sound sound(6);
  // A harp's rising arpeggio as the crowns open, and a soft chord under the falling petals.
  constexpr std::array kArpeggio{-9, -5, -2, 3, 7, 10, 15, 19};
  AddTune(sound, 0.9f, 0.2f, kArpeggio, 2, 0.2f,
          [](float t, float pitch) { return Pluck(t, pitch); });
  for (const int note : {-2, 3, 7}) {
    const float pitch = Note(note);
    // Fades in over 0.6 seconds and out over the last 0.8, so it is at its full strength from 0.6
    // to 2.4 seconds into the chord.
    sound.Add(2.6f, 3.2f, -0.2f, [pitch](float t) {
      return 0.25f * std::sin(kTau * pitch * t) * std::min(1.0f, t / 0.6f) *
             std::clamp((3.2f - t) / 0.8f, 0.0f, 1.0f);
    });
  }
  sound.Normalise(0.5f);
  WriteSoundFile(file, sound);
}

void WriteFireflies(const fs::path& file) {
  Sound sound(4);
  // Chirps high up, here and there, over a breath that swells and falls with the light.
  Dice dice(31);
  for (int chirp = 0; chirp < 10; ++chirp) {
    const float pitch = dice.Between(3800, 4400);
    sound.Add(dice.Between(0, 4), 0.12f, dice.Between(-0.8f, 0.8f), [pitch](float t) {
      // The 40 Hz sine swells and stills the high tone 80 times a second, which turns a plain beep
      // into a trill.
      return 0.2f * std::sin(kTau * pitch * t) * std::sin(kTau * 40 * t) * std::exp(-t / 0.05f);
    });
  }
  sound.Add(0, 4, 0, [](float t) {
    // The swell is 0 at 0 and 4 seconds and 1 at 2 seconds. As the tone is silent where the loop
    // joins, it doesn't matter that the note may stop in the middle of a cycle.
    return 0.3f * std::sin(kTau * Note(-21) * t) * (0.5f - 0.5f * std::cos(kTau * t / 4));
  });
  sound.Normalise(0.4f);
  WriteSoundFile(file, sound);
}

// The hoot ends at 1.1 s, just after the first chime at 1 s. The highest note of the ring comes at
// 3.4 s, and the flurry follows it at 3.6 s.
void WriteOrbit(const fs::path& file) {
  Sound sound(7);
  // Lumi's hoot as she glides in, chimes that go round with the ring, and a flurry at its height.
  sound.Add(0.2f, 0.9f, 0, [](float t) {
    const float envelope = std::min(1.0f, t / 0.06f) * std::clamp((0.9f - t) / 0.2f, 0.0f, 1.0f);
    const float pitch = 400 - 30 * t + 4 * std::sin(kTau * 5 * t);
    return envelope * (std::sin(kTau * pitch * t) + 0.2f * std::sin(kTau * pitch * 2 * t));
  });
  static constexpr std::array kPartials{1.0f, 3.0f, 6.2f};
  constexpr std::array kRing{12, 15, 19, 22, 24, 22, 19, 15};
  for (size_t index = 0; index < kRing.size(); ++index) {
    const float pitch = Note(kRing[index]);
    // One turn of the sine over the eight chimes: from the middle to one side, back through the
    // middle at the fifth chime and out to the other side.
    const float pan = std::sin(kTau * static_cast<float>(index) / kRing.size()) * 0.8f;
    sound.Add(1 + 0.6f * static_cast<float>(index), 1.5f, pan,
              [pitch](float t) { return 0.5f * Chime(t, pitch, 0.9f, kPartials); });
  }
  auto flurry = std::make_shared<Hiss>(8, 0.6f);
  sound.Add(3.6f, 0.8f, 0, [flurry](float t) {
    return (*flurry)() * 0.6f * std::exp(-t / 0.25f) * (0.5f + 0.5f * std::sin(kTau * 14 * t));
  });
  sound.Normalise(0.5f);
  WriteSoundFile(file, sound);
}

// The 24 beats at half-second steps fill the twelve seconds exactly, and every fourth is struck
// harder. The tune's last note starts at 9.9 s and is over at 11.9 s, so it isn't cut off.
void WriteLanternRelease(const fs::path& file) {
  Sound sound(12);
  // Festival drums, a beat of two a second with a roll as each row is let go, and a tune of bells.
  for (int beat = 0; beat < 24; ++beat) {
    sound.Add(static_cast<float>(beat) * 0.5f, 0.6f, beat % 2 ? 0.2f : -0.2f,
              [beat](float t) { return (beat % 4 == 0 ? 1.0f : 0.6f) * Drum(t); });
  }
  // The four quick hits lead up to the row: for the one at 1.5 s they fall at 1.1, 1.2, 1.3 and
  // 1.4 s, and the regular beat lands on the row itself.
  for (const float row : {1.5f, 3.0f, 4.5f}) {
    for (int hit = 0; hit < 4; ++hit) {
      sound.Add(row - 0.4f + 0.1f * static_cast<float>(hit), 0.4f, 0,
                [](float t) { return 0.5f * Drum(t); });
    }
  }
  static constexpr std::array kPartials{1.0f, 2.76f, 5.4f};
  constexpr std::array kTune{3, 5, 7, 10, 7, 5, 3, -100, 10, 12, 15, 12, 10, 7, 5, -100};
  AddTune(sound, 1.5f, 0.6f, kTune, 2, 0.3f,
          [](float t, float pitch) { return 0.5f * Chime(t, pitch, 1.2f, kPartials); });
  sound.Normalise(0.6f);
  WriteSoundFile(file, sound);
}

void WriteFountain(const fs::path& file) {
  Sound sound(10);
  // Water all along, louder as more jets leap, and a bell for each jet.
  auto water = std::make_shared<Hiss>(12, 0.55f);
  sound.Add(0, 10, 0, [water](float t) {
    // Grows from 0 at the first bell, 0.5 s, to 1 at the last, 4.5 s, and then gains 0.6 until 9
    // s. The water's level is 0.275 at 2.5 s, and steps from 0.4 to 0.55 just after 4.5 s.
    const float jets = std::clamp((t - 0.5f) / 4.0f, 0.0f, 1.0f) + (t > 4.5f && t < 9 ? 0.6f : 0);
    return (*water)() * (0.15f + 0.25f * jets) * std::clamp((10 - t) / 0.8f, 0.0f, 1.0f);
  });
  static constexpr std::array kPartials{1.0f, 2.0f, 3.0f};
  const std::array<std::pair<float, int>, 4> bells{{{0.5f, 7}, {1.5f, 10}, {2.5f, 14}, {4.5f, 19}}};
  for (const auto& [at, note] : bells) {
    const float pitch = Note(note);
    sound.Add(at, 3, 0, [pitch](float t) { return 0.6f * Chime(t, pitch, 1.5f, kPartials); });
  }
  sound.Normalise(0.5f);
  WriteSoundFile(file, sound);
}

void WriteRibbons(const fs::path& file) {
  // A slow waltz for the ribbons: six bars of three in the eight seconds of their dance.
  constexpr float kBeat = 8.0f / 18;
  constexpr std::array kTune{7, 10, 14, 19, 14, 10, 5, 9, 12, 17, 12, 9, 7, 10, 14, 12, 10, 7};
  Sound sound(8);
  static constexpr std::array kPartials{1.0f, 3.0f, 6.2f};
  AddTune(sound, 0, kBeat, kTune, 1.6f, 0.1f,
          [](float t, float pitch) { return Chime(t, pitch, 0.9f, kPartials); });
  for (size_t bar = 0; bar < kTune.size(); bar += 3) {
    const float bass = Note(kTune[bar] - 24);
    sound.Add(static_cast<float>(bar) * kBeat, 1.2f, -0.1f,
              [bass](float t) { return 0.6f * Chime(t, bass, 0.7f, kPartials); });
  }
  sound.Normalise(0.5f);
  WriteSoundFile(file, sound);
}

void WriteSkyFireworks(const fs::path& file) {
  Sound sound(9);
  // In step with the show: two rockets, two more bursts, and the three of the finale.
  AddFirework(sound, 0, 0.8f, -0.4f, 1);
  AddFirework(sound, 1.6f, 0.8f, 0.4f, 2);
  AddFirework(sound, 3.3f, 0.7f, 0, 3);
  AddFirework(sound, 4.8f, 0.7f, -0.2f, 4);
  // Each start plus its rise comes to 6.0 s, so the three bangs of the finale sound together
  // though the rockets leave one after another. Change the two numbers together.
  AddFirework(sound, 5.3f, 0.7f, -0.6f, 5);
  AddFirework(sound, 5.35f, 0.65f, 0.1f, 6);
  AddFirework(sound, 5.4f, 0.6f, 0.6f, 7);
  sound.Normalise(0.7f);
  WriteSoundFile(file, sound);
}

// The choose-magic cards' preview videos: what each magic looks like, drawn flat, four seconds a
// loop, with a soft tune of its own.

constexpr int kPreviewWidth = 360;
constexpr int kPreviewHeight = 480;
constexpr float kPreviewSeconds = 4;

/// The plaza's north houses at dusk along the foot of the picture, with lit windows.
void DrawHouses(Canvas& canvas) {
  // The `tops` are heights above the foot of the picture. The lowest row of windows ends 108
  // pixels below the roof, so the lowest house, at 110, only just holds three rows.
  const float height = static_cast<float>(canvas.Height());
  const std::array tops{150.0f, 120.0f, 170.0f, 110.0f, 140.0f};
  const float width = static_cast<float>(canvas.Width()) / tops.size();
  for (size_t index = 0; index < tops.size(); ++index) {
    const float left = width * static_cast<float>(index);
    canvas.DrawRectangle(left, height - tops[index], width + 1, tops[index], {0.09f, 0.08f, 0.21f});
    for (int row = 0; row < 3; ++row) {
      for (int column = 0; column < 2; ++column) {
        // Leaves two of the six windows dark in each house, and shifts the pattern from one house
        // to the next. In the first house they are the top left and the bottom right.
        if ((index + row + column) % 3 == 0) continue;
        canvas.DrawRectangle(left + 14 + 30 * column, height - tops[index] + 20 + 36 * row, 12, 16,
                             {1, 0.85f, 0.54f});
      }
    }
  }
}

// The times follow on from one another: the seventh star is fully lit at 1.72 s, the comet falls
// from 1.8 to 2.8 s, and its sparks fade out by 4.0 s, the end of the preview.
void DrawStarfall(Canvas& canvas, float time) {
  canvas.FillGradient({0.05f, 0.07f, 0.25f}, {0.23f, 0.17f, 0.47f});
  // The crescent is the moon's disc with the sky laid over most of it; its glow goes over both.
  canvas.DrawEllipse(200, 130, 46, 46, {1, 0.83f, 0.42f}, {1, 0.97f, 0.85f}, 1);
  // The covering disc has the sky's colour at its own height: 0.05 + 0.18 × 116 / 480 is about
  // 0.093 for red. If the gradient or the disc's place changes, the colour must be worked out
  // again, or the disc will show.
  canvas.DrawEllipse(222, 116, 40, 40, {0.093f, 0.094f, 0.303f}, {0.093f, 0.094f, 0.303f}, 1);
  canvas.AddGlow(200, 130, 110, {0.55f, 0.52f, 1}, 0.5f);
  const std::array<Vec2, 7> stars{
      {{50, 230}, {80, 180}, {120, 140}, {160, 90}, {250, 70}, {290, 120}, {320, 180}}};
  for (size_t index = 0; index < stars.size(); ++index) {
    const float lit =
        std::clamp((time - 0.2f - 0.22f * static_cast<float>(index)) / 0.2f, 0.0f, 1.0f);
    if (lit <= 0) continue;
    canvas.AddGlow(stars[index].x, stars[index].y, 20 * lit, {1, 0.95f, 0.72f}, 0.9f);
    canvas.DrawEllipse(stars[index].x, stars[index].y, 4, 4, {1, 0.95f, 0.72f}, {1, 1, 1}, lit);
  }
  // The comet falls from the top left and bursts low on the right.
  const float fall = std::clamp((time - 1.8f) / 1.0f, 0.0f, 1.0f);
  if (fall > 0 && fall < 1) {
    for (int trail = 0; trail < 8; ++trail) {
      // Squaring makes the comet speed up: half way through its time it has covered a quarter of
      // its path. The eight glows are its positions up to 0.28 earlier, held at the starting point
      // while it has just set out. At 1 it reaches 250, 280, where the sparks burst.
      const float back = std::max(0.0f, fall - 0.04f * static_cast<float>(trail));
      canvas.AddGlow(30 + 220 * back * back, 40 + 240 * back * back, 14 - trail, {1, 0.85f, 0.5f},
                     0.9f - 0.1f * static_cast<float>(trail));
    }
  }
  const float burst = time - 2.8f;
  if (burst > 0) {
    const float fade = std::max(0.0f, 1 - burst / 1.2f);
    // Two rings of sparks, the inner slower, each spark a little off its ring.
    for (int spark = 0; spark < 40; ++spark) {
      // Dividing by 20 takes the 40 sparks round twice, once for each ring.
      const float angle =
          kTau * (static_cast<float>(spark) + 0.37f * static_cast<float>(spark % 3)) / 20;
      const float speed =
          (spark < 20 ? 90.0f : 55.0f) * (0.85f + 0.05f * static_cast<float>(spark % 4));
      // The sparks shoot out and then slow down, reaching about 97% of `speed` at 1.2 seconds. The
      // fall added below comes to 43 pixels by then.
      const float reach = speed * (1 - std::exp(-burst * 3));
      canvas.AddGlow(250 + std::cos(angle) * reach,
                     280 + std::sin(angle) * reach + 30 * burst * burst, 7, {1, 0.82f, 0.4f},
                     2 * fade);
    }
  }
  // Drawn last here, so that the comet's sparks drop behind the roofs. The other two previews draw
  // the houses first, to keep their own figures in front.
  DrawHouses(canvas);
}

void DrawLanternGarden(Canvas& canvas, float time, std::span<const Lantern> lanterns) {
  canvas.FillGradient({0.11f, 0.06f, 0.22f}, {0.42f, 0.2f, 0.4f});
  DrawHouses(canvas);
  // The blossom tree before the houses.
  canvas.DrawRectangle(176, 340, 10, 140, {0.42f, 0.29f, 0.23f});
  canvas.DrawEllipse(181, 320, 56, 44, {1, 0.66f, 0.8f}, {1, 0.85f, 0.92f}, 1);
  canvas.DrawEllipse(140, 345, 34, 28, {1, 0.7f, 0.82f}, {1, 0.88f, 0.94f}, 1);
  canvas.DrawEllipse(222, 348, 36, 30, {1, 0.7f, 0.82f}, {1, 0.88f, 0.94f}, 1);
  for (const Lantern& lantern : lanterns) {
    // One climb takes the four seconds of the preview and the sway makes two cycles in them, so
    // each lantern ends where it began.
    const float progress = std::fmod(time / kPreviewSeconds + lantern.phase, 1.0f);
    const float y = 420 - progress * 460;
    const float x = lantern.x + 12 * std::sin(kTau * (time / 2 + lantern.phase));
    canvas.AddGlow(x, y, 60 * lantern.scale, {1, 0.62f, 0.25f}, 0.4f);
    canvas.DrawEllipse(x, y, 18 * lantern.scale, 23 * lantern.scale, lantern.colour,
                       {1, 0.9f, 0.55f}, 0.96f);
  }
  for (int fly = 0; fly < 9; ++fly) {
    const float phase = static_cast<float>(fly) * 0.7f;
    const float glow = 0.5f + 0.5f * std::sin(kTau * (time + phase));
    canvas.AddGlow(40 + 34 * static_cast<float>(fly) + 10 * std::sin(time + phase),
                   400 + 30 * std::sin(time * 1.3f + phase), 8, {0.85f, 1, 0.42f}, glow);
  }
}

// The bobbing makes two cycles and the ring one turn in four seconds, so the loop closes without a
// jump.
void DrawOwlOrbit(Canvas& canvas, float time) {
  canvas.FillGradient({0.07f, 0.05f, 0.21f}, {0.28f, 0.19f, 0.48f});
  DrawHouses(canvas);
  const float cx = 180;
  const float cy = 210 + 8 * std::sin(kTau * time / 2);
  canvas.AddGlow(cx, cy, 130, {0.6f, 0.48f, 1}, 0.5f);
  // The ring behind Lumi first, then Lumi, then the ring in front of her.
  const auto orbs = [&](bool front) {
    for (int orb = 0; orb < 8; ++orb) {
      const float angle = kTau * (static_cast<float>(orb) / 8 + time / kPreviewSeconds);
      // An orb with a positive sine is lower in the picture and counts as in front; 0 counts as
      // behind. Each orb thus passes exactly one of the two calls and is drawn once a frame.
      if ((std::sin(angle) > 0) != front) continue;
      // The ring is 120 pixels to each side but only 28 up and down, a circle seen at a slant.
      const float x = cx + 120 * std::cos(angle);
      const float y = cy + 10 + 28 * std::sin(angle);
      const Rgb colour = orb % 2 ? Rgb{1, 0.82f, 0.94f} : Rgb{0.72f, 0.94f, 1};
      canvas.AddGlow(x, y, 26, colour, 0.8f);
      canvas.DrawEllipse(x, y, 9, 9, colour, {1, 1, 1}, 1);
    }
  };
  orbs(false);
  canvas.DrawEllipse(cx - 52, cy - 20, 50, 18, {0.44f, 0.32f, 0.77f}, {0.6f, 0.5f, 0.9f}, 1);
  canvas.DrawEllipse(cx + 52, cy - 20, 50, 18, {0.44f, 0.32f, 0.77f}, {0.6f, 0.5f, 0.9f}, 1);
  canvas.DrawEllipse(cx, cy, 40, 52, {0.55f, 0.42f, 0.85f}, {0.7f, 0.6f, 0.95f}, 1);
  for (const float side : {-1.0f, 1.0f}) {
    canvas.DrawEllipse(cx + side * 16, cy - 12, 13, 13, {1, 1, 1}, {1, 1, 1}, 1);
    canvas.DrawEllipse(cx + side * 16, cy - 12, 6, 6, {0.15f, 0.14f, 0.36f}, {0.2f, 0.2f, 0.4f}, 1);
  }
  canvas.DrawEllipse(cx, cy + 6, 5, 7, {1, 0.72f, 0.3f}, {1, 0.85f, 0.5f}, 1);
  orbs(true);
}

// The tune is spread over the length of the preview: eight notes come half a second apart. `seed`
// only picks the side the tune is heard on, odd or even. `draw` must cover the whole canvas, as
// the canvas is kept from frame to frame; the three scenes do so with their gradients.
void WritePreview(const fs::path& file, uint32_t seed, std::span<const int> tune,
                  const std::function<void(Canvas&, float)>& draw) {
  Sound sound(kPreviewSeconds);
  static constexpr std::array kPartials{1.0f, 2.76f, 5.4f};
  AddTune(sound, 0.1f, kPreviewSeconds / static_cast<float>(tune.size()), tune, 1.5f,
          seed % 2 ? 0.2f : -0.2f,
          [](float t, float pitch) { return 0.5f * Chime(t, pitch, 0.9f, kPartials); });
  sound.Normalise(0.4f);
  Canvas canvas(kPreviewWidth, kPreviewHeight);
  WriteMovie(file, kPreviewWidth, kPreviewHeight, sound, [&](Bitmap& frame, float time) {
    draw(canvas, time);
    canvas.CopyColour(frame, 0);
  });
}

}  // namespace

// The list is built on the first call and lasts as long as the program, so callers may keep the
// reference. WriteMedia takes the paths by index: inserting or reordering entries here would write
// sounds under the wrong names.
const std::vector<MediaFile>& PosterMedia() {
  static const std::vector<MediaFile> files{
      {"Videos/Lanterns.mp4", "lanterns rising, packed with their transparency on the right"},
      {"Videos/Fireworks.mp4", "fireworks over the bay at night"},
      {"Audio/Hoot.m4a", "Lumi's call"},
      {"Audio/MusicBox.m4a", "the carousel's waltz"},
  };
  return files;
}

// The first five entries belong in the asset folder and the last three among the loose files. The
// caller that reports them tells the two apart by the Audio/ prefix, so a path must keep to that
// form.
const std::vector<MediaFile>& MagicMedia() {
  static const std::vector<MediaFile> files{
      {"Audio/Starfall.m4a", "the starfall's twinkles, rush and shower"},
      {"Audio/WindChimes.m4a", "wind chimes for the rising lanterns"},
      {"Audio/Blossom.m4a", "a harp as the moon blossom opens"},
      {"Audio/Fireflies.m4a", "the fireflies' chirps and breath"},
      {"Audio/Orbit.m4a", "Lumi's hoot and the chimes of her ring"},
      {"StarfallPreview.mp4", "the starfall's card"},
      {"LanternGardenPreview.mp4", "the lantern garden's card"},
      {"OwlOrbitPreview.mp4", "Lumi's orbit's card"},
  };
  return files;
}

const std::vector<MediaFile>& VenueMedia() {
  static const std::vector<MediaFile> files{
      {"Audio/LanternRelease.m4a", "festival drums and bells for the lantern release"},
      {"Audio/Fountain.m4a", "the fountain's water and bells"},
      {"Audio/Ribbons.m4a", "a waltz for the ribbon dance"},
      {"Audio/SkyFireworks.m4a", "the sky show's whistles and bangs"},
  };
  return files;
}

void WriteMedia(const fs::path& out) {
  WriteLanterns(out / PosterMedia()[0].path);
  WriteFireworks(out / PosterMedia()[1].path);
  WriteHoot(out / PosterMedia()[2].path);
  WriteMusicBox(out / PosterMedia()[3].path);
}

// The sounds go to `assets` and the preview videos to `files`, by the positions in MagicMedia.
void WriteMagicMedia(const fs::path& assets, const fs::path& files) {
  const auto& media = MagicMedia();
  WriteStarfall(assets / media[0].path);
  WriteWindChimes(assets / media[1].path);
  WriteBlossom(assets / media[2].path);
  WriteFireflies(assets / media[3].path);
  WriteOrbit(assets / media[4].path);

  Dice dice(17);
  std::vector<Lantern> lanterns;
  lanterns.reserve(6);
  for (int index = 0; index < 6; ++index) {
    // The phases are even sixths, so the lanterns are spread along the climb at all times and
    // chance decides only their place across and their colour. The members of a braced list are
    // evaluated from left to right, so the place is drawn before the colour.
    lanterns.push_back({dice.Between(40, kPreviewWidth - 40), static_cast<float>(index) / 6,
                        0.7f + 0.1f * static_cast<float>(index % 3),
                        Mix({0.95f, 0.35f, 0.15f}, {1, 0.75f, 0.3f}, dice.Between(0, 1))});
  }
  constexpr std::array kStarTune{19, 15, 12, 10, 7, 10, 12, 15};
  constexpr std::array kLanternTune{3, 7, 10, 15, 10, 7, 5, 10};
  constexpr std::array kOrbitTune{12, 15, 19, 22, 19, 15, 12, 7};
  WritePreview(files / media[5].path, 1, kStarTune, DrawStarfall);
  WritePreview(files / media[6].path, 2, kLanternTune,
               [&](Canvas& canvas, float time) { DrawLanternGarden(canvas, time, lanterns); });
  WritePreview(files / media[7].path, 3, kOrbitTune, DrawOwlOrbit);
}

// Writes only sounds, so one folder is enough. The order of the calls follows the entries of
// VenueMedia.
void WriteVenueMedia(const fs::path& assets) {
  const auto& media = VenueMedia();
  WriteLanternRelease(assets / media[0].path);
  WriteFountain(assets / media[1].path);
  WriteRibbons(assets / media[2].path);
  WriteSkyFireworks(assets / media[3].path);
}

}  // namespace miravo::sample
