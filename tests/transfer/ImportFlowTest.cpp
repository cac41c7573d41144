// Other programs' files taken in and written out as the user goes through it: the import's window, where the dictionary goes, the editor's and the main window's ways in.
#include "app/MainWindow.h"
#include "app/Program.h"
#include "desktop/ImportDialog.h"
#include "editor/DictionaryEditor.h"
#include "editor/EditorWindow.h"
#include "editor/WordTable.h"
#include "editor/WordTablePanel.h"
#include "support/Doubles.h"
#include "transfer/ImportFlow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <gtest/gtest.h>

using desktop::ImportAnswer;

namespace {

class ImportFlowTest : public testsupport::GuiTest {
protected:
    QString file(const char *name) const { return QString::fromStdString(dir.file(name)); }
    QString write(const char *name, std::string_view bytes) const { return QString::fromStdString(dir.write(name, bytes)); }
    std::string read(const char *name) const { return testsupport::readAll(dir.file(name)); }
    QString lastMessage() const { return dialogs.messages.empty() ? QString() : dialogs.messages.back().text; }

    transfer::ImportFlow flow{dialogs, packages, folders.dictionariesFolder()};
};

TEST_F(ImportFlowTest, ATableIsShownAsFoundReadAgainAsChangedAndWrittenWithTheFieldsChosen)
{
    const QString csv = write("Слова.csv", "Word;Beispiel;Translation\nHaus;das Haus;дом\nBaum;der Baum;дерево\n");
    std::vector<desktop::ImportPreview> rereads;
    dialogs.duringImport = [&](const desktop::ImportRequest &r) {
        ASSERT_TRUE(r.layout);
        rereads.push_back(r.reread({',', true, false}));
        rereads.push_back(r.reread({';', true, false}));
    };
    dialogs.importAnswers = {ImportAnswer{0, 2, {}, {}, desktop::TextLayout{';', true, true}}};
    dialogs.fileAnswers = {file("Слова.html")};
    EXPECT_EQ(flow.importFile(csv, nullptr), file("Слова.html"));

    ASSERT_EQ(dialogs.importRequests.size(), 1u);
    const desktop::ImportRequest &shown = dialogs.importRequests[0];
    EXPECT_EQ(shown.fileName, "Слова.csv");
    EXPECT_EQ(shown.layout->separator, ';');
    EXPECT_TRUE(shown.layout->header);
    EXPECT_EQ(shown.preview.fieldNames, (QStringList{"Word", "Beispiel", "Translation"}));
    EXPECT_EQ(shown.preview.notes, 2);
    // The column named as the translation is offered for it.
    EXPECT_EQ(shown.preview.word, 0);
    EXPECT_EQ(shown.preview.translation, 2);
    EXPECT_EQ(shown.preview.rows.value(1), (QStringList{"Baum", "der Baum", "дерево"}));
    // Read at commas the rows are one field each; without a header the names are counted.
    EXPECT_EQ(rereads[0].fieldNames.size(), 1);
    EXPECT_EQ(rereads[1].notes, 3);

    // Where the dictionary goes: the dictionaries' folder offered, named after the table.
    ASSERT_EQ(dialogs.fileRequests.size(), 1u);
    EXPECT_EQ(dialogs.fileRequests[0].fileName, "Слова.html");
    EXPECT_EQ(dialogs.fileRequests[0].startFolder, folders.dictionariesFolder());
    const std::string written = read("Слова.html");
    EXPECT_NE(written.find("*Haus\t\xE4\xEE\xEC\r\n"), std::string::npos);
    EXPECT_NE(written.find("*Baum\t\xE4\xE5\xF0\xE5\xE2\xEE\r\n"), std::string::npos);
}

TEST_F(ImportFlowTest, WhatCannotBeTakenInIsToldAndLeavesNothing)
{
    // A package's reader module that is not there.
    files::ModuleLoader missing(file("no-such-module.so"));
    transfer::ImportFlow withoutModule(dialogs, missing, folders.dictionariesFolder());
    const QString apkg = write("deck.apkg", "PK");
    EXPECT_EQ(withoutModule.importFile(apkg, nullptr), QString());
    EXPECT_TRUE(lastMessage().startsWith(QStringLiteral("Файл «%1» не импортирован: модуль импорта не загружен").arg(apkg)))
        << lastMessage().toStdString();

    // A package the module cannot read: told, no window.
    EXPECT_EQ(flow.importFile(apkg, nullptr), QString());
    EXPECT_TRUE(lastMessage().startsWith(QStringLiteral("Файл «%1» не импортирован: ").arg(apkg)));
    EXPECT_TRUE(dialogs.importRequests.empty());

    // A table that cannot be read as found opens the window with the reason, to be read otherwise.
    const QString broken = write("broken.csv", "a;\"b\n");
    dialogs.importAnswers = {std::nullopt};
    EXPECT_EQ(flow.importFile(broken, nullptr), QString());
    ASSERT_EQ(dialogs.importRequests.size(), 1u);
    EXPECT_TRUE(dialogs.importRequests[0].preview.problem.contains(QStringLiteral("не закрыта")));

    // Cancelled in the window or at the place: nothing is written.
    const QString csv = write("ok.csv", "a;b\n");
    dialogs.importAnswers = {ImportAnswer{}};
    dialogs.fileAnswers = {""};
    EXPECT_EQ(flow.importFile(csv, nullptr), QString());
    EXPECT_FALSE(QFileInfo::exists(file("ok.html")));
}

TEST_F(ImportFlowTest, MnemosyneCardsComeWithTheirTagsAndMediaThroughTheModule)
{
    const QString cards = QStringLiteral(ZAUCH_SOURCE_DIR "/tests/data/mnemosyne/sample.cards");
    dialogs.importAnswers = {ImportAnswer{}};
    dialogs.fileAnswers = {file("mn.html")};
    ASSERT_EQ(flow.importFile(cards, nullptr), file("mn.html")) << lastMessage().toStdString();
    ASSERT_EQ(dialogs.importRequests.size(), 1u);
    EXPECT_FALSE(dialogs.importRequests[0].layout);
    EXPECT_FALSE(dialogs.importRequests[0].preview.tags.isEmpty());
    EXPECT_TRUE(QFileInfo(file("mn_files")).isDir());
}

TEST_F(ImportFlowTest, ADictionaryIsWrittenOutAsAnAnkiPackageAndTheUserIsTold)
{
    const QString dictionary = write("d.txt", "Haus\t\xE4\xEE\xEC\r\n");
    dialogs.fileAnswers = {file("d.apkg")};
    EXPECT_TRUE(flow.exportDictionary(dictionary, folders.progressPath(), nullptr));
    EXPECT_TRUE(QFileInfo(file("d.apkg")).size() > 0);
    EXPECT_EQ(lastMessage(), QStringLiteral("Словарь выгружен в «%1»: строк — 1.").arg(file("d.apkg")));
    dialogs.fileAnswers = {file("d.apkg")};
    EXPECT_FALSE(flow.exportDictionary(dictionary, folders.progressPath(), nullptr));
    EXPECT_TRUE(lastMessage().contains(QStringLiteral("такой файл уже есть"))) << lastMessage().toStdString();
}

TEST_F(ImportFlowTest, TheProgramTakesAChosenDroppedOrMenuImportIntoTheMainWindowAndTheEditor)
{
    app::Program program(services(), folders, setup());
    app::MainWindow &main = program.mainWindow();
    const QString csv = write("t.csv", "Haus;дом\n");

    // The main window's "...": the table goes to the import and the new dictionary into the field.
    dialogs.fileAnswers = {csv, file("t.html")};
    dialogs.importAnswers = {ImportAnswer{}};
    main.browse();
    EXPECT_EQ(main.pathField()->text(), file("t.html"));
    // Dropped: the same, and a dictionary of our own still just fills the field.
    dialogs.fileAnswers = {file("t2.html")};
    dialogs.importAnswers = {ImportAnswer{}};
    main.takeDroppedFiles({csv});
    EXPECT_EQ(main.pathField()->text(), file("t2.html"));
    const QString own = write("own.txt", "a\tb\r\n");
    main.takeDroppedFiles({own});
    EXPECT_EQ(main.pathField()->text(), own);

    // The editor: a table chosen with "Открыть" is imported and opened in the table.
    editor::EditorWindow *editorWindow = program.editorWindow();
    editorWindow->showEditor();
    dialogs.fileAnswers = {csv, file("t3.html")};
    dialogs.importAnswers = {ImportAnswer{}};
    editorWindow->openAction()->trigger();
    editor::DictionaryEditor *files = editorWindow->panel()->files();
    EXPECT_EQ(files->currentPath(), file("t3.html"));
    // Its open menu imports Quizlet's text; its save menu writes out what it holds.
    QAction *quizlet = nullptr;
    for (QAction *a : files->openMenu()->actions())
        if (a->text() == QStringLiteral("Импорт из Quizlet…"))
            quizlet = a;
    ASSERT_NE(quizlet, nullptr);
    dialogs.quizletAnswers = {desktop::QuizletAnswer{QStringLiteral("Hund\tсобака\nKatze\tкошка"), "\t", "\n"}};
    dialogs.fileAnswers = {file("q.html")};
    quizlet->trigger();
    EXPECT_EQ(files->currentPath(), file("q.html"));
    EXPECT_EQ(editorWindow->panel()->files()->isModified(), false);
    QAction *exportItem = files->saveMenu()->actions().last();
    EXPECT_EQ(exportItem->text(), QStringLiteral("Экспорт для другой программы…"));
    dialogs.fileAnswers = {file("q.csv")};
    exportItem->trigger();
    EXPECT_NE(read("q.csv").find("Katze"), std::string::npos);

    // A change not saved: left out of the export when the user says so, and still unsaved in the table.
    editor::WordTableModel *rows = editorWindow->panel()->table()->rows();
    rows->setData(rows->index(0, editor::ColWord), QStringLiteral("Maus"), Qt::EditRole);
    ASSERT_TRUE(files->isModified());
    dialogs.messageAnswers = {desktop::MsgResult::No};
    dialogs.fileAnswers = {file("q2.csv")};
    exportItem->trigger();
    EXPECT_EQ(read("q2.csv").find("Maus"), std::string::npos);
    EXPECT_TRUE(files->isModified());
    // Or saved first.
    dialogs.messageAnswers = {desktop::MsgResult::Yes};
    dialogs.fileAnswers = {file("q3.csv")};
    exportItem->trigger();
    EXPECT_NE(read("q3.csv").find("Maus"), std::string::npos);
    EXPECT_FALSE(files->isModified());
}

TEST_F(ImportFlowTest, TheImportWindowReadsATableAgainWhenItsLayoutChangesAndKeepsTheFieldsChosen)
{
    desktop::ImportRequest r;
    r.fileName = QStringLiteral("t.csv");
    r.preview = {{"A", "B", "C"}, {{"1", "2", "3"}}, 1, {"Deck1", "Deck2"}, {"tag"}, {}};
    r.layout = desktop::TextLayout{';', true, true};
    int asked = 0;
    r.reread = [&](const desktop::TextLayout &l) {
        ++asked;
        desktop::ImportPreview p;
        if (l.separator == ',')
            p.problem = QStringLiteral("кавычка не закрыта");
        else
            p = {{"A", "B", "C"}, {{"1", "2", "3"}}, 1, {}, {}, {}};
        return p;
    };
    desktop::ImportDialog dlg(r);
    EXPECT_EQ(dlg.separatorBox()->currentIndex(), 1);
    EXPECT_TRUE(dlg.headerBox()->isChecked());
    EXPECT_EQ(dlg.translationBox()->currentIndex(), 1);
    dlg.translationBox()->setCurrentIndex(2);
    dlg.deckBox()->setCurrentIndex(2);
    dlg.tagBox()->setCurrentIndex(1);
    ImportAnswer a = dlg.answer();
    EXPECT_EQ(a.translation, 2);
    EXPECT_EQ(a.deck, "Deck2");
    EXPECT_EQ(a.tag, "tag");

    dlg.separatorBox()->setCurrentIndex(2);
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(dlg.importButton()->isEnabled());
    EXPECT_EQ(dlg.summary()->text(), "кавычка не закрыта");
    dlg.separatorBox()->setCurrentIndex(0);
    EXPECT_TRUE(dlg.importButton()->isEnabled());
    a = dlg.answer();
    EXPECT_EQ(a.translation, 2);
    EXPECT_EQ(a.layout->separator, '\t');
    EXPECT_EQ(a.deck, QString()); // the new reading has no decks
}

} // namespace
