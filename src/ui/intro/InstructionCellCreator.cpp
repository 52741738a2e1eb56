/*
 * Copies a hidden template once per how-to-play model, wraps each copy in a cell and lets the
 * cells fill themselves. Text and picture are set by a task per cell that nobody waits for, while
 * one shared routine keeps the copies transparent until their list has been laid out. The caller
 * owns the returned cells and has to destroy them, since the creator keeps no list.
 */
#include "ui/intro/InstructionCellCreator.h"

#include "content/bundles/IAssetLoader.h"
#include "content/localisation/ILocalizationService.h"
#include "foundation/scene/RoutineHandler.h"
#include "platform/core/loop/Waits.h"
#include "platform/inject/Container.h"
#include "platform/widgets/canvas/CanvasGroup.h"
#include "platform/widgets/graphics/Image.h"
#include "platform/widgets/layout/Layout.h"
#include "platform/widgets/layout/RectTransform.h"
#include "platform/widgets/text/Text.h"
#include "ui/framework/PanelContent.h"

namespace miravo {
namespace {

/// Shows the cells once the layout of their list is settled. It runs on the application's routine
/// host, not on the panel, so a panel that closes in the meantime does not stop it.
Task<> RevealOnceLaidOut(std::vector<Ref<CanvasGroup>> groups, Ref<RectTransform> parent) {
  // Transparent cells stay active, so they still count in the layout that is being settled.
  for (const auto& group : groups) group->alpha = 0;
  co_await EndOfFrame();
  if (parent) RebuildLayoutNow(parent->Owner());
  // Cells may have been destroyed during the frame's wait, so each reference is tested again here.
  for (const auto& group : groups) {
    if (group) group->alpha = 1;
  }
}

// Gives null when the path or the component is missing, so the cell's widgets are optional. `rt`
// itself must not be empty.
template <class T>
Ref<T> Below(const Ref<RectTransform>& rt, std::string_view path) {
  const Ref<SceneObject> found = rt->Owner().Find(path);
  return found ? found->GetComponent<T>() : nullptr;
}

}  // namespace

// `_icon` and `_msg` are looked up through the member `_rt`, as the parameter has been moved from.
// `_rt` must therefore stay declared before them.
InstructionCell::InstructionCell(Ref<RectTransform> rt, HowToPlayJsonModel howToPlayJson,
                                 Ref<ILocalizationService> localizationService,
                                 Ref<IAssetLoader> assetLoader)
    : _rt(std::move(rt)),
      _icon(Below<Image>(_rt, "Icon")),
      _msg(Below<Text>(_rt, "Text Panel/Content")),
      _howToPlayJson(std::move(howToPlayJson)),
      _localizationService(std::move(localizationService)),
      _assetLoader(std::move(assetLoader)) {}

void InstructionCell::Destroy() const {
  if (_rt) _rt->Owner().Destroy();
}

Task<> InstructionCell::SetUp() {
  if (_msg) {
    _msg->SetText(_localizationService->GetText(_howToPlayJson.TextContentKey.value_or("")));
  }
  const std::string path = _howToPlayJson.ImagePath.value_or("");
  if (path.empty() || !_icon) co_return;
  const auto sprite = co_await _assetLoader->LoadAsset<Sprite>(path);
  // The cell can be destroyed while its picture loads, so the icon is tested a second time.
  if (!sprite || !_icon) co_return;
  _icon->SetSprite(sprite);
  // The native size comes from the sprite, so it is set after the sprite.
  _icon->SetNativeSize();
}

InstructionCellCreator::InstructionCellCreator(Ref<Container> container,
                                               Ref<ILocalizationService> localizationService,
                                               Ref<IAssetLoader> assetLoader)
    : _container(std::move(container)),
      _localizationService(std::move(localizationService)),
      _assetLoader(std::move(assetLoader)) {}

std::vector<Ref<InstructionCell>> InstructionCellCreator::Instantiate(
    const Ref<RectTransform>& cellTemplate, const Ref<RectTransform>& parent,
    const std::vector<HowToPlayJsonModel>& models) {
  std::vector<Ref<InstructionCell>> cells;
  if (!cellTemplate) return cells;
  // Hidden before the copying, so the template does not show up as an extra cell.
  cellTemplate->Owner().SetActive(false);
  const Ref<SceneObject> under = parent ? Ref<SceneObject>(&parent->Owner()) : nullptr;
  std::vector<Ref<CanvasGroup>> groups;
  for (const HowToPlayJsonModel& model : models) {
    const Ref<SceneObject> created = CopyForList(*_container, cellTemplate->Owner(), under);
    cells.push_back(Make<InstructionCell>(created->GetComponent<RectTransform>(), model,
                                          _localizationService, _assetLoader));
    // Not awaited: a slow picture holds back neither the other cells nor the returned list.
    cells.back()->SetUp().Forget();
    created->SetActive(true);
    // A copy without a `CanvasGroup` is still a cell, but it is visible at once.
    if (const auto group = created->GetComponent<CanvasGroup>()) groups.push_back(group);
  }
  RoutineHandler::StartStaticCoroutine(RevealOnceLaidOut(std::move(groups), parent)).Forget();
  return cells;
}

}  // namespace miravo
