// The desktop program: the main dialog in a Qt window.
#include <QApplication>
#include <cstdio>

#include "app/orval.h"
#include "ui/qt/qt_window.h"

namespace {

// Qt aborts when it finds no display; say what to do instead.
bool HasDisplay()
{
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
           !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}

}  // namespace

int main(int argc, char* argv[])
{
    if (!HasDisplay()) {
        std::fputs(
            "orvalis: there is no display to open the window on (neither DISPLAY nor WAYLAND_DISPLAY is set).\n"
            "Start it from a desktop session, or over ssh with X forwarding (ssh -X), or in a virtual\n"
            "display: xvfb-run build/orvalis\n",
            stderr);
        return 1;
    }
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Orvalis"));
    QGuiApplication::setDesktopFileName(QStringLiteral("orvalis"));
    orvalis::ui::QtWindowSystem windows;
    windows.EndOnStopSignals();
    const int result = orvalis::app::theApp.Run(windows);
    // As a shell reports a program ended by the signal.
    return windows.EndingSignal() != 0 ? 128 + windows.EndingSignal() : result;
}
