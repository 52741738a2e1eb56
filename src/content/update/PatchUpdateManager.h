#pragma once

#include <optional>
#include <string>

#include "ar/state/SystemStateManager.h"
#include "content/update/AppInitLoader.h"
#include "content/update/UpdateCommandGenerators.h"
#include "platform/core/tasks/Cancellation.h"

namespace miravo {

/// Brings the storybook's content on the device up to date with the content server: the locale
/// file, the configuration files and the bundles of the storybook and those it depends on. It
/// reports only through the patch-update signals, and never retries: a retry is a new
/// `TryStartUpdate`, which starts again from the init file and skips what is already verified.
/// A singleton of the storybook scene. Main thread only.
class PatchUpdateManager : public Service<IDisposable> {
 public:
  PatchUpdateManager(Ref<PatchUpdateSignalBus> signalBus, Ref<IAppInitLoader> appInitLoader,
                     Ref<IStoryBookConfig> storyBookConfig,
                     Ref<UserGlobalSetting> userGlobalSetting,
                     Ref<IAssetBundleManager> assetBundleManager,
                     Ref<LocaleUpdateCommandGenerator> localeGenerator,
                     Ref<AssetBundleUpdateCommandGenerator> assetBundleGenerator,
                     Ref<ConfigUpdateCommandGenerator> configGenerator,
                     Ref<ISystemStateManager> systemStateManager);

  /// True once every command ran. False when there is no network, no init file, or a catalogue
  /// or a command failed, or after `Interrupt`; an `Interrupt` while this is awaited ends the
  /// await with `CanceledError` instead. Callers start one update at a time.
  Task<bool> TryStartUpdate();

  /// Stops the update after the command that is running, and aborts those still queued.
  void Interrupt();
  void Dispose() override;

  static std::string GetAssetBundleLoadPath(const std::string& storybook);

 private:
  Task<bool> PrepareCommandList();
  Task<> EnqueueLocaleCommand(InitResponse initResponse);
  Task<> EnqueueConfigUpdateCommand(InitResponse initResponse);
  Task<> EnqueuePreDownloadCommand(InitResponse initResponse);
  Task<> EnqueueAssetBundleCommand(InitResponse initResponse);
  void EnqueueToCommandQueue(UpdateCommandQueue commands);
  Task<bool> ExecuteCommandList();
  /// Logs the error, raises the error signal and drops the queue.
  void Fail(const std::exception_ptr& error);

  Ref<PatchUpdateSignalBus> _signalBus;
  Ref<IAppInitLoader> _appInitLoader;
  Ref<IStoryBookConfig> _storyBookConfig;
  Ref<UserGlobalSetting> _userGlobalSetting;
  Ref<IAssetBundleManager> _assetBundleManager;
  Ref<LocaleUpdateCommandGenerator> _localeGenerator;
  Ref<AssetBundleUpdateCommandGenerator> _assetBundleGenerator;
  Ref<ConfigUpdateCommandGenerator> _configGenerator;
  Ref<ISystemStateManager> _systemStateManager;

  bool _isInterrupted = false;
  std::optional<CancellationSource> _cts;
  UpdateCommandQueue _commandQueue;
};

}  // namespace miravo
