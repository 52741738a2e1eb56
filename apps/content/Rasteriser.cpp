/*
 * Draws SVG pictures into PNG bytes with librsvg and cairo, whose objects are held by owners that
 * free them on each way out, a throw included. `RasteriseSvg` reads and parses the file, checks
 * its size, draws it onto a surface and streams that into a string. `DrawSvgsBeside` runs this for
 * a whole folder and writes only the PNG files whose bytes would change.
 */
#include "apps/content/Rasteriser.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "apps/content/ContentError.h"
#include "platform/io/files/AtomicFile.h"

namespace miravo::content {
namespace {

template <class T, void (*Free)(T*)>
struct Freeing {
  void operator()(T* pointer) const { Free(pointer); }
};
using Surface = std::unique_ptr<cairo_surface_t, Freeing<cairo_surface_t, cairo_surface_destroy>>;
using Context = std::unique_ptr<cairo_t, Freeing<cairo_t, cairo_destroy>>;

// `g_object_unref` takes an untyped `gpointer`, so it does not fit the `void (*)(T*)` that
// `Freeing` asks for; this wrapper does.
void Unref(RsvgHandle* handle) { g_object_unref(handle); }
using Handle = std::unique_ptr<RsvgHandle, Freeing<RsvgHandle, Unref>>;

/// Pictures larger than this are surely a slip of the author's, and would take the memory.
constexpr double kMaxSide = 8192;

// Cairo hands over the PNG in pieces, in order; `closure` is the string that gathers them.
cairo_status_t Append(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

}  // namespace

std::string RasteriseSvg(const std::filesystem::path& svg, const std::filesystem::path& shown) {
  const std::string bytes = ReadWholeFile(svg);
  GError* error = nullptr;
  const Handle handle(rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(bytes.data()),
                                                bytes.size(), &error));
  if (!handle) {
    // The message belongs to the error, so it is copied before the error is freed.
    const std::string reason = error ? error->message : "unreadable";
    if (error) g_error_free(error);
    throw ContentError(shown, "is no SVG picture: " + reason);
  }
  double width = 0;
  double height = 0;
  if (!rsvg_handle_get_intrinsic_size_in_pixels(handle.get(), &width, &height) || width < 1 ||
      height < 1 || width > kMaxSide || height > kMaxSide) {
    throw ContentError(shown, "needs its width and height in pixels, from 1 to 8192, on its <svg>");
  }

  // A surface has whole pixels, so the size is rounded up: a width of 100.5 gives 101 columns,
  // while the viewport stays 100.5 wide and the picture keeps its scale.
  const Surface surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32,
                                                   static_cast<int>(std::ceil(width)),
                                                   static_cast<int>(std::ceil(height))));
  const Context context(cairo_create(surface.get()));
  const RsvgRectangle viewport{0, 0, width, height};
  if (!rsvg_handle_render_document(handle.get(), context.get(), &viewport, &error)) {
    const std::string reason = error ? error->message : "it cannot be drawn";
    if (error) g_error_free(error);
    throw ContentError(shown, "is no SVG picture that can be drawn: " + reason);
  }
  cairo_surface_flush(surface.get());

  std::string png;
  if (cairo_surface_write_to_png_stream(surface.get(), Append, &png) != CAIRO_STATUS_SUCCESS) {
    throw ContentError(shown, "could not be written as PNG");
  }
  return png;
}

std::vector<std::filesystem::path> DrawSvgsBeside(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> written;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    if (!entry.is_regular_file() || entry.path().extension() != ".svg") continue;
    const std::string png = RasteriseSvg(entry.path(), entry.path().lexically_relative(folder));
    const auto file = std::filesystem::path(entry.path()).replace_extension(".png");
    // An equal file is neither rewritten nor listed, so a second run over an unchanged folder
    // gives an empty list.
    if (std::filesystem::exists(file) && ReadWholeFile(file) == png) continue;
    WriteFileAtomically(file, png);
    written.push_back(file);
  }
  // The directory walk comes in no set order.
  std::ranges::sort(written);
  return written;
}

}  // namespace miravo::content
