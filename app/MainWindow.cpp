// The main window: the dictionary's path, "Запуск", the buttons to the other windows and the help menu.
#include "app/MainWindow.h"

#include "app/ProgramRun.h"
#include "desktop/Dialogs.h"
#include "desktop/Fonts.h"
#include "desktop/Persistence.h"
#include "desktop/ProgramIcon.h"
#include "import/FileImport.h"
#include "settings/Settings.h"

#include <QCloseEvent>
#include <QCursor>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QScreen>
#include <QUrl>

namespace app {

namespace {

// The window's outer size; the client area is what the frame leaves of it.
constexpr int kOuterWidth = 510;
constexpr int kOuterHeight = 210;
constexpr int kClientWidth = 504;
constexpr int kClientHeight = 185;

QPushButton *button(QWidget *parent, const QString &text, int x, int y, int w, int h, bool bold = false)
{
    auto *b = new QPushButton(text, parent);
    b->setGeometry(x, y, w, h);
    b->setFont(desktop::msSansSerif(8, bold));
    b->setAutoDefault(true); // Enter presses the focused button, as Space does
    return b;
}

} // namespace

QString MainWindow::openDialogFilter()
{
    return QStringLiteral("Документы HTML(*.htm;*.html)|*.htm;*.html|Текстовые файлы(*.txt)|*.txt|"
                          "Импорт: пакеты Anki, таблицы, словари KWordQuiz и Mnemosyne(*.apkg;*.colpkg;*.csv;*.tsv;"
                          "*.kvtml;*.cards)|*.apkg;*.colpkg;*.csv;*.tsv;*.kvtml;*.cards|Все файлы|*.*");
}

MainWindow::MainWindow(desktop::Dialogs &dialogs, const settings::Settings &programSettings, QString dictionariesFolder)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      m_dialogs(dialogs), m_settings(programSettings), m_dictionariesFolder(std::move(dictionariesFolder))
{
    setWindowTitle(QStringLiteral("Заучник"));
    setWindowIcon(desktop::programIcon());
    setFont(desktop::msSansSerif(8));
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, Qt::black);
    setPalette(pal);
    setFixedSize(kClientWidth, kClientHeight);
    move(40, 105);
    if (QScreen *s = QGuiApplication::primaryScreen()) {
        const QRect g = s->geometry();
        move((g.width() - kOuterWidth) / 2, (g.height() - kOuterHeight) / 2);
    }
    desktop::loadPersistence(this, m_settings, settings::kMainWindowPlace);

    // The controls. The underlined letters (Alt with the letter) leave every
    // caption as it was.
    m_editorButton = button(this, QStringLiteral("&Редактор"), 425, 65, 70, 20);
    m_dictsButton = button(this, QStringLiteral("С&ловари"), 425, 90, 70, 20);
    m_browseButton = button(this, QStringLiteral("..."), 475, 5, 20, 20);
    m_browseButton->setAccessibleName(QStringLiteral("Выбрать словарь"));
    m_pathLabel = new QLabel(QStringLiteral("&Словарь:"), this);
    m_pathLabel->move(5, 10);
    m_pathLabel->adjustSize();
    m_pathField = new QLineEdit(this);
    m_pathField->setGeometry(55, 5, 419, 20);
    m_pathField->setPlaceholderText(QStringLiteral("Выберите словарь кнопкой «...»"));
    m_pathLabel->setBuddy(m_pathField);
    desktop::loadPersistence(m_pathField, m_settings, settings::kDictionaryPath);
    m_startButton = button(this, QStringLiteral("&Запуск"), 425, 40, 70, 20, true);
    m_helpButton = button(this, QStringLiteral("Спр&авка"), 425, 115, 70, 20);

    m_pathField->setToolTip(QStringLiteral("Файл словаря: строки «слово, табуляция, перевод»"));
    m_browseButton->setToolTip(QStringLiteral("Выбрать файл словаря"));
    m_startButton->setToolTip(
        QStringLiteral("Начать урок: окно уйдёт в область уведомлений, слова будут появляться поверх других окон"));
    m_editorButton->setToolTip(QStringLiteral("Создать или изменить словарь"));
    m_dictsButton->setToolTip(QStringLiteral("Словари с сайта программы"));
    m_helpButton->setToolTip(QStringLiteral("Справка, о программе, статистика"));
    // The keyboard goes as the eye does: the path and its button, the
    // commands down the right; the two groups of settings, made later, follow.
    QWidget *order[] = {m_pathField, m_browseButton, m_startButton, m_editorButton, m_dictsButton, m_helpButton};
    for (size_t i = 0; i + 1 < std::size(order); ++i)
        setTabOrder(order[i], order[i + 1]);

