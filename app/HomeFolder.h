// The user's home folder when HOME does not name one: the one the user database gives.
#pragma once
#include <QString>
#include <sys/types.h>

namespace app {

// The home folder of the user with this id in the user database (getpwuid_r);
// empty when the database has no such user or no folder for him.
QString homeFromUserDatabase(uid_t uid);

// Started with HOME unset or empty, the program takes the user database's
// home folder and puts it in HOME, so that every folder derived from it (and
// every process the program starts) finds the same one; nothing is changed
// when the database has none either. Logged either way.
void completeHomeVariable();

} // namespace app
