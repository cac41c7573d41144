// Program start: the command line (with the progress report, the import and the export), the application, the program and the event loop.
#include "app/CommandLine.h"
#include "app/DisplayPlatform.h"
#include "app/HomeFolder.h"
#include "app/Log.h"
#include "app/MainWindow.h"
#include "app/Program.h"
#include "app/ProgramFolders.h"
#include "app/ProgramRun.h"
#include "desktop/Fonts.h"
#include "desktop/ProgramIcon.h"
#include "desktop/SystemServices.h"
#include "desktop/TerminationSignals.h"
#include "desktop/Translations.h"
#include "files/FailureText.h"
#include "files/ModuleLoader.h"
#include "import/FileExport.h"
#include "import/FileImport.h"
#include "import/PackageReaders.h"
#include "lesson/ProgressReport.h"

#include <QApplication>
#include <QFile>
#include <QIcon>
#include <cstdio>
#include <cstring>
#include <unistd.h>

int main(int argc, char **argv)
{
    // "--help" and "--version" are answered on the terminal; no window opens.
    if (const auto answer = app::answerCommandLine(argc, argv, app::messageLocale())) {
        std::fputs(answer->text.c_str(), stdout);
        return answer->exitCode;
    }
    // "--progress FILE": the dictionary's progress on the terminal, the progress file only read.
    if (const auto dictionary = app::progressDictionary(argc, argv)) {
        QCoreApplication core(argc, argv);
        const app::ProgramFolders folders(app::ProgramFolders::executableFolder());
        const lesson::ProgressReport report =
            lesson::progressReport(QFile::decodeName(QByteArray::fromStdString(*dictionary)), folders.progressPath());
        if (!report.problem.isEmpty()) {
            std::fprintf(stderr, "zauchnik: %s\n", report.problem.toLocal8Bit().constData());
            return 1;
        }
        std::fwrite(report.text.constData(), 1, size_t(report.text.size()), stdout);
        return 0;
    }
    // "--import FILE --output DICTIONARY": a new dictionary of another program's file, no window.
    if (const auto request = app::importArguments(argc, argv)) {
        QCoreApplication core(argc, argv);
        const app::ProgramFolders folders(app::ProgramFolders::executableFolder());
        files::ModuleLoader module(folders.modulePath(QLatin1String(import::kImportModuleFileName)));
        const QString source = QFile::decodeName(QByteArray::fromStdString(request->source));
        const QString output = QFile::decodeName(QByteArray::fromStdString(request->output));
        const import::PackageReaders *packages = nullptr;
        QString missing;
        if (import::FileImport::isPackage(import::FileImport::formatOf(source)))
            packages = module.module<import::PackageReaders>(import::kImportEntryPoint, &missing);
        const auto done = import::FileImport::importFile(
            source, output, packages, {{request->wordField - 1, request->translationField - 1}}, missing);
        if (!done) {
            std::fprintf(stderr, "zauchnik: %s\n", files::importFailedText(done.failure()).toLocal8Bit().constData());
            return 1;
        }
        QString said = QStringLiteral("Словарь «%1»: строк — %2").arg(output).arg(done->lines);
        if (done->skipped)
            said += QStringLiteral(", записей без слова пропущено — %1").arg(done->skipped);
        if (done->media)
            said += QStringLiteral(", файлов медиа — %1").arg(done->media);
        std::printf("%s.\n", said.toLocal8Bit().constData());
        return 0;
    }
    // "--export DICTIONARY --output FILE": the dictionary written out for other programs, no window.
    if (const auto request = app::exportArguments(argc, argv)) {
        QCoreApplication core(argc, argv);
        const app::ProgramFolders folders(app::ProgramFolders::executableFolder());
        files::ModuleLoader module(folders.modulePath(QLatin1String(import::kImportModuleFileName)));
        const QString output = QFile::decodeName(QByteArray::fromStdString(request->output));
        const QString dictionary = QFile::decodeName(QByteArray::fromStdString(request->dictionary));
        const import::PackageReaders *packages = nullptr;
        QString missing;
        if (import::FileExport::needsPackages(output))
            packages = module.module<import::PackageReaders>(import::kImportEntryPoint, &missing);
        const auto done = import::FileExport::exportFile(dictionary, output, packages, folders.progressPath(), missing);
        if (!done) {
            std::fprintf(stderr, "zauchnik: %s\n", files::exportFailedText(done.failure()).toLocal8Bit().constData());
            return 1;
        }
        std::printf("%s\n", QStringLiteral("Файл «%1»: строк — %2.").arg(output).arg(*done).toLocal8Bit().constData());
        return 0;
    }
    // The icon lives in a static library: make sure its resources are linked in.
    Q_INIT_RESOURCE(zauchnik);
    desktop::readFontConfigurationInBackground();
    // Under Wayland, X11 through Xwayland where there is one, else Wayland itself.
    const app::DisplayPlatform platform = app::displayPlatform(app::currentSession());
    if (!platform.problem.isEmpty()) {
        qCCritical(lcApp).noquote() << platform.problem;
        return 1;
    }
    if (!platform.platform.isEmpty())
        qputenv("QT_QPA_PLATFORM", platform.platform);
    // The web engine will not start as root with its sandbox on.
    if (geteuid() == 0 && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX")) {
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
        qCInfo(lcApp) << "running as root, so the web engine's sandbox is switched off";
    }

    // Without HOME, the settings would go to the root of the file system.
    app::completeHomeVariable();

    QApplication app(argc, argv);
    desktop::installRussianTranslations();
    const desktop::SystemServices system;
    if (argc > 1 && std::strcmp(argv[1], "/ih") == 0) {
        system.services().dialogs.tell(QStringLiteral("Сделано в HiAsm."), QStringLiteral("HiAsm Info"),
                                       desktop::MsgIcon::None);
        return 0;
    }
    // The main window hides during a lesson: the program ends only when told to.
    app.setQuitOnLastWindowClosed(false);
    app.setApplicationName(QStringLiteral("Заучник"));
    app.setWindowIcon(desktop::programIcon());
    desktop::installFontSubstitutes();

    // An installed program keeps its settings and dictionaries in the user's
    // folders; when they cannot be made ready, that is logged and the program
    // starts all the same.
    const app::ProgramFolders folders(app::ProgramFolders::executableFolder());
    if (const files::Outcome<void> prepared = folders.prepare(); !prepared)
        qCWarning(lcApp).noquote() << files::foldersNotPreparedText(prepared.failure());
    if (folders.homeMissing()) {
        qCWarning(lcApp).noquote() << app::ProgramFolders::homeMissingText();
        system.services().dialogs.tell(app::ProgramFolders::homeMissingText(), QStringLiteral("Заучник"),
                                       desktop::MsgIcon::Warning);
    }

    // The session's end, kill and Ctrl+C close the program as its user would,
    // and the dictionary path and window places are kept.
    desktop::TerminationSignals signalWatch;
    app::Program program(system.services(), folders);
    QObject::connect(&signalWatch, &desktop::TerminationSignals::received, &program, &app::Program::closeQuietly);
#ifndef QT_NO_SESSIONMANAGER
    QObject::connect(&app, &QGuiApplication::commitDataRequest, &program, &app::Program::prepareForSessionEnd);
#endif
    QObject::connect(&app, &QCoreApplication::aboutToQuit, [] { app::ProgramRun::end(); });
    app::ProgramRun::begin();
    return app.exec();
}
