/*
 * Holds a start time, a running flag and the last finished span, which the overlay checks on each
 * update and draws in seconds.
 */
#include "debug/profiler/ScreenDebugHandler.h"

#include "platform/core/base/Format.h"
#include "platform/core/loop/Clock.h"
#include "platform/render/Screen.h"
#include "platform/widgets/text/ScreenLabels.h"

namespace miravo {

void ScreenDebugHandler::StartLogging() {
  _beginDateTime = AppWide<Clock>().UtcNow();
  _isStartLogging = true;
}

void ScreenDebugHandler::EndLogging() {
  // Without this check a second call would measure again from the old start.
  if (!_isStartLogging) return;
  _isStartLogging = false;
  _timeSpan = AppWide<Clock>().UtcNow() - _beginDateTime;
}

void ScreenDebugHandler::ResetTimeSpan() {
  _isStartLogging = false;
  _timeSpan = {};
}

float ScreenDebugHandler::LoadSceneTimeSpan() const {
  return std::chrono::duration<float>(_timeSpan).count();
}

bool ScreenDebugHandler::CanShow() const {
  // While logging runs, the label shows the previous span or 0, as the new one is set only at the
  // end. A clock set back meanwhile can give a negative span, which stays hidden.
  return _isStartLogging || _timeSpan > DateTime::duration::zero();
}

void ScreenDebugHandlerBehaviour::OnUpdate() {
  if (!_handler || !_handler->CanShow()) return;
  // 300 by 50 pixels, 50 from the left and with its top 100 above the bottom of the screen.
  DrawLabel(Rect::Between({50, 50}, {350, 100}),
            Format("time spent : {0}", _handler->LoadSceneTimeSpan()),
            {.fontSize = kFontSize, .color = Color(0, 1, 0, 1)});
}

}  // namespace miravo
