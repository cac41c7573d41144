// "Вызов справки": a "Справка.chm" of the current folder, else the manual the program ships, in the browser or a window of the program's own.
#include "help/HelpOpener.h"

#include "desktop/Dialogs.h"
#include "desktop/Opener.h"
#include "help/ManualWindow.h"

#include <QFileInfo>
#include <QWidget>

namespace help {

HelpOpener::HelpOpener(QWidget *owner, QString manual, desktop::Opener &opener, desktop::Dialogs &dialogs)
    : m_owner(owner), m_manual(std::move(manual)), m_opener(opener), m_dialogs(dialogs)
{
}

HelpOpener::~HelpOpener() { delete m_window.data(); }

QString HelpOpener::helpFile() { return QStringLiteral("Справка.chm"); }

void HelpOpener::openHelp()
{
    // A help file the user keeps in the current folder comes first.
    if (QFileInfo(helpFile()).isFile()) {
        m_opener.open(helpFile());
        return;
    }
    if (!QFileInfo(m_manual).isFile()) {
        m_dialogs.tell(QStringLiteral("Руководство не найдено: нет ни файла «%1» в текущей папке, ни файла «%2».\n"
                                      "Переустановите программу или положите руководство на место.")
                           .arg(helpFile(), m_manual),
                       QStringLiteral("Заучник"), desktop::MsgIcon::Warning, m_owner);
        return;
    }
    // In the user's browser when one is set and takes it; else here.
    if (m_opener.hasBrowser() && m_opener.open(m_manual))
        return;
    if (!m_window)
        m_window = new ManualWindow(m_owner, m_manual);
    m_window->showWindow();
}

} // namespace help
