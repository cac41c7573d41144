// The mask strip of the dictionary editor: the label "Маска:" and the field holding the dictionary's display mask.
#include "editor/MaskStrip.h"

#include "desktop/Fonts.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <limits>

namespace editor {

MaskStrip::MaskStrip(QWidget *parent) : QWidget(parent)
{
    setFont(desktop::msSansSerif(8));
    setFixedHeight(21);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);

    m_label = new QLabel(QStringLiteral("Маска:"), this);
    m_label->setFixedWidth(40);
    m_label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    row->addWidget(m_label);

    // Starts empty at every start; the mask lives only in this field. A mask
    // read from a file may be longer than a line edit holds by default.
    m_maskField = new QLineEdit(this);
    m_maskField->setAlignment(Qt::AlignLeft);
    m_maskField->setFixedHeight(21);
    m_maskField->setMaxLength(std::numeric_limits<int>::max());
    m_maskField->installEventFilter(this);
    m_maskField->setAccessibleName(QStringLiteral("Маска"));
    m_maskField->setToolTip(QStringLiteral("Маска показа: HTML с %w (слово), табуляцией и %t (перевод). "
                                           "Tab вводит табуляцию, F6 или Ctrl+Tab переходит дальше"));
    m_label->setBuddy(m_maskField);
    row->addWidget(m_maskField, 1);
}

bool MaskStrip::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_maskField || event->type() != QEvent::KeyPress)
        return false;
    // The TAB replaces the selection at the caret, undoably, so masks can
    // hold the TAB that divides the word from the translation.
    const auto *k = static_cast<QKeyEvent *>(event);
    if (k->key() == Qt::Key_Tab && !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        m_maskField->insert(QStringLiteral("\t"));
        return true;
    }
    // F6 or Ctrl+Tab leaves the field (with Shift, backwards), as Tab does elsewhere.
    const bool ctrlTab = (k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab) &&
                         (k->modifiers() & Qt::ControlModifier);
    if (k->key() == Qt::Key_F6 || ctrlTab) {
        const bool back = (k->modifiers() & Qt::ShiftModifier) || k->key() == Qt::Key_Backtab;
        QWidget *w = m_maskField;
        do
            w = back ? w->previousInFocusChain() : w->nextInFocusChain();
        while (w != m_maskField && !(w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)));
        w->setFocus(back ? Qt::BacktabFocusReason : Qt::TabFocusReason);
        return true;
    }
    return false;
}

} // namespace editor
