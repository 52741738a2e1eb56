/*
 * Creates the exposure material once, puts it on the video background at each service start and
 * keeps the exposure value apart from the material. Initialising must come before the service
 * start, which hands the material over.
 */
#include "ar/camera/ArEngineExposureController.h"

#include "platform/core/base/Log.h"
#include "platform/render/materials/Material.h"
#include "platform/tracking/session/TrackingCamera.h"
#include "platform/tracking/session/TrackingSession.h"

namespace miravo {

void ArEngineExposureController::Initialize() {
  const Ref<Shader> shader = Shader::Find(ShaderName);
  if (!shader) {
    Log::Error("The video background's shader " + std::string(ShaderName) + " is missing.");
    return;
  }
  _material = Make<Material>(shader);
  _exposurePropertyID = ExposurePropertyName;
}

void ArEngineExposureController::Dispose() { _material = nullptr; }

void ArEngineExposureController::ServiceStart() {
  const Ref<TrackingCamera> eye = AppWide<TrackingSession>().CurrentCamera();
  if (!eye) {
    Log::Warning("[ArEngineExposureController] No tracking camera runs to take the exposure.");
    return;
  }
  VideoBackground& background = eye->Background();
  // Rendering is stopped around the swap and started again with the new material, which then
  // receives the kept exposure.
  background.StopRendering();
  background.SetMaterial(_material);
  background.StartRendering();
  SetExposure(_exposure);
}

void ArEngineExposureController::SetExposure(float exposure) {
  // Stored before the material check, so a value set while there is no material is kept for
  // `ServiceStart`.
  _exposure = exposure;
  if (_material) _material->SetFloat(_exposurePropertyID, exposure);
}

}  // namespace miravo
