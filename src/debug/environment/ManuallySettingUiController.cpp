/*
 * Finds the modal's controls by path at the start and ties one click to clearing the persistent
 * data folder, the other to destroying the modal. The clear ends in a hosted routine that shows
 * the message for a while.
 */
#include "debug/environment/ManuallySettingUiController.h"

#include "platform/core/base/Errors.h"
#include "platform/core/base/Format.h"
#include "platform/core/loop/Waits.h"
#include "platform/device/Phone.h"
#include "platform/scene/SceneObject.h"
#include "platform/widgets/controls/Button.h"
#include "platform/widgets/text/Text.h"
#include "shell/storage/FileUtil.h"

namespace miravo {
namespace {

// A missing object and a missing component fail alike: both leave `component` null and throw with
// the path, so callers can use the result unchecked.
template <class T>
Ref<T> FoundBelow(SceneObject& owner, std::string_view path) {
  const Ref<SceneObject> found = owner.Find(path);
  const Ref<T> component = found ? found->GetComponent<T>() : nullptr;
  if (!component) {
    throw InvalidDataError(Format("The settings modal has nothing to use at '{0}'.", path));
  }
  return component;
}

}  // namespace

void ManuallySettingUiController::OnStart() {
  _clearCacheBtn = FoundBelow<Button>(Owner(), ClearCacheButtonPath);
  _closeBtn = FoundBelow<Button>(Owner(), CloseButtonPath);
  _message = FoundBelow<Text>(Owner(), MessagePath);
  _clearCacheBtn->OnClick.Add(this, &ManuallySettingUiController::OnClearCacheClicked);
  _closeBtn->OnClick.Add(this, &ManuallySettingUiController::OnCloseClicked);
}

void ManuallySettingUiController::OnClearCacheClicked() {
  // Deleting comes first, so an exception from it leaves "Done" unshown.
  FileUtil::DeleteFilesInDirectory(AppWide<Phone>().persistentDataPath.string());
  // A modal closed before the message clears takes the message along.
  HostRoutine(ShowDone()).Forget();
}

Task<> ManuallySettingUiController::ShowDone() {
  _message->SetText(std::string(kDone));
  co_await Delay(kMessageTime);
  _message->SetText("");
}

void ManuallySettingUiController::OnCloseClicked() {
  // An unset `ModalRoot` makes the click do nothing.
  if (_modalRoot) _modalRoot->Destroy();
}

void ManuallySettingUiController::Fields(FieldList& fields) {
  Component::Fields(fields);
  fields("ModalRoot", _modalRoot);
}

}  // namespace miravo
