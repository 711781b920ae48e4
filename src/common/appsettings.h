#pragma once

#include <QString>

// The settings of a run: the folders and the choices of zq.ini, read at
// start-up and written back by the settings window. The main window owns
// them; engine functions that need a folder or a mode take these, never the
// open project or the task in force.
//
// Folders always end with '/'.
struct AppSettings {
    // Folders.
    QString programDir;   // folder of the executable: templates and read-only data
    QString workDir;      // WorkDir: result files, unit-price files, user libraries
    QString savedWorkDir; // SavedWorkDir: the working folder kept while a load shows its source folder
    QString prevWorkDir;  // PrevWorkDir: the current directory at start-up
    // The user's own folder outside the program folder (common/userfolder.h):
    // the fee rule lives there, stocked once from the program folder. Empty
    // in a state that names none (a test's): the program folder's rule is used.
    QString userDir;
    // The working folder used when zq.ini names none: the user's own folder,
    // stocked from the program folder's shipped files when it is new.
    QString defaultWorkDir;
    QString iniPath;      // where zq.ini is read and written: the program folder, else the user's configuration folder

    // Settings (zq.ini). An open project's header sets the estimate kind too.
    int estimateKind = 1;   // EstimateKind: 1 概算, 2 预算
    int entryEditMode = 1;  // EntryEditMode: 1 录入不编辑, 2 录入编辑
    int priceInputMode = 1; // PriceInputMode: 1 有单价输入, 2 无单价输入

    // The region of the project opened, created or re-headed last: the
    // new-project and merge windows offer it, and it outlives the project's close.
    int lastRegionNo = 0;
};
