/*
 * Turns calls by name into changes of an `AnimatorRun`, which holds the progress through one
 * controller. `CurrentRun` makes the run on first use and again once the controller differs, so
 * whatever needs a run gets it there and not from `_run`. Changes made from outside also request a
 * pose, which shows them in the same frame even if the animation stage has passed.
 */
#include "platform/motion/animator/Animator.h"

#include "platform/scene/templates/Wiring.h"

namespace miravo {

using ParameterKind = AnimatorController::ParameterKind;

void Animator::SetController(Ref<AnimatorController> controller) {
  _controller = std::move(controller);
  RequestPose();
}

void Animator::SetTrigger(std::string_view name) { SetParameter(name, ParameterKind::Trigger, 0); }

void Animator::SetBool(std::string_view name, bool value) {
  SetParameter(name, ParameterKind::Bool, value ? 1 : 0);
}

void Animator::SetFloat(std::string_view name, float value) {
  SetParameter(name, ParameterKind::Float, value);
}

void Animator::Play(std::string_view state, float normalizedTime) {
  const auto run = CurrentRun();
  if (!run || !run->Play(state, normalizedTime)) WarnOfUnknown("state", state);
  RequestPose();
}

AnimatorStateInfo Animator::CurrentState(size_t layer) {
  const auto run = CurrentRun();
  return run ? run->CurrentState(layer) : AnimatorStateInfo();
}

void Animator::Update(float seconds) {
  // A negative speed stands still instead of running backwards: 0.02 seconds at speed -1 give 0.
  if (const auto run = CurrentRun()) run->Advance(Owner(), std::max(0.f, seconds * _speed));
}

void Animator::Fields(FieldList& fields) {
  Component::Fields(fields);
  fields("controller", _controller);
  fields("speed", _speed);
}

void Animator::Methods(MethodList& methods) {
  Component::Methods(methods);
  methods("SetTrigger", this, &Animator::SetTriggerNamed);
  methods("Play", this, &Animator::PlayNamed);
  methods("SetSpeed", this, &Animator::SetSpeed);
}

void Animator::OnDisable() {
  MotionPlayer::OnDisable();
  // Rewound and not dropped, since a new run would lose the bools and floats that have been set.
  if (_run) _run->Rewind();
}

Ref<AnimatorRun> Animator::CurrentRun() {
  // This comparison is what lets `SetController` just store the new controller.
  if (!_run || _run->Controller() != _controller) {
    _run = _controller ? Make<AnimatorRun>(_controller) : nullptr;
  }
  return _run;
}

void Animator::SetParameter(std::string_view name, ParameterKind kind, float value) {
  const auto parameter = _controller ? _controller->FindParameter(name, kind) : std::nullopt;
  if (!parameter) return WarnOfUnknown(EnumName(kind) + " parameter", name);
  // A parameter was found, so there is a controller and the run is not empty. Its parameters are
  // in the controller's order, so the position fits.
  CurrentRun()->SetParameter(*parameter, value);
  RequestPose();
}

void Animator::WarnOfUnknown(std::string_view what, std::string_view name) const {
  Log::Warning(Format("The animator of '{0}' has no {1} '{2}'.", Owner().Path(), what, name));
}

}  // namespace miravo
