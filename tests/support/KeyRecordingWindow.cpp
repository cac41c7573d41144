// Another program's window for the window tests, which the user is typing into: once it has the focus it writes its X id on a line of its own, then the text of every key it receives.
#include <QApplication>
#include <QKeyEvent>
#include <QWidget>
#include <cstdio>

namespace {

class KeyRecordingWindow : public QWidget {
protected:
    bool event(QEvent *e) override
    {
        if (e->type() == QEvent::WindowActivate && !m_told) {
            m_told = true;
            std::printf("%llu\n", static_cast<unsigned long long>(winId()));
            std::fflush(stdout);
        }
        return QWidget::event(e);
    }
    void keyPressEvent(QKeyEvent *e) override
    {
        const QByteArray text = e->text().toUtf8();
        std::fwrite(text.constData(), 1, size_t(text.size()), stdout);
        std::fflush(stdout);
    }

private:
    bool m_told = false;
};

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    KeyRecordingWindow window;
    window.setWindowTitle(QStringLiteral("typing program"));
    window.setGeometry(600, 200, 400, 200);
    window.show();
    window.activateWindow();
    return app.exec();
}
