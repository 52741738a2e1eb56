#pragma once

namespace miravo {

/// The preview page and the components that show videos on widgets.
void RegisterPreviewComponents();

}  // namespace miravo
