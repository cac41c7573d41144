// The toolkit's own texts in Russian: the buttons of a question box, the file dialog and its overwrite question.
#include "desktop/Translations.h"
#include "desktop/DesktopServices.h"
#include "support/Doubles.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QLocale>
#include <QMessageBox>
#include <QTimer>
#include <QTranslator>
#include <gtest/gtest.h>

using testsupport::waitFor;

namespace {

class ToolkitInRussian : public testsupport::GuiTest {
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        m_locale = QLocale();
        desktop::installRussianTranslations();
    }
    std::unique_ptr<desktop::Dialogs> realDialogs = desktop::makeDialogs(); // the real boxes, driven below

    void TearDown() override
    {
        for (QTranslator *t : qApp->findChildren<QTranslator *>()) {
            QCoreApplication::removeTranslator(t);
            delete t;
        }
        QLocale::setDefault(m_locale);
        GuiTest::TearDown();
    }

    // The texts of a dialog's buttons, without their shortcut marks.
    static QStringList buttonTexts(QWidget *w)
    {
        QStringList out;
        for (QAbstractButton *b : w->findChildren<QAbstractButton *>())
            if (!b->text().isEmpty())
                out << b->text().remove(u'&');
        return out;
    }

    // Runs `look` on the next modal box, which it must close.
    static void onNextModal(std::function<void(QWidget *)> look)
    {
        QTimer::singleShot(0, [look] {
            QWidget *box = nullptr;
            waitFor([&] { return (box = QApplication::activeModalWidget()) != nullptr; });
            if (box)
                look(box);
        });
    }

    QLocale m_locale;
};

} // namespace

TEST_F(ToolkitInRussian, QuestionBoxSaysYesAndNo)
{
    QStringList buttons;
    onNextModal([&](QWidget *box) {
        buttons = buttonTexts(box);
        static_cast<QDialog *>(box)->reject();
    });
    realDialogs->ask(QStringLiteral("Сохранить?"), QStringLiteral("Редактор"));
    buttons.sort();
    EXPECT_EQ(buttons, QStringList({"Да", "Нет"}));
}

TEST_F(ToolkitInRussian, FileDialogAndItsOverwriteQuestion)
{
    const std::string existing = dir.write("d1.txt", "a\tb\r\n");
    desktop::FileDialogRequest r;
    r.title = QStringLiteral("Сохранить как");
    r.filter = QStringLiteral("Все файлы|*.*");
    r.startFolder = QString::fromStdString(dir.path());
    r.overwritePrompt = true;

    QStringList labels, buttons, questionButtons;
    QString question;
    onNextModal([&](QWidget *w) {
        auto *dlg = qobject_cast<QFileDialog *>(w);
        if (!dlg) {
            static_cast<QDialog *>(w)->reject();
            return;
        }
        for (QLabel *l : dlg->findChildren<QLabel *>())
            if (!l->text().isEmpty())
                labels << l->text().remove(u'&');
        buttons = buttonTexts(dlg->findChild<QDialogButtonBox *>());
        // Choosing a file that is there asks whether to replace it; "Нет" keeps the dialog open.
        onNextModal([&](QWidget *box) {
            question = static_cast<QMessageBox *>(box)->text();
            questionButtons = buttonTexts(box);
            static_cast<QMessageBox *>(box)->done(QMessageBox::No);
        });
        dlg->selectFile(QString::fromStdString(existing));
        static_cast<QDialog *>(dlg)->accept();
        if (dlg->isVisible())
            dlg->reject();
    });
    EXPECT_EQ(realDialogs->saveFile(r), "");

    EXPECT_TRUE(labels.contains("Перейти к:")) << labels.join('|').toStdString();
    EXPECT_TRUE(labels.contains("Имя файла:")) << labels.join('|').toStdString();
    EXPECT_TRUE(buttons.contains("Сохранить")) << buttons.join('|').toStdString();
    EXPECT_TRUE(buttons.contains("Отмена")) << buttons.join('|').toStdString();
    EXPECT_TRUE(question.contains("d1.txt")) << question.toStdString();
    EXPECT_FALSE(question.contains("already exists")) << question.toStdString();
    questionButtons.sort();
    EXPECT_EQ(questionButtons, QStringList({"Да", "Нет"}));
}

TEST_F(ToolkitInRussian, WebViewMenusAreTranslatedToo)
{
    EXPECT_NE(QCoreApplication::translate("RenderViewContextMenuQt", "Back"), "Back");
}
