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

