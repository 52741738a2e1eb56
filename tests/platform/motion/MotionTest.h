#pragma once

#include "platform/motion/MotionComponents.h"
#include "platform/motion/animator/Animator.h"
#include "platform/motion/timeline/ITimeControl.h"
#include "platform/scene/templates/Wiring.h"
#include "support/AppTest.h"

namespace miravo {

/// Has a field of each kind, and notes what is done to it.
class Puppet : public Component, public ITimeControl {
 public:
  float level = -1;
  Color color;
  std::string label;
  Ref<TextAsset> script;

  int changeCount = 0;
  std::vector<std::string> notes;
  std::vector<double> times;

  void Note(const std::string& note) { notes.push_back(note); }

  void Fields(FieldList& fields) override {
    Component::Fields(fields);
    fields("level", level);
    fields("color", color);
    fields("label", label);
    fields("script", script);
  }
  void OnFieldsChanged() override { ++changeCount; }
  void Methods(MethodList& methods) override {
    Component::Methods(methods);
    methods("Note", this, &Puppet::Note);
    methods("Vanish", &Owner(), &SceneObject::DestroyNow);
  }

  void OnControlTimeStart() override { Note(IsActiveAndEnabled() ? "start" : "start asleep"); }
  void SetTime(double seconds) override { times.push_back(seconds); }
  void OnControlTimeStop() override { Note("stop"); }
};

class MotionTest : public AppTest {
 protected:
  MotionTest() {
    RegisterMotionComponents();
    AppWide<ComponentRegistry>().Add<Puppet>();
  }

  /// Builds an object with a puppet and the given component, and a child "Arm" with a puppet.
  void BuildWith(std::string_view component) {
    object = Build(Format(R"({{"name": "Toy", "Puppet": {{}}, {0},
                               "children": [{{"name": "Arm", "Puppet": {{}}}}]}})",
                          component));
    puppet = object->GetComponent<Puppet>();
    arm = object->Find("Arm")->GetComponent<Puppet>();
    animator = object->GetComponent<Animator>();
  }

  void BuildAnimator(std::string_view controller) {
    BuildWith(Format(R"("Animator": {{"controller": {0}}})", controller));
  }

  /// Frames of a quarter of a second, which add up exactly.
  static void RunQuarters(int count = 1) { RunFrames(count, Seconds(0.25)); }

  Ref<SceneObject> object;
  Ref<Puppet> puppet;
  Ref<Puppet> arm;
  Ref<Animator> animator;
};

}  // namespace miravo
