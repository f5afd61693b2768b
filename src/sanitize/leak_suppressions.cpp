// Linked into every program of the sanitizer build. GDAL's writers leak small
// buffers of GDAL's allocator when a write fails (the DXF writer on a full
// disk), and a fault-injection test must not fail on a peer's leak. The
// stacks of such leaks end inside GDAL (built without frame pointers), so the
// suppression is by library: a leak of ours through GDAL's allocator would not
// show either, but one through our own allocations still does.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libgdal.so\n";
}

// This compiler's leak checker crashes ("Tracer caught signal 11") scanning
// the thread-local storage of libraries loaded at run time (GDAL and PROJ
// behind the GDAL module) after some GDAL reads, and a run that leaked
// nothing then ends with its fatal error. Leaving thread-local storage
// unscanned takes roots away: it can only add leak reports, never hide one.
extern "C" const char* __lsan_default_options()
{
    return "use_tls=0";
}
