/*
 * Shows fired analytics events as short notices and, on demand, as a full history list. The entry
 * point subscribes the notification manager to the decorator's event, so notices flow without
 * passing through the entry point again. The history is pulled from the decorator only when the
 * detail panel is opened. Setup must run first, because without a decorator the panel opens with
 * no new entries and exporting does nothing.
 */
#include "hostbridge/analytics/AADebugScreens.h"

#include "hostbridge/analytics/DebugAAManagerDecorator.h"
#include "platform/core/loop/Waits.h"
#include "platform/scene/Draft.h"
#include "platform/scene/templates/References.h"
#include "platform/scene/templates/Wiring.h"
#include "platform/widgets/input/Input.h"
#include "platform/widgets/text/Text.h"

namespace miravo {

void AADisplayText::Display(std::string text) { _text->SetText(std::move(text)); }

void AADisplayText::Fields(FieldList& fields) {
  Component::Fields(fields);
  fields("text", _text);
}

void AANotificationManager::ShowNotice(ValueContent& value) {
  // An event without data shows an empty category.
  const std::string text = "[AA]\ntrackType: " + value.trackType + "\nname: " + value.name +
                           "\ncategory: " + (value.data ? value.data->category : "") + "\n";
  Ref<AANotificationText> notice;
  // A notice is instantiated only when none is waiting, so their number grows to the most that
  // were ever up at once: three overlapping events make three, and later ones reuse them.
  if (_pool.empty()) {
    notice =
        Instantiate(_noticeTemplate->Owner(), _noticeParent)->GetComponent<AANotificationText>();
  } else {
    notice = std::move(_pool.back());
    _pool.pop_back();
    notice->Owner().SetParent(_noticeParent);
  }
  // A reused notice was switched off before it went to the pool, so it must be switched on again.
  notice->Owner().SetActive(true);
  // Each notice runs its own detached timer, so a new event neither waits for nor shortens the
  // notices already up.
  Show(std::move(notice), text).Forget();
}

Task<> AANotificationManager::Show(Ref<AANotificationText> notice, std::string text) {
  notice->Display(std::move(text));
  co_await Delay(NoticeTime);
  notice->Owner().SetActive(false);
  notice->Owner().SetParent(_poolParent);
  // The notice joins the pool last, once its time is over and it is hidden, so ShowNotice can't
  // pick one that is still being read.
  _pool.push_back(std::move(notice));
}

void AANotificationManager::Fields(FieldList& fields) {
  Component::Fields(fields);
  fields("noticeParent", _noticeParent);
  fields("poolParent", _poolParent);
  fields("noticeTemplate", _noticeTemplate);
}

void AAHistoryDisplayer::DisplayNewHistory(const AAHistories& histories) {
  const auto& entries = histories.GetHistories();
  // The count of listed lines doubles as the index of the first new entry: with 3 lines listed and
  // 5 entries, only indexes 3 and 4 are added. This relies on the history growing only at its end.
  for (size_t index = _listed.size(); index < entries.size(); ++index) {
    const Ref<SceneObject> line = Instantiate(_entryTemplate->Owner(), _viewport);
    line->SetActive(true);
    const auto record = line->GetComponent<AARecordText>();
    record->Display(entries[index].GetFormattedString());
    _listed.push_back(record);
  }
}

void AAHistoryDisplayer::Fields(FieldList& fields) {
  Component::Fields(fields);
  fields("entryTemplate", _entryTemplate);
  fields("viewport", _viewport);
}

void AADebugEntryPoint::Setup(DebugAAManagerDecorator& decorator) {
  // Dropping the earlier subscription first means that a repeated Setup does not show each notice
  // twice.
  Unsubscribe();
  _decorator = &decorator;
  decorator.OnAnalyticEventFired.Add(_notificationManager.Get(),
                                     &AANotificationManager::ShowNotice);
  Owner().KeepAcrossScenes();
}

void AADebugEntryPoint::ToggleDetailPanel(bool show) {
  _detailPanel->SetActive(show);
  _noticePanel->SetActive(!show);
  // The list is brought up to date only here, so an event fired while the panel is open appears at
  // the next call with true.
  if (show && _decorator) _historyDisplayer->DisplayNewHistory(_decorator->GetAAHistories());
}

void AADebugEntryPoint::ExportHistories() {
  if (_decorator) _decorator->ExportHistories();
}

void AADebugEntryPoint::OnUpdate() {
  const Input& input = AppWide<Input>();
  // The touch test is true on every update while exactly three fingers are down, so the panel is
  // asked to open repeatedly; this adds no duplicate lines, because the displayer skips entries it
  // has listed.
  if (input.TouchCount() == 3 || input.KeyWentDown(Key::D)) ToggleDetailPanel(true);
}

void AADebugEntryPoint::OnDestroy() { Unsubscribe(); }

// Removal needs the same object and method that Setup added. Clearing the decorator afterwards
// makes a second call do nothing.
void AADebugEntryPoint::Unsubscribe() {
  if (_decorator && _notificationManager) {
    _decorator->OnAnalyticEventFired.Remove(_notificationManager.Get(),
                                            &AANotificationManager::ShowNotice);
  }
  _decorator = nullptr;
}

void AADebugEntryPoint::Fields(FieldList& fields) {
  Component::Fields(fields);
  fields("noticePanel", _noticePanel);
  fields("detailPanel", _detailPanel);
  fields("notificationManager", _notificationManager);
  fields("historyDisplayer", _historyDisplayer);
}

void AADebugEntryPoint::Methods(MethodList& methods) {
  Component::Methods(methods);
  methods("ToggleDetailPanel", this, &AADebugEntryPoint::ToggleDetailPanel);
  methods("ExportHistories", this, &AADebugEntryPoint::ExportHistories);
}

}  // namespace miravo
