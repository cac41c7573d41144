// The pop-up's "Язык произношения" submenu: "Определять сам" and the languages there are voices for, chosen for the dictionary on show.
#pragma once
#include <QLocale>
#include <QObject>
#include <functional>

class QActionGroup;
class QMenu;
class QWidget;
namespace desktop {
class Speech;
}

namespace lesson {

class WordSpeaker;

class SpeechLanguageMenu : public QObject {
    Q_OBJECT
public:
    // dictionary: the dictionary on show (empty: none, and the menu is off).
    SpeechLanguageMenu(desktop::Speech &speech, WordSpeaker &speaker, std::function<QString()> dictionary,
                       QWidget *owner);
    ~SpeechLanguageMenu() override;

    QMenu *menu() const { return m_menu; }
    // The languages listed at the top; the others are under "Другие языки".
    static const QList<QLocale::Language> kCommon;

signals:
    // A language was chosen (or "Определять сам": an empty code) and kept.
    void chosen(const QString &code);

private:
    void rebuild();
    void choose(const QString &code);

    desktop::Speech &m_speech;
    WordSpeaker &m_speaker;
    std::function<QString()> m_dictionary;
    QMenu *m_menu;
    QActionGroup *m_group = nullptr; // this build's items
    bool m_searched = false;         // the synthesizer has told its languages
};

} // namespace lesson