    m_helpMenu = new QMenu(this);
    m_helpAction = m_helpMenu->addAction(QStringLiteral("Вызов справки"));
    m_aboutAction = m_helpMenu->addAction(QStringLiteral("О программе"));
    m_helpMenu->addSeparator();
    m_advertAction = m_helpMenu->addAction(QStringLiteral("ПОМОЧЬ АВТОРАМ (реклама)"));
    m_helpMenu->addSeparator();
    m_statisticsAction = m_helpMenu->addAction(QStringLiteral("Статистика"));

    connect(m_startButton, &QPushButton::clicked, this, &MainWindow::start);
    connect(m_pathField, &QLineEdit::returnPressed, this, &MainWindow::start);
    connect(m_browseButton, &QPushButton::clicked, this, &MainWindow::browse);
    connect(this, &MainWindow::fileDropped, m_pathField, &QLineEdit::setText);
    connect(m_helpButton, &QPushButton::clicked, m_helpMenu, [this] {
        // At the pointer for a click; under the button when pressed from the keyboard.
        const bool clicked = m_helpButton->rect().contains(m_helpButton->mapFromGlobal(QCursor::pos()));
        m_helpMenu->popup(clicked ? QCursor::pos() : m_helpButton->mapToGlobal(m_helpButton->rect().bottomLeft()));
        if (!clicked)
            m_helpMenu->setActiveAction(m_helpAction);
    });
}

void MainWindow::start()
{
    if (m_pathField->text().trimmed().isEmpty())
        browse();
    if (!m_pathField->text().trimmed().isEmpty())
        emit startRequested(m_pathField->text());
}

MainWindow::~MainWindow() { savePlace(); }

void MainWindow::savePlace()
{
    desktop::savePersistence(m_pathField, m_settings, settings::kDictionaryPath);
    desktop::savePersistence(this, m_settings, settings::kMainWindowPlace);
}

void MainWindow::browse()
{
    desktop::FileDialogRequest r;
    r.title = QStringLiteral("Выбор словаря");
    r.filter = openDialogFilter();
    r.startFolder = m_dictionariesFolder;
    r.mustExist = false;
    r.owner = this;
    const QString chosen = m_dialogs.openFile(r);
    if (chosen.isEmpty())
        return;
    if (import::FileImport::isForeign(chosen))
        emit importRequested(chosen);
    else
        m_pathField->setText(chosen);
}

void MainWindow::setDictionary(const QString &path) { m_pathField->setText(path); }

void MainWindow::takeDroppedFiles(const QStringList &paths)
{
    for (const QString &p : paths) {
        if (import::FileImport::isForeign(p))
            emit importRequested(p);
        else
            emit fileDropped(p);
    }
}

void MainWindow::closeEvent(QCloseEvent *e)
{
    if (!m_quietClose && m_closeGuard && !m_closeGuard()) {
        e->ignore();
        return;
    }
    emit closing();
    if (!m_quietClose)
        emit closed();
    // From here on a late tick, tray click or reply starts nothing.
    ProgramRun::end();
    e->accept();
    QCoreApplication::quit();
}

void MainWindow::dragEnterEvent(QDragEnterEvent *e)
{
    if (e->mimeData()->hasUrls())
        e->acceptProposedAction();
}

QStringList MainWindow::droppedPaths(const QMimeData *mime)
{
    QStringList paths;
    for (const QUrl &u : mime->urls())
        if (u.isLocalFile())
            paths << u.toLocalFile();
    return paths;
}

void MainWindow::dropEvent(QDropEvent *e)
{
    const QStringList paths = droppedPaths(e->mimeData());
    if (paths.isEmpty())
        return;
    e->acceptProposedAction();
    takeDroppedFiles(paths);
}

} // namespace app
