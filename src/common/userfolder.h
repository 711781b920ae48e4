#pragma once

#include <QString>

// The user's own folder: where the files that are the user's live when no
// other working folder is chosen (the libraries, region files and projects
// of the default working folder) and where the supplementary fee rule is
// kept. It lies outside the program folder, so that no build, rebuild or
// reinstall ever writes over them: the desktop's per-user data folder of
// the program, or the folder the environment variable ZQ_USER_DIR names (a
// portable set-up, and the tests, which never touch the real user's files).
namespace userfolder {

inline constexpr char kOverrideVariable[] = "ZQ_USER_DIR";

// "/"-terminated; the folder may not exist yet.
QString path();

} // namespace userfolder
