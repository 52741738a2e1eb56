#pragma once

// The small kit that the sample's media are drawn and synthesised with: numbers from a seed, a
// picture to paint, a sound to mix, a few voices, and the movie and sound files they go into.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <numbers>
#include <random>
#include <span>
#include <vector>

#include "platform/media/codecs/MovieEncoder.h"

namespace miravo::sample {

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

inline Rgb Mix(Rgb a, Rgb b, float t) {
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
inline float Chime(float t, float pitch, float decay, std::span<const float> partials) {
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
inline float Note(int semitonesFromA4) {
  return 440.0f * std::pow(2.0f, static_cast<float>(semitonesFromA4) / 12.0f);
}

/// The pictures of a movie, one a frame, with its sound fed alongside.
template <class DrawFrame>
void WriteMovie(const std::filesystem::path& file, int width, int height, const Sound& sound,
                DrawFrame draw) {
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

inline void WriteSoundFile(const std::filesystem::path& file, const Sound& sound) {
  MovieEncoder encoder(file, {});
  encoder.AddSound(sound.Floats());
  encoder.Finish();
}

/// A plucked string: bright at first, and soon soft.
inline float Pluck(float t, float pitch) {
  static constexpr std::array kPartials{1.0f, 2.0f, 3.0f, 4.02f};
  return Chime(t, pitch, 0.35f, kPartials);
}

/// A low drum: a thump that falls in pitch.
inline float Drum(float t) {
  const float pitch = 70 + 60 * std::exp(-t / 0.05f);
  return std::sin(kTau * pitch * t) * std::exp(-t / 0.25f) * std::min(1.0f, t / 0.002f);
}

/// Noise that is smoothed by `smoothing` (0 to 1, more is darker), for water, wind and bangs.
class Hiss {
 public:
  explicit Hiss(uint32_t seed, float smoothing) : _dice(seed), _keep(smoothing) {}
  float operator()() {
    _value += (_dice.Between(-1, 1) - _value) * (1 - _keep);
    return _value;
  }

 private:
  Dice _dice;
  float _keep;
  float _value = 0;
};

}  // namespace miravo::sample
