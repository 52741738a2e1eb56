/*
 * Passes the pointer callbacks of the object on to the entries of the matching type, through one
 * shared loop. The same entries decide which gestures the object claims, so a change to them
 * counts from the next question on.
 */
#include "platform/widgets/controls/EventTrigger.h"

namespace miravo {
namespace {

using enum PointerEventType;

bool IsForDrags(const EventTrigger::Entry& entry) {
  return entry.type == BeginDrag || entry.type == Drag || entry.type == EndDrag;
}

}  // namespace

// One entry for a press is enough, even beside entries for drags. With no entries all_of holds, so
// an empty trigger takes no presses.
bool EventTrigger::TakesPresses() const { return !std::ranges::all_of(entries, IsForDrags); }

void EventTrigger::OnPointerDown(const PointerEvent& event) { Raise(PointerDown, event); }

void EventTrigger::OnPointerUp(const PointerEvent& event) { Raise(PointerUp, event); }

void EventTrigger::OnPointerClick(const PointerEvent& event) { Raise(PointerClick, event); }

DragClaim EventTrigger::ClaimDrag(Vec2) const {
  return std::ranges::any_of(entries, IsForDrags) ? DragClaim::Wanted : DragClaim::None;
}

void EventTrigger::OnBeginDrag(const PointerEvent& event) { Raise(BeginDrag, event); }

void EventTrigger::OnDrag(const PointerEvent& event) { Raise(Drag, event); }

void EventTrigger::OnEndDrag(const PointerEvent& event) { Raise(EndDrag, event); }

void EventTrigger::Fields(FieldList& fields) {
  Component::Fields(fields);
  fields("entries", entries);
}

void EventTrigger::Raise(PointerEventType type, const PointerEvent& event) const {
  // Walks a copy, as a handler may add an entry and so reallocate the list.
  for (const Entry& entry : std::vector(entries)) {
    if (entry.type == type) entry.calls.Raise(event);
  }
}

}  // namespace miravo
