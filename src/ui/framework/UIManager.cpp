/*
 * Loads UI templates by path and keeps the panels made from them in a stack, whose last element is
 * the foreground, and in three slots beside it. The stack's show methods turn a type or key into a
 * mapped path and meet in `Show`, which tells the former top, creates and opens the new panel and
 * pushes it last. Closing a stacked panel pops it before its `OnClose` runs; the single closes
 * then re-enter the new top, while `Dispose` and `DestroyAllPanels` re-enter none. Showing awaits
 * in several places, so other calls can run in between, which is why the loading slot has two
 * flags.
 */
#include "ui/framework/UIManager.h"

#include <ranges>

#include "content/config/StoryBookConfig.h"
#include "content/resources/UiComponent.h"
#include "platform/core/base/Enums.h"
#include "platform/core/base/Format.h"
#include "platform/scene/assets/FolderAssets.h"
#include "platform/scene/templates/Template.h"
#include "platform/widgets/layout/RectTransform.h"
#include "shell/objects/MainSceneObjectManager.h"
#include "ui/framework/UIPanel.h"

namespace miravo {

namespace {

/// The id of a stacked panel; empty once something else has destroyed it.
std::string_view IdOf(const Ref<UIPanel>& panel) {
  return panel ? std::string_view(panel->Id()) : std::string_view();
}

Ref<SceneObject> ObjectOf(const Ref<RectTransform>& transform) {
  return transform ? Ref<SceneObject>(transform->Owner()) : nullptr;
}

/// Closing a panel destroys it at once; nobody waits for the rest of its close.
void Close(const Ref<UIPanel>& panel) {
  if (panel) panel->OnClose().Forget();
}

/// Empties a slot: closes its panel and destroys the panel's object, even where the panel's own
/// close keeps it.
void CloseSlot(Ref<UIPanel>& slot, std::string_view emptyWarning) {
  if (!slot) {
    Log::Warning(emptyWarning);
    return;
  }
  // The slot is emptied before the close, so code that runs during the close already finds it
  // free.
  const Ref<UIPanel> panel = std::exchange(slot, nullptr);
  Close(panel);
  // Tested again because the close above may already have destroyed the panel.
  if (panel) panel->Owner().Destroy();
}

}  // namespace

std::string_view KeyOf(UiPanelType panelType) {
  const EnumNames names = NamesOf<UiPanelType>();
  // The value serves as an index, so the enumerators must run from 0 without gaps: LENS_VIEW_PAGE
  // is 4 and takes the fifth name. A value out of range gives the empty key, and a negative one
  // becomes a huge index and does the same.
  const auto index = static_cast<size_t>(panelType);
  return index < names.size() ? names[index] : std::string_view();
}

UIManager::UIManager(Named<IUiPathDbDataModel, "UIModel"> uiPathDbDataModel,
                     Named<IUiPathDbDataModel, "PreDownloadUIModel"> preDownloadUiPathDbDataModel,
                     Ref<UiComponent> uiComponent,
                     Ref<MainSceneObjectManager> mainSceneObjectManager,
                     Ref<IStoryBookConfig> storyBookConfig, Ref<Container> container)
    : _uiPathDbDataModel(std::move(uiPathDbDataModel)),
      _preDownloadUiPathDbDataModel(std::move(preDownloadUiPathDbDataModel)),
      _panelRootTransform(uiComponent->PanelRoot),
      _loadingRootTransform(uiComponent->LoadingRoot),
      _mainSceneObjectManager(std::move(mainSceneObjectManager)),
      _container(std::move(container)) {
  // Without a resources model the path stays unset, and `ShowResourceDownloadCanvas` then throws.
  if (const auto& resources = storyBookConfig->GetResourcesDbModel()) {
    _resourceDownloadCanvasPath = resources->ResourceDownloadCanvasPath;
  }
}

void UIManager::Initialize() { DestroyAllPanels().Forget(); }

void UIManager::Tick() {
  const std::vector<Ref<UIPanel>> stacked = _panelStack;
  for (const Ref<UIPanel>& panel : std::views::reverse(stacked)) {
    if (panel && std::ranges::find(_panelStack, panel) != _panelStack.end()) panel->OnTick();
  }
}

void UIManager::Dispose() {
  while (!_panelStack.empty()) Close(Pop());
}

std::string UIManager::Prefix() const { return _uiPathDbDataModel->GetPrefix().value_or(""); }

std::string UIManager::PathOf(std::string_view key) const {
  return _uiPathDbDataModel->GetPath(key);
}

// The stack must not be empty: `back` on an empty vector is undefined, so the callers test first.
// The panel leaves the stack before it is closed.
Ref<UIPanel> UIManager::Pop() {
  Ref<UIPanel> top = std::move(_panelStack.back());
  _panelStack.pop_back();
  return top;
}

// Showing

Task<> UIManager::ShowPanel(UiPanelType panelType, bool allowMultiple, std::any userData) {
  Log::Info(Format("[UIManager] ShowPanel: {0}", KeyOf(panelType)));
  return ShowPanelByName(PathOf(KeyOf(panelType)), allowMultiple, std::move(userData));
}

Task<> UIManager::ShowPanelByKey(std::string key, bool allowMultiple, std::any userData) {
  Log::Info("[UIManager] ShowPanelByKey: " + key);
  co_await ShowPanelByName(PathOf(key), allowMultiple, std::move(userData));
}

Task<> UIManager::ShowPanelByName(std::string name, bool allowMultiple, std::any userData) {
  co_await Show(Prefix(), std::move(name), allowMultiple, std::move(userData));
}

Task<> UIManager::Show(std::string prefix, std::string name, bool allowMultiple,
                       std::any userData) {
  Log::Info("[UIManager] ShowPanel: " + name);
  if (name.empty()) {
    Log::Error("Panel name is null or empty");
    co_return;
  }
  // Only pushed panels count; panels shown with several allowed carry a suffix and never match.
  if (std::ranges::any_of(_panelStack, [&](const auto& panel) { return IdOf(panel) == name; })) {
    Log::Info("Panel '" + name + "' already exists in the stack. Ignoring duplicate show request.");
    co_return;
  }
  if (!_panelStack.empty() && _panelStack.back()) co_await _panelStack.back()->OnLeaveForeground();

  const Ref<UIPanel> panel = co_await CreateUIPanel(std::move(prefix), name, _panelRootTransform);
  if (!panel) co_return;
  // The new panel is not pushed yet and does not count: with two panels stacked, "Popup" becomes
  // "Popup_2", and on an empty stack "Popup_0".
  if (allowMultiple) panel->SetId(Format("{0}_{1}", panel->Id(), _panelStack.size()));
  if (userData.has_value()) panel->Setup(std::move(userData));
  panel->Owner().SetAsLastSibling();
  co_await panel->OnOpen();
  _panelStack.push_back(panel);
}

Task<Ref<UIPanel>> UIManager::CreateUIPanel(std::string prefix, std::string name,
                                            Ref<RectTransform> parent) {
  // The prefix is joined only for loading. With prefix "UI/" and name "Home" the template is
  // "UI/Home" but the id stays "Home", which is what the lookups in the stack compare.
  const Ref<SceneObject> instance =
      co_await _mainSceneObjectManager->InstantiateGameObject(prefix + name);
  if (!instance) {
    Log::Error("Create UI Panel Fail, prefab name : " + name);
    co_return nullptr;
  }
  // Only a panel on the root object counts here, whereas the download canvases also search the
  // children.
  const Ref<UIPanel> panel = instance->GetComponent<UIPanel>();
  if (!panel) {
    Log::Error("Create UI Panel Fail, prefab name : " + name + " has no panel at its root");
    // The instance is already made, so it has to be destroyed here or it would stay behind without
    // an owner.
    instance->Destroy();
    co_return nullptr;
  }
  panel->SetId(name);
  instance->SetParent(ObjectOf(parent), Keep::LocalPlacement);
  instance->SetName(name);
  co_return panel;
}

Ref<UIPanel> UIManager::CurrentPanel() {
  if (_panelStack.empty()) {
    Log::Error("No panel is currently open");
    return nullptr;
  }
  return _panelStack.back();
}

bool UIManager::IsStacked(UiPanelType panelType) const {
  // Ids must match in full, so a panel stacked with `allowMultiple`, whose id ends in "_N", gives
  // false. The test for an empty name is needed because a destroyed panel's id is empty too and
  // would match it.
  const std::string name = PathOf(KeyOf(panelType));
  return !name.empty() &&
         std::ranges::any_of(_panelStack, [&](const auto& panel) { return IdOf(panel) == name; });
}

// Closing

Task<> UIManager::ReEnterTop(bool isLogged) {
  if (_panelStack.empty()) co_return;
  const Ref<UIPanel> top = _panelStack.back();
  if (isLogged) Log::Info("[UIManager] Re-entering panel: " + std::string(IdOf(top)));
  // The top may have been destroyed from elsewhere while still stacked; it is then left alone, and
  // the panel below it is not re-entered in its place.
  if (top) co_await top->OnReEnterForeground();
}

Task<> UIManager::CloseTopPanel() {
  if (_panelStack.empty()) co_return;
  const Ref<UIPanel> top = Pop();
  Log::Info("[UIManager] CloseTopPanel: " + std::string(IdOf(top)));
  Close(top);
  co_await ReEnterTop(true);
}

Task<> UIManager::ClosePanelTil(UiPanelType panelType) {
  Log::Info(Format("[UIManager] CloseTopPanelUntil: {0}", KeyOf(panelType)));
  return ClosePanelTil(PathOf(KeyOf(panelType)));
}

Task<> UIManager::ClosePanelTil(std::string panelName) {
  // An unmapped key gives the empty name, which would otherwise close every panel.
  if (panelName.empty()) {
    Log::Error("Panel name is null or empty");
    co_return;
  }
  // With A, B and C stacked and A asked for, C and then B are closed and A re-enters. If A is on
  // top already, nothing closes but A still gets its re-entry. The id must match in full, suffix
  // included.
  while (!_panelStack.empty() && IdOf(_panelStack.back()) != panelName) {
    Log::Info("[UIManager] CloseTopPanelUntil: " + std::string(IdOf(_panelStack.back())));
    Close(Pop());
  }
  co_await ReEnterTop(true);
}

Task<> UIManager::ClosePanelByName(std::string name) {
  // The empty name is in every id, and would close the top panel whatever it is.
  if (name.empty()) {
    Log::Error("Panel name is null or empty");
    co_return;
  }
  const auto hasName = [&](const Ref<UIPanel>& panel) {
    // A part of the id is enough, so that a name also finds its "_N" panels: "Popup" finds
    // "Popup_2", but "PopupLarge" as well.
    return IdOf(panel).find(name) != std::string_view::npos;
  };
  // This test guarantees that the loop below meets a match before the stack runs out, as `Pop`
  // needs.
  if (std::ranges::none_of(_panelStack, hasName)) co_return;
  for (bool isFound = false; !isFound;) {
    const Ref<UIPanel> top = Pop();
    // Read before the close, while the panel still has its id.
    isFound = hasName(top);
    Close(top);
  }
  co_await ReEnterTop(false);
}

Task<> UIManager::ClosePanelByKey(std::string key) { co_await ClosePanelByName(PathOf(key)); }

Task<> UIManager::DestroyAllPanels() {
  // The stack is tested anew after each awaited close, so a panel pushed in the meantime is closed
  // as well.
  while (!_panelStack.empty()) {
    const Ref<UIPanel> top = Pop();
    if (!top) continue;
    Log::Info("[UIManager] DestroyAllPanels: " + top->Owner().Name());
    co_await top->OnClose();
  }
}

// The error panel

Task<> UIManager::ShowErrorPanel(ErrorMessage errorMessage) {
  Log::Info("[UIManager] ShowErrorPanel");
  // Allowing several gives each error panel a suffixed id, so one that is already open does not
  // block the next.
  co_await ShowPanelByName(PathOf(ErrorPanelKey), true, std::move(errorMessage));
}

// Works through the partial match of `ClosePanelByName`, since the ids of error panels carry a
// suffix and never equal the mapped path.
void UIManager::CloseErrorPanel() { ClosePanelByName(PathOf(ErrorPanelKey)).Forget(); }

// The loading panel

Task<> UIManager::ShowLoadingPanel() {
  Log::Info("[UIManager] ShowLoadingPanel");
  if (_loadingPanel || (_isLoadingPanelPending && _isLoadingPanelWanted)) {
    Log::Warning("Loading panel is already shown");
    co_return;
  }
  _isLoadingPanelWanted = true;
  // One that was closed on its way is wanted again, and comes.
  if (_isLoadingPanelPending) co_return;

  Ref<UIPanel> panel;
  {
    _isLoadingPanelPending = true;
    // Resets the flag however the block is left, also when the creation throws; otherwise later
    // shows would wait for a panel that never comes.
    const Finally arrived([this] { _isLoadingPanelPending = false; });
    panel = co_await CreateUIPanel(Prefix(), PathOf(LoadingPanelKey), _loadingRootTransform);
  }
  if (!panel) co_return;
  // Takes the wish and clears it in one step. For show, close, show during one creation, the flag
  // goes true, false, true, and the first call opens the single panel; for show, close it is false
  // and the panel is closed unopened.
  if (!std::exchange(_isLoadingPanelWanted, false)) {
    Close(panel);
    co_return;
  }
  // The slot is filled before the opening is awaited, so that `CloseLoadingPanel` can close a
  // panel that is still opening.
  _loadingPanel = panel;
  co_await panel->OnOpen();
}

void UIManager::CloseLoadingPanel() {
  Log::Info("[UIManager] CloseLoadingPanel");
  // There is no panel to close yet, so only the wish is withdrawn and `ShowLoadingPanel` closes
  // the panel on arrival. A second close in that time finds the wish gone and logs the warning
  // below.
  if (!_loadingPanel && _isLoadingPanelPending && _isLoadingPanelWanted) {
    _isLoadingPanelWanted = false;
    return;
  }
  if (!_loadingPanel) {
    Log::Warning("Loading panel is not shown");
    return;
  }
  Close(std::exchange(_loadingPanel, nullptr));
}

// The download canvases

Task<Ref<UIPanel>> UIManager::ShowResourceDownloadCanvas() {
  if (!_resourceDownloadCanvasPath) throw InvalidOperationError("ResourcesInitPanel is null.");
  const std::string& path = *_resourceDownloadCanvasPath;
  Log::Info("[UIManager] ShowResourceDownloadCanvas: " + path);
  const Ref<Template> stored = Resources().Find<Template>(path);
  if (!stored) throw FileNotFoundError("There is no template '" + path + "' among the resources.");
  const Ref<SceneObject> instance = _container->Instantiate(*stored);
  _initPanel = instance->GetComponentInChildren<UIPanel>();
  Log::Info("[UIManager] Resource download canvas: " +
            (_initPanel ? _initPanel->Owner().Path() : std::string("no panel")));
  if (!_initPanel) co_return nullptr;
  // The panel may sit below the instance's root; it is the panel's own object that is renamed and
  // moved, and that `CloseSlot` later destroys.
  SceneObject& canvas = _initPanel->Owner();
  canvas.SetName("DownloadCanvas");
  canvas.SetParent(ObjectOf(_panelRootTransform), Keep::LocalPlacement);
  co_return _initPanel;
}

void UIManager::CloseResourceDownloadCanvas() {
  CloseSlot(_initPanel, "Resource Download Canvas is not shown");
}

Task<Ref<UIPanel>> UIManager::ShowPreDownloadPanelByKey(std::string key) {
  Log::Info("[UIManager] ShowPanelByKey: " + key);
  const Ref<SceneObject> instance = co_await _mainSceneObjectManager->InstantiateGameObject(
      _preDownloadUiPathDbDataModel->GetPrefix().value_or("") +
      _preDownloadUiPathDbDataModel->GetPath(key));
  if (!instance) co_return nullptr;
  instance->SetName("DownloadCanvas");
  instance->SetParent(ObjectOf(_panelRootTransform), Keep::LocalPlacement);
  _preDownloadPanel = instance->GetComponentInChildren<UIPanel>();
  co_return _preDownloadPanel;
}

void UIManager::ClosePreDownloadPanelByKey() {
  CloseSlot(_preDownloadPanel, "Pre Download Canvas is not shown");
}

}  // namespace miravo
