/*
 * Passes a URL unchanged to the phone's system interface.
 */
#include "hostbridge/web/OpenUrlHelper.h"

#include "platform/device/Phone.h"

namespace miravo {

void OpenUrlHelper::OpenURL(const std::string& url) { AppWide<Phone>().System().OpenUrl(url); }

}  // namespace miravo
