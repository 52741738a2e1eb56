#pragma once

namespace miravo {

/// The screens that sit beside the lens views: the out-of-range page, the venue's introduction and
/// the location map with its icons.
void RegisterLensViewPanelComponents();

}  // namespace miravo
