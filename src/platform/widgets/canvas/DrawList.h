#pragma once

#include <optional>
#include <span>
#include <vector>

#include "platform/widgets/graphics/Graphic.h"

namespace miravo {

class Canvas;
class CanvasGroup;

/// A canvas's widgets in drawing order, with what the groups and masks above them do to them. Both
/// drawing and hit testing read it. It is collected anew each time, so nothing can go stale, and
/// two lists that are equal make the same picture. Its pointers are good until the frame ends.
class DrawList {
 public:
  static constexpr int kNoClip = -1;

  /// A mask in effect, within another or none.
  struct Clip {
    const Widget* widget;
    /// Null for a rectangle.
    const Graphic* shape;
    int outer;
    Rect rect;
    uint32_t worldVersion;

    bool operator==(const Clip&) const = default;
  };

  enum class Role { Paint, BeginMask, EndMask, TouchOnly };

  struct Item {
    Role role;
    Widget* widget;
    int clip;
    /// How many shape masks it is within, not counting its own.
    int stencilDepth;
    bool blocksRaycasts;
    /// These three are for graphics.
    Color tint;
    uint32_t worldVersion = 0;
    uint64_t revision = 0;

    Graphic& GetGraphic() const { return static_cast<Graphic&>(*widget); }
    bool operator==(const Item&) const = default;
  };

  /// Empty for a canvas that is drawn as a part of another. It calls nobody's code.
  void Collect(const Canvas& canvas);
  void RebuildGraphics(float pixelsPerUnit);
  void Clear();

  std::span<const Item> Items() const { return _items; }
  const Clip& ClipAt(int index) const { return _clips[index]; }

  /// The first item from which this list and `other` differ, or at which one of them ends; the
  /// first of all where their masks differ. None when the lists are equal.
  std::optional<size_t> FirstDifferenceFrom(const DrawList& other) const;

  bool operator==(const DrawList& other) const {
    return _items == other._items && _clips == other._clips;
  }

 private:
  /// What an object inherits.
  struct Context {
    float alpha = 1;
    bool blocksRaycasts = true;
    int clip = kNoClip;
    int stencilDepth = 0;

    void Apply(const CanvasGroup& group);
  };

  /// `isInner` for an object below the canvas's own, which may belong to another canvas.
  void Visit(const SceneObject& object, Context context, bool isInner);
  void Add(Role role, Widget& widget, const Context& context);
  int AddClip(const Widget& widget, const Graphic* shape, int outer);

  std::vector<Item> _items;
  std::vector<Clip> _clips;
  /// The running widgets of the object being visited, and whether each is a graphic. Kept for its
  /// memory.
  std::vector<std::pair<Widget*, bool>> _widgets;
};

}  // namespace miravo
