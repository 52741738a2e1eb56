/*
 * Runs a content update as one queue of commands that is first filled and then worked off from the
 * front. The init response supplies the catalogue addresses, the generators turn them into
 * commands, and the order of enqueueing (locale, configuration, pre-download bundles, remaining
 * bundles) is the order of execution. The queue, the interruption flag and the cancellation source
 * are members shared by the coroutines and Interrupt, so they can change across an await.
 */
#include "content/update/PatchUpdateManager.h"

#include "content/bundles/NetworkTools.h"
#include "content/update/ContentFiles.h"
#include "platform/core/tasks/Combinators.h"

namespace miravo {

PatchUpdateManager::PatchUpdateManager(
    Ref<PatchUpdateSignalBus> signalBus, Ref<IAppInitLoader> appInitLoader,
    Ref<IStoryBookConfig> storyBookConfig, Ref<UserGlobalSetting> userGlobalSetting,
    Ref<IAssetBundleManager> assetBundleManager, Ref<LocaleUpdateCommandGenerator> localeGenerator,
    Ref<AssetBundleUpdateCommandGenerator> assetBundleGenerator,
    Ref<ConfigUpdateCommandGenerator> configGenerator, Ref<ISystemStateManager> systemStateManager)
    : _signalBus(std::move(signalBus)),
      _appInitLoader(std::move(appInitLoader)),
      _storyBookConfig(std::move(storyBookConfig)),
      _userGlobalSetting(std::move(userGlobalSetting)),
      _assetBundleManager(std::move(assetBundleManager)),
      _localeGenerator(std::move(localeGenerator)),
      _assetBundleGenerator(std::move(assetBundleGenerator)),
      _configGenerator(std::move(configGenerator)),
      _systemStateManager(std::move(systemStateManager)) {}

std::string PatchUpdateManager::GetAssetBundleLoadPath(const std::string& storybook) {
  return DownloadFolderOf(storybook);
}

Task<bool> PatchUpdateManager::TryStartUpdate() {
  // Interrupt leaves this flag set; without the reset the next update would drop its queue before
  // running a command.
  _isInterrupted = false;
  _commandQueue.clear();
  _systemStateManager->ReportSystemStateChange(SystemState::Init);
  // The earlier run is cancelled before emplace replaces its source, since after that its token
  // could no longer be cancelled from here.
  if (_cts) _cts->Cancel();
  const CancellationToken token = _cts.emplace().Token();

  // When preparation returns false, the Loading state is never reported and no command runs.
  if (!co_await WithCancellation(PrepareCommandList(), token)) co_return false;
  _systemStateManager->ReportSystemStateChange(SystemState::Loading);
  co_return co_await WithCancellation(ExecuteCommandList(), token);
}

Task<bool> PatchUpdateManager::PrepareCommandList() {
  // Without a network the start signal is not raised either; listeners hear only that the network
  // is unreachable.
  if (!NetworkTools::IsNetworkReachable()) {
    _signalBus->FireOnNetworkUnreachableSignal();
    co_return false;
  }
  _commandQueue.clear();
  _signalBus->FireOnPatchUpdateStartSignal();
  _signalBus->FireOnFetchInitJsonSignal();

  std::exception_ptr error;
  try {
    const auto initResponse =
        co_await _appInitLoader->GetInit(_userGlobalSetting->ExternalCdnEndPoint.value_or(""),
                                         _storyBookConfig->ArWorldName().value_or(""));
    _commandQueue.clear();
    if (!initResponse) {
      _signalBus->FireOnShowErrorSignal();
      co_return false;
    }
    // The steps are awaited one by one because each appends to the same queue. Pre-download must
    // come before the main bundle step: it clears the bundle generator's progress list, to which
    // the main step then adds.
    co_await EnqueueLocaleCommand(*initResponse);
    co_await EnqueueConfigUpdateCommand(*initResponse);
    co_await EnqueuePreDownloadCommand(*initResponse);
    co_await EnqueueAssetBundleCommand(*initResponse);
  } catch (const CanceledError&) {
    // Cancellation goes on to the awaiting caller and is not treated as a failure, so it is
    // neither logged nor signalled.
    throw;
  } catch (...) {
    error = std::current_exception();
  }
  if (error) {
    Fail(error);
    co_return false;
  }
  co_return true;
}

Task<> PatchUpdateManager::EnqueueLocaleCommand(InitResponse initResponse) {
  EnqueueToCommandQueue(co_await _localeGenerator->GenerateLocaleCommand(
      initResponse.LocalizationUrl(), _userGlobalSetting->Language));
}

Task<> PatchUpdateManager::EnqueueConfigUpdateCommand(InitResponse initResponse) {
  EnqueueToCommandQueue(
      co_await _configGenerator->GenerateConfigUpdateCommands(initResponse.ConfigUrl()));
}

Task<> PatchUpdateManager::EnqueuePreDownloadCommand(InitResponse initResponse) {
  _commandQueue.push_back(Make<CreateDirectoryCommand>(
      GetAssetBundleLoadPath(_storyBookConfig->ArWorldName().value_or(""))));
  EnqueueToCommandQueue(co_await _assetBundleGenerator->GenerateAssetBundleCommand(
      initResponse, AssetDownloadTriggerEvent::OnPreDownload));
  // Stands behind the pre-download bundles and ahead of the main ones, so it runs between the two
  // groups.
  _commandQueue.push_back(Make<EndPreDownloadAssetBundleCommand>(
      _assetBundleManager,
      Callback<void()>(_signalBus.Get(),
                       &PatchUpdateSignalBus::FireOnEndAssetBundlePreDownloadSignal)));
}

Task<> PatchUpdateManager::EnqueueAssetBundleCommand(InitResponse initResponse) {
  EnqueueToCommandQueue(co_await _assetBundleGenerator->GenerateAssetBundleCommand(
      initResponse, AssetDownloadTriggerEvent::Default));
}

void PatchUpdateManager::EnqueueToCommandQueue(UpdateCommandQueue commands) {
  for (auto& command : commands) _commandQueue.push_back(std::move(command));
}

Task<bool> PatchUpdateManager::ExecuteCommandList() {
  int64_t total = 0;
  // Summed before anything is popped, as the loop below shrinks the queue.
  for (const auto& command : _commandQueue) total += command->Workload();
  _signalBus->FireOnStartUpdateCommandExecution(total);

  while (true) {
    if (_commandQueue.empty()) {
      _signalBus->FireOnFinishPatchUpdateSignal();
      co_return true;
    }
    if (_isInterrupted) {
      _commandQueue.clear();
      co_return false;
    }
    // Taken off the queue and held here while it runs: clearing the queue cannot release it, and
    // Interrupt's Abort reaches only the commands still waiting.
    const Ref<IUpdateCommand> command = _commandQueue.front();
    _commandQueue.pop_front();
    std::exception_ptr error;
    try {
      co_await command->AsyncExecute();
    } catch (const CanceledError&) {
      throw;
    } catch (...) {
      error = std::current_exception();
    }
    // A failed command ends the update. If the second of five fails, the other three are dropped
    // without running.
    if (error) {
      Fail(error);
      co_return false;
    }
  }
}

// Common end for errors of preparation and execution. Rethrowing is the way to look inside an
// exception_ptr; what() is available only for types derived from std::exception, so others are
// logged by their description alone.
void PatchUpdateManager::Fail(const std::exception_ptr& error) {
  // The error's type and message stand where a stack trace would be.
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& failure) {
    Log::Error(std::string("Patch update failed: ") + failure.what() + "\n" + Describe(error));
  } catch (...) {
    Log::Error("Patch update failed: " + Describe(error));
  }
  _signalBus->FireOnShowErrorSignal();
  _commandQueue.clear();
}

// With no update begun there is no source and no queued command, so only the flag changes, and the
// next TryStartUpdate resets it.
void PatchUpdateManager::Interrupt() {
  _isInterrupted = true;
  if (_cts) _cts->Cancel();
  for (const auto& command : _commandQueue) command->Abort();
  _commandQueue.clear();
}

// The source is cancelled through Interrupt before it is destroyed. A second call finds no source
// and an empty queue.
void PatchUpdateManager::Dispose() {
  Interrupt();
  _cts.reset();
}

}  // namespace miravo
