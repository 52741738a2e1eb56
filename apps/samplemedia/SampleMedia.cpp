#include "samplemedia/SampleMedia.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>
#include <random>
#include <utility>

#include "platform/media/codecs/MovieEncoder.h"

namespace miravo::sample {
namespace {

namespace fs = std::filesystem;

constexpr float kTau = 2 * std::numbers::pi_v<float>;
constexpr int kFrameRate = 30;
constexpr int kSamplesPerFrame = kSampleRate / kFrameRate;

/// Numbers from a fixed seed that come out the same with every standard library, unlike those of
/// the standard's distributions.
class Dice {
 public:
  explicit Dice(uint32_t seed) : _engine(seed) {}

  /// From `low` to `high`.
  float Between(float low, float high) {
    return low + (high - low) * static_cast<float>(_engine()) / 4294967296.0f;
  }

 private:
  std::mt19937 _engine;
};

struct Rgb {
  float r = 0;
  float g = 0;
  float b = 0;
};

Rgb Mix(Rgb a, Rgb b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

/// A picture being drawn, premultiplied, with y down from the top left as a frame is stored.
class Canvas {
 public:
  Canvas(int width, int height) : _width(width), _height(height), _pixels(width * height) {}

  int Width() const { return _width; }
  int Height() const { return _height; }

  void Clear() { std::ranges::fill(_pixels, Pixel{}); }

  /// From `top` at the first row to `bottom` at the last, opaque.
  void FillGradient(Rgb top, Rgb bottom) {
    for (int y = 0; y < _height; ++y) {
      const Rgb colour = Mix(top, bottom, static_cast<float>(y) / static_cast<float>(_height - 1));
      for (int x = 0; x < _width; ++x) _pixels[y * _width + x] = {colour, 1};
    }
  }

  /// Light added about a point, fading smoothly to nothing at `radius`.
  void AddGlow(float cx, float cy, float radius, Rgb colour, float strength) {
    Visit(cx, cy, radius, radius, [&](Pixel& pixel, float distance) {
      const float falloff = (1 - distance) * (1 - distance) * strength;
      pixel.colour.r += colour.r * falloff;
      pixel.colour.g += colour.g * falloff;
      pixel.colour.b += colour.b * falloff;
      pixel.alpha = std::min(1.0f, pixel.alpha + falloff);
    });
  }

  /// A solid ellipse laid over what is there, lighter towards `highlight` at its middle, with an
  /// edge one pixel soft.
  void DrawEllipse(float cx, float cy, float rx, float ry, Rgb colour, Rgb highlight, float alpha) {
    const float softness = 1.5f / std::min(rx, ry);
    Visit(cx, cy, rx, ry, [&](Pixel& pixel, float distance) {
      const float coverage = std::clamp((1 - distance) / softness, 0.0f, 1.0f) * alpha;
      Over(pixel, Mix(highlight, colour, distance * distance), coverage);
    });
  }

  void DrawRectangle(float left, float top, float width, float height, Rgb colour) {
    const int x0 = std::max(0, static_cast<int>(left));
    const int x1 = std::min(_width, static_cast<int>(left + width));
    const int y0 = std::max(0, static_cast<int>(top));
    const int y1 = std::min(_height, static_cast<int>(top + height));
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) Over(_pixels[y * _width + x], colour, 1);
    }
  }

  /// The colour, straight, with alpha 255 throughout.
  void CopyColour(Bitmap& frame, int left) const {
    Copy(frame, left, [](const Pixel& pixel) {
      const float alpha = std::max(pixel.alpha, 1e-4f);
      return std::array{pixel.colour.r / alpha, pixel.colour.g / alpha, pixel.colour.b / alpha};
    });
  }

  /// The transparency as grey.
  void CopyAlpha(Bitmap& frame, int left) const {
    Copy(frame, left,
         [](const Pixel& pixel) { return std::array{pixel.alpha, pixel.alpha, pixel.alpha}; });
  }

 private:
  struct Pixel {
    Rgb colour;
    float alpha = 0;
  };

