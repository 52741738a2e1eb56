#pragma once

#include <cstddef>

namespace miravo {

/// The bytes that the program holds from the heap allocator now: what it asked for and has not
/// given back, as the allocator that serves it counts them. Any thread may ask.
size_t AllocatedBytes();

}  // namespace miravo
