/*
 * Draws the camera picture through a material into a small texture at intervals, reads one texel
 * back and raises its red value to the listeners. Tick starts a measurement only while someone
 * listens and no read-back is pending, and ReadBack ends it. The texture and material are made on
 * first need and kept until Dispose.
 */
#include "ar/frames/LuminanceCalculator.h"

#include <limits>

#include "platform/core/base/Log.h"
#include "platform/core/loop/Clock.h"
#include "platform/render/pictures/CustomRenderTexture.h"

namespace miravo {
namespace {

constexpr int kSide = 512;

}  // namespace

// Infinity is below no interval, so the first Tick does not wait.
void LuminanceCalculator::Initialize() { currentInterval = std::numeric_limits<float>::infinity(); }

void LuminanceCalculator::Dispose() {
  _texture = nullptr;
  _material = nullptr;
  _onLuminanceCalculated.Clear();
  isRegistered = false;
}

void LuminanceCalculator::AddLuminanceCalculated(Callback<void(float)> listener) {
  if (!isRegistered) Prepare();
  _onLuminanceCalculated.Add(std::move(listener));
  // Set even when Prepare failed, since Tick calls Prepare again before each measurement.
  isRegistered = true;
}

void LuminanceCalculator::RemoveLuminanceCalculated(const Object* owner) {
  _onLuminanceCalculated.RemoveAll(owner);
  // While other listeners remain, the updates go on; the last one to leave takes the texture out
  // of realtime updating.
  if (_onLuminanceCalculated.HasHandlers()) return;
  isRegistered = false;
  if (_texture) _texture->SetUpdateMode(TextureUpdate::OnDemand);
}

const Ref<CustomRenderTexture>& LuminanceCalculator::DataTexture() {
  Prepare();
  return _texture;
}

bool LuminanceCalculator::Prepare() {
  if (_texture) return true;
  const Ref<Shader> shader = Shader::Find(shaderName);
  if (!shader) {
    Log::Error("Failed to find shader " + std::string(shaderName));
    return false;
  }
  _material = Make<Material>(shader);
  _texture = Make<CustomRenderTexture>(kSide, kSide, PixelFormat::RHalf, _material);
  _texture->isDoubleBuffered = true;
  return true;
}

void LuminanceCalculator::Tick() {
  // With an interval of 1 and frames of 0.5, two ticks add up to 1 and the third measures.
  if (currentInterval < interval) {
    currentInterval += AppWide<Clock>().DeltaTime();
    return;
  }
  // Reset before the checks, so a tick without a picture or a listener also waits a full interval
  // before the next try.
  currentInterval = 0;
  if (!isRegistered || isReadbackCalling || !Prepare()) return;
  const Ref<Texture> picture = _cameraData->CameraTexture();
  if (!picture) return;
  _material->SetMainTexture(picture);
  _material->SetKeyword(grayScaleKeywordName, ChannelCount(picture->Format()) == 1);
  _texture->SetUpdateMode(TextureUpdate::Realtime);
  // Set before the call, because a read-back that finished at once would clear the flag first and
  // setting it afterwards would block later measurements.
  isReadbackCalling = true;
  ReadBack().Forget();
}

Task<> LuminanceCalculator::ReadBack() {
  // The read-back is asked for as one half-float texel, so no other texel size can come back.
  Bitmap texel;
  try {
    texel = co_await _texture->ReadPixelsAsync(PixelFormat::RHalf,
                                               PixelRect{kSide - 1, kSide - 1, 1, 1});
  } catch (const Error&) {
    isReadbackCalling = false;
    Log::Error("Failed to readback luminance calculation texture");
    co_return;
  }
  // Cleared on failure and success alike, and before the listeners run, so an error thrown by one
  // cannot stop later measurements.
  isReadbackCalling = false;
  if (texel.IsEmpty()) {
    Log::Error("Failed to readback luminance calculation texture");
    co_return;
  }
  _onLuminanceCalculated.Raise(texel.At(0, 0).r);
}

}  // namespace miravo
