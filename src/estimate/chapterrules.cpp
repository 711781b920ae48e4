/*
 * Takes a quota's chapter from its number's thousands digit: 3012 gives 3.
 */
#include "estimate/chapterrules.h"

namespace entry {

int QuotaChapter(int quotaNo)
{
    if (quotaNo < 1001 || quotaNo > 6999 || quotaNo % 1000 == 0)
        return 0;
    return quotaNo / 1000;
}

} // namespace entry
