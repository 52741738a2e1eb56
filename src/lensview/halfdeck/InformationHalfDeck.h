#pragma once

#include "lensview/halfdeck/HalfDeckMotion.h"

namespace miravo {

class Button;
class EventTrigger;
class ScrollView;

/// A half-height information sheet that slides up from the bottom of a screen. The visitor drags
/// it within limits, and on release it snaps open again or closes; the full-screen button toggles
/// it and the close button, shown only while it is open, closes it. It works through the wiring it
/// adds while enabled; no code calls it.
///
/// What the template holds: the sheet, its scroll view, and an event trigger whose first entry is
/// the end of a drag and whose second the drag itself; the two buttons may be left out.
class InformationHalfDeck : public Component {
 public:
  Ref<Button> fullscreenButton;
  Ref<Button> closeButton;
  HalfDeckDoAnimation onShowAnimation;
  HalfDeckDoAnimation onCloseAnimation;
  float infoHalfDeckDragToCloseYThreshold = -175;
  float infoHalfDeckDragMin = -500;
  float infoHalfDeckDragMax = 75;

  void ToggleLensViewHalfDeck();
  void ButtonClickToggle();
  void OpenHalfDeck();
  void CloseHalfDeck();
  void EventDrag(const PointerEvent& event);
  void EventEndDrag(const PointerEvent& event);

  void Fields(FieldList& fields) override;
  void Methods(MethodList& methods) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  HalfDeckDragLimits Limits() const;
  bool IsShown() const;
  void StopScrolling() const;
  void ShowCloseButton();
  void HideSheet();

  Ref<EventTrigger> _eventTrigger;
  /// The sheet.
  Ref<RectTransform> _rt;
  Ref<ScrollView> _scrollRect;
};

}  // namespace miravo
