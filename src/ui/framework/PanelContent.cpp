/*
 * Helpers for screens that fill lists from a template and open links through the event-action
 * router; neither keeps any state.
 */
#include "ui/framework/PanelContent.h"

#include "gameplay/actions/IEventActionRouter.h"

namespace miravo {

Ref<SceneObject> CopyForList(Container& container, const SceneObject& listTemplate,
                             const Ref<SceneObject>& parent) {
  const Ref<SceneObject> created = container.Instantiate(listTemplate, parent);
  // The copy would otherwise keep the placement that the template has on its screen, so position
  // and scale are reset for the list.
  created->GetTransform().SetLocalPosition({});
  created->GetTransform().SetLocalScale({1, 1, 1});
  return created;
}

void OpenLinkOf(const Ref<IEventActionRouter>& router, std::string linkKey,
                std::string_view panel) {
  if (!router) {
    Log::Error("[" + std::string(panel) +
               "] This storybook binds no event actions: the link is not opened.");
    return;
  }
  router
      ->DoAction(std::string(EventActionType::OpenUrl),
                 EventActionParam{.String = std::move(linkKey)})
      .Forget();
}

}  // namespace miravo
