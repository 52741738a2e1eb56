/*
 * Paints the paving, house front and poster pictures in memory, as flat shapes blended one over
 * another, so whatever is drawn later covers what came before. A `Painter` holds the float
 * colours; its outlines go through `Shape`, which turns a signed distance into smooth coverage,
 * and `ToBitmap` makes bytes of them at the end. Each picture seeds its own random generator, and
 * the paint functions pass that generator along, so the order and number of draws are part of the
 * design. Posters get their scene first, then `Finish` adds caption, border and grain.
 */
#include "player/camera/ParkArt.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>
#include <vector>

#include "platform/core/base/Math.h"
#include "platform/core/loop/AppWide.h"
#include "platform/widgets/text/fonts/SystemFonts.h"

namespace miravo::ParkArt {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// The park's palette.
const Vec3 kInk{0x22 / 255.0f, 0x19 / 255.0f, 0x4a / 255.0f};
const Vec3 kInkSoft{0x5d / 255.0f, 0x56 / 255.0f, 0x88 / 255.0f};
const Vec3 kViolet{0x5b / 255.0f, 0x3f / 255.0f, 0xd1 / 255.0f};
const Vec3 kVioletPale{0xc9 / 255.0f, 0xc2 / 255.0f, 0xe8 / 255.0f};
const Vec3 kRose{0xe0 / 255.0f, 0x50 / 255.0f, 0x8c / 255.0f};
const Vec3 kSun{0xff / 255.0f, 0xb8 / 255.0f, 0x4d / 255.0f};
const Vec3 kCream{0xff / 255.0f, 0xfa / 255.0f, 0xf2 / 255.0f};
const Vec3 kLavender{0xf3 / 255.0f, 0xee / 255.0f, 0xfc / 255.0f};
const Vec3 kNight{0x1a / 255.0f, 0x14 / 255.0f, 0x33 / 255.0f};
const Vec3 kDuskTop{0x24 / 255.0f, 0x1a / 255.0f, 0x5c / 255.0f};
const Vec3 kDuskBottom{0x6a / 255.0f, 0x3f / 255.0f, 0xc4 / 255.0f};

/// A number from 0 to 1 for each pixel and seed, the same every time.
float Hash(int x, int y, uint32_t seed) {
  // Unsigned arithmetic wraps round on overflow, which the mixing relies on; a negative x or y is
  // cast first and so works as well.
  uint32_t h = static_cast<uint32_t>(x) * 0x8da6b343u ^ static_cast<uint32_t>(y) * 0xd8163841u ^
               seed * 0xcb1ab31fu;
  h ^= h >> 13;
  h *= 0x5bd1e995u;
  h ^= h >> 15;
  // Only the low 24 bits are kept, because a float holds every whole number up to 0xffffff
  // exactly; both 0 and 1 can come out.
  return static_cast<float>(h & 0xffffff) / float{0xffffff};
}

/// Paints into colours with y down from the top left, as the rows of a bitmap go. Shapes are given
/// by a signed distance in pixels, negative inside, which smooths their edges.
class Painter {
 public:
  Painter(int width, int height) : _width(width), _height(height), _pixels(width * height) {}

  int Width() const { return _width; }
  int Height() const { return _height; }

  // Replaces every pixel, so it has to come before any shape. The last row gets exactly `bottom`,
  // as y runs to height - 1; the height must therefore be more than 1, or the division is by zero.
  void Gradient(Vec3 top, Vec3 bottom) {
    for (int y = 0; y < _height; ++y) {
      const Vec3 colour = glm::mix(top, bottom, y / (_height - 1.0f));
      std::fill_n(_pixels.begin() + y * _width, _width, colour);
    }
  }

  // `distance` takes a point in pixels and is called for each pixel of the box from `min` to
  // `max`, so the box must hold the whole shape: what lies outside it is cut off.
  template <class Distance>
  void Shape(Vec2 min, Vec2 max, const Distance& distance, Vec3 colour, float opacity = 1) {
    // One pixel of margin leaves room for the smoothed edge. Clamping to the picture lets callers
    // draw partly or wholly outside: a box starting at x = 600 on a width of 512 gives x0 = 599
    // and x1 = 511, and the loop never runs.
    const int x0 = std::max(0, static_cast<int>(std::floor(min.x - 1)));
    const int y0 = std::max(0, static_cast<int>(std::floor(min.y - 1)));
    const int x1 = std::min(_width - 1, static_cast<int>(std::ceil(max.x + 1)));
    const int y1 = std::min(_height - 1, static_cast<int>(std::ceil(max.y + 1)));
    for (int y = y0; y <= y1; ++y) {
      for (int x = x0; x <= x1; ++x) {
        // Measured at the pixel's centre. A centre right on the edge is half covered, one 0.2
        // pixels outside gets 0.3, and from half a pixel outside there is nothing left to blend.
        const float cover = std::clamp(0.5f - distance(Vec2(x + 0.5f, y + 0.5f)), 0.0f, 1.0f);
        if (cover > 0) Blend(x, y, colour, cover * opacity);
      }
    }
  }

