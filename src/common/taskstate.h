#pragma once

#include "common/outputcodes.h"

#include <QString>

// The task in force: the modes the menus set and the windows read to know
// what a pick or a close is for. The main window owns it and hands it to the
// windows that set or read a mode; engine functions never take it.
//
// Flags that the data files keep as 1/0 (or -1/0) are plain bools here.
struct TaskState {
    int curTask = 0;      // CurTask, 0 idle
    int newFileMode = 0;  // NewFileMode: set to 0 by the new-project command before its window opens
    output::Code outputItem = output::Code::None; // OutputItem of the output window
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
    // The result file the list picked last for a task that hands it to a
    // window of its own (the dump window copies it): a bare file name.
    QString pickedFile;
    // The source folder of a pending load (CurTask 255), which the result-file
    // list shows in place of the working folder; empty otherwise. A load never
    // changes workDir, so no other task can act on the source folder.
    QString loadSourceDir;
};
