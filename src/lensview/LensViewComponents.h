#pragma once

namespace miravo {

/// Registers the lens views' components, so that templates can name them.
void RegisterLensViewComponents();

}  // namespace miravo
