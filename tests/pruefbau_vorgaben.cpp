// Built into every test program of the sanitizer build. UBSan stops at its first report and shows where
// it came from. LeakSanitizer leaves out what two system libraries keep for the whole run and never give
// back: D-Bus (opened by Qt's X11 platform) and fontconfig (the font caches behind Qt's font fallback).
extern "C" const char* __ubsan_default_options() { return "print_stacktrace=1:halt_on_error=1"; }
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\nleak:libfontconfig.so\n"; }
