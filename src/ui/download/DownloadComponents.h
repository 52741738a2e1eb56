#pragma once

namespace miravo {

/// Lets templates name the components of the download views and the start-up background.
void RegisterDownloadComponents();

}  // namespace miravo
