/*
 * Labels the debug canvas by environment and keeps its object across scenes.
 */
#include "debug/profiler/DebugUICanvasController.h"

#include "platform/scene/SceneObject.h"
#include "platform/widgets/text/Text.h"
#include "shell/settings/AppSymbols.h"

namespace miravo {

void DebugUICanvasController::OnEnable() {
  // In production `_text` is not touched, so it keeps its own text.
  if (AppSymbols::Environment() != EnvironmentEnum::PRODUCTION) {
    _text->SetText(std::string(kStagingText));
  }
  Owner().KeepAcrossScenes();
}

void DebugUICanvasController::Fields(FieldList& fields) {
  Component::Fields(fields);
  fields("_text", _text);
}

}  // namespace miravo
