#pragma once

#include "content/config/ConfigSchema.h"
#include "platform/core/tasks/Task.h"

namespace miravo {

/// Hands out the storybook's configuration models by type, once the patch update has put the
/// files in place. It never completes within the call, and waits as long as the configuration is
/// not ready. A file that does not parse fails the task, whatever `silent` says.
class IConfigLoader {
 public:
  virtual ~IConfigLoader() = default;

  /// With `silent`, a missing file gives null instead of an `InvalidDataError`.
  template <class T>
  Task<Ref<T>> GetAsync(bool silent = false) {
    return Typed<T>(GetModelAsync(&ConfigModelTypeOf<T>(), silent));
  }

 protected:
  /// A `ConfigModelHolder` of the type, or null.
  virtual Task<Ref<Object>> GetModelAsync(const ConfigModelType* type, bool silent) = 0;

 private:
  template <class T>
  static Task<Ref<T>> Typed(Task<Ref<Object>> loading) {
    const Ref<Object> found = co_await loading;
    const auto holder = found.As<ConfigModelHolder<T>>();
    co_return holder ? Ref<T>(&holder->model, &holder->GetLifetime()) : nullptr;
  }
};

}  // namespace miravo
