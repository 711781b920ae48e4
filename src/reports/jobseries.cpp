/*
 * Presents one target document as a sequence of jobs. The first begin opens the target, each later
 * one only adds a page, and a job's end leaves the target open until finish. An abort is final:
 * begin, end and finish all fail after it.
 */
#include "reports/jobseries.h"

namespace reports {

namespace {

Status noDocument(const QString& message)
{
    return Status::failure(QStringLiteral("打印"), message)
        .withUserText(QStringLiteral("打印未能完成，请重新打印。"));
}

} // namespace

Status JobSeries::begin(Paper paper, Orientation orientation)
{
    if (aborted_)
        return noDocument(QStringLiteral("the document was aborted"));
    if (!open_) {
        if (Status begun = target_.begin(paper, orientation); !begun)
            return begun;
        open_ = true;
        firstPage_ = 1;
        return Status::success();
    }
    if (Status next = target_.newPage(); !next)
        return next;
    // If a job starts on target page 4, pageNumber() gives 4 - 4 + 1 = 1 there.
    firstPage_ = target_.pageNumber();
    return Status::success();
}

Status JobSeries::end()
{
    return open_ && !aborted_ ? Status::success() : noDocument(QStringLiteral("no job is open"));
}

void JobSeries::abort()
{
    if (open_ && !aborted_)
        target_.abort();
    // Set even when no job was open, so that a later begin is refused.
    aborted_ = true;
}

Status JobSeries::finish()
{
    if (aborted_ || !open_)
        return noDocument(QStringLiteral("no document to end"));
    // Cleared first, so a second finish fails whatever the target's end returned.
    open_ = false;
    if (Status ended = target_.end(); !ended) {
        target_.abort();
        return ended;
    }
    return Status::success();
}

Status printSeries(PageSurface& target, int jobs, const std::function<Status(PageSurface&, int)>& job)
{
    JobSeries series(target);
    for (int i = 0; i < jobs; ++i) {
        if (Status printed = job(series, i); !printed) {
            series.abort();
            return printed;
        }
    }
    return series.finish();
}

Status printSeriesNumberedOn(PageSurface& target, int jobs,
                             const std::function<Status(PageSurface&, int, int)>& job)
{
    int pagesBefore = 0;
    return printSeries(target, jobs, [&](PageSurface& series, int i) {
        // Read before job i begins, while the target still stands on the previous job's last page:
        // jobs of 3 and 2 pages give 0, 3, 5.
        if (i > 0)
            pagesBefore = target.pageNumber();
        return job(series, i, pagesBefore);
    });
}

} // namespace reports
