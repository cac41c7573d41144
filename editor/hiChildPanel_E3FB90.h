// The word table panel of the dictionary editor: mask strip, word table, confirmations, tag menu and the routing of the tool bar.
#pragma once
#include <QFrame>

class QMenu;
class TClassChildPanel_E54DDC;
class ThiInlineCode_E4278C;

namespace editor {
class WordTable;
}

class TClassChildPanel_E3FB90 : public QFrame {
    Q_OBJECT
public:
    explicit TClassChildPanel_E3FB90(QWidget *parent);
    ~TClassChildPanel_E3FB90() override;

    static QString deleteQuestion();
    static QString clearQuestion();

    ThiInlineCode_E4278C *logic = nullptr;
    TClassChildPanel_E54DDC *maskPanel = nullptr;
    QMenu *tagMenu = nullptr;
    editor::WordTable *table = nullptr;

public slots:
    // Input 0: the position of the clicked tool bar item, 0 to 7.
    void doToolButton(int position);
    // Input 1: the drop-down button whose arrow was clicked, 0 or 1.
    void doToolDropDown(int position);

private:
    // Asks a Yes/No question with No as the default; true on Yes.
    bool confirm(const QString &text);
};
