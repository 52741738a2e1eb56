/*
 * Rasterizes a glyph the first time `Find` is asked for it and packs the picture into shelves,
 * which are rows of one height on a page. `Reserve` finds or opens a shelf, and `Add` copies the
 * picture in and returns its place. Once a frame `EmptyIfOvergrown` may forget all of them and
 * start again on the same textures.
 */
#include "platform/widgets/text/fonts/GlyphAtlas.h"

#include "platform/core/loop/FrameLoop.h"

namespace miravo {
namespace {

constexpr PixelFormat kFormat = PixelFormat::R8;
constexpr int kSolidSide = 4;
constexpr int kShelfStep = 4;
constexpr int kFramesBetweenTries = 300;
/// The clear border that keeps filtering from reaching a neighbour.
constexpr int kGutter = 1;

}  // namespace

GlyphAtlas::GlyphAtlas() {
  OpenPage();
  AppWide<FrameLoop>().On(Stage::LastUpdate).Add(this, &GlyphAtlas::EmptyIfOvergrown);
}

const AtlasGlyph& GlyphAtlas::Find(const Ref<FontFace>& face, uint32_t glyph, float pixelSize,
                                   int shift) {
  const auto [entry, isNew] = _entries.try_emplace({face.Get(), glyph, pixelSize, shift});
  // A glyph without a picture or without room is stored as well, so it is not tried again until
  // the atlas is emptied.
  if (isNew) entry->second = {face, Add(face->Rasterize(glyph, pixelSize, shift / 4.f))};
  return entry->second.glyph;
}

AtlasGlyph GlyphAtlas::Add(const GlyphPicture& picture) {
  if (picture.pixels.IsEmpty()) return {};
  Bitmap framed(picture.pixels.Width() + 2 * kGutter, picture.pixels.Height() + 2 * kGutter,
                kFormat);
  const auto place = Reserve(framed.Width(), framed.Height());
  if (!place) return {};
  framed.Paste(kGutter, kGutter, picture.pixels);
  _pages[place->page]->SetPixels(place->free.x, place->free.y, framed);

  const Vec2 corner = Vec2(place->free.x, place->free.y) + float{kGutter};
  const Vec2 size(picture.pixels.Width(), picture.pixels.Height());
  return {_pages[place->page], Rect::Between(picture.origin, picture.origin + size),
          Rect::Between(corner / float{kPageSide}, (corner + size) / float{kPageSide})};
}

std::optional<GlyphAtlas::Shelf> GlyphAtlas::Reserve(int width, int height) {
  // Rounds up to a multiple of 4 so that similar heights share shelves: 17 to 20 all become 20.
  height = (height + kShelfStep - 1) / kShelfStep * kShelfStep;
  if (std::max(width, height + kSolidSide) > kPageSide) return std::nullopt;
  auto shelf = std::ranges::find_if(_shelves, [&](const Shelf& candidate) {
    return candidate.free.height == height && candidate.free.width >= width;
  });
  if (shelf == _shelves.end()) {
    if (!AddShelf(height)) return std::nullopt;
    shelf = std::prev(_shelves.end());
  }
  // Copied before the shelf shrinks, because its old corner is the place for this picture.
  const Shelf before = *shelf;
  shelf->free.x += width;
  shelf->free.width -= width;
  return before;
}

bool GlyphAtlas::AddShelf(int height) {
  if (_usedHeight + height > kPageSide) {
    if (_usedPages == kMostPages) return false;
    OpenPage();
  }
  _shelves.push_back({_usedPages - 1, {0, _usedHeight, kPageSide, height}});
  _usedHeight += height;
  return true;
}

void GlyphAtlas::OpenPage() {
  // Shelves start below the solid corner, so it survives when a page is used again, and only a new
  // texture needs it painted.
  _usedHeight = kSolidSide;
  if (++_usedPages <= _pages.size()) return;
  Bitmap solid(kSolidSide, kSolidSide, kFormat);
  solid.Fill({});
  _pages.emplace_back(Make<Texture>(kPageSide, kPageSide, kFormat))->SetPixels(0, 0, solid);
}

void GlyphAtlas::EmptyIfOvergrown() {
  // What came straight back is in use, so the allowance follows it. If that is more than there is
  // room for, emptying is tried again only now and then.
  if (++_framesSinceEmptied == 1) _allowance = std::max(kLeastAllowance, _usedPages + 1);
  const bool isStuck = _usedPages == kMostPages && _framesSinceEmptied > kFramesBetweenTries;
  if (_usedPages <= _allowance && !isStuck) return;
  _entries.clear();
  _shelves.clear();
  _usedPages = 0;
  OpenPage();
  _framesSinceEmptied = 0;
  // Raised last, when the atlas is ready to be filled again by whoever listens.
  OnEmptied.RaiseAndLogErrors();
}

}  // namespace miravo
