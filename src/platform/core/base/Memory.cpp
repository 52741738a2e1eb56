#include "platform/core/base/Memory.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define MIRAVO_SANITIZER_ALLOCATOR 1
#endif
#endif

#ifdef MIRAVO_SANITIZER_ALLOCATOR
#include <sanitizer/allocator_interface.h>
#else
#include <malloc.h>
#endif

namespace miravo {

size_t AllocatedBytes() {
#ifdef MIRAVO_SANITIZER_ALLOCATOR
  // The sanitizer serves every allocation itself, so the C library's arenas stay empty.
  return __sanitizer_get_current_allocated_bytes();
#else
  const struct mallinfo2 info = mallinfo2();
  return info.uordblks + info.hblkhd;
#endif
}

}  // namespace miravo