  void Box(Vec2 min, Vec2 max, Vec3 colour, float opacity = 1) {
    const Vec2 centre = (min + max) / 2.0f;
    const Vec2 half = (max - min) / 2.0f;
    Shape(
        min, max,
        [=](Vec2 p) {
          // `d` is how far the point lies beyond each pair of sides. With a half size of (10, 5),
          // a point (13, 9) from the centre has d = (3, 4) and distance 5; the centre itself has d
          // = (-10, -5) and distance -5, that to the nearest side.
          const Vec2 d = glm::abs(p - centre) - half;
          return glm::length(glm::max(d, Vec2(0))) + std::min(std::max(d.x, d.y), 0.0f);
        },
        colour, opacity);
  }

  // The distance is exact for a circle and an estimate otherwise: with radii 26 and 18, a point
  // one pixel beyond the long end measures (27 / 26 - 1) * 18, about 0.7, so the edge is a little
  // softer there. Neither radius may be 0.
  void Ellipse(Vec2 centre, Vec2 radii, Vec3 colour, float opacity = 1) {
    const float scale = std::min(radii.x, radii.y);
    Shape(
        centre - radii, centre + radii,
        [=](Vec2 p) { return (glm::length((p - centre) / radii) - 1) * scale; }, colour, opacity);
  }

  void Disc(Vec2 centre, float radius, Vec3 colour, float opacity = 1) {
    Ellipse(centre, Vec2(radius), colour, opacity);
  }

  void Ring(Vec2 centre, float inner, float outer, Vec3 colour) {
    Shape(
        centre - outer, centre + outer,
        [=](Vec2 p) {
          // Distance from the circle midway between the radii, less half the band's thickness: for
          // 10 and 14 it is -2 at radius 12 and 0 at either rim.
          return std::abs(glm::length(p - centre) - (inner + outer) / 2) - (outer - inner) / 2;
        },
        colour);
  }

  void Line(Vec2 from, Vec2 to, float width, Vec3 colour, float opacity = 1) {
    Shape(
        glm::min(from, to) - width, glm::max(from, to) + width,
        [=](Vec2 p) {
          // `t` is the place on the segment nearest to the point, from 0 at `from` to 1 at `to`.
          // Clamping it gives the line round ends. The two ends must differ, since the squared
          // length is divided by.
          const Vec2 along = to - from;
          const float t =
              std::clamp(glm::dot(p - from, along) / glm::dot(along, along), 0.0f, 1.0f);
          return glm::length(p - from - along * t) - width / 2;
        },
        colour, opacity);
  }

  void Star(Vec2 centre, float outer, float inner, int points, float turn, Vec3 colour) {
    Shape(
        centre - outer, centre + outer,
        [=](Vec2 p) {
          const Vec2 d = p - centre;
          // One tip and the notches beside it repeat every `sector`. The added 4 pi keeps the
          // argument of `fmod` from going negative for any `turn` up to 3 pi; a negative remainder
          // would spoil the folding below.
          const float sector = 2 * kPi / points;
          float angle = std::fmod(std::atan2(d.y, d.x) - turn + 4 * kPi, sector) / sector;
          angle = std::abs(angle - 0.5f) * 2;  // 1 at a tip, 0 between two
          // The outline's radius swings between `inner` and `outer`, and squaring makes the tips
          // slender: with 12 and 30, halfway between notch and tip it is 12 + 18 * 0.25 = 16.5.
          // One tip points along `turn`, so -pi / 2 points it up.
          return glm::length(d) - glm::mix(inner, outer, angle * angle);
        },
        colour);
  }

  void Triangle(Vec2 a, Vec2 b, Vec2 c, Vec3 colour) {
    Shape(
        glm::min(a, glm::min(b, c)), glm::max(a, glm::max(b, c)),
        [=](Vec2 p) {
          float inside = -1e9f;
          for (const auto& [from, to] : {std::pair(a, b), std::pair(b, c), std::pair(c, a)}) {
            // Unit length makes the cross product below a distance in pixels, which the smoothing
            // in `Shape` counts on.
            const Vec2 edge = glm::normalize(to - from);
            inside = std::max(inside, edge.x * (p.y - from.y) - edge.y * (p.x - from.x));
          }
          return inside;
        },
        colour);
  }

