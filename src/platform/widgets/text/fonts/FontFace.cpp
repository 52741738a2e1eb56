/*
 * Opens the same font bytes with two libraries: HarfBuzz for shaping and FreeType for pictures.
 * Both constructors store the bytes in `Handles` and then call `Open`, which picks one face index
 * for both, so the glyph ids that `Shape` returns are the ones that `Rasterize` takes. Shaping and
 * line measures leave here in ems; `Rasterize` deals in pixels.
 */
#include "platform/widgets/text/fonts/FontFace.h"

#include <freetype/freetype.h>
#include <freetype/ftoutln.h>
#include <hb.h>

#include "platform/core/base/Format.h"

namespace miravo {
namespace {

template <class T, auto Release>
using Owned = std::unique_ptr<T, decltype([](T* handle) { Release(handle); })>;

/// FreeType counts in 64ths of a pixel.
constexpr float kSubpixels = 64;
/// No sound glyph is this many ems across.
constexpr float kLargestGlyph = 3.5f;

constexpr hb_feature_t Without(hb_tag_t tag) {
  return {tag, 0, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END};
}

/// These would make one glyph of several characters.
constexpr hb_feature_t kFeatures[] = {Without(HB_TAG('l', 'i', 'g', 'a')),
                                      Without(HB_TAG('c', 'l', 'i', 'g'))};

}  // namespace

// The order matters: members are destroyed from last to first, so the FreeType face goes before
// its library, and both go before the bytes, which FreeType reads in place without a copy.
struct FontFace::Handles {
  Owned<hb_blob_t, hb_blob_destroy> bytes;
  Owned<hb_font_t, hb_font_destroy> shaper{};
  Owned<FT_LibraryRec_, FT_Done_FreeType> library{};
  Owned<FT_FaceRec, FT_Done_Face> outlines{};

