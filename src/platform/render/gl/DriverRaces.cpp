// Linked into the programs that open a window when they are built with the thread sanitizer. The
// software GL driver runs its own threads and orders them in ways that the sanitizer cannot see,
// so it takes the driver's locks and frees for races. None of that code is ours: what it calls is
// left unwatched, and the races on our own memory are still reported.

// NOLINTBEGIN(bugprone-reserved-identifier)
extern "C" [[gnu::visibility("default")]] const char* __tsan_default_suppressions() {
  return "called_from_lib:swrast_dri.so\n";
}
// NOLINTEND(bugprone-reserved-identifier)
