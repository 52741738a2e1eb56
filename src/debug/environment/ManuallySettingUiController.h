#pragma once

#include <string_view>

#include "platform/core/base/DateTime.h"
#include "platform/scene/Component.h"

namespace miravo {

class Button;
class Text;

/// The environment screen's settings modal: "clear cache" empties the app's persistent data folder,
/// and close destroys `ModalRoot`. Clearing deletes nothing outside the folder: a link inside it
/// goes as a link, and what it leads to stays.
///
/// What the template holds below its object: the buttons "ClearCacheBtn" and "CloseBtn" and the
/// text "Message".
class ManuallySettingUiController final : public Component {
 public:
  static constexpr std::string_view ClearCacheButtonPath = "ClearCacheBtn";
  static constexpr std::string_view CloseButtonPath = "CloseBtn";
  static constexpr std::string_view MessagePath = "Message";
  static constexpr std::string_view kDone = "Done";
  static constexpr Seconds kMessageTime{2};

  void OnClearCacheClicked();
  void OnCloseClicked();

  void Fields(FieldList& fields) override;

 protected:
  void OnStart() override;

 private:
  Task<> ShowDone();

  Ref<SceneObject> _modalRoot;
  Ref<Button> _clearCacheBtn;
  Ref<Button> _closeBtn;
  Ref<Text> _message;
};

}  // namespace miravo
