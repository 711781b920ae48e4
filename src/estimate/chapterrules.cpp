#include "estimate/chapterrules.h"

#include "adjust/chapters.h"

namespace entry {

int QuotaChapter(int quotaNo)
{
    if (quotaNo < 1001 || quotaNo > 6999 || quotaNo % 1000 == 0)
        return 0;
    return quotaNo / 1000;
}

Status AdjustQuotaChapter(int chapter, const EntryContext& context)
{
    adjust::NotAvailableCoefficientDialogs coefficient;
    adjust::NotAvailableHaulDialogs haul;
    return adjust::AdjustQuotaChapter(chapter, context, {coefficient, haul});
}

} // namespace entry
