// What the desktop's save dialog holds up while it is open: every other window, or (when asked) none.
#include "desktop/Dialogs.h"
#include "support/Doubles.h"

#include <QApplication>
#include <QFileDialog>
#include <QGuiApplication>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

using testsupport::waitFor;

// A dialog that leaves the other windows free holds up none of them: the
// main window's close box still works while it is up.
TEST(FileDialogHold, ADialogThatLeavesOthersFreeHoldsUpNoWindow)
{
    const std::unique_ptr<desktop::Dialogs> dialogs = desktop::makeDialogs();
    QWidget main, owner;
    main.show();
    owner.show();
    const struct {
        bool othersStayFree;
        bool mainBlocked;
    } cases[] = {{false, true}, {true, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.othersStayFree ? "others stay free" : "modal");
        bool seen = false, modal = true;
        QTimer::singleShot(0, [&] {
            QFileDialog *dlg = nullptr;
            waitFor([&] {
                for (QWidget *w : QApplication::topLevelWidgets())
                    if (auto *d = qobject_cast<QFileDialog *>(w); d && d->isVisible())
                        dlg = d;
                return dlg != nullptr;
            });
            if (!dlg)
                return;
            seen = true;
            modal = QGuiApplication::modalWindow() != nullptr || QApplication::activeModalWidget() != nullptr;
            dlg->reject();
        });
        desktop::FileDialogRequest r;
        r.title = QStringLiteral("Сохранение словаря");
        r.filter = QStringLiteral("Все файлы|*.*");
        r.othersStayFree = c.othersStayFree;
        r.owner = &owner;
        EXPECT_EQ(dialogs->saveFile(r), QString());
        EXPECT_TRUE(seen);
        EXPECT_EQ(modal, c.mainBlocked);
    }
}
