/*
 * Reads a controller from JSON and turns the names in it into positions, so that playing it needs
 * no lookups by name for its transitions. Parameters come first, then each layer with its states,
 * then the transitions, because each step looks up what the earlier ones have stored. Triggers are
 * the exception: they are declared by their first mention. Whatever does not resolve is reported
 * at the JSON value concerned.
 */
#include "platform/motion/animator/AnimatorController.h"

namespace miravo {
namespace {

template <class Visit>
void ForEachItem(const JsonReader& object, std::string_view key, Visit visit) {
  const auto list = object.Member(key);
  // A missing list counts as an empty one.
  for (size_t index = 0; list && index < list->ItemCount(); ++index) visit(list->Item(index));
}

size_t RequireState(const AnimatorController::Layer& layer, const JsonReader& name) {
  const auto state = layer.FindState(name.Text());
  if (!state) name.Fail(Format("there is no state '{0}'", name.Text()));
  return *state;
}

}  // namespace

std::optional<size_t> AnimatorController::Layer::FindState(std::string_view name) const {
  // Of two states with the same name, the first is found.
  const auto state = std::ranges::find(states, name, &State::name);
  return state == states.end() ? std::nullopt : std::optional<size_t>(state - states.begin());
}

Ref<AnimatorController> AnimatorController::Load(const AssetFile& file) {
  return file.ReadAsset(ReadInPlace);
}

Ref<AnimatorController> AnimatorController::ReadInPlace(const JsonReader& json) {
  return Make<AnimatorController>(json);
}

AnimatorController::AnimatorController(const JsonReader& json) {
  if (const auto parameters = json.Member("parameters")) {
    parameters->ForEachMember([&](const std::string& name, const JsonReader& value) {
      // The type of the initial value decides the kind: 1.5 makes a float that begins at 1.5, and
      // true makes a bool that begins at 1.
      _parameters.push_back(value.IsNumber()
                                ? Parameter{name, ParameterKind::Float, ReadJson<float>(value)}
                                : Parameter{name, ParameterKind::Bool, value.Bool() ? 1.f : 0.f});
    });
  }
  FieldList others;
  others.Allow({"parameters", "layers"});
  // States at the top level make the file itself the first layer, and any "layers" follow it. A
  // file with neither also goes this way, and so fails for its lack of states.
  if (json.Member("states") || !json.Member("layers")) {
    ReadLayer(json, others);
  } else {
    others.Read(json);
  }
  ForEachItem(json, "layers", [&](const JsonReader& layer) { ReadLayer(layer, {}); });
}

std::optional<size_t> AnimatorController::FindParameter(std::string_view name,
                                                        ParameterKind kind) const {
  for (size_t index = 0; index < _parameters.size(); ++index) {
    // The kind is part of the match, so a trigger and a bool may share a name and stay apart.
    if (_parameters[index].kind == kind && _parameters[index].name == name) return index;
  }
  return std::nullopt;
}

Ref<AnimationClip> AnimatorController::FindClip(std::string_view name) const {
  for (const Layer& layer : _layers) {
    for (const State& state : layer.states) {
      if (state.clip->Name() == name) return state.clip;
    }
  }
  return nullptr;
}

void AnimatorController::ReadLayer(const JsonReader& json, FieldList others) {
  others.Allow({"states", "triggers", "transitions"});
  others.Read(json);

  // States are read before triggers and transitions, which look theirs up in this layer. The
  // reference stays valid because nothing below adds a layer.
  Layer& layer = _layers.emplace_back();
  if (const auto states = json.Member("states")) {
    states->ForEachMember([&](const std::string& name, const JsonReader& state) {
      layer.states.push_back(ReadState(name, state));
    });
  }
  // A run enters state 0 of each layer without asking whether there is one.
  if (layer.states.empty()) json.Fail("a layer needs states");

  ForEachItem(json, "triggers", [&](const JsonReader& name) {
    // In this short form one name is both trigger and state: "Jump" leads from any state to the
    // state "Jump", without a fade, when the trigger "Jump" is set.
    layer.transitions.push_back(
        {.to = RequireState(layer, name), .trigger = DeclareTrigger(name.Text())});
  });
  ForEachItem(json, "transitions", [&](const JsonReader& transition) {
    layer.transitions.push_back(ReadTransition(transition, layer));
  });
}

AnimatorController::State AnimatorController::ReadState(const std::string& name,
                                                        const JsonReader& json) const {
  State state{.name = name};
  std::string time;
  FieldList fields;
  fields("clip", state.clip);
  fields("speed", state.speed);
  fields("time", time);
  // A state comes in three forms: a text that refers to a clip, an object with a "clip" and
  // settings beside it, or an object that is itself the clip. The last takes the state's name, and
  // `fields` goes along so that the settings can stand among the clip's own data. A plain text
  // leaves the speed at 1 and the time to the clock.
  if (json.IsText()) {
    ReadJson(json, state.clip);
  } else if (json.Member("clip")) {
    fields.Read(json);
  } else {
    state.clip = Make<AnimationClip>(name, json, fields);
  }
  // `FindClip` and the run use the clip of a state without checking it.
  if (!state.clip) json.Fail("the clip cannot be used");
  if (state.speed < 0) json.Fail("the speed is negative");
  if (!time.empty()) state.timeParameter = RequireParameter(time, ParameterKind::Float, json);
  return state;
}

AnimatorController::Transition AnimatorController::ReadTransition(const JsonReader& json,
                                                                  const Layer& layer) {
  Transition transition;
  FieldList fields;
  // These keys are only allowed here and are read one by one below, since they need lookups.
  fields.Allow({"from", "to", "trigger", "if"});
  fields("exitTime", transition.exitTime);
  fields("fade", transition.fade);
  fields.Read(json);

  const auto to = json.Member("to");
  if (!to) json.Fail("a transition needs a state to go to");
  transition.to = RequireState(layer, *to);
  if (const auto from = json.Member("from")) transition.from = RequireState(layer, *from);
  if (const auto name = json.Member("trigger")) transition.trigger = DeclareTrigger(name->Text());
  if (const auto condition = json.Member("if")) transition.condition = ReadCondition(*condition);
  // With nothing to wait for, the transition would be due at once. It waits for the end of the
  // clip instead.
  if (!transition.trigger && !transition.condition && !transition.exitTime) transition.exitTime = 1;
  return transition;
}

AnimatorController::Condition AnimatorController::ReadCondition(const JsonReader& json) const {
  const std::string whole = json.Text();
  // A view into `whole`, which therefore has to live as long as the parts cut from it.
  const std::string_view text = whole;
  const size_t sign = text.find_first_of("<>");
  if (sign == std::string_view::npos) {
    const bool isNegated = text.starts_with('!');
    // `isNegated` serves as the number of characters to skip. Bools are 0 or 1, so "!Grounded"
    // becomes Grounded < 0.5, which holds for 0, and "Grounded" becomes Grounded > 0.5.
    return {RequireParameter(text.substr(isNegated), ParameterKind::Bool, json), !isNegated, 0.5f};
  }
  const auto threshold = ParseNumber<float>(Trim(text.substr(sign + 1)));
  if (!threshold) json.Fail("expected Flag, !Flag, Number > 1 or Number < 1");
  // "Speed > 1.5" gives the parameter "Speed", `isAbove` true and the threshold 1.5. The
  // comparison is strict, so exactly 1.5 does not pass.
  return {RequireParameter(Trim(text.substr(0, sign)), ParameterKind::Float, json),
          text[sign] == '>', *threshold};
}

size_t AnimatorController::RequireParameter(std::string_view name, ParameterKind kind,
                                            const JsonReader& place) const {
  const auto parameter = FindParameter(name, kind);
  if (!parameter) place.Fail(Format("there is no {0} parameter '{1}'", kind, name));
  return *parameter;
}

size_t AnimatorController::DeclareTrigger(const std::string& name) {
  if (const auto known = FindParameter(name, ParameterKind::Trigger)) return *known;
  // Added at the end, so positions that states and transitions already hold stay right.
  _parameters.push_back({name, ParameterKind::Trigger});
  return _parameters.size() - 1;
}

}  // namespace miravo
