#pragma once

#include <cstdint>

#include "platform/scene/SceneObject.h"

namespace miravo {

/// The share of the workload that is done, from 0 to 1; 0 while the workload is unknown.
inline float ProgressOf(int64_t doneBytes, int64_t totalBytes) {
  return totalBytes > 0 ? static_cast<float>(doneBytes) / static_cast<float>(totalBytes) : 0.0f;
}

/// The view component of a download panel that the panel stack returned: on the panel's object
/// or below it. Empty without a panel.
template <class View, class Panel>
Ref<View> FindView(const Ref<Panel>& panel) {
  if (!panel) return nullptr;
  return panel->Owner().template GetComponentInChildren<View>(Inactive::Included);
}

}  // namespace miravo
