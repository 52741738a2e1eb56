/*
 * Flattens the objects of a canvas into items in drawing order. Visit goes down the tree with a
 * Context passed by value, so what a group or mask changes reaches its own branch and not its
 * siblings. Collect must come before RebuildGraphics, which builds the meshes and then stamps the
 * items with the versions that comparing two lists relies on.
 */
#include "platform/widgets/canvas/DrawList.h"

#include <typeinfo>

#include "platform/widgets/canvas/Canvas.h"
#include "platform/widgets/canvas/CanvasGroup.h"
#include "platform/widgets/canvas/Masks.h"

namespace miravo {

// Opacities multiply, so 0.5 within 0.5 gives 0.25. Once a group lets fingers through, no group
// below it can block them again.
void DrawList::Context::Apply(const CanvasGroup& group) {
  alpha *= std::clamp(group.alpha, 0.0f, 1.0f);
  blocksRaycasts &= group.blocksRaycasts;
}

void DrawList::Collect(const Canvas& canvas) {
  Clear();
  if (!canvas.SortsItself()) return;
  Context context;
  // The canvas's own groups are left to Visit; this climb adds those above it. A disabled canvas
  // on the way up leaves the list empty.
  for (auto above = canvas.Owner().Parent(); above; above = above->Parent()) {
    const auto outer = above->GetComponent<Canvas>();
    if (outer && !outer->IsEnabled()) return;
    ForEachRunning<CanvasGroup>(*above, [&](const CanvasGroup& group) { context.Apply(group); });
  }
  Visit(canvas.Owner(), context, false);
}

void DrawList::RebuildGraphics(float pixelsPerUnit) {
  // NOLINTNEXTLINE(modernize-loop-convert): disabling the canvas clears the list.
  for (size_t index = 0; index < _items.size(); ++index) {
    // This is a copy because Rebuild can clear the list, which would leave a reference dangling.
    const Item item = _items[index];
    if (item.role == Role::TouchOnly || !item.widget->IsActiveAndEnabled()) continue;
    item.GetGraphic().Rebuild(pixelsPerUnit);
  }
  // A rebuild may also have disabled a widget that the loop had already passed. The versions are
  // read after all rebuilds, so they include what one graphic did to another.
  std::erase_if(_items, [](const Item& item) { return !item.widget->IsActiveAndEnabled(); });
  for (Item& item : _items) {
    if (item.role == Role::TouchOnly) continue;
    item.revision = item.GetGraphic().Revision();
    item.worldVersion = item.widget->GetTransform().WorldVersion();
  }
}

void DrawList::Clear() {
  _items.clear();
  _clips.clear();
  _widgets.clear();
}

std::optional<size_t> DrawList::FirstDifferenceFrom(const DrawList& other) const {
  // Items name their clips by index, so a changed clip can affect items anywhere in the list.
  if (_clips != other._clips) return 0;
  const auto [mine, theirs] = std::ranges::mismatch(_items, other._items);
  if (mine == _items.end() && theirs == other._items.end()) return std::nullopt;
  return static_cast<size_t>(mine - _items.begin());
}

void DrawList::Visit(const SceneObject& object, Context context, bool isInner) {
  // This runs for every object of every canvas in every frame, so it sorts the object's components
  // in one pass.
  const Canvas* canvas = nullptr;
  const RectMask* rectMask = nullptr;
  const Mask* mask = nullptr;
  Graphic* shape = nullptr;
  // The recursion reuses this buffer, so it must be read to the end before the children are
  // visited.
  _widgets.clear();
  for (const auto& component : object.Components()) {
    Component* const any = component.Get();
    const std::type_info& type = typeid(*any);
    // Noted before the check for running, because a disabled canvas must still be found to hide
    // its branch.
    if (type == typeid(Canvas)) canvas = canvas ? canvas : static_cast<const Canvas*>(any);
    if (!any->IsActiveAndEnabled()) continue;
    // These four are final classes, so their type tells them without a cast.
    static_assert(std::is_final_v<CanvasGroup> && std::is_final_v<RectMask> &&
                  std::is_final_v<Mask> && std::is_final_v<Canvas>);
    if (type == typeid(CanvasGroup)) {
      context.Apply(static_cast<const CanvasGroup&>(*any));
    } else if (type == typeid(RectMask)) {
      rectMask = rectMask ? rectMask : static_cast<const RectMask*>(any);
    } else if (type == typeid(Mask)) {
      mask = mask ? mask : static_cast<const Mask*>(any);
    } else if (type != typeid(Canvas)) {
      if (auto* const graphic = dynamic_cast<Graphic*>(any)) {
        shape = shape ? shape : graphic;
        _widgets.emplace_back(graphic, true);
        continue;
      }
      if (!dynamic_cast<Widget*>(any)) continue;
    }
    _widgets.emplace_back(static_cast<Widget*>(any), false);
  }
  // A canvas below that is disabled hides what is below it, and one that sorts itself draws it.
  if (isInner && canvas && (!canvas->IsEnabled() || canvas->overrideSorting)) return;

  if (rectMask) context.clip = AddClip(*rectMask, nullptr, context.clip);
  // Without a running Mask the first graphic is an ordinary one, and a Mask without a graphic cuts
  // nothing.
  if (!mask) shape = nullptr;
  for (const auto [widget, isGraphic] : _widgets) {
    const bool isSeen = isGraphic && (widget != shape || mask->showGraphic);
    Add(isSeen ? Role::Paint : Role::TouchOnly, *widget, context);
  }

  Context inner = context;
  if (shape) {
    Add(Role::BeginMask, *shape, context);
    inner.clip = AddClip(*shape, shape, context.clip);
    ++inner.stencilDepth;
  }
  for (const auto& child : object.Children()) {
    if (child->IsActiveInHierarchy()) Visit(*child, inner, true);
  }
  // The end has the same context as the beginning: a mask at depth 0 opens and closes at 0, with
  // its children at 1 in between.
  if (shape) Add(Role::EndMask, *shape, context);
}

void DrawList::Add(Role role, Widget& widget, const Context& context) {
  Item item{role, &widget, context.clip, context.stencilDepth, context.blocksRaycasts, {}};
  if (role == Role::Paint) item.tint = item.GetGraphic().Tint();
  item.tint.a *= context.alpha;
  _items.push_back(item);
}

int DrawList::AddClip(const Widget& widget, const Graphic* shape, int outer) {
  // The rectangle and version are stored by value, so that a mask that moves or changes its size
  // makes two lists differ.
  _clips.push_back({&widget, shape, outer, widget.GetRect(), widget.GetTransform().WorldVersion()});
  return static_cast<int>(_clips.size()) - 1;
}

}  // namespace miravo
