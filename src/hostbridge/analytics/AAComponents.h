#pragma once

#include <string>

#include "hostbridge/analytics/IAAManager.h"
#include "platform/inject/Injector.h"
#include "platform/scene/Component.h"

namespace miravo {

class Toggle;

/// The base of a component that fires the record that its template presets.
class AATracker : public Component, public IInjectable {
 public:
  void FireAATracking() { _aaManager->FireAnalyticEvent(_aaTrackingValue); }

  void Inject(const Injector& inject) override { inject(_aaManager); }
  void Fields(FieldList& fields) override;
  void Methods(MethodList& methods) override;

 protected:
  ValueContent _aaTrackingValue;

 private:
  Ref<IAAManager> _aaManager;
};

/// Fires its record when the button that the template wires to it is clicked.
class AAButton final : public AATracker {
 public:
  void SetValueName(std::string name) { _aaTrackingValue.name = std::move(name); }

  void Methods(MethodList& methods) override;
};

/// Fires its record each time its toggle goes on, while it is enabled; going off fires nothing.
class AAToggle final : public AATracker {
 public:
  void Fields(FieldList& fields) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnValueChanged(bool isOn);

  Ref<Toggle> _toggle;
};

/// Fires its record each time the page is shown.
class AAPage final : public AATracker {
 protected:
  void OnEnable() override { FireAATracking(); }
};

}  // namespace miravo
