/*
 * Registers the click handler under the name "OnBtnClick", next to the methods that the base class
 * registers.
 */
#include "hostbridge/emulator/TestNativeAPI.h"

#include "platform/scene/templates/Wiring.h"

namespace miravo {

void TestNativeAPI::Methods(MethodList& methods) {
  Component::Methods(methods);
  methods("OnBtnClick", this, &TestNativeAPI::OnBtnClick);
}

}  // namespace miravo