  /// Grain of the given strength, the same for the same seed.
  void Grain(float strength, uint32_t seed) {
    // Each pixel's three channels share one factor, so brightness varies but not hue. A strength
    // of 0.06 gives factors from 0.97 to 1.03; what goes above 1 is clamped in `ToBitmap`. Shapes
    // drawn afterwards would have no grain.
    for (int y = 0; y < _height; ++y) {
      for (int x = 0; x < _width; ++x) At(x, y) *= 1 + (Hash(x, y, seed) - 0.5f) * strength;
    }
  }

  /// Sets a line of text from `start` on its baseline, `size` pixels to the em.
  void Text(const FontFace& face, std::u32string_view text, Vec2 start, float size, Vec3 colour) {
    // The shaped glyphs' advances and offsets are in ems, hence the factor `size` wherever they
    // are used.
    float pen = start.x;
    for (const ShapedGlyph& glyph : face.Shape(text, 0, text.size(), "en")) {
      const float at = pen + glyph.offset.x * size;
      // The whole part of the position picks the pixel column and the remainder goes to the
      // rasteriser, so letters are not pushed to whole pixels and their spacing stays even.
      const GlyphPicture picture = face.Rasterize(glyph.id, size, at - std::floor(at));
      const Bitmap& coverage = picture.pixels;
      const int left = static_cast<int>(std::floor(at) + picture.origin.x);
      // Glyph measures count upwards from the baseline while rows count down, so the signs turn.
      // With the baseline at 680, a picture 20 high whose origin is at -5 starts at row 665 and
      // ends 5 rows below the baseline.
      const int top = static_cast<int>(
          std::round(start.y - glyph.offset.y * size - picture.origin.y - coverage.Height()));
      for (int row = 0; row < coverage.Height(); ++row) {
        for (int column = 0; column < coverage.Width(); ++column) {
          const int x = left + column;
          const int y = top + row;
          // `Blend` does not check its bounds, so glyph pixels outside the picture are dropped
          // here.
          if (x < 0 || y < 0 || x >= _width || y >= _height) continue;
          const uint8_t cover = coverage.Bytes()[row * coverage.Width() + column];
          if (cover > 0) Blend(x, y, colour, cover / 255.0f);
        }
      }
      pen += glyph.advance * size;
    }
  }

  Bitmap ToBitmap() const {
    Bitmap bitmap(_width, _height, PixelFormat::Rgba8);
    auto bytes = bitmap.Bytes();
    for (size_t index = 0; index < _pixels.size(); ++index) {
      // Adding a half makes the casts below round to the nearest byte. The clamp comes first
      // because grain can lift a colour above 1, and a float beyond 255 does not fit the cast:
      // 1.02 becomes 1, then 255.5, then 255.
      const Vec3 colour = glm::clamp(_pixels[index], Vec3(0), Vec3(1)) * 255.0f + 0.5f;
      bytes[index * 4 + 0] = static_cast<uint8_t>(colour.r);
      bytes[index * 4 + 1] = static_cast<uint8_t>(colour.g);
      bytes[index * 4 + 2] = static_cast<uint8_t>(colour.b);
      bytes[index * 4 + 3] = 255;
    }
    return bitmap;
  }

 private:
  // No bounds check here or in `Blend`: callers keep x and y within the picture.
  Vec3& At(int x, int y) { return _pixels[y * _width + x]; }
  void Blend(int x, int y, Vec3 colour, float alpha) {
    At(x, y) = glm::mix(At(x, y), colour, alpha);
  }

