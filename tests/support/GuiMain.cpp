// The main of the GUI test programs: one QApplication for all tests.
#include "desktop/Fonts.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    Q_INIT_RESOURCE(zauchnik); // the program's icon, from the static library
    if (qEnvironmentVariableIsSet("ZAUCH_X11")) {
        QByteArray disp = qgetenv("ZAUCH_TEST_DISPLAY");
        if (!disp.isEmpty())
            qputenv("DISPLAY", disp);
    }
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    app.setQuitOnLastWindowClosed(false);
    desktop::installFontSubstitutes();
    return RUN_ALL_TESTS();
}
