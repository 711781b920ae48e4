#pragma once

#include "common/appsettings.h"
#include "common/openproject.h"

#include <QString>

// The program-wide state, in three parts: the settings (appsettings.h), the
// open project (openproject.h) and the task in force. One object, owned by the
// main window and passed to the windows; engine functions take the part they
// need (the settings or the open project), never the whole.
//
// Flags that the data files keep as 1/0 (or -1/0) are plain bools here.
struct AppState : AppSettings {
    // The open project (openproject.h): filled by a successful open, emptied at
    // its close.
    OpenProject project;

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
    // The result file the list picked last for a task that hands it to a
    // window of its own (the dump window copies it): a bare file name.
    QString pickedFile;
    // The source folder of a pending load (CurTask 255), which the result-file
    // list shows in place of the working folder; empty otherwise. A load never
    // changes workDir, so no other task can act on the source folder.
    QString loadSourceDir;
};
