#pragma once

namespace miravo {

// The build settings that the host bridge reads, each read anew from the "Settings" resource.

/// The module talks to a real host rather than to the emulator.
bool ExportsNative();
/// Analytics events are kept, shown and exportable for debugging.
bool DebugsAdobeAnalytics();

}  // namespace miravo
