#pragma once

#include "platform/core/base/DateTime.h"
#include "platform/inject/Injector.h"
#include "platform/inject/Service.h"
#include "platform/scene/Component.h"

namespace miravo {

/// Measures one span of calendar time, from `StartLogging` to `EndLogging`.
class ScreenDebugHandler : public Service<> {
 public:
  void StartLogging();
  /// Only while logging.
  void EndLogging();
  void ResetTimeSpan();

  /// In seconds: the measured span, or zero.
  float LoadSceneTimeSpan() const;
  /// While logging, and once a span was measured.
  bool CanShow() const;

 private:
  DateTime _beginDateTime;
  bool _isStartLogging = false;
  DateTime::duration _timeSpan{};
};

/// Draws the handler's span as a green label near the bottom left of the screen whenever it can
/// be shown. Without a handler bound in its container it draws nothing.
class ScreenDebugHandlerBehaviour final : public Component, public IInjectable {
 public:
  static constexpr float kFontSize = 50;

  void Inject(const Injector& inject) override { inject.Optional(_handler); }
  void SetHandler(Ref<ScreenDebugHandler> handler) { _handler = std::move(handler); }

 protected:
  void OnUpdate() override;

 private:
  Ref<ScreenDebugHandler> _handler;
};

}  // namespace miravo
