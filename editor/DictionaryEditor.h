// The dictionary editor's own logic: file menus, open and save of dictionaries and halves, row numbers, and the controls laid over the word table.
#pragma once
#include "dictionary/DictionaryRows.h"
#include "editor/WordTableModel.h"

#include <QList>
#include <QObject>
#include <QRect>
#include <functional>
#include <string_view>

class QCheckBox;
class QLineEdit;
class QMenu;

namespace editor {

class WordTable;

class DictionaryEditor : public QObject {
    Q_OBJECT
public:
    // panel: the word table panel that hosts the element (owner of the menus).
    explicit DictionaryEditor(QWidget *panel);
    ~DictionaryEditor() override;

    // Data points, read once by the set-up.
    std::function<WordTable *()> TableControl;
    std::function<QLineEdit *()> MaskControl;

    // The set-up: takes the table and the mask field, hooks the table's
    // painting, gives the mask field its TAB key and creates the edit boxes.
    // Runs once, when the panel that hosts the element has made both controls.
    void attachControls();

    // Whole dictionaries and halves (column 2 words, 3 translations).
    void openDictionary();
    void saveDictionary();
    void openHalf(Column column);
    void saveHalf(Column column);

    // Runs at the start of every paint of the table.
    void layoutOverlay();

    static QString fileFilter();

    // State.
    int widthMarker = 0;
    int editRow = 0;
    QRect editRowRect{QPoint(0, 0), QPoint(0, 0)};
    QMenu *openMenu = nullptr;
    QMenu *saveMenu = nullptr;
    QLineEdit *wordBox = nullptr;
    QLineEdit *translationBox = nullptr;
    WordTable *table = nullptr;
    QLineEdit *maskField = nullptr;
    QList<QCheckBox *> maskBoxes;

public slots:
    void doOpen();
    void doSave();
    void doRenumber();
    // 0: the open menu, anything else: the save menu, at the mouse pointer.
    void doFileMenu(int which);
    void doBeginEdit();
    void doEndEdit();
    void doInsertText(const QString &text);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void onFileMenuItem(int menu, int item);
    void addMaskBox();
    void onMaskBoxClick(QCheckBox *box);
    void onEditChange(QLineEdit *box);
    QMenu *makeFileMenu(QWidget *owner, int which);
    void placeEditBoxes(const QRect &bounds);
    int maskBoxLeft() const;
    QString askFile(const QString &title, bool save);
    bool writeFile(const QString &path, std::string_view bytes);

    bool m_attached = false;
    bool m_filling = false; // the boxes are being filled from the cells
};

} // namespace editor
