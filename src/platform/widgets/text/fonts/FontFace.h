#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/lifetime/Ref.h"
#include "platform/render/pictures/Bitmap.h"

namespace miravo {

/// In ems, with y up.
struct ShapedGlyph {
  /// The position of the first character that it stands for.
  size_t character = 0;
  uint32_t id = 0;
  float advance = 0;
  Vec2 offset;
};

struct GlyphPicture {
  /// From the pen to the bottom left corner, in pixels.
  Vec2 origin;
  /// One channel: the coverage.
  Bitmap pixels;
};

/// One typeface in one weight: what its glyphs are, where they go and how they look.
class FontFace : public Object {
 public:
  /// Both throw `InvalidDataError` for what is not an outline font. Of a collection they take the
  /// face of that `family`, or else the first.
  FontFace(std::span<const char> bytes, const std::string& name);
  FontFace(const std::filesystem::path& file, std::string_view family);
  ~FontFace() override;

  /// In ems above and below the baseline.
  float Ascent() const { return _ascent; }
  float Descent() const { return _descent; }

  bool Has(char32_t character) const;

  /// Shapes `count` characters of one script, left to right, with kerning and without ligatures.
  /// The rest of `text` is their context.
  std::vector<ShapedGlyph> Shape(std::u32string_view text, size_t start, size_t count,
                                 const std::string& language) const;

  /// `shift` is the pen's fraction of a pixel to the right. A broken glyph comes out empty.
  GlyphPicture Rasterize(uint32_t glyph, float pixelSize, float shift) const;

 private:
  struct Handles;

  void Open(const std::string& name, std::string_view family);

  std::unique_ptr<Handles> _handles;
  float _unitsPerEm = 1;
  float _ascent = 0;
  float _descent = 0;
};

}  // namespace miravo
