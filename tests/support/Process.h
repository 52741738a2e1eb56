#pragma once

#include <string>
#include <vector>

namespace miravo {

// What the process holds from the system now, as the system counts it, for checks that a repeated
// visit leaves nothing behind. Each reads a folder of /proc; any thread may ask. -1 where the
// system does not say.

/// The threads of the process, this one included.
int ThreadCount();

/// The names that the threads of the process gave themselves, sorted.
std::vector<std::string> ThreadNames();

/// The files, sockets and pipes that the process holds open.
int OpenFileCount();

}  // namespace miravo