  bool OpenOutlines(unsigned index) {
    unsigned size = 0;
    const auto* data = reinterpret_cast<const FT_Byte*>(hb_blob_get_data(bytes.get(), &size));
    FT_Face face = nullptr;
    if (FT_New_Memory_Face(library.get(), data, size, index, &face) != 0) return false;
    outlines.reset(face);
    // FreeType also opens bitmap fonts and other formats, but `Rasterize` needs outlines and
    // HarfBuzz needs SFNT tables.
    return FT_IS_SCALABLE(face) && FT_IS_SFNT(face);
  }
};

FontFace::FontFace(std::span<const char> bytes, const std::string& name)
    : _handles(std::make_unique<Handles>()) {
  _handles->bytes.reset(
      hb_blob_create(bytes.data(), bytes.size(), HB_MEMORY_MODE_DUPLICATE, nullptr, nullptr));
  Open(name, {});
}

FontFace::FontFace(const std::filesystem::path& file, std::string_view family)
    : _handles(std::make_unique<Handles>()) {
  // Mapped, not read: the faces of the large collections share their pages.
  _handles->bytes.reset(hb_blob_create_from_file(file.c_str()));
  Open(file, family);
}

FontFace::~FontFace() = default;

void FontFace::Open(const std::string& name, std::string_view family) {
  Handles& handles = *_handles;
  FT_Library library = nullptr;
  if (FT_Init_FreeType(&library) != 0) throw std::bad_alloc();
  handles.library.reset(library);

  // Tries the faces from the last down to the second, with the first as the fallback. In a
  // collection of five, `index` runs 4, 3, 2, 1; if none has the family's name it ends at 0, which
  // is opened below. Without a family it starts at 0.
  unsigned index = family.empty() ? 0 : std::max(hb_face_count(handles.bytes.get()), 1u) - 1;
  for (; index > 0; --index) {
    const char* const own = handles.OpenOutlines(index) ? handles.outlines->family_name : nullptr;
    if (own && own == family) break;
  }
  if (index == 0 && !handles.OpenOutlines(0)) {
    throw InvalidDataError(Format("{0} is not a TrueType or OpenType font.", name));
  }

  const Owned<hb_face_t, hb_face_destroy> face(hb_face_create(handles.bytes.get(), index));
  // The font holds its own reference to the face, which may thus be released here. Its scale stays
  // at the units per em, which is why `Shape` divides by them.
  handles.shaper.reset(hb_font_create(face.get()));
  _unitsPerEm = hb_face_get_upem(face.get());
  _ascent = handles.outlines->ascender / _unitsPerEm;
  _descent = -handles.outlines->descender / _unitsPerEm;
}

bool FontFace::Has(char32_t character) const {
  hb_codepoint_t glyph = 0;
  return hb_font_get_nominal_glyph(_handles->shaper.get(), character, &glyph);
}

std::vector<ShapedGlyph> FontFace::Shape(std::u32string_view text, size_t start, size_t count,
                                         const std::string& language) const {
  const Owned<hb_buffer_t, hb_buffer_destroy> owned(hb_buffer_create());
  hb_buffer_t* const buffer = owned.get();
  // Given the whole text and an offset, HarfBuzz sees the neighbours, and its clusters count from
  // the start of `text`, not of the run.
  hb_buffer_add_utf32(buffer, reinterpret_cast<const uint32_t*>(text.data()), text.size(), start,
                      count);
  hb_buffer_set_cluster_level(buffer, HB_BUFFER_CLUSTER_LEVEL_MONOTONE_CHARACTERS);
  hb_buffer_set_direction(buffer, HB_DIRECTION_LTR);
  hb_buffer_set_language(buffer, hb_language_from_string(language.c_str(), -1));
  hb_buffer_guess_segment_properties(buffer);
  hb_shape(_handles->shaper.get(), buffer, kFeatures, std::size(kFeatures));

  const hb_glyph_info_t* const infos = hb_buffer_get_glyph_infos(buffer, nullptr);
  const hb_glyph_position_t* const positions = hb_buffer_get_glyph_positions(buffer, nullptr);
  std::vector<ShapedGlyph> glyphs(hb_buffer_get_length(buffer));
  for (size_t index = 0; index < glyphs.size(); ++index) {
    const hb_glyph_position_t& position = positions[index];
    glyphs[index] = {infos[index].cluster, infos[index].codepoint, position.x_advance / _unitsPerEm,
                     Vec2(position.x_offset, position.y_offset) / _unitsPerEm};
  }
  return glyphs;
}

GlyphPicture FontFace::Rasterize(uint32_t glyph, float pixelSize, float shift) const {
  FT_Face face = _handles->outlines.get();
  // Light hinting moves edges up and down only, so the widths stay those of the layout.
  if (FT_Set_Char_Size(face, 0, std::lround(pixelSize * kSubpixels), 0, 0) != 0 ||
      FT_Load_Glyph(face, glyph, FT_LOAD_TARGET_LIGHT | FT_LOAD_NO_BITMAP) != 0) {
    return {};
  }
  FT_GlyphSlot slot = face->glyph;
  // The metrics are in 64ths too: at 20 pixels the limit is 3.5 * 20 * 64 = 4480. It is checked
  // before rendering, so that no huge bitmap is made.
  if (std::max(slot->metrics.width, slot->metrics.height) >
      kLargestGlyph * pixelSize * kSubpixels) {
    return {};
  }
  // Moved before rendering, since the coverage depends on where the outline lies within a pixel. A
  // shift of 0.25 is 16 units.
  FT_Outline_Translate(&slot->outline, std::lround(shift * kSubpixels), 0);
  const FT_Bitmap& coverage = slot->bitmap;
  if (FT_Render_Glyph(slot, FT_RENDER_MODE_LIGHT) != 0 || coverage.width * coverage.rows == 0) {
    return {};
  }

  Bitmap pixels({coverage.buffer, static_cast<int>(coverage.width), static_cast<int>(coverage.rows),
                 PixelFormat::R8, coverage.pitch});
  // `bitmap_top` is the height of the top edge above the baseline, so a picture 12 high with its
  // top at 9 begins at -3.
  return {Vec2(slot->bitmap_left, slot->bitmap_top - pixels.Height()), std::move(pixels)};
}

}  // namespace miravo
