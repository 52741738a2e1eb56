#pragma once

#include <optional>
#include <string>

#include "ar/state/ISystemStateManager.h"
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
  /// await with `CanceledError` instead, and so does a second call while this one runs: the newer
  /// update goes on alone, though the command already running runs to its end.
  Task<bool> TryStartUpdate();

  /// Stops the update after the command that is running, and aborts those still queued.
  void Interrupt();
  void Dispose() override;

  static std::string GetAssetBundleLoadPath(const std::string& storybook);

 private:
  // Each step is given its update's token. Once it is cancelled, by `Interrupt` or by a newer
  // update that now owns the queue, the step adds nothing to the queue, runs nothing more and
  // raises nothing.
  Task<bool> PrepareCommandList(CancellationToken token);
  Task<> EnqueueLocaleCommand(InitResponse initResponse, CancellationToken token);
  Task<> EnqueueConfigUpdateCommand(InitResponse initResponse, CancellationToken token);
  Task<> EnqueuePreDownloadCommand(InitResponse initResponse, CancellationToken token);
  Task<> EnqueueAssetBundleCommand(InitResponse initResponse, CancellationToken token);
  void EnqueueToCommandQueue(UpdateCommandQueue commands, const CancellationToken& token);
  Task<bool> ExecuteCommandList(CancellationToken token);
  /// Logs the error, raises the error signal and drops the queue; for a cancelled update, only
  /// notes the error.
  void Fail(const std::exception_ptr& error, const CancellationToken& token);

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
