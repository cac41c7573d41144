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

    // Data point EditControl: the mask field itself.
    QLineEdit *EditControl() const { return maskField; }

    QLabel *label = nullptr;
    QLineEdit *maskField = nullptr;
};

} // namespace editor