  static void Over(Pixel& pixel, Rgb colour, float coverage) {
    const float keep = 1 - coverage;
    pixel.colour = {colour.r * coverage + pixel.colour.r * keep,
                    colour.g * coverage + pixel.colour.g * keep,
                    colour.b * coverage + pixel.colour.b * keep};
    pixel.alpha = coverage + pixel.alpha * keep;
  }

  /// Calls `paint` for each pixel inside the ellipse, with its distance from the middle, 0 to 1.
  template <class Paint>
  void Visit(float cx, float cy, float rx, float ry, Paint paint) {
    const int x0 = std::max(0, static_cast<int>(std::floor(cx - rx)));
    const int x1 = std::min(_width - 1, static_cast<int>(std::ceil(cx + rx)));
    const int y0 = std::max(0, static_cast<int>(std::floor(cy - ry)));
    const int y1 = std::min(_height - 1, static_cast<int>(std::ceil(cy + ry)));
    for (int y = y0; y <= y1; ++y) {
      const float dy = (static_cast<float>(y) + 0.5f - cy) / ry;
      for (int x = x0; x <= x1; ++x) {
        const float dx = (static_cast<float>(x) + 0.5f - cx) / rx;
        const float distance = std::sqrt(dx * dx + dy * dy);
        if (distance < 1) paint(_pixels[y * _width + x], distance);
      }
    }
  }

  template <class Channels>
  void Copy(Bitmap& frame, int left, Channels channels) const {
    for (int y = 0; y < _height; ++y) {
      uint8_t* row = frame.Row(y) + left * 4;
      for (int x = 0; x < _width; ++x) {
        const auto rgb = channels(_pixels[y * _width + x]);
        for (int channel = 0; channel < 3; ++channel) {
          row[channel] =
              static_cast<uint8_t>(std::lround(std::clamp(rgb[channel], 0.0f, 1.0f) * 255));
        }
        row[3] = 255;
        row += 4;
      }
    }
  }

  int _width;
  int _height;
  std::vector<Pixel> _pixels;
};

/// Stereo sound at the module's rate, mixed note by note.
class Sound {
 public:
  explicit Sound(float seconds) : _floats(static_cast<size_t>(seconds * kSampleRate) * kChannels) {}

  size_t Samples() const { return _floats.size() / kChannels; }
  std::span<const float> Floats() const { return _floats; }

  /// Adds `wave(t)` from `start` for `length` seconds, panned from -1 (left) to 1 (right). A wave
  /// that runs past the end comes round to the start, so that the sound loops without a seam.
  template <class Wave>
  void Add(float start, float length, float pan, Wave wave) {
    const auto first = static_cast<int64_t>(start * kSampleRate);
    const auto count = static_cast<int64_t>(length * kSampleRate);
    const float left = std::sqrt((1 - pan) / 2);
    const float right = std::sqrt((1 + pan) / 2);
    const auto samples = static_cast<int64_t>(Samples());
    for (int64_t index = 0; index < count; ++index) {
      const float value = wave(static_cast<float>(index) / kSampleRate);
      const int64_t at = (first + index) % samples;
      _floats[at * 2] += value * left;
      _floats[at * 2 + 1] += value * right;
    }
  }

  /// Brings the loudest sample to `peak`.
  void Normalise(float peak) {
    float loudest = 0;
    for (const float value : _floats) loudest = std::max(loudest, std::abs(value));
    if (loudest == 0) return;
    for (float& value : _floats) value *= peak / loudest;
  }

