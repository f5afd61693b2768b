// Converts one file through the window's File tab, as a user does: the
// window under Qt's offscreen platform, Convert clicked, the overwrite
// question answered Yes, the final message closed. Prints the seconds from
// the click to the end of the command, and the final message.
//   window_bench INPUT OUTPUT
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <cstdio>

#include "app/orvaldlg.h"
#include "app/resource.h"
#include "support/message_answerer.h"
#include "ui/qt/qt_window.h"

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 3) {
        std::fputs("usage: window_bench INPUT OUTPUT\n", stderr);
        return 2;
    }
    using namespace orvalis;
    ui::QtWindowSystem windows;
    windows.EnableThreeDimensionalControls();
    app::COrvalDlg dlg;
    ui::QtDialogWindow window(dlg);
    window.Initialise();
    window.show();
    qobject_cast<QTabWidget*>(window.Control(app::id::kTabs))->setCurrentIndex(app::COrvalDlg::kFileTab);
    qobject_cast<QLineEdit*>(window.Control(app::id::kInFile))->setText(arguments[1]);
    qobject_cast<QLineEdit*>(window.Control(app::id::kOutFile))->setText(arguments[2]);
    QApplication::processEvents();

    // Seldom enough to take no time from the conversion.
    const test_qt::MessageAnswerer answerer(20);
    QElapsedTimer clock;
    clock.start();
    qobject_cast<QPushButton*>(window.Control(app::id::kConvert))->click();
    const double seconds = static_cast<double>(clock.nsecsElapsed()) / 1e9;
    std::printf("%.3f %s\n", seconds, qPrintable(answerer.last_message()));
    return 0;
}
