// Hands arbitrary text to the host message receiver, as a host would, and runs a frame so that
// whatever it queued reaches the broker. Every error must be one that the receiver reports.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "hostbridge/messaging/NativeMessageReceiver.h"
#include "platform/core/loop/Application.h"
#include "platform/core/loop/FrameLoop.h"
#include "platform/scene/assets/FolderAssets.h"

namespace {

struct Run {
  Run() : application([](miravo::LogLevel, std::string_view) {}) {
    miravo::SetResources(miravo::Make<miravo::FolderAssets>(MIRAVO_RESOURCES));
    receiver = miravo::NativeMessageReceiver::instance();
  }

  miravo::Application application;
  miravo::Ref<miravo::NativeMessageReceiver> receiver;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static std::optional<Run> run;
  if (!run) run.emplace();
  try {
    run->receiver->SendMessageToDispatcher(
        std::string_view(reinterpret_cast<const char*>(data), size));
  } catch (const miravo::Error&) {
    // Refused as the host's delivery would be told; the next message must still be handled.
  }
  miravo::AppWide<miravo::FrameLoop>().RunFrame(miravo::Seconds(1.0 / 60));
  return 0;
}