  int _width;
  int _height;
  std::vector<Vec3> _pixels;
};

// Each call moves the generator on, so one draw added or removed changes everything drawn after it
// with the same generator.
float Uniform(std::mt19937& random, float from, float to) {
  return std::uniform_real_distribution<float>(from, to)(random);
}

// The list must not be empty, as `size() - 1` would wrap round to a huge index.
Vec3 Pick(std::mt19937& random, std::initializer_list<Vec3> colours) {
  return colours.begin()[std::uniform_int_distribution<size_t>(0, colours.size() - 1)(random)];
}

/// Stars of many sizes over the upper part of a picture.
void Stars(Painter& painter, std::mt19937& random, int count, float lowest) {
  for (int index = 0; index < count; ++index) {
    const Vec2 at(Uniform(random, 0, painter.Width()), Uniform(random, 0, lowest));
    // Every seventh star may grow to 22 pixels, the others to 9, which makes a few stand out;
    // every third has four points instead of five.
    const float size = Uniform(random, 3, index % 7 == 0 ? 22 : 9);
    painter.Star(at, size, size * 0.4f, index % 3 == 0 ? 4 : 5, Uniform(random, 0, kPi),
                 Pick(random, {kSun, kCream, kLavender}));
  }
}

/// A row of houses against the sky, with lit windows, standing on `base`.
void Skyline(Painter& painter, std::mt19937& random, float base, float tallest, Vec3 colour) {
  // Starting left of the picture cuts the first house at the edge. Each step is at least 30 - 6 =
  // 24 pixels, so the loop ends; a negative gap lets a house overlap the one before it.
  for (float x = -10; x < painter.Width();) {
    const float width = Uniform(random, 30, 80);
    const float top = base - Uniform(random, tallest * 0.3f, tallest);
    painter.Box({x, top}, {x + width, base}, colour);
    if (Uniform(random, 0, 1) < 0.4f) {
      painter.Triangle({x - 4, top}, {x + width + 4, top}, {x + width / 2, top - width * 0.5f},
                       colour);
    }
    // The limits keep windows, 7 by 9 pixels, at least 5 pixels off the right wall and the base. A
    // house 30 wide gets a single column, at x + 7, since the next at x + 21 is past x + 18.
    for (float wy = top + 10; wy < base - 14; wy += 18) {
      for (float wx = x + 7; wx < x + width - 12; wx += 14) {
        if (Uniform(random, 0, 1) < 0.45f) painter.Box({wx, wy}, {wx + 7, wy + 9}, kSun);
      }
    }
    x += width + Uniform(random, -6, 10);
  }
}

/// Lumi, the park's night owl, standing on its centre.
void Owl(Painter& painter, Vec2 at, float size) {
  painter.Triangle(at + Vec2(-0.62f, -0.55f) * size, at + Vec2(-0.25f, -0.8f) * size,
                   at + Vec2(-0.5f, -1.05f) * size, kViolet);
  painter.Triangle(at + Vec2(0.62f, -0.55f) * size, at + Vec2(0.25f, -0.8f) * size,
                   at + Vec2(0.5f, -1.05f) * size, kViolet);
  // All measures are multiples of `size`, from the centre `at`, with y down. The parts go from
  // back to front: the belly covers the body, and the feathers and eyes cover both.
  painter.Ellipse(at, Vec2(0.7f, 0.9f) * size, kViolet);
  painter.Ellipse(at + Vec2(0, 0.3f) * size, Vec2(0.45f, 0.5f) * size, kVioletPale);
  for (int row = 0; row < 3; ++row) {
    for (int column = -1; column <= 1; ++column) {
      // The middle row is shifted by half a feather's spacing. At size 150 its leftmost feather is
      // 15 pixels left of the centre and 42 below it.
      const Vec2 feather = at + Vec2(column * 0.2f + (row % 2) * 0.1f, 0.1f + row * 0.18f) * size;
      painter.Ring(feather, size * 0.04f, size * 0.065f, kInkSoft);
    }
  }
  for (const float side : {-1.0f, 1.0f}) {
    const Vec2 eye = at + Vec2(side * 0.3f, -0.35f) * size;
    painter.Disc(eye, size * 0.26f, kCream);
    painter.Ring(eye, size * 0.13f, size * 0.19f, kSun);
    painter.Disc(eye, size * 0.11f, kInk);
    painter.Disc(eye + Vec2(-0.05f, -0.05f) * size, size * 0.035f, kCream);
    painter.Ellipse(at + Vec2(side * 0.35f, 0.88f) * size, Vec2(0.16f, 0.07f) * size, kSun);
  }
  painter.Triangle(at + Vec2(-0.09f, -0.2f) * size, at + Vec2(0.09f, -0.2f) * size,
                   at + Vec2(0, 0.02f) * size, kSun);
}

/// A line of bold capitals as large as fits between `min` and `max`, on the baseline at `max.y`.
void Lettering(Painter& painter, std::u32string_view text, Vec2 min, Vec2 max, Vec3 ink) {
  const Ref<FontFace>& face = AppWide<SystemFonts>().Default()->Face(FontStyle::Bold);
  // Without a bold face the picture is still made, only without its words.
  if (!face) return;
  float ems = 0;
  for (const ShapedGlyph& glyph : face->Shape(text, 0, text.size(), "en")) ems += glyph.advance;
  // Capitals stand about seven tenths of an em high.
  const float size = std::min((max.y - min.y) / 0.72f, (max.x - min.x) / std::max(ems, 0.1f));
  // Centres the line between the sides. `Text` shapes it again with the same face and language, so
  // the width measured here holds there too.
  painter.Text(*face, text, {(min.x + max.x - ems * size) / 2, max.y}, size, ink);
}

void Frame(Painter& painter, Vec3 colour, Vec3 corners) {
  const Vec2 size(painter.Width(), painter.Height());
  const float border = 18;
  painter.Box({0, 0}, {size.x, border}, colour);
  painter.Box({0, size.y - border}, size, colour);
  painter.Box({0, 0}, {border, size.y}, colour);
  painter.Box({size.x - border, 0}, size, colour);
  // The corner squares are 40 pixels wide against a border of 18, and are painted after it to lie
  // on top.
  for (const Vec2& corner : {Vec2(0), Vec2(size.x - 40, 0), Vec2(0, size.y - 40), size - 40.0f}) {
    painter.Box(corner, corner + 40.0f, corners);
  }
}

// The paint functions and `Finish` place things by pixel numbers meant for this size, such as 468
// or 600, so a change here has to go through them as well.
constexpr int kPosterWidth = 512;
constexpr int kPosterHeight = 768;

/// The band across a poster with its title and a line below that.
struct Caption {
  // `Poster` fills these fields by position, so their order matters to its table. The views do not
  // own their text; the table gives them literals, which last as long as the program.
  std::u32string_view title;
  std::u32string_view line;
  /// Where the band begins, from the top; it is as high as the poster's lowest 168 pixels.
  float top = kPosterHeight - 168;
  Vec3 band;
  Vec3 titleInk;
  Vec3 lineInk;
  /// Of the poster's border, and of the squares at its corners.
  Vec3 border;
  Vec3 corners;
};

/// Prints the caption and the border over what is drawn, and gives it the grain of paper.
Bitmap Finish(Painter& painter, const Caption& caption, uint32_t seed) {
  // With the band at 600, the title stands on the baseline 680 and the line below on 728. The band
  // hides whatever the scene drew there, the border covers the band's ends, and the grain comes
  // last to lie over all of it.
  const float top = caption.top;
  painter.Box({0, top}, {kPosterWidth, top + 168}, caption.band);
  Lettering(painter, caption.title, {44, top + 30}, {468, top + 80}, caption.titleInk);
  Lettering(painter, caption.line, {50, top + 100}, {462, top + 128}, caption.lineInk);
  Frame(painter, caption.border, caption.corners);
  painter.Grain(0.06f, seed);
  return painter.ToBitmap();
}

void PaintOwl(Painter& painter, std::mt19937& random) {
  painter.Gradient(kDuskTop, kDuskBottom);
  Stars(painter, random, 70, 420);
  painter.Disc({390, 130}, 62, kCream);
  // A second disc in about the sky's colour at that height, shifted up and left, leaves a crescent
  // at the lower right. It goes over the stars as well, so none shines through the moon's dark
  // part.
  painter.Disc({360, 112}, 56, glm::mix(kDuskTop, kDuskBottom, 0.12f));
  Skyline(painter, random, 600, 170, kInk);
  Owl(painter, {200, 420}, 150);
}

void PaintLanterns(Painter& painter, std::mt19937& random) {
  painter.Gradient(kCream, kLavender);
  // From the largest disc, radius 234, down to the smallest, so that each leaves only a ring of
  // the one before it; the other way round the last would hide them all.
  for (int ring = 9; ring > 0; --ring) {
    painter.Disc({256, 330}, ring * 26.0f, ring % 2 ? kRose : kSun);
  }
  painter.Disc({256, 330}, 20, kInk);
  for (int spoke = 0; spoke < 12; ++spoke) {
    const float angle = spoke * kPi / 6;
    painter.Line({256, 330}, Vec2(256, 330) + Vec2(std::cos(angle), std::sin(angle)) * 230.0f, 5,
                 kCream);
  }
  for (int string = 0; string < 3; ++string) {
    const float y = 90.0f + string * 40;
    painter.Line({0, y}, {kPosterWidth, y + 40}, 3, kInk);
    for (float x = 30; x < kPosterWidth; x += Uniform(random, 55, 85)) {
      // Hangs each lantern 22 pixels below its string, which drops 40 pixels across the poster:
      // for the first string at x = 256 the string is at 110 and `at` is at 132.
      const Vec2 at(x, y + x / kPosterWidth * 40 + 22);
      painter.Line(at - Vec2(0, 22), at, 2, kInk);
      painter.Ellipse(at + Vec2(0, 12), {17, 22}, Pick(random, {kViolet, kRose, kSun}));
      painter.Box(at + Vec2(-9, -2), at + Vec2(9, 3), kInk);
    }
  }
  for (int bit = 0; bit < 90; ++bit) {
    const Vec2 at(Uniform(random, 20, 492), Uniform(random, 380, 600));
    const Vec2 tip(Uniform(random, -14, 14), Uniform(random, -14, 14));
    // The third corner is `tip` given a quarter turn, so each piece of confetti has a right angle
    // and two equal sides, whatever its size.
    painter.Triangle(at, at + tip, at + Vec2(tip.y, -tip.x),
                     Pick(random, {kViolet, kInk, kRose, kSun}));
  }
}

void PaintFireworks(Painter& painter, std::mt19937& random) {
  // The title on top, and the night's fireworks over the bay below it.
  painter.Gradient(kDuskTop, kNight);
  Stars(painter, random, 40, 700);
  for (int burst = 0; burst < 6; ++burst) {
    // Spread over the sky in two columns, so that every part of the poster has its own shapes.
    const Vec2 at(Uniform(random, 110, 170) + (burst % 2) * 230.0f,
                  Uniform(random, 250, 290) + std::floor(burst / 2.0f) * 140);
    // With at most 1.05 times this reach, a ray stays within 94.5 pixels of its burst, so even one
    // at x = 110 keeps inside the poster's left edge.
    const float reach = Uniform(random, 55, 90);
    const Vec3 colour = Pick(random, {kRose, kSun, kLavender, kVioletPale});
    const int rays = std::uniform_int_distribution(9, 16)(random);
    // Three kinds of shell, each ray a length of its own: a crown of rays with sparks at their
    // ends, a ring of sparks, and a willow whose rays bend down as they fall.
    for (int ray = 0; ray < rays; ++ray) {
      // Adding `burst`, in radians, turns each burst differently, so that bursts with the same
      // number of rays do not line up.
      const float angle = ray * 2 * kPi / rays + burst;
      const Vec2 way(std::cos(angle), std::sin(angle));
      const float length = reach * Uniform(random, 0.7f, 1.05f);
      switch (burst % 3) {
        case 0:
          painter.Line(at + way * length * 0.25f, at + way * length * 0.85f, 4, colour);
          painter.Disc(at + way * length, 6, kCream);
          break;
        case 1:
          painter.Disc(at + way * length * 0.55f, 4, colour);
          painter.Disc(at + way * length, 7, Pick(random, {kCream, colour}));
          break;
        default: {
          const Vec2 middle = at + way * length * 0.6f;
          painter.Line(at + way * length * 0.15f, middle, 3, colour);
          // Keeps 0.3 of the ray's sideways motion and always heads down, as y grows downwards.
          // For a level ray 80 long, the bend is 48 pixels out and the end a further 12 out and 20
          // down.
          painter.Line(middle, middle + Vec2(way.x * 0.3f, 0.5f) * length * 0.5f, 3, colour);
          break;
        }
      }
    }
    painter.Star(at, reach * 0.22f, reach * 0.08f, 4 + burst % 4, burst * 0.4f, kCream);
  }
  Skyline(painter, random, 700, 110, kInk);
  for (int wave = 0; wave < 5; ++wave) {
    const float y = 712 + wave * 12.0f;
    // Odd rows start 20 pixels further on, half the spacing, so their dashes lie under the gaps of
    // the row above.
    for (float x = 10 + (wave % 2) * 20; x < kPosterWidth; x += 40) {
      painter.Line({x, y}, {x + 22, y}, 3, wave % 2 ? kViolet : kVioletPale);
    }
  }
}

void PaintCarousel(Painter& painter, std::mt19937& random) {
  painter.Gradient(kRose, kSun);
  for (int row = 0; row < 4; ++row) {
    for (int column = 0; column < 16; ++column) {
      // Skipping the odd squares lets the gradient show through as the second colour of the
      // chequered floor.
      if ((row + column) % 2) continue;
      painter.Box({column * 32.0f, 470.0f + row * 32}, {column * 32.0f + 32, 502.0f + row * 32},
                  kInk);
    }
  }
  painter.Triangle({96, 200}, {416, 200}, {256, 60}, kViolet);
  for (int stripe = 0; stripe < 8; ++stripe) {
    // Eight stripes, 20 pixels wide at intervals of 40, span the roof's 320 pixels, and the violet
    // left between them makes the other stripes.
    const float x = 96 + stripe * 40.0f;
    painter.Triangle({x, 200}, {x + 20, 200}, {256, 62}, kCream);
  }
  painter.Box({110, 200}, {402, 226}, kInk);
  for (int pole = 0; pole < 5; ++pole) {
    const float x = 130 + pole * 63.0f;
    painter.Line({x, 226}, {x, 440}, 6, kCream);
    const float y = 300 + (pole % 2) * 60.0f;
    painter.Ellipse({x, y}, {26, 18}, pole % 2 ? kViolet : kInk);
    painter.Disc({x + 22, y - 14}, 11, pole % 2 ? kViolet : kInk);
  }
  painter.Box({90, 440}, {422, 466}, kViolet);
  painter.Star({256, 40}, 30, 12, 5, -kPi / 2, kCream);
  for (int dot = 0; dot < 60; ++dot) {
    painter.Disc({Uniform(random, 20, 492), Uniform(random, 30, 590)}, Uniform(random, 3, 9),
                 Pick(random, {kCream, kInk, kViolet}));
  }
}

}  // namespace

