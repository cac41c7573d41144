// The lesson engine: loads the dictionary, runs the word timer and tray icon, picks and formats words.
#pragma once
#include <QByteArray>
#include <QObject>
#include <QString>
#include <functional>

class QWidget;

class ThiInlineCode_E4C200 : public QObject {
    Q_OBJECT
public:
    explicit ThiInlineCode_E4C200(QWidget *mainWindow);

    // Pulls the dictionary path (the main window's path field).
    std::function<QString()> DictionaryPath;

public slots:
    void doStart();
    void doNextWord();
    void doCheckEmpty();

signals:
    // One word as an HTML fragment, with the charset of its bytes.
    void onWord(const QByteArray &html, const QByteArray &charset);

private:
    QWidget *m_main;
};
