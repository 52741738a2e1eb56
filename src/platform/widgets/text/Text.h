#pragma once

#include <string>

#include "platform/widgets/graphics/Graphic.h"
#include "platform/widgets/layout/Layout.h"
#include "platform/widgets/text/typesetting/TextLayout.h"

namespace miravo {

/// Draws a text in its rectangle, with glyphs made for the size that they have on the screen.
///
/// Its mesh has exactly one quad for each character that `IsVisible`, in order, up to where the
/// text is truncated. The corners go clockwise from the top left. A character that shows nothing
/// has a quad of no size.
class Text : public Graphic, public ILayoutElement {
 public:
  const std::string& GetText() const { return _look.text; }
  /// UTF-8. What is not is shown as U+FFFD, with a warning.
  void SetText(std::string text);
  /// None is the system's default.
  const Ref<Font>& GetFont() const { return _look.font; }
  void SetFont(Ref<Font> font);
  FontStyle GetFontStyle() const { return _look.fontStyle; }
  void SetFontStyle(FontStyle style);
  float FontSize() const { return _look.fontSize; }
  void SetFontSize(float size);
  void SetWrap(bool wraps);
  void SetRichText(bool isRichText);
  /// From here on, takes the largest size between the two at which the text fits its rectangle.
  void SetBestFit(float minSize, float maxSize);
  bool IsBestFit() const { return _look.bestFit; }

  /// The lines as they are for the present text and rectangle, in the own space. Their positions
  /// count the characters that are displayed, and so no tags. Good until the text changes.
  const TextLayout& GetLayout();
  /// The x at which the character at `position` begins, or the text ends.
  float PenAt(size_t position);

  /// The width without wrapping, and the height at the rectangle's width.
  LayoutSize Measure(Axis axis) override;

  PixelSnap Snapping() const override { return PixelSnap::Origin; }
  void Fields(FieldList& fields) override;
  void OnFieldsChanged() override;
  void Methods(MethodList& methods) override;

 protected:
  /// What is drawn and measured. An override changes its answer only in `SetVerticesDirty`.
  virtual const std::string& DisplayedText() const { return _look.text; }
  /// An override may call this and then change the vertices or add quads.
  void PopulateMesh(WidgetMesh& mesh) override;
  /// Adds a plain bar of the text's own texture, such as an underline.
  static void AddBar(WidgetMesh& mesh, const Rect& bar, Color color);

  /// An override calls this too.
  void OnWake() override;

 private:
  struct Look {
    std::string text;
    Ref<Font> font;
    FontStyle fontStyle = FontStyle::Normal;
    float fontSize = 14;
    float lineSpacing = 1;
    Alignment alignment = Alignment::TopLeft;
    bool wrap = true;
    bool truncate = false;
    bool richText = true;
    bool bestFit = false;
    float minSize = 10;
    /// The font size by default.
    std::optional<float> maxSize;

    bool operator==(const Look&) const = default;
  };

  template <class T>
  void Change(T& field, std::type_identity_t<T> value);
  const ShapedText& Shaped();
  TextSettings Settings() const;
  void Reshape();

  Look _look;
  Look _seenLook;
  std::optional<ShapedText> _shaped;
  std::string _shapedText;
  std::optional<TextLayout> _layout;
  Rect _layoutRect;
};

}  // namespace miravo