Bitmap Paving(uint32_t seed) {
  constexpr int kSide = 512;
  constexpr int kSlab = 128;
  Painter painter(kSide, kSide);
  // One flat colour for the joints: each slab is inset by 3 pixels on every side, which leaves 6
  // between neighbours.
  painter.Gradient({0.36f, 0.34f, 0.33f}, {0.36f, 0.34f, 0.33f});
  std::mt19937 random(seed);
  for (int row = 0; row < kSide / kSlab; ++row) {
    // Odd rows are moved by half a slab, as in brickwork. As the number of rows is even, the
    // pattern also carries on when the picture is repeated downwards.
    const float shift = row % 2 ? kSlab / 2.0f : 0;
    for (int column = -1; column < kSide / kSlab; ++column) {
      const Vec2 min(column * kSlab + shift + 3, row * kSlab + 3);
      const float tone = Uniform(random, 0.56f, 0.74f);
      const Vec3 colour = Vec3(tone, tone * 0.95f, tone * 0.88f);
      painter.Box(min, min + Vec2(kSlab - 6), colour);
      // What wraps round the right edge shows again at the left.
      if (min.x + kSlab > kSide) {
        // The last slab of a shifted row runs from 451 to 573, so its copy runs from -61 to 61 in
        // the same tone and the slab meets itself when the picture repeats sideways.
        painter.Box(min - Vec2(kSide, 0), min + Vec2(kSlab - 6 - kSide, kSlab - 6), colour);
      }
    }
  }
  for (int pebble = 0; pebble < 220; ++pebble) {
    painter.Disc({Uniform(random, 0, kSide), Uniform(random, 0, kSide)}, Uniform(random, 1, 4),
                 Vec3(Uniform(random, 0.3f, 0.85f)), 0.6f);
  }
  painter.Grain(0.22f, seed);
  return painter.ToBitmap();
}

