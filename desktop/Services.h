// Services that tests must not really use: modal message boxes, file dialogs,
// the desktop's "open", sound, speech, the clock and the state of other
// programs' windows. The program installs the real ones; tests install
// doubles that answer from a script and record what was asked.
#pragma once
#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QStringList>

class QWidget;

namespace desktop {

enum class MsgIcon { None, Information, Warning, Error, Question };
enum class MsgButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class MsgResult { Ok, Cancel, Yes, No };

struct MessageRequest {
    QString text;
    QString title;
    MsgIcon icon = MsgIcon::None;
    MsgButtons buttons = MsgButtons::Ok;
    MsgResult defaultButton = MsgResult::Ok;
    QWidget *owner = nullptr; // nullptr: the active window, or else none
};

struct FileDialogRequest {
    QString title;
    QString filter;       // "description|pattern|description|pattern", patterns split by ";"
    int filterIndex = 1;  // 1-based, as in the filter string
    QString startFolder;
    QString fileName;     // pre-filled name
    QString defaultExtension; // without the dot; added when the typed name has none
    bool mustExist = false;
    bool overwritePrompt = false;
    QWidget *owner = nullptr;
};

class Dialogs {
public:
    virtual ~Dialogs() = default;
    virtual MsgResult message(const MessageRequest &r) = 0;
    // The chosen full path, or an empty text when cancelled.
    virtual QString openFile(const FileDialogRequest &r) = 0;
    virtual QString saveFile(const FileDialogRequest &r) = 0;
};

class Desktop {
public:
    virtual ~Desktop() = default;
    // Opens a file or an address with the desktop's default handler.
    virtual bool open(const QString &target) = 0;
};

class Sound {
public:
    virtual ~Sound() = default;
    // Starts playing a WAV file and returns at once; problems are silent.
    virtual void play(const QString &wavPath) = 0;
};

// Speech synthesis: one text at a time, a new one cuts the one being said.
class Speech {
public:
    virtual ~Speech() = default;
    // Empty when texts can be said; otherwise why not, in words for the user.
    virtual QString unavailableReason() = 0;
    // Starts saying the text in a voice of the locale's language and returns
    // at once. A language the synthesizer has no voice for stays silent.
    virtual void say(const QString &text, const QLocale &locale) = 0;
};

// The wall clock, local time.
class Clock {
public:
    virtual ~Clock() = default;
    virtual QDateTime now() = 0;
};

// Whether another program is working full-screen (a film, a presentation, a game).
class FullScreenCheck {
public:
    virtual ~FullScreenCheck() = default;
    // True when the active window is another program's full-screen window;
    // false where the desktop does not say (outside X11).
    virtual bool otherProgramFullScreen() = 0;
};

Dialogs &dialogs();
Desktop &desktop();
Sound &sound();
Speech &speech();
Clock &clock();
FullScreenCheck &fullScreenCheck();
// Replace a service (tests); nullptr puts the real one back. Not owned.
void setDialogs(Dialogs *d);
void setDesktop(Desktop *d);
void setSound(Sound *s);
void setSpeech(Speech *s);
void setClock(Clock *c);
void setFullScreenCheck(FullScreenCheck *f);
// The real speech service over the Qt TextToSpeech engines named, tried in
// that order (empty: speech-dispatcher, then Flite, then any other). Tests
// make their own to hear a given engine. Owned by the caller.
Speech *makeRealSpeech(const QStringList &engines = {});

// "desc|pat1;pat2|desc|pat" -> Qt's "desc (pat1 pat2);;desc (pat)"; "*.*" becomes "*"
QString qtFilter(const QString &filter);

// One call a box, over dialogs():
// a box with a single OK button;
void tell(const QString &text, const QString &title, MsgIcon icon, QWidget *owner = nullptr);
// the same with the warning icon;
void warn(const QString &text, const QString &title, QWidget *owner = nullptr);
// a Yes/No question, true when the answer is Yes.
bool ask(const QString &text, const QString &title, MsgIcon icon = MsgIcon::Question,
         MsgResult defaultButton = MsgResult::No, QWidget *owner = nullptr);

} // namespace desktop
