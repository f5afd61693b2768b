// Saves the main window on each tab in both languages as PNG files, for the
// documentation: orvalis-screenshots DIRECTORY (run with QT_QPA_PLATFORM=offscreen
// where there is no display).
#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QTabWidget>
#include <cstdio>

#include "app/orvaldlg.h"
#include "app/resource.h"
#include "ui/qt/qt_window.h"

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 2) {
        std::fputs("usage: orvalis-screenshots DIRECTORY\n", stderr);
        return 2;
    }
    const QDir directory(arguments[1]);
    if (!directory.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "orvalis-screenshots: cannot create %s\n", qPrintable(arguments[1]));
        return 1;
    }
    QApplication::setApplicationName(QStringLiteral("Orvalis"));

    using namespace orvalis;
    ui::QtWindowSystem windows;
    windows.EnableThreeDimensionalControls();
    app::COrvalDlg dlg;
    ui::QtDialogWindow window(dlg);
    window.Initialise();
    window.show();

    auto* tabs = qobject_cast<QTabWidget*>(window.Control(app::id::kTabs));
    const char* const tabNames[] = {"points", "file", "info"};
    for (const char* language : {"it", "en"}) {
        if (language == std::string_view("en"))
            qobject_cast<QPushButton*>(window.Control(app::id::kLangEn))->click();
        for (int tab = 0; tab < 3; ++tab) {
            tabs->setCurrentIndex(tab);  // as the user's click does
            QApplication::processEvents();
            const QString file = directory.filePath(QStringLiteral("%1-%2.png").arg(tabNames[tab], language));
            if (!window.grab().save(file)) {
                std::fprintf(stderr, "orvalis-screenshots: cannot write %s\n", qPrintable(file));
                return 1;
            }
            std::printf("%s\n", qPrintable(file));
        }
    }
    return 0;
}
