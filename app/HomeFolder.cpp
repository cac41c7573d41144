// The user's home folder when HOME does not name one: the one the user database gives.
#include "app/HomeFolder.h"

#include "app/Log.h"

#include <QFile>
#include <cerrno>
#include <pwd.h>
#include <unistd.h>
#include <vector>

namespace app {

QString homeFromUserDatabase(uid_t uid)
{
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size_t(size > 0 ? size : 16384));
    struct passwd entry {};
    struct passwd *found = nullptr;
    while (::getpwuid_r(uid, &entry, buffer.data(), buffer.size(), &found) == ERANGE && buffer.size() < (1u << 20))
        buffer.resize(buffer.size() * 2);
    if (!found || !found->pw_dir || !*found->pw_dir)
        return {};
    return QFile::decodeName(found->pw_dir);
}

void completeHomeVariable()
{
    if (!qEnvironmentVariableIsEmpty("HOME"))
        return;
    const QString home = homeFromUserDatabase(::getuid());
    if (home.isEmpty()) {
        qCWarning(lcApp) << "HOME is not set and the user database has no home folder for user" << ::getuid();
        return;
    }
    qputenv("HOME", QFile::encodeName(home));
    qCInfo(lcApp).noquote() << "HOME is not set: the home folder of the user database is taken," << home;
}

} // namespace app
