#pragma once

#include <QString>

#include <memory>

class QLockFile;

// The program-wide state: the folders, the open project's identity, the task in
// force and the settings of zq.ini. One object, owned by the main window and
// passed to whoever needs it; nothing of this lives in scattered statics.
//
// Folders always end with '/'. Flags that the data files keep as 1/0 (or -1/0)
// are plain bools here.
struct AppState {
    // Folders.
    QString programDir;   // folder of the executable: templates and read-only data
    QString workDir;      // WorkDir: result files, unit-price files, user libraries
    QString savedWorkDir; // SavedWorkDir: the working folder kept while a load shows its source folder
    QString prevWorkDir;  // PrevWorkDir: the current directory at start-up
    // The source folder of a pending load (CurTask 255), which the result-file
    // list shows in place of the working folder; empty otherwise. A load never
    // changes workDir, so no other task can act on the source folder.
    QString loadSourceDir;
    // The working folder used when zq.ini names none: the program folder, or
    // the user's data folder when the program folder is not writable.
    QString defaultWorkDir;
    QString iniPath;      // where zq.ini is read and written (same rule as defaultWorkDir)

    // Settings (zq.ini).
    int estimateKind = 1;   // EstimateKind: 1 概算, 2 预算
    int entryEditMode = 1;  // EntryEditMode: 1 录入不编辑, 2 录入编辑
    int priceInputMode = 1; // PriceInputMode: 1 有单价输入, 2 无单价输入

    // The open project.
    QString projectPath;  // ProjectPath: <WorkDir><code>.zq
    QString priceLibPath; // PriceLibPath: <WorkDir>dj<RegionNo>.djk
    int regionNo = 0;     // RegionNo 0..255
    int worksClass = 1;   // WorksClass 1..4
    bool offshoreWorks = false; // OffshoreWorks: 外海 when true
    // Held from the open of a project to its close: no other running instance
    // opens, compacts, replaces or deletes the file meanwhile (projectlock.h).
    std::shared_ptr<QLockFile> projectLock;
    bool projectOpen() const { return projectLock != nullptr; }

    // Task and view state.
    int curTask = 0;      // CurTask, 0 idle
    int newFileMode = 0;  // NewFileMode: set to 0 by the new-project command before its window opens
    int outputItem = 0;   // OutputItem of the output window
    int priceBasis = 1;   // PriceBasis: 1 base, 2 market, 3 comparison
    bool allowDeactivate = false; // AllowDeactivate
    // DataChanged: a labour price of the supplementary rule editor changed
    // (or was loaded) since the flag was last cleared; the project header
    // re-prices the rule's ships and machines only then.
    bool dataChanged = false;
    // EntryFormOpen / EntryFormLoaded: true while the quota input window
    // newfile is loaded. The line pricing asks for missing prices only then;
    // the finders and the estimate-table editor read it to know where to return.
    bool entryFormOpen = false;

    // Stale flags, mirrored in the result file (see staleflags.h).
    bool feesCalculated = false;     // FeesCalculated (qfhzb1.qfid = 1)
    bool labourAnalysisDone = false; // LabourAnalysisDone (info.gljfx_id = 1)

    // The base-price library of the open project's works class: classes 1 and 2
    // share zqjjk.mdb, 3 and 4 have their own.
    QString basePriceLibName() const
    {
        if (worksClass == 3)
            return QStringLiteral("zqjjk3.mdb");
        if (worksClass == 4)
            return QStringLiteral("zqjjk4.mdb");
        return QStringLiteral("zqjjk.mdb");
    }
};
