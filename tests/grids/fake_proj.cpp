// A PROJ library of another major version, found on the run path in place of
// the system's: only proj_info is there, since the loader asks it first and
// must go no further.
#include <proj.h>

extern "C" [[gnu::visibility("default")]] PJ_INFO proj_info(void)
{
    PJ_INFO info{};
    info.major = 4;
    info.minor = 9;
    info.patch = 3;
    info.release = "Rel. 4.9.3, 15 August 2016";
    info.version = "4.9.3";
    return info;
}
