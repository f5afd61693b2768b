// Linked into the command-line program of the sanitizer build alone.
// This compiler's leak checker crashes ("Tracer caught signal 11") scanning
// the thread-local storage of libraries the program loads at run time (GDAL
// and PROJ behind the GDAL module) after some GDAL reads, and a run that
// leaked nothing then ends with its fatal error. Leaving thread-local storage
// unscanned takes roots away: it can only add leak reports, never hide one
// (the window's programs keep it: GLib holds memory there).
extern "C" const char* __lsan_default_options()
{
    return "use_tls=0";
}
