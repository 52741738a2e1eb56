#pragma once

#include <algorithm>

#include "foundation/collections/deque/SharedSpan.h"
#include "foundation/collections/interfaces/Unions.h"

namespace miravo {

enum class DequeOrder { Fifo, Lifo };

/// Walks the slots that held a deque's items when it was made. It sees what is written to them
/// later but no item that is added, and stays with the old array when the deque moves to a new one.
template <class T, DequeOrder Order>
class DequeEnumerator final : public IEnumerableEnumerator<T> {
 public:
  DequeEnumerator(const SharedSpan<T>& buffer, int head, int count)
      : _buffer(buffer), _head(head), _count(count) {}

  bool MoveNext() override {
    _step = std::min(_step + 1, _count);
    return _step < _count;
  }

  /// Throws `InvalidOperationError` unless `MoveNext` has just given true.
  T Current() const override {
    if (_step < 0 || _step >= _count) throw InvalidOperationError("There is no current item.");
    const int position = Order == DequeOrder::Fifo ? _step : _count - 1 - _step;
    const int beforeWrap = _buffer.size() - _head;
    return _buffer[position < beforeWrap ? _head + position : position - beforeWrap];
  }

  void Reset() override { throw NotSupportedError("A deque's enumerator cannot be reset."); }

 private:
  SharedSpan<T> _buffer;
  int _head;
  int _count;
  int _step = -1;
};

}  // namespace miravo
