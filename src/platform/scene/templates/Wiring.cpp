/*
 * Connects calls described in files to methods of components. Reading a WiredCall finds its target
 * by the method's name, and Invoke looks the method up again, binds the argument and runs it.
 */
#include "platform/scene/templates/Wiring.h"

namespace miravo {

std::optional<MethodList::Method> MethodList::Find(Component& component, std::string_view name) {
  MethodList list;
  component.Methods(list);
  // If a component lists a name twice, the first entry counts. The result is a copy because the
  // list ends with this function.
  const auto method = std::ranges::find(list._methods, name, &Method::name);
  return method == list._methods.end() ? std::nullopt : std::optional(*method);
}

void WiredCall::Invoke(const JsonTree& value) const {
  if (!target) return;
  const auto found = MethodList::Find(*target, method);
  if (!found) {
    throw ArgumentError(Format("'{0}' has no method {1}.", target->Owner().Path(), method));
  }
  const JsonOptions options{.source = "The argument of " + method};
  found->bind(JsonReader(argument.IsNull() ? value : argument, options))();
}

void Codec<WiredCall>::Read(const JsonReader& json, WiredCall& call) {
  // Kept as JSON at first, since the target can only be chosen once the method is known. The
  // default "." stands for the own object.
  JsonTree target = ToJsonTree(std::string("."));
  FieldList fields;
  fields("target", target);
  fields("method", call.method);
  fields("argument", call.argument);
  fields.Read(json);
  // Only in the clone of a call whose target has been destroyed.
  if (target.IsNull()) return;

  const ReferenceKind hasMethod{Format("component with a method '{0}'", call.method),
                                [&](Object& o) {
                                  auto* component = dynamic_cast<Component*>(&o);
                                  // Resolve tries the components in order, so "../Panel" with
                                  // "Close" gives the first one there that lists Close.
                                  return component && MethodList::Find(*component, call.method);
                                }};
  JsonOptions options = json.Options();
  // The target is read apart from its parent, so its errors need the place passed on.
  options.source = json.Place();
  call.target = SceneReferences::Of(options).Resolve({target, options}, hasMethod).As<Component>();
  // An argument that does not fit is found now, not when the button is tapped.
  if (!call.argument.IsNull()) {
    // Binding reads the argument without making the call. A call without an argument is not
    // checked here, because its value comes with Invoke.
    MethodList::Find(*call.target, call.method)->bind(*json.Member("argument"));
  }
}

void Codec<WiredCall>::Write(JsonWriter json, const WiredCall& call) {
  json.BeginObject();
  // In a clone this stores an index into the ReferenceTable, which Read resolves in place of a
  // path.
  WriteJson(json.AddMember("target"), call.target);
  WriteJson(json.AddMember("method"), call.method);
  WriteJson(json.AddMember("argument"), call.argument);
}

}  // namespace miravo
