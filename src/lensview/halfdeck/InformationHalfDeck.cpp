/*
 * Wires a drag trigger and two buttons to a sliding sheet while the component is enabled. Drags
 * move the sheet within the limits, and their end chooses between open and closed. Both outcomes
 * run through OpenHalfDeck and CloseHalfDeck, which start a slide and leave the last step, showing
 * the close button or deactivating the sheet, to its completion.
 */
#include "lensview/halfdeck/InformationHalfDeck.h"

#include <ranges>

#include "platform/core/base/Log.h"
#include "platform/widgets/controls/Button.h"
#include "platform/widgets/controls/EventTrigger.h"
#include "platform/widgets/controls/ScrollView.h"

namespace miravo {

void InformationHalfDeck::Fields(FieldList& fields) {
  Component::Fields(fields);
  fields("_eventTrigger", _eventTrigger);
  fields("_rt", _rt);
  fields("_scrollRect", _scrollRect);
  fields("fullscreenButton", fullscreenButton);
  fields("closeButton", closeButton);
  fields("onShowAnimation", onShowAnimation);
  fields("onCloseAnimation", onCloseAnimation);
  fields("infoHalfDeckDragToCloseYThreshold", infoHalfDeckDragToCloseYThreshold);
  fields("infoHalfDeckDragMin", infoHalfDeckDragMin);
  fields("infoHalfDeckDragMax", infoHalfDeckDragMax);
}

void InformationHalfDeck::Methods(MethodList& methods) {
  Component::Methods(methods);
  methods("ToggleLensViewHalfDeck", this, &InformationHalfDeck::ToggleLensViewHalfDeck);
  methods("OpenHalfDeck", this, &InformationHalfDeck::OpenHalfDeck);
  methods("CloseHalfDeck", this, &InformationHalfDeck::CloseHalfDeck);
}

void InformationHalfDeck::OnEnable() {
  if (_eventTrigger) {
    auto& entries = _eventTrigger->entries;
    if (!entries.empty()) entries[0].calls.Add(this, &InformationHalfDeck::EventEndDrag);
    if (entries.size() > 1) entries[1].calls.Add(this, &InformationHalfDeck::EventDrag);
  }
  if (fullscreenButton) {
    // Cleared before adding, so that a tap calls the handler once however often the component is
    // enabled. Listeners added to this button elsewhere go as well.
    fullscreenButton->OnClick.Clear();
    fullscreenButton->OnClick.Add(this, &InformationHalfDeck::ButtonClickToggle);
  }
  if (closeButton) {
    closeButton->OnClick.Clear();
    closeButton->OnClick.Add(this, &InformationHalfDeck::CloseHalfDeck);
  }
}

void InformationHalfDeck::OnDisable() {
  if (_eventTrigger) {
    // Covers the two entries that OnEnable wires, and simply stops earlier when the trigger has
    // fewer.
    for (auto& entry : _eventTrigger->entries | std::views::take(2)) entry.calls.Clear();
  }
  if (fullscreenButton) fullscreenButton->OnClick.Clear();
  if (closeButton) closeButton->OnClick.Clear();
}

void InformationHalfDeck::ToggleLensViewHalfDeck() {
  if (IsShown()) {
    CloseHalfDeck();
  } else {
    OpenHalfDeck();
  }
}

void InformationHalfDeck::ButtonClickToggle() {
  Log::Info("button click toggle half deck");
  ToggleLensViewHalfDeck();
}

void InformationHalfDeck::OpenHalfDeck() {
  StopScrolling();
  // Active before the slide begins, since the sheet must be visible while it moves and IsShown
  // reads this flag.
  _rt->Owner().SetActive(true);
  SlideHalfDeck(*_rt, onShowAnimation).OnComplete(this, &InformationHalfDeck::ShowCloseButton);
}

void InformationHalfDeck::CloseHalfDeck() {
  StopScrolling();
  // The button goes at once, but the sheet stays active until the slide completes, so IsShown is
  // still true while it closes.
  if (closeButton) closeButton->Owner().SetActive(false);
  SlideHalfDeck(*_rt, onCloseAnimation).OnComplete(this, &InformationHalfDeck::HideSheet);
}

void InformationHalfDeck::EventDrag(const PointerEvent& event) {
  FollowHalfDeckDrag(*_rt, event, Limits());
}

void InformationHalfDeck::EventEndDrag(const PointerEvent& /*event*/) {
  // With the default threshold of -175, a release at -200 closes the sheet and one at -100 slides
  // it open again. The toggle closes here because a sheet being dragged is active.
  if (Limits().ClosesWhenReleasedAt(_rt->AnchoredPosition().y)) {
    ToggleLensViewHalfDeck();
  } else {
    OpenHalfDeck();
  }
}

HalfDeckDragLimits InformationHalfDeck::Limits() const {
  return {.dragToCloseYThreshold = infoHalfDeckDragToCloseYThreshold,
          .dragMin = infoHalfDeckDragMin,
          .dragMax = infoHalfDeckDragMax};
}

bool InformationHalfDeck::IsShown() const { return _rt->Owner().IsActiveSelf(); }

void InformationHalfDeck::StopScrolling() const {
  if (_scrollRect) _scrollRect->StopMovement();
}

void InformationHalfDeck::ShowCloseButton() {
  if (closeButton) closeButton->Owner().SetActive(true);
}

void InformationHalfDeck::HideSheet() { _rt->Owner().SetActive(false); }

}  // namespace miravo
