// Linked into the sanitized programs that open a window, whose closing unloads the GL driver. What
// the driver's own globals point at would then look leaked, from an address that no suppression can
// name. Keeping libraries loaded hides nothing of ours.

// NOLINTBEGIN(bugprone-reserved-identifier)
extern "C" {

[[gnu::visibility("default")]] int dlclose(void*) { return 0; }

/// The window library's connection to the desktop's message bus.
[[gnu::visibility("default")]] const char* __lsan_default_suppressions() {
  return "leak:libdbus-1.so\n";
}

[[gnu::visibility("default")]] const char* __lsan_default_options() {
  return "print_suppressions=0";
}
}
// NOLINTEND(bugprone-reserved-identifier)
