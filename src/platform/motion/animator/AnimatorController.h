#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/motion/clips/AnimationClip.h"

namespace miravo {

/// The states of an animator and the ways between them; docs/motion.md has the format. Inside it,
/// states and parameters refer to each other by position.
class AnimatorController : public Asset {
 public:
  enum class ParameterKind { Trigger, Bool, Float };

  struct Parameter {
    std::string name;
    ParameterKind kind;
    float initial = 0;
  };

  struct State {
    std::string name;
    Ref<AnimationClip> clip;
    float speed = 1;
    /// The parameter that gives the normalised time, in place of the clock.
    std::optional<size_t> timeParameter;
  };

  struct Condition {
    size_t parameter;
    bool isAbove;
    float threshold;
  };

  struct Transition {
    /// None for any state.
    std::optional<size_t> from;
    size_t to = 0;
    std::optional<size_t> trigger;
    std::optional<Condition> condition;
    std::optional<float> exitTime;
    float fade = 0;
  };

  /// Begins in its first state.
  struct Layer {
    std::vector<State> states;
    std::vector<Transition> transitions;

    std::optional<size_t> FindState(std::string_view name) const;
  };

  static constexpr std::string_view kExtensions[] = {".controller"};
  static Ref<AnimatorController> Load(const AssetFile& file);
  static Ref<AnimatorController> ReadInPlace(const JsonReader& json);

  explicit AnimatorController(const JsonReader& json);

  const std::vector<Layer>& Layers() const { return _layers; }
  const std::vector<Parameter>& Parameters() const { return _parameters; }
  std::optional<size_t> FindParameter(std::string_view name, ParameterKind kind) const;
  /// The first clip of that name; empty when there is none.
  Ref<AnimationClip> FindClip(std::string_view name) const;

 private:
  void ReadLayer(const JsonReader& json, FieldList others);
  State ReadState(const std::string& name, const JsonReader& json) const;
  Transition ReadTransition(const JsonReader& json, const Layer& layer);
  Condition ReadCondition(const JsonReader& json) const;
  size_t RequireParameter(std::string_view name, ParameterKind kind, const JsonReader& place) const;
  size_t DeclareTrigger(const std::string& name);

  std::vector<Parameter> _parameters;
  std::vector<Layer> _layers;
};

}  // namespace miravo