FacadePictures Facade(uint32_t seed) {
  constexpr int kSide = 512;
  std::mt19937 random(seed);
  Painter painter(kSide, kSide);
  Painter glow(kSide, kSide);
  // Black means no light. `glow` uses the same pixel positions as `painter`, so each lit area must
  // be drawn with the coordinates of its window.
  glow.Gradient(Vec3(0), Vec3(0));
  // Neighbours differ in colour: the seeds of a row of houses follow one another.
  constexpr Vec3 kPlasters[] = {{0.93f, 0.84f, 0.72f},
                                {0.88f, 0.7f, 0.72f},
                                {0.8f, 0.78f, 0.9f},
                                {0.95f, 0.8f, 0.55f},
                                {0.75f, 0.84f, 0.82f}};
  // Taken from the seed rather than drawn at random, so that consecutive seeds cannot give the
  // same plaster: 5 and 6 pick the first and second colours, and after five the series starts
  // over.
  const Vec3 plaster = kPlasters[seed % std::size(kPlasters)];
  painter.Gradient(plaster, plaster * 0.92f);
  const Vec3 trim = Pick(random, {kCream, kLavender, kInkSoft});
  painter.Box({0, 0}, {kSide, 22}, trim);
  painter.Box({0, 22}, {kSide, 30}, plaster * 0.7f);
  const int columns = std::uniform_int_distribution(3, 4)(random);
  // Four columns give cells of 128 pixels. A window with its shutters reaches 46 pixels to each
  // side of the middle, so neighbours do not touch.
  const float cell = float{kSide} / columns;
  const Vec3 shutter = Pick(random, {kViolet, kRose, Vec3(0.25f, 0.45f, 0.4f), kInkSoft});
  for (int storey = 0; storey < 3; ++storey) {
    const float top = 52 + storey * 100.0f;
    painter.Box({0, top + 80}, {kSide, top + 86}, plaster * 0.8f);
    for (int column = 0; column < columns; ++column) {
      const float middle = (column + 0.5f) * cell;
      const Vec2 min(middle - 26, top + 8);
      const Vec2 max(middle + 26, top + 76);
      painter.Box(min - 5.0f, max + 5.0f, trim);
      painter.Box(min, max, Vec3(0.18f, 0.22f, 0.34f));
      painter.Triangle(min, min + Vec2(30, 0), min + Vec2(0, 40), Vec3(0.4f, 0.46f, 0.6f));
      // Somebody is at home behind some of the windows; their curtains glow at night.
      if (Hash(column, storey, seed) < 0.45f) glow.Box(min, max, Vec3(1));
      painter.Box({middle - 2, min.y}, {middle + 2, max.y}, trim);
      painter.Box({min.x, top + 38}, {max.x, top + 42}, trim);
      // The bars are painted black over the lit pane, so they stay dark lines against the light.
      // They must follow the pane's box, which would otherwise cover them.
      glow.Box({middle - 2, min.y}, {middle + 2, max.y}, Vec3(0));
      glow.Box({min.x, top + 38}, {max.x, top + 42}, Vec3(0));
      painter.Box({min.x - 20, min.y - 2}, {min.x - 7, max.y + 2}, shutter);
      painter.Box({max.x + 7, min.y - 2}, {max.x + 20, max.y + 2}, shutter);
    }
  }
  // The shop: an awning over a wide window and a door.
  const Vec3 awning = Pick(random, {kRose, kViolet, kSun});
  painter.Box({0, 352}, {kSide, 362}, trim);
  for (int stripe = 0; stripe < 16; ++stripe) {
    painter.Box({stripe * 32.0f, 362}, {stripe * 32.0f + 32, 392}, stripe % 2 ? kCream : awning);
    // A disc at the foot of each stripe, in the stripe's colour, gives the awning its scalloped
    // edge, down to 408 and clear of the shop window at 420.
    painter.Disc({stripe * 32.0f + 16, 392}, 16, stripe % 2 ? kCream : awning);
  }
  painter.Box({30, 420}, {330, 512}, kInk);
  painter.Box({38, 428}, {322, 512}, Vec3(0.2f, 0.25f, 0.36f));
  glow.Box({38, 428}, {322, 512}, Vec3(0.85f));
  for (int goods = 0; goods < 7; ++goods) {
    const Vec2 at(Uniform(random, 60, 300), Uniform(random, 470, 505));
    const float radius = Uniform(random, 8, 16);
    painter.Disc(at, radius, Pick(random, {kRose, kViolet, kCream, kSun}));
    // Dimmer than the 0.85 of the window, so the goods stand out as shapes against the light at
    // night.
    glow.Disc(at, radius, Vec3(0.35f));
  }
  painter.Box({380, 410}, {470, 512}, kInk);
  painter.Box({388, 418}, {462, 512}, shutter * 0.8f);
  painter.Disc({450, 468}, 4, kSun);
  // Only the daylight picture gets grain; the glow keeps its even light.
  painter.Grain(0.1f, seed);
  return {painter.ToBitmap(), glow.ToBitmap()};
}

