// Every caption of every window is drawn whole: labels, buttons, check boxes, radio buttons and group titles.
#include "app/MainWindow.h"
#include "app/Program.h"
#include "editor/EditorWindow.h"
#include "help/AboutText.h"
#include "help/AdvertWindow.h"
#include "lesson/WordPopup.h"
#include "online/OnlineDictionariesWindow.h"
#include "support/Doubles.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// The captions of `window` that its controls cut short, as "class 'text': need N, have M".
QStringList cutCaptions(QWidget *window)
{
    QStringList cut;
    auto check = [&](QWidget *w, const QString &text, int need, int have) {
        if (need > have)
            cut << QStringLiteral("%1 '%2': need %3, have %4")
                       .arg(w->metaObject()->className(), text)
                       .arg(need)
                       .arg(have);
    };
    for (QWidget *w : window->findChildren<QWidget *>()) {
        if (!w->isVisibleTo(window))
            continue;
        const QFontMetrics fm = w->fontMetrics();
        QStyle *style = w->style();
        if (auto *l = qobject_cast<QLabel *>(w)) {
            const QString text = l->text();
            if (text.isEmpty() || l->textFormat() == Qt::RichText || Qt::mightBeRichText(text))
                continue;
            const QRect room = l->contentsRect().adjusted(l->margin(), l->margin(), -l->margin(), -l->margin());
            const QRect used =
                fm.boundingRect(room, int(l->alignment()) | (l->wordWrap() ? Qt::TextWordWrap : 0), text);
            check(w, text, used.width(), room.width());
            check(w, text, used.height(), room.height());
        } else if (qobject_cast<QCheckBox *>(w) || qobject_cast<QRadioButton *>(w)) {
            auto *b = static_cast<QAbstractButton *>(w);
            const bool radio = qobject_cast<QRadioButton *>(w);
            const int indicator =
                style->pixelMetric(radio ? QStyle::PM_ExclusiveIndicatorWidth : QStyle::PM_IndicatorWidth, nullptr, w);
            const int spacing = style->pixelMetric(
                radio ? QStyle::PM_RadioButtonLabelSpacing : QStyle::PM_CheckBoxLabelSpacing, nullptr, w);
            const QString text = QString(b->text()).remove(u'&');
            check(w, text, indicator + spacing + fm.horizontalAdvance(text), w->width());
            check(w, text, fm.height(), w->height());
        } else if (auto *b = qobject_cast<QPushButton *>(w)) {
            const QString text = QString(b->text()).remove(u'&');
            if (text.isEmpty())
                continue;
            const int frame = style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, w);
            check(w, text, fm.horizontalAdvance(text) + 2 * frame, w->width());
            check(w, text, fm.height(), w->height());
        } else if (auto *g = qobject_cast<QGroupBox *>(w)) {
            if (!g->title().isEmpty())
                check(w, g->title(), fm.horizontalAdvance(g->title()), g->width());
        }
    }
    return cut;
}

} // namespace

class Captions : public testsupport::GuiTest {};

TEST_F(Captions, EveryWindowDrawsItsCaptionsWhole)
{
    app::Program mainProgram(services(), folders, setup());
    app::MainWindow &main = mainProgram.mainWindow();
    main.show();
    mainProgram.editorWindow()->showEditor();
    mainProgram.popupWindow()->show();
    mainProgram.onlineWindow()->show();
    mainProgram.advertWindow()->show();
    for (QWidget *window :
         std::initializer_list<QWidget *>{&main, mainProgram.editorWindow(), mainProgram.popupWindow(),
                                          mainProgram.onlineWindow(), mainProgram.advertWindow()}) {
        SCOPED_TRACE(window->metaObject()->className());
        EXPECT_EQ(cutCaptions(window), QStringList()) << cutCaptions(window).join("\n").toStdString();
    }
}

TEST_F(Captions, TheAboutBoxHoldsItsWholeText)
{
    QMessageBox box(QMessageBox::Information, QStringLiteral("О программе"), aboutText(help::DeveloperSite()));
    box.show();
    EXPECT_EQ(cutCaptions(&box), QStringList()) << cutCaptions(&box).join("\n").toStdString();
}
