// Built into every program of the sanitized builds, so that each run has these options however it is started: by
// ctest, a script or a hand. Options in the environment are read after these and win.

#define SANITIZER_HOOK extern "C" [[gnu::visibility("default"), gnu::used]] const char*

/// The leak checker must not guess where thread-local blocks lie: with glibc 2.36 it now and then guesses wrong and
/// crashes, and a run then fails, or passes, for a fault of the checker.
SANITIZER_HOOK __asan_default_options() {
    return "intercept_tls_get_addr=0";
}

SANITIZER_HOOK __lsan_default_options() {
    return "print_suppressions=0";
}

/// Mesa keeps memory until the process ends.
SANITIZER_HOOK __lsan_default_suppressions() {
    return "leak:libEGL_mesa.so\nleak:_dri.so\n";
}

SANITIZER_HOOK __ubsan_default_options() {
    return "print_stacktrace=1";
}
