#pragma once

#include <map>
#include <optional>
#include <tuple>
#include <vector>

#include "platform/core/tasks/Event.h"
#include "platform/render/pictures/Texture.h"
#include "platform/widgets/text/fonts/FontFace.h"

namespace miravo {

struct AtlasGlyph {
  /// Empty for a glyph that has no picture.
  Ref<Texture> page;
  /// In pixels from the pen.
  Rect bounds;
  Rect uv;
};

/// The pictures of the glyphs that texts have asked for, packed into a few textures:
/// `AppWide<GlyphAtlas>()`.
///
/// Nothing is taken out one by one. Once it has grown past its allowance it is emptied, before the
/// next frame's layout, and the texts on the screen fill it again with what is still needed.
class GlyphAtlas : public Object {
 public:
  static constexpr int kPageSide = 1024;
  /// A glyph that finds no room in these is not drawn.
  static constexpr size_t kMostPages = 12;
  /// Larger texts are drawn enlarged.
  static constexpr float kLargestPixelSize = 256;
  /// A place that is fully covered on every page.
  static constexpr Vec2 kSolidUv{2.f / kPageSide};

  GlyphAtlas();

  /// All glyphs that were given out are void.
  Event<> OnEmptied;

  /// `shift` is the pen's fraction of a pixel to the right, in quarters.
  const AtlasGlyph& Find(const Ref<FontFace>& face, uint32_t glyph, float pixelSize, int shift);

  const Ref<Texture>& FirstPage() const { return _pages.front(); }
  size_t PageCount() const { return _pages.size(); }

 private:
  static constexpr size_t kLeastAllowance = 2;

  struct Entry {
    /// Keeps the key's pointer from being that of another face.
    Ref<FontFace> face;
    AtlasGlyph glyph;
  };

  /// A row of glyphs of about one height.
  struct Shelf {
    size_t page;
    PixelRect free;
  };

  AtlasGlyph Add(const GlyphPicture& picture);
  std::optional<Shelf> Reserve(int width, int height);
  bool AddShelf(int height);
  void OpenPage();
  void EmptyIfOvergrown();

  std::map<std::tuple<const FontFace*, uint32_t, float, int>, Entry> _entries;
  std::vector<Shelf> _shelves;
  /// They are kept and filled again, since the meshes of hidden texts hold on to them anyway.
  std::vector<Ref<Texture>> _pages;
  size_t _usedPages = 0;
  /// Of the last page in use.
  int _usedHeight = 0;
  size_t _allowance = kLeastAllowance;
  int64_t _framesSinceEmptied = 1;
};

}  // namespace miravo
