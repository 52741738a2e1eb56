#pragma once

#include <vector>

#include "platform/scene/templates/Template.h"
#include "platform/widgets/controls/Button.h"
#include "platform/widgets/controls/ScrollView.h"

namespace miravo {

/// Lines up the active children of its scroll view's content as panels, and always comes to rest
/// with one of them in the middle of the viewport. A panel without a fixed size is as large as the
/// viewport.
///
/// A panel is centred when the content's anchored position is half the viewport's size along the
/// axis, less the panel's anchored position.
class Carousel final : public Widget, public IDragHandler {
 public:
  /// The panel now in the middle and the one before it. Raised in a late update, never from a call:
  /// for each panel that a finger drags through the middle, and for the one that the carousel makes
  /// for by itself, but not for those on the way there, nor for the starting panel.
  WiredEvent<int, int> OnPanelCentered;

  RectTransform& Content() const { return *_scrollView->Content(); }
  RectTransform& Viewport() const { return _scrollView->Viewport(); }
  Axis MovementAxis() const { return _isVertical ? kVertical : kHorizontal; }

  /// The three may be empty. The toggles in the pagination show which panel is centred.
  const Ref<Button>& PreviousButton() const { return _previousButton; }
  const Ref<Button>& NextButton() const { return _nextButton; }
  const Ref<SceneObject>& Pagination() const { return _pagination; }

  int PanelCount() const { return static_cast<int>(Panels().size()); }
  /// Throws `IndexOutOfRangeError`.
  RectTransform& Panel(int index) const;
  int CenteredPanel() const { return _centered.value_or(Target()); }

  /// The object becomes the content's last child.
  Ref<SceneObject> AddToBack(const Ref<SceneObject>& panel);
  Ref<SceneObject> AddToBack(const Template& panel);
  /// Destroys the last panel, if there is one. It stops counting at once.
  void RemoveFromBack();

  /// Moves there over the next frames. An index beyond an end means that end. Before the late
  /// update that first finds panels, it only chooses the starting panel, so nothing is raised.
  void GoToPanel(int index);
  void GoToPreviousPanel() { GoToPanel(Target() - 1); }
  void GoToNextPanel() { GoToPanel(Target() + 1); }

  DragClaim ClaimDrag(Vec2) const override { return DragClaim::None; }
  void OnEndDrag(const PointerEvent& event) override;

  void Fields(FieldList& fields) override;
  void Methods(MethodList& methods) override;

 protected:
  void AddRequiredComponents() override;
  void OnWake() override;
  void OnEnable() override { _scrollView->SetGlides(false); }
  void OnLateUpdate() override;
  void OnDisable() override;

 private:
  /// Good until the next call.
  const std::vector<RectTransform*>& Panels() const;
  /// Places the panels and finds their stops.
  void Arrange();
  /// The panel whose stop is nearest to this position of the content.
  int NearestTo(float position) const;
  float Position() const { return Content().AnchoredPosition()[MovementAxis()]; }
  void SetPosition(float position);
  int Target() const { return _target.value_or(_startingPanel); }
  void ShowPagination() const;

  Ref<ScrollView> _scrollView;
  bool _isVertical = false;
  float _spacing = 0;
  int _startingPanel = 0;
  Ref<Button> _previousButton;
  Ref<Button> _nextButton;
  Ref<SceneObject> _pagination;

  /// For each panel, the content's position that centres it.
  std::vector<float> _stops;
  mutable std::vector<RectTransform*> _panels;
  std::optional<int> _target;
  /// None until there are panels, which then appear with the target in the middle.
  std::optional<int> _centered;
  float _speed = 0;
};

}  // namespace miravo
