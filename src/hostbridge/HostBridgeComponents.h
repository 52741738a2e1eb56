#pragma once

namespace miravo {

/// Lets scenes and templates name the host bridge's components.
void RegisterHostBridgeComponents();

}  // namespace miravo
