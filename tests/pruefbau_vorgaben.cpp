// Built into every test program of the sanitizer build. UBSan stops at its first report and shows where
// it came from. LeakSanitizer leaves out what system libraries keep for the whole run and never give
// back: D-Bus (opened by Qt's X11 platform), fontconfig (the font caches behind Qt's font fallback) and
// Qt's X11 platform itself (Qt 6.8 keeps a few small objects of its connection to the end).
extern "C" const char* __ubsan_default_options() { return "print_stacktrace=1:halt_on_error=1"; }
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libdbus-1.so\nleak:libfontconfig.so\nleak:libQt6XcbQpa.so\n";
}