Bitmap Poster(int index) {
  struct Design {
    void (*paint)(Painter&, std::mt19937&);
    uint32_t seed;
    Caption caption;
  };
  // What each shows, its seed, and its caption: title, line, where the band begins, the band's
  // colour, the inks, the border and its corners.
  const Design designs[kPosterCount] = {
      {PaintOwl,
       11,
       {U"LUMINA BAY PARK", U"Lumi's Night Flight", 600, kCream, kInk, kRose, kRose, kSun}},
      {PaintLanterns,
       23,
       {U"LANTERN NIGHTS", U"Every evening on Kestrel Pier", 600, kViolet, kCream, kSun, kInk,
        kRose}},
      {PaintFireworks,
       37,
       {U"FIREWORKS", U"over Lumina Bay, Saturdays at nine", 0, kSun, kInk, kViolet, kViolet,
        kRose}},
      {PaintCarousel,
       41,
       {U"STAR CAROUSEL", U"Ride with Lumi till midnight", 600, kInk, kSun, kCream, kCream,
        kViolet}},
  };
  // An index past the last design starts over at the first; it must not be negative.
  const Design& design = designs[index % kPosterCount];
  // A new generator with a fixed seed on each call is what makes a poster come out the same
  // however often, and in whatever order, posters are drawn.
  std::mt19937 random(design.seed);
  Painter painter(kPosterWidth, kPosterHeight);
  design.paint(painter, random);
  return Finish(painter, design.caption, design.seed);
}

}  // namespace miravo::ParkArt