 private:
  std::vector<float> _floats;
};

/// A struck bell or a music box's tooth: a few partials that die away.
float Chime(float t, float pitch, float decay, std::span<const float> partials) {
  const float attack = std::min(1.0f, t / 0.004f);
  float value = 0;
  float weight = 1;
  for (const float partial : partials) {
    value += weight * std::sin(kTau * pitch * partial * t) * std::exp(-t * partial / decay);
    weight *= 0.45f;
  }
  return value * attack;
}

/// Equal temperament, from A4.
float Note(int semitonesFromA4) {
  return 440.0f * std::pow(2.0f, static_cast<float>(semitonesFromA4) / 12.0f);
}

/// The pictures of a movie, one a frame, with its sound fed alongside.
template <class DrawFrame>
void WriteMovie(const fs::path& file, int width, int height, const Sound& sound, DrawFrame draw) {
  MovieEncoder encoder(file, {.width = width, .height = height, .frameRate = kFrameRate});
  Bitmap frame(width, height);
  const size_t frames = sound.Samples() / kSamplesPerFrame;
  for (size_t index = 0; index < frames; ++index) {
    const float time = static_cast<float>(index) / kFrameRate;
    draw(frame, time);
    encoder.AddPicture(frame, Seconds(time));
    encoder.AddSound(
        sound.Floats().subspan(index * kSamplesPerFrame * kChannels, kSamplesPerFrame * kChannels));
  }
  encoder.Finish();
}

void WriteSoundFile(const fs::path& file, const Sound& sound) {
  MovieEncoder encoder(file, {});
  encoder.AddSound(sound.Floats());
  encoder.Finish();
}

// Lanterns: paper lanterns rising over the poster and swaying as they go, on a transparent ground
// so that the poster shows through, with wind chimes.

constexpr int kLanternWidth = 360;
constexpr int kLanternHeight = 540;
constexpr float kLanternSeconds = 6;

struct Lantern {
  float x;
  float phase;
  float scale;
  Rgb colour;
};

void DrawLanterns(Canvas& canvas, float time, std::span<const Lantern> lanterns) {
  canvas.Clear();
  // The far ones first, so that the near ones cover them.
  for (const Lantern& lantern : lanterns) {
    const float progress = std::fmod(time / kLanternSeconds + lantern.phase, 1.0f);
    const float height = static_cast<float>(canvas.Height());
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
    const float scale = 0.55f + 0.07f * static_cast<float>(index);
    lanterns.push_back({dice.Between(50, kLanternWidth - 50), dice.Between(0, 1), scale,
                        Mix({0.95f, 0.35f, 0.15f}, {1, 0.55f, 0.2f}, dice.Between(0, 1))});
  }

  Sound sound(kLanternSeconds);
  // A pentatonic tune of chimes, one every three quarters of a second, and a soft low hum.
  constexpr std::array kScale{3, 5, 7, 10, 12, 15, 17, 19};
  static constexpr std::array kPartials{1.0f, 2.76f, 5.4f};
  for (int index = 0; index < 8; ++index) {
    const float pitch = Note(kScale[static_cast<size_t>(dice.Between(0, kScale.size() - 0.01f))]);
    sound.Add(static_cast<float>(index) * 0.75f, 2.5f, dice.Between(-0.6f, 0.6f),
              [pitch](float t) { return Chime(t, pitch, 1.4f, kPartials) * 0.5f; });
  }
  sound.Add(0, kLanternSeconds, 0, [](float t) {
    return 0.06f * std::sin(kTau * 110 * t) * (0.7f + 0.3f * std::sin(kTau * t / 3));
  });
  sound.Normalise(0.5f);

  // Colour on the left and its transparency on the right.
  Canvas canvas(kLanternWidth, kLanternHeight);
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
constexpr float kRise = 0.5f;
constexpr float kSparkLife = 1.6f;

struct Burst {
  float start;
  float x;
  float y;
  Rgb colour;
  std::vector<Vec2> sparks;
};

void DrawFireworks(Canvas& canvas, float time, std::span<const Burst> bursts) {
  canvas.FillGradient({0.03f, 0.04f, 0.14f}, {0.17f, 0.11f, 0.31f});
  for (const Burst& burst : bursts) {
    const float age = time - burst.start;
    if (age < 0) continue;
    const float height = static_cast<float>(canvas.Height());
    if (age < kRise) {
      const float y = height - (height - burst.y) * (age / kRise);
      canvas.AddGlow(burst.x, y, 7, {1, 0.85f, 0.6f}, 1);
      continue;
    }
    const float spark = age - kRise;
    if (spark > kSparkLife) continue;
    const float fade = 1 - spark / kSparkLife;
    if (spark < 0.15f) canvas.AddGlow(burst.x, burst.y, 90, burst.colour, 1 - spark / 0.15f);
    for (const Vec2& velocity : burst.sparks) {
      const float x = burst.x + velocity.x * spark;
      const float y = burst.y + velocity.y * spark + 45 * spark * spark;
      // A short trail behind each spark, where it was a moment before.
      canvas.AddGlow(x - velocity.x * 0.06f, y - velocity.y * 0.06f, 6, burst.colour, fade * 0.8f);
      canvas.AddGlow(x, y, 9, burst.colour, fade * 2.2f);
      canvas.AddGlow(x, y, 3, {1, 1, 1}, fade * 1.5f);
    }
  }
  // The far shore of the bay, in silhouette.
  for (int index = 0; index < 9; ++index) {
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
  const std::array starts{0.1f, 1.2f, 2.3f, 3.1f, 3.9f};
  std::vector<Burst> bursts;
  for (size_t index = 0; index < starts.size(); ++index) {
    Burst burst{starts[index],
                dice.Between(90, kFireworksWidth - 90),
                dice.Between(110, 260),
                colours[index],
                {}};
    for (int spark = 0; spark < 48; ++spark) {
      const float angle = kTau * (static_cast<float>(spark) + dice.Between(0, 0.5f)) / 48;
      const float speed = dice.Between(95, 140);
      burst.sparks.push_back({std::cos(angle) * speed, std::sin(angle) * speed});
    }
    bursts.push_back(std::move(burst));
  }

  Sound sound(kFireworksSeconds);
  for (const Burst& burst : bursts) {
    const float pan = (burst.x / kFireworksWidth) * 1.4f - 0.7f;
    sound.Add(burst.start, kRise, pan, [](float t) {
      const float pitch = 700 + 1400 * t;
      return 0.12f * std::sin(kTau * pitch * t) * std::min(1.0f, t * 20);
    });
    // The bang: a deep thump under a burst of noise that dies away.
    auto noise = std::make_shared<Dice>(static_cast<uint32_t>(burst.start * 1000));
    float smoothed = 0;
    sound.Add(burst.start + kRise, 1.4f, pan, [noise, smoothed](float t) mutable {
      smoothed += (noise->Between(-1, 1) - smoothed) * 0.25f;
      return smoothed * 1.6f * std::exp(-t / 0.22f) +
             std::sin(kTau * 55 * t) * std::exp(-t / 0.12f);
    });
    for (int crackle = 0; crackle < 14; ++crackle) {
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
  Dice breath(3);
  for (const auto& [start, length] : hoots) {
    sound.Add(start, length + 0.2f, 0, [length, &breath](float t) {
      const float envelope =
          std::min(1.0f, t / 0.06f) * std::clamp((length + 0.2f - t) / 0.2f, 0.0f, 1.0f);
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
  Sound sound(kTune.size() * kBeat);
  for (size_t index = 0; index < kTune.size(); ++index) {
    const float pitch = Note(kTune[index]);
    const float pan = index % 3 == 0 ? -0.2f : 0.2f;
    sound.Add(static_cast<float>(index) * kBeat, 1.6f, pan,
              [pitch](float t) { return Chime(t, pitch, 0.9f, kPartials); });
    if (index % 3 == 0) {
      const float bass = Note(kTune[index] - 24);
      sound.Add(static_cast<float>(index) * kBeat, 1.2f, 0,
                [bass](float t) { return 0.6f * Chime(t, bass, 0.7f, kPartials); });
    }
  }
  sound.Normalise(0.5f);
  WriteSoundFile(file, sound);
}

}  // namespace

const std::vector<MediaFile>& PosterMedia() {
  static const std::vector<MediaFile> files{
      {"Videos/Lanterns.mp4", "lanterns rising, packed with their transparency on the right"},
      {"Videos/Fireworks.mp4", "fireworks over the bay at night"},
      {"Audio/Hoot.m4a", "Lumi's call"},
      {"Audio/MusicBox.m4a", "the carousel's waltz"},
  };
  return files;
}

void WriteMedia(const fs::path& out) {
  WriteLanterns(out / PosterMedia()[0].path);
  WriteFireworks(out / PosterMedia()[1].path);
  WriteHoot(out / PosterMedia()[2].path);
  WriteMusicBox(out / PosterMedia()[3].path);
}

}  // namespace miravo::sample
