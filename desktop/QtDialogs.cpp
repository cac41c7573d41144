// Qt's message boxes and the desktop's file dialogs.
#include "desktop/Dialogs.h"

#include "desktop/ImportDialog.h"
#include "desktop/QuizletDialog.h"

#include <QApplication>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QMessageBox>
#include <QPushButton>
#include <QSplitter>
#include <QTreeView>

namespace desktop {

namespace {

class RealDialogs : public Dialogs {
public:
    MsgResult message(const MessageRequest &r) override
    {
        QWidget *owner = r.owner ? r.owner : QApplication::activeWindow();
        QMessageBox box(owner);
        box.setWindowTitle(r.title);
        box.setText(r.text);
        switch (r.icon) {
        case MsgIcon::Information: box.setIcon(QMessageBox::Information); break;
        case MsgIcon::Warning: box.setIcon(QMessageBox::Warning); break;
        case MsgIcon::Error: box.setIcon(QMessageBox::Critical); break;
        case MsgIcon::Question: box.setIcon(QMessageBox::Question); break;
        case MsgIcon::None: break;
        }
        auto add = [&](QMessageBox::StandardButton b, MsgResult res) {
            QPushButton *btn = box.addButton(b);
            if (b == QMessageBox::Ok)
                btn->setText(QStringLiteral("ОК")); // in Cyrillic, as Russian desktops write it
            if (res == r.defaultButton)
                box.setDefaultButton(btn);
        };
        switch (r.buttons) {
        case MsgButtons::Ok: add(QMessageBox::Ok, MsgResult::Ok); break;
        case MsgButtons::OkCancel:
            add(QMessageBox::Ok, MsgResult::Ok);
            add(QMessageBox::Cancel, MsgResult::Cancel);
            break;
        case MsgButtons::YesNo:
            add(QMessageBox::Yes, MsgResult::Yes);
            add(QMessageBox::No, MsgResult::No);
            break;
        case MsgButtons::YesNoCancel:
            add(QMessageBox::Yes, MsgResult::Yes);
            add(QMessageBox::No, MsgResult::No);
            add(QMessageBox::Cancel, MsgResult::Cancel);
            break;
        }
        box.exec();
        switch (box.standardButton(box.clickedButton())) {
        case QMessageBox::Yes: return MsgResult::Yes;
        case QMessageBox::No: return MsgResult::No;
        case QMessageBox::Ok: return MsgResult::Ok;
        default: return r.buttons == MsgButtons::Ok ? MsgResult::Ok : MsgResult::Cancel;
        }
    }

    // Qt's own dialog (where the desktop offers none) comes up wide enough
    // for whole names, sizes, types and dates.
    static void showWhole(QFileDialog &dlg)
    {
        dlg.resize(dlg.sizeHint().expandedTo(QSize(820, 460)));
        if (auto *list = dlg.findChild<QTreeView *>()) {
            list->header()->setSectionResizeMode(0, QHeaderView::Stretch);
            for (int column = 1; column < 4; ++column)
                list->header()->setSectionResizeMode(column, QHeaderView::ResizeToContents);
        }
        if (auto *places = dlg.findChild<QSplitter *>())
            places->setSizes({150, 670});
    }

    QString run(const FileDialogRequest &r, bool save)
    {
        QFileDialog dlg(r.owner, r.title, r.startFolder);
        dlg.setOption(QFileDialog::DontUseNativeDialog, false);
        // Each filter's description already names its patterns: show it as
        // written, without Qt's own "(patterns)" after it.
        dlg.setOption(QFileDialog::HideNameFilterDetails, true);
        dlg.setNameFilter(qtFilter(r.filter));
        dlg.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        dlg.setFileMode(save || !r.mustExist ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
        if (!r.overwritePrompt)
            dlg.setOption(QFileDialog::DontConfirmOverwrite, true);
        const QStringList filters = dlg.nameFilters();
        if (r.filterIndex >= 1 && r.filterIndex <= filters.size())
            dlg.selectNameFilter(filters.at(r.filterIndex - 1));
        if (!r.defaultExtension.isEmpty())
            dlg.setDefaultSuffix(r.defaultExtension);
        if (!r.fileName.isEmpty())
            dlg.selectFile(r.fileName);
        showWhole(dlg);
        if (r.othersStayFree) {
            // Shown without holding up other windows; the end of the program
            // leaves this loop too, and the dialog is then not accepted.
            QEventLoop loop;
            QObject::connect(&dlg, &QDialog::finished, &loop, &QEventLoop::quit);
            dlg.setWindowModality(Qt::NonModal);
            dlg.show();
            loop.exec();
            if (dlg.result() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
                return {};
        } else if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) {
            return {};
        }
        const QString chosen = QFileInfo(dlg.selectedFiles().first()).absoluteFilePath();
        return save && r.defaultExtension.isEmpty() ? withFilterExtension(chosen, dlg.selectedNameFilter()) : chosen;
    }

    QString openFile(const FileDialogRequest &r) override { return run(r, false); }
    QString saveFile(const FileDialogRequest &r) override { return run(r, true); }

    std::optional<ImportAnswer> chooseImport(const ImportRequest &r) override
    {
        ImportDialog dlg(r, r.owner ? r.owner : QApplication::activeWindow());
        if (dlg.exec() != QDialog::Accepted)
            return std::nullopt;
        return dlg.answer();
    }

    std::optional<QuizletAnswer> pasteQuizlet(QWidget *owner) override
    {
        QuizletDialog dlg(owner ? owner : QApplication::activeWindow());
        if (dlg.exec() != QDialog::Accepted)
            return std::nullopt;
        return dlg.answer();
    }
};

} // namespace

std::unique_ptr<Dialogs> makeDialogs() { return std::make_unique<RealDialogs>(); }

QString qtFilter(const QString &filter)
{
    const QStringList parts = filter.split(u'|');
    QStringList out;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QStringList pats = parts.at(i + 1).split(u';', Qt::SkipEmptyParts);
        // "*.*" means every file, names without a dot included.
        for (QString &p : pats)
            if (p == QStringLiteral("*.*"))
                p = QStringLiteral("*");
        out << parts.at(i) + QStringLiteral(" (") + pats.join(u' ') + u')';
    }
    return out.join(QStringLiteral(";;"));
}

QString withFilterExtension(const QString &path, const QString &chosenQtFilter)
{
    if (!QFileInfo(path).suffix().isEmpty())
        return path;
    const qsizetype open = chosenQtFilter.lastIndexOf(u'(');
    const qsizetype close = chosenQtFilter.lastIndexOf(u')');
    if (open < 0 || close < open)
        return path;
    // Qt's "(*.html *.htm)", or, with the details hidden, the description's own "(*.html;*.htm)".
    QString patterns = chosenQtFilter.mid(open + 1, close - open - 1);
    patterns.replace(u';', u' ');
    const QString first = patterns.section(u' ', 0, 0, QString::SectionSkipEmpty);
    const QString ext = first.startsWith(QLatin1String("*.")) ? first.mid(2) : QString();
    if (ext.isEmpty() || ext.contains(u'*') || ext.contains(u'?'))
        return path;
    return path + u'.' + ext;
}

} // namespace desktop
