#pragma once

#include <vector>

#include "platform/scene/templates/Wiring.h"
#include "platform/widgets/input/PointerHandlers.h"

namespace miravo {

/// Numbered as stored templates number them, which leave gaps for kinds of event that have no use
/// here.
enum class PointerEventType {
  PointerDown = 2,
  PointerUp = 3,
  PointerClick = 4,
  Drag = 5,
  BeginDrag = 13,
  EndDrag = 14,
};

/// Offers the pointer events of its object as events. It takes presses, or drags, only while it has
/// an entry for one.
class EventTrigger final : public Component, public IPressHandler, public IDragHandler {
 public:
  struct Entry {
    PointerEventType type = PointerEventType::PointerClick;
    WiredEvent<const PointerEvent&> calls;

    MIRAVO_FIELDS(type, calls)
  };

  /// Those of one type are raised in their order.
  std::vector<Entry> entries;

  /// Appends an entry with one handler.
  template <class Owner, class Function>
  void Add(PointerEventType type, Owner* owner, Function function) {
    entries.emplace_back(Entry{.type = type}).calls.Add(owner, std::move(function));
  }

  bool TakesPresses() const override;
  void OnPointerDown(const PointerEvent& event) override;
  void OnPointerUp(const PointerEvent& event) override;
  void OnPointerClick(const PointerEvent& event) override;

  DragClaim ClaimDrag(Vec2 way) const override;
  void OnBeginDrag(const PointerEvent& event) override;
  void OnDrag(const PointerEvent& event) override;
  void OnEndDrag(const PointerEvent& event) override;

  void Fields(FieldList& fields) override;

 private:
  void Raise(PointerEventType type, const PointerEvent& event) const;
};

}  // namespace miravo
