#pragma once

#include <string>
#include <string_view>

#include "platform/inject/Container.h"
#include "platform/scene/SceneObject.h"

namespace miravo {

class IEventActionRouter;

/// A copy of a screen's hidden template for one entry of a list, made with injection under
/// `parent` at its origin and at scale one, and still asleep: the caller fills it, then activates
/// it.
Ref<SceneObject> CopyForList(Container& container, const SceneObject& listTemplate,
                             const Ref<SceneObject>& parent);

/// Opens the link of this key of the storybook's URL mapping, without waiting. A storybook without
/// event actions opens nothing, and the screen named `panel` logs that.
void OpenLinkOf(const Ref<IEventActionRouter>& router, std::string linkKey, std::string_view panel);

}  // namespace miravo
