#include "platform/widgets/canvas/DrawList.h"

#include "platform/widgets/canvas/Canvas.h"
#include "platform/widgets/canvas/CanvasGroup.h"
#include "platform/widgets/canvas/Masks.h"

namespace miravo {

void DrawList::Context::ApplyGroupOf(const SceneObject& object) {
  ForEachRunning<CanvasGroup>(object, [this](const CanvasGroup& group) {
    alpha *= std::clamp(group.alpha, 0.0f, 1.0f);
    blocksRaycasts &= group.blocksRaycasts;
  });
}

void DrawList::Collect(const Canvas& canvas) {
  Clear();
  if (!canvas.SortsItself()) return;
  Context context;
  for (auto above = canvas.Owner().Parent(); above; above = above->Parent()) {
    const auto outer = above->GetComponent<Canvas>();
    if (outer && !outer->IsEnabled()) return;
    context.ApplyGroupOf(*above);
  }
  Visit(canvas.Owner(), context);
}

void DrawList::RebuildGraphics(float pixelsPerUnit) {
  // NOLINTNEXTLINE(modernize-loop-convert): disabling the canvas clears the list.
  for (size_t index = 0; index < _items.size(); ++index) {
    const Item item = _items[index];
    if (item.role == Role::TouchOnly || !item.widget->IsActiveAndEnabled()) continue;
    item.GetGraphic().Rebuild(pixelsPerUnit);
  }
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
}

void DrawList::Visit(const SceneObject& object, Context context) {
  context.ApplyGroupOf(object);
  if (const auto* const rectMask = FindRunning<RectMask>(object)) {
    context.clip = AddClip(*rectMask, nullptr, context.clip);
  }

  const Mask* const mask = FindRunning<Mask>(object);
  Graphic* const shape = mask ? FindRunning<Graphic>(object) : nullptr;
  ForEachRunning<Widget>(object, [&](Widget& widget) {
    const bool isSeen = dynamic_cast<Graphic*>(&widget) && (&widget != shape || mask->showGraphic);
    Add(isSeen ? Role::Paint : Role::TouchOnly, widget, context);
  });

  Context inner = context;
  if (shape) {
    Add(Role::BeginMask, *shape, context);
    inner.clip = AddClip(*shape, shape, context.clip);
    ++inner.stencilDepth;
  }
  for (const auto& child : object.Children()) {
    if (!child->IsActiveInHierarchy()) continue;
    const auto canvas = child->GetComponent<Canvas>();
    if (!canvas || (canvas->IsEnabled() && !canvas->overrideSorting)) Visit(*child, inner);
  }
  if (shape) Add(Role::EndMask, *shape, context);
}

void DrawList::Add(Role role, Widget& widget, const Context& context) {
  Item item{role, &widget, context.clip, context.stencilDepth, context.blocksRaycasts, {}};
  if (role == Role::Paint) item.tint = item.GetGraphic().Tint();
  item.tint.a *= context.alpha;
  _items.push_back(item);
}

int DrawList::AddClip(const Widget& widget, const Graphic* shape, int outer) {
  _clips.push_back({&widget, shape, outer, widget.GetRect(), widget.GetTransform().WorldVersion()});
  return static_cast<int>(_clips.size()) - 1;
}

}  // namespace miravo
