#pragma once

#include "common/appsettings.h"
#include "common/openproject.h"
#include "common/taskstate.h"

// The three parts of the program's state in one object for a test, as main()
// holds them side by side: it passes as the settings and as the task state,
// and `project` is the open project handed beside them.
struct TestState : AppSettings, TaskState {
    OpenProject project;
};
