// The mask strip of the dictionary editor: the label "Маска:" and the field holding the dictionary's display mask.
#pragma once
#include <QWidget>

class QLabel;
class QLineEdit;

namespace editor {

class MaskStrip : public QWidget {
    Q_OBJECT
public:
    explicit MaskStrip(QWidget *parent);

    // The mask field: the mask is its text and nothing else.
    QLineEdit *maskField() const { return m_maskField; }
    QLabel *label() const { return m_label; }

protected:
    // A TAB typed into the mask goes into the text.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLabel *m_label = nullptr;
    QLineEdit *m_maskField = nullptr;
};

} // namespace editor
