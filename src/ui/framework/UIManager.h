#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/inject/Container.h"
#include "ui/framework/IUIManager.h"

namespace miravo {

class IStoryBookConfig;
class IUiPathDbDataModel;
class MainSceneObjectManager;
class RectTransform;
class UiComponent;

/// The panel stack of a storybook scene, bound under `IUIManager`, its hooks and itself. Panels
/// come from the templates that the storybook's UI model names: the template is the prefix and
/// the mapped path, and the mapped path is the panel's name.
class UIManager : public Service<IUIManager, ITickable, IDisposable> {
 public:
  // The storybook's config loader is not asked for: the stack reads nothing of it.
  UIManager(Named<IUiPathDbDataModel, "UIModel"> uiPathDbDataModel,
            Named<IUiPathDbDataModel, "PreDownloadUIModel"> preDownloadUiPathDbDataModel,
            Ref<UiComponent> uiComponent, Ref<MainSceneObjectManager> mainSceneObjectManager,
            Ref<IStoryBookConfig> storyBookConfig, Ref<Container> container);

  void Initialize() override;
  /// Ticks a copy of the stack, top first, so that a panel's tick may open and close panels; one
  /// that a tick above it has closed is not ticked.
  void Tick() override;
  /// Closes what is still stacked, top first, without waiting.
  void Dispose() override;

  Task<Ref<UIPanel>> ShowResourceDownloadCanvas() override;
  void CloseResourceDownloadCanvas() override;
  Task<Ref<UIPanel>> ShowPreDownloadPanelByKey(std::string key) override;
  void ClosePreDownloadPanelByKey() override;

  Task<> ShowErrorPanel(ErrorMessage errorMessage) override;
  void CloseErrorPanel() override;

  Task<> ShowLoadingPanel() override;
  void CloseLoadingPanel() override;

  Task<> ShowPanel(UiPanelType panelType, bool allowMultiple = false,
                   std::any userData = {}) override;
  Task<> ShowPanelByKey(std::string key, bool allowMultiple = false,
                        std::any userData = {}) override;
  Task<> ShowPanelByName(std::string name, bool allowMultiple = false,
                         std::any userData = {}) override;
  Ref<UIPanel> CurrentPanel() override;
  bool IsStacked(UiPanelType panelType) const override;

  Task<> CloseTopPanel() override;
  Task<> ClosePanelTil(UiPanelType panelType) override;
  Task<> ClosePanelTil(std::string panelName) override;
  Task<> ClosePanelByName(std::string name) override;
  Task<> ClosePanelByKey(std::string key) override;
  Task<> DestroyAllPanels() override;

 private:
  Task<> Show(std::string prefix, std::string name, bool allowMultiple, std::any userData);
  /// The panel at the template's root, named and placed below `parent`; empty, with an error,
  /// when the template cannot be made or has no panel at its root.
  Task<Ref<UIPanel>> CreateUIPanel(std::string prefix, std::string name, Ref<RectTransform> parent);
  Ref<UIPanel> Pop();
  /// Awaits the re-entry of the new top, if there is one.
  Task<> ReEnterTop(bool isLogged);

  std::string Prefix() const;
  std::string PathOf(std::string_view key) const;

  std::vector<Ref<UIPanel>> _panelStack;
  Ref<IUiPathDbDataModel> _uiPathDbDataModel;
  Ref<IUiPathDbDataModel> _preDownloadUiPathDbDataModel;
  Ref<RectTransform> _panelRootTransform;
  Ref<RectTransform> _loadingRootTransform;
  std::optional<std::string> _resourceDownloadCanvasPath;
  Ref<MainSceneObjectManager> _mainSceneObjectManager;
  Ref<Container> _container;

  Ref<UIPanel> _loadingPanel;
  /// A loading panel is being made, and whether it is still wanted once it is there: one that is
  /// closed on its way is closed as it arrives, and a show on its way adds no second one.
  bool _isLoadingPanelPending = false;
  bool _isLoadingPanelWanted = false;
  Ref<UIPanel> _initPanel;
  Ref<UIPanel> _preDownloadPanel;
};

}  // namespace miravo
