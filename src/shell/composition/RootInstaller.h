#pragma once

#include "platform/inject/Scopes.h"

namespace miravo {

class AudioMixer;
class Canvas;
class UiComponent;

/// Fills the project's container, which lasts the whole run. It sits on the `Context` object of
/// the project template, and every reference is set there:
///
///     "RootInstaller": {
///       "_uiComponent": "UI",              // the object's UiComponent with the UI roots
///       "_audioMixer": "Audio/Main",       // the mixer asset that the sound service drives
///       "_bootLayer": "UI/BootCanvas",     // the three canvases, which the UI camera of the
///       "_toastLayer": "UI/ToastCanvas",   // camera rig renders at plane distances 10, 15
///       "_loadingLayer": "UI/LoadingCanvas"  // and 20
///     }
class RootInstaller : public Installer {
 public:
  Ref<UiComponent> _uiComponent;
  Ref<AudioMixer> _audioMixer;
  Ref<Canvas> _bootLayer;
  Ref<Canvas> _toastLayer;
  Ref<Canvas> _loadingLayer;

  void InstallBindings(Container& container) override;
  void Fields(FieldList& fields) override;

 protected:
  void OnStart() override;
};

}  // namespace miravo
