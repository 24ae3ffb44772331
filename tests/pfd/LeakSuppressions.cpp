// Fontconfig keeps the patterns it matched for Cairo's font faces until the
// process ends; the leak checker of the sanitizer build is told so here.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n";
}
