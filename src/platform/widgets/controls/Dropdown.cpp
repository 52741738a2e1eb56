/*
 * Keeps a chosen index and its caption, and on a click builds a popup with a canvas of its own.
 * FillList copies the model item for each option, and PlaceList then sizes and positions the
 * result, for which the layout must already be done. Choosing, clicking beside the list, changing
 * the options and disabling the control all end in Close, which throws the popup away.
 */
#include "platform/widgets/controls/Dropdown.h"

#include "platform/scene/Draft.h"
#include "platform/widgets/canvas/Canvas.h"
#include "platform/widgets/canvas/GraphicRaycaster.h"
#include "platform/widgets/controls/Button.h"
#include "platform/widgets/controls/ScrollView.h"

namespace miravo {
namespace {

constexpr int kListSortingOrder = 30'000;

}  // namespace

void Dropdown::SetOptions(std::vector<std::string> options) {
  // The items of an open list hold indices into the old options.
  Close();
  _options = std::move(options);
  OnFieldsChanged();
}

void Dropdown::SetValue(int value) {
  const int before = _value;
  SetValueWithoutNotify(value);
  // Compared after the limits are applied: with 3 options and 2 chosen, asking for 9 gives 2 again
  // and raises nothing.
  if (_value != before) OnValueChanged.Raise(_value);
}

void Dropdown::SetValueWithoutNotify(int value) {
  _value = value;
  OnFieldsChanged();
}

void Dropdown::Fields(FieldList& fields) {
  Selectable::Fields(fields);
  fields("options", _options);
  fields("value", _value);
  fields("caption", _caption);
  fields("list", _list);
  fields("onValueChanged", OnValueChanged);
}

void Dropdown::OnFieldsChanged() {
  // Without options the upper end is -1 and the value becomes 0, which is then no valid index;
  // hence the check in the next line.
  _value = std::max(0, std::min(_value, static_cast<int>(_options.size()) - 1));
  if (_caption) _caption->SetText(_options.empty() ? "" : _options[_value]);
}

void Dropdown::OnClicked() {
  if (IsOpen() || _options.empty()) return;
  // Made beside its model, where it has the control's width, and then moved on top of everything.
  const auto list = Instantiate(*_list, _list->Parent());
  _popup =
      SceneObject::Create("DropdownList", Owner().GetComponentInParent<Canvas>()->Root().Owner());
  _popup->SetLayer(Owner().Layer());
  _popup->AddComponent<Canvas>([](Canvas& canvas) {
    canvas.overrideSorting = true;
    canvas.sortingOrder = kListSortingOrder;
  });
  // A raycaster reaches only what is on or below its object, and the popup hangs from the root
  // canvas, perhaps outside the control's own raycaster.
  _popup->AddComponent<GraphicRaycaster>();
  // Made before the list is moved into the popup, so it lies behind the list and gets the clicks
  // that miss it.
  SceneObject::Create("Blocker", _popup)
      ->AddComponent<Button>()
      ->OnClick.Add(this, &Dropdown::Close);
  FillList(*list);
  PlaceList(*list);
}

void Dropdown::OnDisable() {
  Selectable::OnDisable();
  Close();
}

void Dropdown::FillList(SceneObject& list) {
  const auto model = list.GetComponentInChildren<Toggle>(Inactive::Included);
  for (int index = 0; index < std::ssize(_options); ++index) {
    const auto item = Instantiate(model->Owner(), model->Owner().Parent());
    item->SetName(_options[index]);
    item->GetComponentInChildren<Text>()->SetText(_options[index]);
    const auto toggle = item->GetComponent<Toggle>();
    // Marking the current option must not count as a choice, so nothing is notified and the
    // listener comes afterwards.
    toggle->SetIsOnWithoutNotify(index == _value);
    toggle->OnValueChanged.Add(this, [this, index] { Choose(index); });
  }
  // It has to be gone at once, or the layout below would still make room for it.
  model->Owner().DestroyNow();
  list.SetActive(true);
  RebuildLayoutNow(list);
}

void Dropdown::PlaceList(SceneObject& list) const {
  const auto scrollView = list.GetComponentInChildren<ScrollView>();
  RectTransform& rect = RectTransform::Of(list);
  // With a viewport of 300 and content of 120, 180 is spare and a list of 310 shrinks to 130.
  // Longer content makes this negative, and the list keeps its height and scrolls.
  const float spare = scrollView->Viewport().Size().y - scrollView->Content()->Size().y;
  const Vec2 size(rect.Size().x, rect.Size().y - std::max(spare, 0.f));

  const auto toPopup = [&](const Transform& space, Vec2 point) {
    return Vec2(_popup->GetTransform().InverseTransformPoint(space.TransformPoint(Vec3(point, 0))));
  };
  Vec2 topLeft = toPopup(list.GetTransform(), Lerp(rect.GetRect(), {0, 1}));
  list.SetParent(_popup, Keep::WorldPlacement);

  // Above the control where there is no room below it, and in any case on the canvas.
  const Rect& canvas = RectTransform::Of(*_popup).GetRect();
  // Read after the change of parent, which may alter the scale to keep the list's size in the
  // world.
  const float height = size.y * list.GetTransform().LocalScale().y;
  if (topLeft.y - height < canvas.y) {
    const float gap = toPopup(GetTransform(), GetRect().Min()).y - topLeft.y;
    // Say the control spans -290 to -250 and the list, 150 high, hung from -300. The gap of 10 is
    // kept above: the top goes to -250 + 10 + 150 = -90, the bottom to -240.
    topLeft.y = std::min(toPopup(GetTransform(), GetRect().Max()).y + gap + height, canvas.Max().y);
  }
  rect.SetAnchors({}, {});
  rect.SetPivot({0, 1});
  rect.SetSizeDelta(size);
  // The anchors are at the canvas's lower left corner, so the position is counted from there.
  rect.SetAnchoredPosition(topLeft - canvas.Min());

  const float last = std::max<float>(_options.size() - 1, 1);
  // 1 is the top: the second of five options gives 1 - 1/4 = 0.75. A single option divides by 1
  // instead of 0.
  scrollView->SetNormalizedPosition({0, 1 - _value / last});
}

void Dropdown::Choose(int value) {
  // Closed first, so that listeners to the new value find the list already gone.
  Close();
  SetValue(value);
}

void Dropdown::Close() {
  // The field is emptied before the popup is destroyed, so closing again does nothing.
  if (const auto popup = std::exchange(_popup, nullptr)) popup->Destroy();
}

}  // namespace miravo
