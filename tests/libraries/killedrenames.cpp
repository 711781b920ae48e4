// The crash tests' count of renames (killedwrites.h): std::rename of every
// file task comes here first. Outside a counting child it only passes the
// call on.
#include "libraries/killedwrites.h"

#include <dlfcn.h>

extern "C" int rename(const char* from, const char* to)
{
    using Rename = int (*)(const char*, const char*);
    static const Rename real = reinterpret_cast<Rename>(::dlsym(RTLD_NEXT, "rename"));
    if (killedwrites::detail::renamesCount)
        killedwrites::detail::countWrite();
    return real(from, to);
}
