#pragma once

#include "common/worksclass.h"

#include <QString>

#include <memory>

class QLockFile;

// The project that is open: what its result file and its open gave. Only a
// successful open (or the creation of a new project) fills it, as a whole and
// after every check has passed; the project's close empties it again. So a
// refused open leaves no path of a project that is not open, and "a project
// is open" is one test: `isOpen()`.
struct OpenProject {
    QString path;         // ProjectPath: <WorkDir><code>.zq
    QString priceLibPath; // PriceLibPath: <WorkDir>dj<RegionNo>.djk
    int regionNo = 0;     // RegionNo 0..255
    int worksClass = 1;   // WorksClass 1..4
    bool offshoreWorks = false; // OffshoreWorks: 外海 when true
    // Held from the open of a project to its close: no other running instance
    // opens, compacts, replaces or deletes the file meanwhile (projectlock.h).
    std::shared_ptr<QLockFile> lock;
    bool isOpen() const { return lock != nullptr; }

    // Stale flags, mirrored in the result file (see staleflags.h).
    bool feesCalculated = false;     // FeesCalculated (qfhzb1.qfid = 1)
    bool labourAnalysisDone = false; // LabourAnalysisDone (info.gljfx_id = 1)
    // Whether the fee result is current, as the mirror of the fee summary's
    // mark holds it: loaded from the mark (feeresult::Store::mark) when the
    // project opens, set with the mark by every reset and by the fee run,
    // stale even when a reset could not be written. The windows and the
    // output route read it here; a document reads the file's mark with its
    // figures.
    bool feeResultCurrent() const { return feesCalculated; }

    // The base-price library of the project's works class: classes 1 and 2
    // share zqjjk.mdb, 3 and 4 have their own.
    QString basePriceLibName() const
    {
        if (worksClass == works::kClass3)
            return QStringLiteral("zqjjk3.mdb");
        if (worksClass == works::kClass4)
            return QStringLiteral("zqjjk4.mdb");
        return QStringLiteral("zqjjk.mdb");
    }
};
