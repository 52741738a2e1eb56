#pragma once

#include <string>
#include <vector>

#include "platform/scene/SceneObject.h"

namespace miravo {

/// Swaps two groups of objects as the phone turns: landscape-left shows `portraitSpecifics` and
/// portrait shows `landscapeSpecific`, each group fading by its tween animation where it has one.
/// The other orientations change nothing. The keys Q and E do the same as the two turns, for a
/// desktop. It applies the group every frame for as long as the orientation holds.
class FadeInHandler : public Component {
 public:
  std::vector<Ref<SceneObject>> portraitSpecifics;
  std::vector<Ref<SceneObject>> landscapeSpecific;

  void Fields(FieldList& fields) override;

 protected:
  void OnUpdate() override;

 private:
  static void Show(const std::vector<Ref<SceneObject>>& shown,
                   const std::vector<Ref<SceneObject>>& hidden);
};

/// A text and a flag that a template can leave on an object for whoever looks.
class PelkoUserData : public Component {
 public:
  std::string stringData;
  bool boolData = false;

  void Fields(FieldList& fields) override;
};

}  // namespace miravo
