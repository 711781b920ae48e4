/*
 * Fixes two glibc malloc thresholds, which also ends their automatic adjustment at run time.
 */
#include "common/heaptuning.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace heaptuning {

void apply()
{
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, 4 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 8 * 1024 * 1024);
#endif
}

} // namespace heaptuning
