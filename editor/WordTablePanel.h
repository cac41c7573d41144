// The word table panel of the dictionary editor: mask strip, word table, confirmations, tag menu and the routing of the tool bar.
#pragma once
#include <QFrame>

class QMenu;
namespace editor {
class DictionaryEditor;
class MaskStrip;
}

namespace editor {
class WordTable;
}

namespace editor {

class WordTablePanel : public QFrame {
    Q_OBJECT
public:
    explicit WordTablePanel(QWidget *parent);
    ~WordTablePanel() override;

    static QString deleteQuestion();
    static QString clearQuestion();

    DictionaryEditor *logic = nullptr;
    MaskStrip *maskPanel = nullptr;
    QMenu *tagMenu = nullptr;
    WordTable *table = nullptr;

public slots:
    // Input 0: the position of the clicked tool bar item, 0 to 7.
    void doToolButton(int position);
    // Input 1: the drop-down button whose arrow was clicked, 0 or 1.
    void doToolDropDown(int position);

private:
    // Asks a Yes/No question with No as the default; true on Yes.
    bool confirm(const QString &text);
};

} // namespace editor
