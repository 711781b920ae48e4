#pragma once

#include "reports/pagesurface.h"

#include <functional>

// Several print jobs of one report as one document: each sheet of a report
// is drawn as a job of its own (begin ... end, its pages numbered from 1),
// and the user gets one document, one PDF file or one print job, with the
// sheets one after the other. A later job starts on a new page of the same
// document, in the paper and orientation of the first. finish() ends the
// document; a job that aborts discards the whole document.
namespace reports {

class JobSeries final : public PageSurface {
public:
    explicit JobSeries(PageSurface& target) : target_(target) {}
    JobSeries(const JobSeries&) = delete;
    JobSeries& operator=(const JobSeries&) = delete;

    Status begin(Paper paper, Orientation orientation) override;
    Orientation orientation() const override { return target_.orientation(); }
    void setFont(const QString& family, double pointSize, bool bold) override
    {
        target_.setFont(family, pointSize, bold);
    }
    void drawText(double x, double y, const QString& text) override { target_.drawText(x, y, text); }
    void drawLine(double x1, double y1, double x2, double y2) override { target_.drawLine(x1, y1, x2, y2); }
    double textWidth(const QString& text) const override { return target_.textWidth(text); }
    // The page within the job being drawn.
    int pageNumber() const override { return target_.pageNumber() - firstPage_ + 1; }
    Status newPage() override { return target_.newPage(); }
    // Ends the job; the document stays open for the next.
    Status end() override;
    void abort() override;

    // Ends the document after the last job. A series without a job, or one
    // that was aborted, has nothing to end.
    Status finish();

private:
    PageSurface& target_;
    bool open_ = false;
    bool aborted_ = false;
    int firstPage_ = 1;
};

// Draws `jobs` jobs (job(surface, 0) .. job(surface, jobs - 1)) as one
// series on `target` and ends the document; the first job that fails
// discards it and its failure is returned.
Status printSeries(PageSurface& target, int jobs, const std::function<Status(PageSurface&, int)>& job);
// The same for jobs whose pages are numbered on through the document:
// job(surface, i, pagesBefore) gets the number of pages the jobs before it
// drew, to add to its own page numbers, so no two pages carry one number.
Status printSeriesNumberedOn(PageSurface& target, int jobs,
                             const std::function<Status(PageSurface&, int, int)>& job);

} // namespace reports
