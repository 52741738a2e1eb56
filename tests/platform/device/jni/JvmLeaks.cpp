// Linked into the sanitized tests that start a Java machine, which keeps what it allocates for
// the life of the process.

// NOLINTBEGIN(bugprone-reserved-identifier)
extern "C" [[gnu::visibility("default")]] const char* __lsan_default_suppressions() {
  return "leak:libjvm.so\nleak:libjava.so\nleak:libjli.so\n";
}
// NOLINTEND(bugprone-reserved-identifier)
