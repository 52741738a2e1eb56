#pragma once

#include <optional>

#include "platform/core/tasks/CompletionSource.h"

namespace miravo {

/// Tells whether its source was cancelled. A default token never is. Main thread only.
class CancellationToken {
 public:
  CancellationToken() = default;

  bool IsCanceled() const { return _canceled && _canceled->IsDone(); }
  void ThrowIfCanceled() const {
    if (IsCanceled()) throw CanceledError();
  }

  /// Succeeds at the moment of the cancellation.
  Task<> WhenCanceled() const { return _canceled ? *_canceled : CompletionSource<>().GetTask(); }

  bool operator==(const CancellationToken& other) const { return Source() == other.Source(); }

 private:
  friend class CancellationSource;

  explicit CancellationToken(Task<> canceled) : _canceled(std::move(canceled)) {}
  const TaskState* Source() const { return _canceled ? _canceled->GetState() : nullptr; }

  std::optional<Task<>> _canceled;
};

class CancellationSource {
 public:
  CancellationToken Token() const { return CancellationToken(_canceled.GetTask()); }
  bool IsCanceled() const { return Token().IsCanceled(); }
  void Cancel() const { _canceled.SetResult(); }

 private:
  CompletionSource<> _canceled;
};

}  // namespace miravo
