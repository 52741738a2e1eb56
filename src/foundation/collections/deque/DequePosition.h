#pragma once

#include <algorithm>

#include "platform/core/base/Errors.h"

namespace miravo {

/// A count from the first item or, made with `FromEnd`, back from the end.
class DequePosition {
 public:
  /// A negative count throws `ArgumentOutOfRangeError`.
  DequePosition(int count) : _count(count) {
    if (count < 0) throw ArgumentOutOfRangeError("A position must not be negative.");
  }

  /// `FromEnd(1)` is the last item.
  static DequePosition FromEnd(int count) {
    DequePosition position(count);
    position._isFromEnd = true;
    return position;
  }

  /// Among `length` items. It may lie outside them.
  int Offset(int length) const { return _isFromEnd ? length - _count : _count; }

 private:
  int _count;
  bool _isFromEnd = false;
};

/// The items from `start` up to, but without, `end`; all of them by default.
struct DequeRange {
  struct Clamped {
    int offset;
    int count;
  };

  DequePosition start = 0;
  DequePosition end = DequePosition::FromEnd(0);

  /// Cuts the range to the `length` items that there are.
  Clamped Clamp(int length) const {
    const int first = std::clamp(start.Offset(length), 0, length);
    return {first, std::clamp(end.Offset(length), first, length) - first};
  }
};

}  // namespace miravo
