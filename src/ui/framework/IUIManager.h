#pragma once

#include <any>
#include <string>
#include <string_view>

#include "platform/core/tasks/Task.h"
#include "platform/inject/Service.h"
#include "ui/error/ErrorMessage.h"

namespace miravo {

class UIPanel;

/// The keys of the module's own screens in a storybook's UI model: each member's name is its key.
enum class UiPanelType {
  LANDING_PAGE = 0,
  INTRODUCTION_PAGE = 1,
  PERMISSION_PAGE = 2,
  OUT_OF_RANGE_PAGE = 3,
  LENS_VIEW_PAGE = 4,
  CHOOSE_MAGIC_PANEL = 5,
  APP_INIT_CANVAS = 6,
  FILTER_LOCATION_MAP_PAGE = 7,
  LENS_VIEW_MEDIA_PREVIEW_PAGE = 8,
};

/// The key of a panel type, as the UI model maps it.
std::string_view KeyOf(UiPanelType panelType);

/// The one way in which screens are opened and closed: a stack of panels whose top is the
/// foreground, and three single slots outside it (the loading panel and the two download canvases
/// of the start-up). One per storybook scene. Main thread only.
///
/// A panel is pushed once its `OnOpen` is done; the former top has had `OnLeaveForeground` before
/// the new one was created; after any close the new top has had `OnReEnterForeground` before the
/// close is done. A key that the UI model does not map opens and closes nothing.
class IUIManager : public IInitializable {
 public:
  using Extends = TypeList<IInitializable>;

  static constexpr std::string_view UIPathDbDataModelId = "UIModel";
  static constexpr std::string_view PreDownloadUIPathDbDataModelId = "PreDownloadUIModel";
  static constexpr std::string_view LoadingPanelKey = "LOADING_PAGE";
  static constexpr std::string_view ErrorPanelKey = "ERROR_PAGE";

  /// The app-init canvas, from the built-in resources under the panel root. Fails when the
  /// storybook names none; empty when its template has no panel.
  virtual Task<Ref<UIPanel>> ShowResourceDownloadCanvas() = 0;
  virtual void CloseResourceDownloadCanvas() = 0;
  /// The pre-download canvas of a key of the pre-download UI model; empty when it cannot be made.
  virtual Task<Ref<UIPanel>> ShowPreDownloadPanelByKey(std::string key) = 0;
  virtual void ClosePreDownloadPanelByKey() = 0;

  /// Each call stacks a further error panel, which gets the message through `Setup`.
  virtual Task<> ShowErrorPanel(ErrorMessage errorMessage) = 0;
  /// Starts closing the topmost error panel, with whatever lies above it.
  virtual void CloseErrorPanel() = 0;

  /// Outside the stack; a second show while one is shown, or under way, adds none.
  virtual Task<> ShowLoadingPanel() = 0;
  virtual void CloseLoadingPanel() = 0;

  // With `allowMultiple` a name may be stacked more than once: each such panel's id gets "_N",
  // N being the number of panels stacked when it was made. `userData` goes to `Setup` when given.
  virtual Task<> ShowPanel(UiPanelType panelType, bool allowMultiple = false,
                           std::any userData = {}) = 0;
  virtual Task<> ShowPanelByKey(std::string key, bool allowMultiple = false,
                                std::any userData = {}) = 0;
  /// By the template path below the UI model's prefix.
  virtual Task<> ShowPanelByName(std::string name, bool allowMultiple = false,
                                 std::any userData = {}) = 0;

  /// The top of the stack; empty, with an error logged, when nothing is stacked.
  virtual Ref<UIPanel> CurrentPanel() = 0;
  /// Whether a panel of this type is on the stack; false for a type that the UI model does not map.
  virtual bool IsStacked(UiPanelType panelType) const = 0;

  virtual Task<> CloseTopPanel() = 0;
  /// Closes the panels above the one of this type, or all of them when none has it.
  virtual Task<> ClosePanelTil(UiPanelType panelType) = 0;
  /// Closes the panels above the one whose id is this name, or all of them when none has it.
  virtual Task<> ClosePanelTil(std::string panelName) = 0;
  /// Closes down to and including the topmost panel whose id contains the name; nothing when none
  /// does, or when the name is empty.
  virtual Task<> ClosePanelByName(std::string name) = 0;
  virtual Task<> ClosePanelByKey(std::string key) = 0;
  /// Closes every stacked panel, top first, awaiting each; the slots stay as they are.
  virtual Task<> DestroyAllPanels() = 0;
};

}  // namespace miravo
