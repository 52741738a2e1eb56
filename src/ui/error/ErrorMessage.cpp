/*
 * Copies a configured item's texts and analytics names; both actions stay empty and
 * ShowCloseButton stays false.
 */
#include "ui/error/ErrorMessage.h"

#include "content/config/AppConfigModels.h"

namespace miravo {

ErrorMessage::ErrorMessage(const ErrorMessageItemModel& item)
    : Title(item.Title),
      Message(item.Message),
      YesButtonText(item.YesButtonText),
      NoButtonText(item.NoButtonText),
      YesAAId(item.YesAAId),
      NoAAId(item.NoAAId) {}

}  // namespace miravo
