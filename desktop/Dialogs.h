// Modal message boxes and file dialogs, behind one interface that tests replace with a scripted double.
#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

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
    QString filter;      // "description|pattern|description|pattern", patterns split by ";"
    int filterIndex = 1; // 1-based, as in the filter string
    QString startFolder;
    QString fileName;         // pre-filled name
    QString defaultExtension; // without the dot; added when the typed name has none
    bool mustExist = false;
    bool overwritePrompt = false;
    // The dialog holds up no other window: the main window can still be
    // closed (and the program ended) while it is up, which answers it with
    // an empty text.
    bool othersStayFree = false;
    QWidget *owner = nullptr;
};

// How spreadsheet text is read: as found in the file, and as the user confirms it.
struct TextLayout {
    char separator = '\t';  // '\t', ';' or ','
    bool utf8 = true;       // else Windows-1251
    bool header = false;    // the first row names the columns
};

// What an import shows before anything is written.
struct ImportPreview {
    QStringList fieldNames;
    QList<QStringList> rows; // the first notes, as plain text
    int notes = 0;
    QStringList decks; // more than one: the user may take one
    QStringList tags;
    QString problem; // the file cannot be read so: why (nothing else is given)
    // The fields offered first for word and translation.
    int word = 0;
    int translation = 1;
};

struct ImportRequest {
    QString fileName;
    ImportPreview preview;
    // Spreadsheet text: its layout as found, which the user may change;
    // `reread` gives the preview for another.
    std::optional<TextLayout> layout;
    std::function<ImportPreview(const TextLayout &)> reread;
    QWidget *owner = nullptr;
};

struct ImportAnswer {
    int word = 0; // fields, 0-based
    int translation = 1;
    QString deck; // empty: every deck
    QString tag;  // empty: any tag
    std::optional<TextLayout> layout;
};

// Text copied from Quizlet's export, with the separators chosen there.
struct QuizletAnswer {
    QString text;
    QString term; // between term and definition
    QString row;  // between rows
};

class Dialogs {
public:
    virtual ~Dialogs() = default;
    virtual MsgResult message(const MessageRequest &r) = 0;
    // The chosen full path, or an empty text when cancelled.
    virtual QString openFile(const FileDialogRequest &r) = 0;
    virtual QString saveFile(const FileDialogRequest &r) = 0;
    // The import's choices: which fields make word and translation, which
    // deck and tag, how spreadsheet text is read. Nothing when cancelled.
    virtual std::optional<ImportAnswer> chooseImport(const ImportRequest &r) = 0;
    // Quizlet's export pasted, with its separators. Nothing when cancelled.
    virtual std::optional<QuizletAnswer> pasteQuizlet(QWidget *owner) = 0;

    // One call a box:
    // a box with a single OK button;
    void tell(const QString &text, const QString &title, MsgIcon icon, QWidget *owner = nullptr);
    // the same with the warning icon;
    void warn(const QString &text, const QString &title, QWidget *owner = nullptr);
    // a Yes/No question, true when the answer is Yes.
    bool ask(const QString &text, const QString &title, MsgIcon icon = MsgIcon::Question,
             MsgResult defaultButton = MsgResult::No, QWidget *owner = nullptr);
};

// Qt's message boxes, and the desktop's own file dialogs (Qt's where it has none).
std::unique_ptr<Dialogs> makeDialogs();

// "desc|pat1;pat2|desc|pat" -> Qt's "desc (pat1 pat2);;desc (pat)"; "*.*" becomes "*"
QString qtFilter(const QString &filter);
// A name saved with no extension takes the first one of the filter chosen
// (Qt's "desc (*.html *.htm)" gives ".html"); a filter of every file adds none.
QString withFilterExtension(const QString &path, const QString &chosenQtFilter);

} // namespace desktop
