// The main window: dictionary choice, "Запуск", the entries to every other window, and the wiring of the program.
#include "app/MainWindow.h"

#include "app/StartupRaise.h"
#include "editor/EditorWindow.h"
#include "help/AdvertWindow.h"
#include "help/ExitAdvert.h"
#include "lesson/WordPopup.h"
#include "lesson/LessonEngine.h"
#include "online/OnlineDictionariesWindow.h"
#include "platform/EventGate.h"
#include "platform/Fonts.h"
#include "platform/Persistence.h"
#include "platform/Services.h"
#include "platform/ProgramIcon.h"
#include "settings/TimeSettingsBox.h"
#include "settings/DisplaySettingsBox.h"

#include <QCloseEvent>
#include <QCursor>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QScreen>
#include <QUrl>

namespace app {

using platform::wire;

namespace {

const QString kFormSection = QStringLiteral("Форма");
const QString kFormPersist = QStringLiteral("top=Top\r\nleft=Left");
const QString kPathSection = QStringLiteral("Настройки словаря");
const QString kPathPersist = QStringLiteral("text=Словарь");

// The window's outer size; the client area is what the frame leaves of it.
constexpr int kOuterWidth = 510;
constexpr int kOuterHeight = 210;
constexpr int kClientWidth = 504;
constexpr int kClientHeight = 185;

QPushButton *button(QWidget *parent, const QString &text, int x, int y, int w, int h, bool bold = false)
{
    auto *b = new QPushButton(text, parent);
    b->setGeometry(x, y, w, h);
    b->setFont(platform::msSansSerif(8, bold));
    b->setAutoDefault(false);
    return b;
}

} // namespace

QString MainWindow::openDialogFilter()
{
    return QStringLiteral("Документы HTML(*.htm;*.html)|*.htm;*.html|Текстовые файлы(*.txt)|*.txt|Все файлы|*.*");
}

MainWindow::MainWindow()
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint)
{
    // 1. The main window.
    setWindowTitle(QStringLiteral("Заучник"));
    setWindowIcon(platform::programIcon());
    setFont(platform::msSansSerif(8));
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, Qt::black);
    setPalette(pal);
    setFixedSize(kClientWidth, kClientHeight);
    move(40, 105);
    if (QScreen *s = QGuiApplication::primaryScreen()) {
        const QRect g = s->geometry();
        move((g.width() - kOuterWidth) / 2, (g.height() - kOuterHeight) / 2);
    }
    platform::loadPersistence(this, kFormPersist, kFormSection);

    // 2-13: the controls and the hosted windows, in this order.
    editorButton = button(this, QStringLiteral("Редактор"), 425, 65, 70, 20);
    onlineWindow = new online::OnlineDictionariesWindow(this);
    dictsButton = button(this, QStringLiteral("Словари"), 425, 90, 70, 20);
    browseButton = button(this, QStringLiteral("..."), 475, 5, 20, 20);
    pathLabel = new QLabel(QStringLiteral("Словарь:"), this);
    pathLabel->move(5, 10);
    pathLabel->adjustSize();
    pathField = new QLineEdit(this);
    pathField->setGeometry(55, 5, 419, 20);
    platform::loadPersistence(pathField, kPathPersist, kPathSection);
    startButton = button(this, QStringLiteral("Запуск"), 425, 40, 70, 20, true);
    helpButton = button(this, QStringLiteral("Справка"), 425, 115, 70, 20);
    editorWindow = new editor::EditorWindow(this, false);
    popupWindow = new lesson::WordPopup(this);
    timeGroup = new settings::TimeSettingsBox(this);
    displayGroup = new settings::DisplaySettingsBox(this);
    engine = new lesson::LessonEngine(this);

    helpMenu = new QMenu(this);
    const QStringList items = {QStringLiteral("Вызов справки"), QStringLiteral("О программе"), QStringLiteral("-"),
                               QStringLiteral("ПОМОЧЬ АВТОРАМ (реклама)")};
    for (int i = 0; i < items.size(); ++i) {
        QAction *a = items[i] == u"-" ? helpMenu->addSeparator() : helpMenu->addAction(items[i]);
        wire(a, &QAction::triggered, this, [this, i] { doHelpItem(i); });
    }

    advertWindow = new help::AdvertWindow(this);
    startup = new StartupRaise(this);
    exitAdvert = new help::ExitAdvert(this);

    // The wiring.
    wire(startButton, &QPushButton::clicked, engine, [this] { engine->doStart(); });
    engine->DictionaryPath = [this] { return pathField->text(); };
    wire(editorButton, &QPushButton::clicked, editorWindow, [this] { editorWindow->doShow(); });
    wire(dictsButton, &QPushButton::clicked, onlineWindow, [this] { onlineWindow->doShow(); });
    wire(browseButton, &QPushButton::clicked, this, [this] { doBrowse(); });
    wire(this, &MainWindow::onDropFile, pathField, [this](const QString &p) { pathField->setText(p); });
    wire(helpButton, &QPushButton::clicked, helpMenu, [this] { helpMenu->popup(QCursor::pos()); });
    wire(engine, &lesson::LessonEngine::onWord, popupWindow,
         [this](const QByteArray &html, const QByteArray &cs, const QString &folder) {
             popupWindow->doShowWord(html, cs, folder);
         });
    wire(popupWindow, &lesson::WordPopup::onNextWord, engine, [this] { engine->doNextWord(); });
    wire(popupWindow, &lesson::WordPopup::onClosed, engine, [this] { engine->doCheckEmpty(); });
    wire(this, &MainWindow::onClose, exitAdvert, [this] { exitAdvert->doExitAdvert(); });
}

MainWindow::~MainWindow()
{
    // Everything goes in the reverse order of creation; windows with
    // persistence write their positions (and the path field its text) now.
    delete exitAdvert;
    delete startup;
    delete advertWindow;
    delete helpMenu;
    delete engine;
    delete displayGroup;
    delete timeGroup;
    delete popupWindow;
    delete editorWindow;
    platform::savePersistence(pathField, kPathPersist, kPathSection);
    delete onlineWindow;
    platform::savePersistence(this, kFormPersist, kFormSection);
}

void MainWindow::doBrowse()
{
    platform::FileDialogRequest r;
    r.title = QStringLiteral("Выбор словаря");
    r.filter = openDialogFilter();
    r.startFolder = QDir::current().filePath(QStringLiteral("Словари"));
    r.fileName = QStringLiteral("nul");
    r.mustExist = false;
    r.owner = this;
    const QString chosen = platform::dialogs().openFile(r);
    if (!chosen.isEmpty())
        pathField->setText(chosen);
}

void MainWindow::doDropFiles(const QStringList &paths)
{
    for (const QString &p : paths)
        emit onDropFile(p);
}

void MainWindow::doHelpItem(int index)
{
    switch (index) {
    case 0: advertWindow->doHelp(); break;
    case 1: advertWindow->doAbout(); break;
    case 3: advertWindow->doShow(); break;
    default: break; // 2 is the separator; anything else is ignored
    }
}

void MainWindow::closeEvent(QCloseEvent *e)
{
    // Every child window hides itself and fires nothing further.
    for (QWidget *w : {static_cast<QWidget *>(onlineWindow), static_cast<QWidget *>(editorWindow),
                       static_cast<QWidget *>(popupWindow), static_cast<QWidget *>(advertWindow)})
        w->hide();
    emit onClose();
    platform::EventGate::close();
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
    doDropFiles(paths);
}

} // namespace app
