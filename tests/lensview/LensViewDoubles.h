#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "ar/editions/IGameManager.h"
#include "content/config/ConfigSchema.h"
#include "content/config/IConfigLoader.h"
#include "gameplay/porta/IPorta.h"
#include "hostbridge/analytics/IAAManager.h"
#include "lensview/capture/IScreenShotService.h"
#include "lensview/capture/IVideoRecordService.h"
#include "platform/core/tasks/CompletionSource.h"
#include "shell/records/UpdatableRepository.h"
#include "ui/framework/IUIManager.h"

// The phone's and the edition's services as the lens views' tests stand them in.
namespace miravo {

/// Serves each configuration model from its text, by type.
struct TextConfigs : Service<IConfigLoader> {
  Task<Ref<Object>> GetModelAsync(const ConfigModelType* type, bool) override {
    if (held && heldType == type->type) co_await held->GetTask();
    const auto found = texts.find(type->type);
    if (found == texts.end()) throw InvalidDataError("No " + type->name + " in this test.");
    co_return type->parse(found->second, type->name);
  }
  /// While set, the answers of `heldType` wait for it.
  std::optional<CompletionSource<>> held;
  std::type_index heldType = typeid(void);
  template <class T>
  void Set(std::string text) {
    texts[typeid(T)] = std::move(text);
  }
  std::map<std::type_index, std::string> texts;
};

/// Every condition holds.
struct HoldingPorta : Service<IPorta> {
  Task<bool> IsValid(Ref<Container>, Ref<IPortaConfig>) override { return TaskOf(true); }
  Task<bool> IsValid(Ref<IPortaConfig>) override { return TaskOf(true); }
};

/// Counts the photos, each announced at once.
struct Shots : Service<IScreenShotService> {
  Ref<Texture> ScreenShot() const override { return nullptr; }
  void StartTakeScreenShot() override {
    ++taken;
    OnScreenshotTaken.Raise();
  }
  int taken = 0;
};

/// Records until told to stop, for as long as the test sets.
struct Recorder : Service<IVideoRecordService> {
  bool IsRecording() const override { return recording; }
  float CurrentRecordingTime() const override { return time; }
  const std::string& MediaPath() const override { return path; }
  bool IsMediaComplete() const override { return false; }
  Task<> StartRecording() override {
    if (recording) return {};
    recording = true;
    ++starts;
    OnStartRecording.Raise();
    return {};
  }
  void StopRecording() override {
    if (!recording) return;
    if (onStop) onStop();
    ++stops;
    recording = false;
    OnStopRecording.Raise();
  }
  float GetRecordingTimeRatio() const override { return time / 120; }
  bool recording = false;
  float time = 0;
  int starts = 0;
  int stops = 0;
  std::string path;
  /// Called as a recording stops, before it has.
  std::function<void()> onStop;
};

/// Counts the exits; with `ui`, every panel goes as the edition leaves.
struct Edition : Service<IGameManager> {
  Task<> StartService() override { return {}; }
  void Exit() override {
    ++exits;
    if (ui) ui->DestroyAllPanels().Forget();
  }
  int exits = 0;
  Ref<IUIManager> ui;
};

/// The names of the events sent, in order.
struct Analytics : Service<IAAManager> {
  void FireAnalyticEvent(ValueContent& value) override { names.push_back(value.name); }
  std::vector<std::string> names;
};

/// A stored record, held in memory.
template <class T>
struct HeldRecord : Service<IUpdatableRepository<T>> {
  Task<> Update(Ref<T> instance) override {
    record = std::move(instance);
    return {};
  }
  Task<Ref<T>> GetAsync() override { return TaskOf(record); }
  Ref<T> record = Make<T>();
};

}  // namespace miravo
