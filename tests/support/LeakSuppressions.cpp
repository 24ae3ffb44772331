// Fontconfig and the desktop bus keep process-long caches that are never
// freed by design; every test program tells the sanitizer's leak checker so.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\nleak:libdbus-1.so\n";
}
