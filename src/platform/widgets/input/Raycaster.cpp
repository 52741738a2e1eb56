/*
 * Keeps a raycaster known to the `PointerRouter` while it is enabled; the router holds a bare
 * pointer, so each `Add` needs its `Remove`.
 */
#include "platform/widgets/input/Raycaster.h"

#include "platform/widgets/input/PointerRouter.h"

namespace miravo {

void Raycaster::OnEnable() { AppWide<PointerRouter>().Add(*this); }

void Raycaster::OnDisable() { AppWide<PointerRouter>().Remove(*this); }

}  // namespace miravo
