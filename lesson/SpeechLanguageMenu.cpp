// The pop-up's "Язык произношения" submenu: "Определять сам" and the languages there are voices for, chosen for the dictionary on show.
#include "lesson/SpeechLanguageMenu.h"

#include "desktop/Speech.h"
#include "lesson/LanguageName.h"
#include "lesson/WordSpeaker.h"

#include <QActionGroup>
#include <QCollator>
#include <QMenu>
#include <algorithm>

namespace lesson {

const QList<QLocale::Language> SpeechLanguageMenu::kCommon = {
    QLocale::English, QLocale::German,  QLocale::French,    QLocale::Spanish, QLocale::Italian,
    QLocale::Polish,  QLocale::Russian, QLocale::Ukrainian, QLocale::Portuguese,
};

namespace {

QString menuName(QLocale::Language language) { return languageNameCapitalized(QLocale(language)); }

} // namespace

SpeechLanguageMenu::SpeechLanguageMenu(desktop::Speech &speech, WordSpeaker &speaker,
                                       std::function<QString()> dictionary, QWidget *owner)
    : m_speech(speech), m_speaker(speaker), m_dictionary(std::move(dictionary)),
      m_menu(new QMenu(QStringLiteral("Язык произношения"), owner))
{
    m_menu->setToolTipsVisible(true);
    connect(m_menu, &QMenu::aboutToShow, this, &SpeechLanguageMenu::rebuild);
    // Voices found while the menu is open come into it at once.
    connect(&m_speech, &desktop::Speech::languagesFound, this, [this] {
        m_searched = true;
        if (m_menu->isVisible())
            rebuild();
    });
    // Built as it opens: the synthesizer is not started before anyone looks.
}

SpeechLanguageMenu::~SpeechLanguageMenu() { delete m_menu; }

void SpeechLanguageMenu::rebuild()
{
    m_menu->clear();
    delete m_group; // and with it "Другие языки"
    m_group = new QActionGroup(m_menu);
    QActionGroup *group = m_group;
    const QString dictionary = m_dictionary();
    const QString why = m_speech.unavailableReason();
    const QString chosen = dictionary.isEmpty() ? QString() : m_speaker.chosenLanguage(dictionary);
    const QLocale::Language chosenLanguage = chosen.isEmpty() ? QLocale::AnyLanguage : QLocale(chosen).language();

    QAction *automatic = m_menu->addAction(QStringLiteral("Определять сам"));
    automatic->setCheckable(true);
    automatic->setChecked(chosen.isEmpty());
    automatic->setToolTip(QStringLiteral("По буквам слова: кириллица — русский, ä ö ü ß — немецкий и так далее"));
    group->addAction(automatic);
    connect(automatic, &QAction::triggered, this, [this] { choose({}); });
    m_menu->addSeparator();

    QList<QLocale::Language> found;
    for (const QLocale &l : m_speech.languages())
        if (!found.contains(l.language()))
            found << l.language();
    if (found.isEmpty()) {
        QString note = why;
        if (note.isEmpty())
            note = m_searched ? QStringLiteral("Голосов не найдено") : QStringLiteral("Голоса ищутся…");
        QAction *none = m_menu->addAction(note);
        none->setEnabled(false);
        if (why.isEmpty() && !m_searched)
            m_speech.prepare();
    }
    // A language chosen earlier stays listed even where no voice speaks it now.
    if (chosenLanguage != QLocale::AnyLanguage && chosenLanguage != QLocale::C && !found.contains(chosenLanguage))
        found << chosenLanguage;

    QCollator order(QLocale(QLocale::Russian, QLocale::Russia));
    auto byName = [&order](QLocale::Language a, QLocale::Language b) { return order.compare(menuName(a), menuName(b)) < 0; };
    QList<QLocale::Language> common, others;
    for (QLocale::Language l : std::as_const(found))
        (kCommon.contains(l) ? common : others) << l;
    std::sort(common.begin(), common.end(), byName);
    std::sort(others.begin(), others.end(), byName);

    auto add = [&](QMenu *into, QLocale::Language language) {
        QAction *item = into->addAction(menuName(language));
        item->setCheckable(true);
        item->setChecked(language == chosenLanguage);
        group->addAction(item);
        const QString code = QLocale::languageToCode(language);
        connect(item, &QAction::triggered, this, [this, code] { choose(code); });
    };
    for (QLocale::Language l : std::as_const(common))
        add(m_menu, l);
    if (!others.isEmpty()) {
        auto *more = new QMenu(QStringLiteral("Другие языки"), m_menu);
        connect(group, &QObject::destroyed, more, &QObject::deleteLater);
        m_menu->addMenu(more);
        for (QLocale::Language l : std::as_const(others))
            add(more, l);
    }
    // With no word on show there is no dictionary to choose for; the menu
    // stays open to look at (a disabled submenu could not even be opened).
    group->setEnabled(!dictionary.isEmpty());
}

void SpeechLanguageMenu::choose(const QString &code)
{
    const QString dictionary = m_dictionary();
    if (dictionary.isEmpty())
        return;
    m_speaker.choose(dictionary, code);
    emit chosen(code);
}

} // namespace lesson
