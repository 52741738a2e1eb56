#pragma once

#include <string>
#include <vector>

#include "hostbridge/analytics/AAHistories.h"
#include "platform/scene/SceneObject.h"

namespace miravo {

class DebugAAManagerDecorator;
class Text;

/// A line of text that the debug screens fill.
class AADisplayText : public Component {
 public:
  void Display(std::string text);

  void Fields(FieldList& fields) override;

 private:
  Ref<Text> _text;
};

/// One notice of a fired event.
class AANotificationText final : public AADisplayText {};

/// One entry of the history panel.
class AARecordText final : public AADisplayText {};

/// Shows a notice of each fired event for 1.5 seconds; several may be up at once. Notices that
/// are done wait under the pool's parent for the next.
class AANotificationManager final : public Component {
 public:
  static constexpr Seconds NoticeTime{1.5};

  void ShowNotice(ValueContent& value);

  void Fields(FieldList& fields) override;

 private:
  Task<> Show(Ref<AANotificationText> notice, std::string text);

  Ref<SceneObject> _noticeParent;
  Ref<SceneObject> _poolParent;
  Ref<AANotificationText> _noticeTemplate;
  std::vector<Ref<AANotificationText>> _pool;
};

/// Lists the history, adding only the entries that came since it was last shown.
class AAHistoryDisplayer final : public Component {
 public:
  void DisplayNewHistory(const AAHistories& histories);
  size_t ListedCount() const { return _listed.size(); }

  void Fields(FieldList& fields) override;

 private:
  Ref<AARecordText> _entryTemplate;
  Ref<SceneObject> _viewport;
  std::vector<Ref<AARecordText>> _listed;
};

/// The root of the analytics debug screens. Three fingers on the screen, or the D key, open the
/// history panel.
class AADebugEntryPoint final : public Component {
 public:
  /// Takes the relay's notices from now on, and keeps the screens across scene loads.
  void Setup(DebugAAManagerDecorator& decorator);

  void ToggleDetailPanel(bool show);
  void ExportHistories();

  void Fields(FieldList& fields) override;
  void Methods(MethodList& methods) override;

 protected:
  void OnUpdate() override;
  void OnDestroy() override;

 private:
  void Unsubscribe();

  Ref<SceneObject> _noticePanel;
  Ref<SceneObject> _detailPanel;
  Ref<AANotificationManager> _notificationManager;
  Ref<AAHistoryDisplayer> _historyDisplayer;
  Ref<DebugAAManagerDecorator> _decorator;
};

}  // namespace miravo
