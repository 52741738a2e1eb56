#pragma once

#include "player/Options.h"

namespace miravo {

/// Random input from a seed, to find what no tour thinks of. Once the first landing page shows, it
/// plays so many steps, each one of: a tap, mostly on a control that is on screen and takes input,
/// sometimes anywhere; a drag; a key that the module reads, or typed text; a few fingers at once;
/// a few frames of nothing; a trip to the background and back; a walk to somewhere in the park;
/// a host message, mostly from the catalogue that the module knows and sometimes a bad one. Then
/// it plays the visitor who wants out, backing and closing until a landing page or a lens view
/// shows, and the host who restarts the module if that does not do it.
///
/// Every step draws its numbers from the seed and its own number alone, so a step that finds
/// another screen than last time leaves the later steps as they were. In a headless run the same
/// seed plays the same steps on the same screens.
///
/// The run fails, printing the seed, the step and the steps before it, on a frame that lasts
/// longer than ten seconds of wall time (a frame that never ends stops the process), on an error
/// that the module logs other than by design or in answer to a bad host message, and on a module
/// that no visitor and no host can bring back. A crash or a sanitizer's report ends the process
/// after printing the same.
class Monkey {
 public:
  /// True if the run held. Throws what the player throws when it cannot start.
  static bool Run(const MonkeyChoice& choice, const Options& options);
};

}  // namespace miravo
