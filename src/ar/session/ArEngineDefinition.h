#pragma once

#include <string>

#include "ar/session/IObjectTarget.h"
#include "ar/session/TargetType.h"
#include "platform/core/lifetime/Object.h"

namespace miravo {

/// A target of the tracking session: its kind, its name in the dataset, and the full path of the
/// dataset's description file.
class ArEngineDefinition : public Object, public IObjectTargetDefinition {
 public:
  ArEngineDefinition(TargetType type, std::string targetName, std::string xmlPath)
      : Type(type), TargetName(std::move(targetName)), XmlPath(std::move(xmlPath)) {}

  TargetType Type;
  std::string TargetName;
  std::string XmlPath;
  /// For area targets: whether the host supplies the device's position; the session refuses it.
  bool RequiresExternalPositions = false;
};

}  // namespace miravo
