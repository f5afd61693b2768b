// Converts one file through the window's File tab, as a user does: the
// window on the display (under Xvfb in bench/run-window; Qt's offscreen
// platform when there is none), Convert clicked, the overwrite question
// answered Yes, the final message closed. Prints the seconds from the click
// to the moment the final message appears, and that message.
//   window_bench INPUT OUTPUT
#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QMessageBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <cstdio>

#include "app/orvaldlg.h"
#include "app/resource.h"
#include "support/message_answerer.h"
#include "ui/qt/qt_window.h"

namespace {

// Notes the clock when a message box without a Yes button (the final
// message, not the overwrite question) is shown.
class FinalMessageClock : public QObject {
public:
    explicit FinalMessageClock(const QElapsedTimer& clock) : clock_(clock) {}
    double seconds() const { return seconds_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && seconds_ < 0)
            if (auto* box = qobject_cast<QMessageBox*>(watched); box && box->button(QMessageBox::Yes) == nullptr)
                seconds_ = static_cast<double>(clock_.nsecsElapsed()) / 1e9;
        return false;
    }

private:
    const QElapsedTimer& clock_;
    double seconds_ = -1;
};

}  // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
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
    FinalMessageClock final_message(clock);
    application.installEventFilter(&final_message);
    clock.start();
    qobject_cast<QPushButton*>(window.Control(app::id::kConvert))->click();
    std::printf("%.3f %s\n", final_message.seconds(), qPrintable(answerer.last_message()));
    return 0;
}
