// Saves the main window on each tab in both languages as PNG files, for the
// documentation: orvalis-screenshots DIRECTORY (run with QT_QPA_PLATFORM=offscreen
// where there is no display). The Points tab shows the start point converted,
// the File tab a conversion of a text file with its final message.
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <cstdio>
#include <fstream>

#include "app/orvaldlg.h"
#include "app/resource.h"
#include "ui/qt/qt_window.h"

namespace {

using namespace orvalis;

// The window with a box shown over it, as the screen shows them.
QPixmap WithBox(QWidget& window, QWidget& box)
{
    QPixmap picture = window.grab();
    QPainter painter(&picture);
    const QRect place(box.mapToGlobal(QPoint()) - window.mapToGlobal(QPoint()), box.size());
    painter.drawPixmap(place.topLeft(), box.grab());
    // The offscreen platform draws no window frames: a line marks the box's edge.
    painter.setPen(box.palette().color(QPalette::Dark));
    painter.drawRect(place.adjusted(0, 0, -1, -1));
    return picture;
}

// Converts the file named in the File tab's fields and returns the window as
// it shows the final message, which is then closed. The conversion runs in
// the background: the box is looked for until it shows.
QPixmap ConvertFile(ui::QtDialogWindow& window)
{
    QPixmap picture;
    QTimer finder;
    QObject::connect(&finder, &QTimer::timeout, [&window, &picture] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            picture = WithBox(window, *box);
            box->button(QMessageBox::Ok)->click();
        }
    });
    finder.start(10);
    qobject_cast<QPushButton*>(window.Control(app::id::kConvert))->click();
    return picture;
}

}  // namespace

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 2) {
        std::fputs("usage: orvalis-screenshots DIRECTORY\n", stderr);
        return 2;
    }
    const QDir directory(arguments[1]);
    QDir work(QDir::temp().filePath(QStringLiteral("orvalis-screenshots")));
    if (!directory.mkpath(QStringLiteral(".")) || !work.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "orvalis-screenshots: cannot create %s or %s\n", qPrintable(arguments[1]),
                     qPrintable(work.path()));
        return 1;
    }
    QApplication::setApplicationName(QStringLiteral("Orvalis"));

    // 10,000 points of UTM zone 33: 200,000 bytes, so that the bar fills.
    const QString input = work.filePath(QStringLiteral("punti-utm33.csv"));
    const QString output = work.filePath(QStringLiteral("punti-geografiche.csv"));
    {
        std::ofstream points(input.toStdString(), std::ios::binary);
        for (int i = 0; i < 10000; ++i)
            points << 654851 + i % 100 << ".0," << 4555903 + i / 100 << ".00\n";
    }

    ui::QtWindowSystem windows;
    windows.EnableThreeDimensionalControls();
    app::COrvalDlg dlg;
    ui::QtDialogWindow window(dlg);
    window.Initialise();
    window.show();
    qobject_cast<QPushButton*>(window.Control(app::id::kConvert))->click();  // the start point
    qobject_cast<QLineEdit*>(window.Control(app::id::kInFile))->setText(input);
    qobject_cast<QLineEdit*>(window.Control(app::id::kOutFile))->setText(output);

    auto* tabs = qobject_cast<QTabWidget*>(window.Control(app::id::kTabs));
    const char* const tabNames[] = {"points", "file", "info", "grids"};
    for (const char* language : {"it", "en"}) {
        if (language == std::string_view("en"))
            qobject_cast<QPushButton*>(window.Control(app::id::kLangEn))->click();
        for (int tab = 0; tab < 4; ++tab) {
            tabs->setCurrentIndex(tab);  // as the user's click does
            QApplication::processEvents();
            QPixmap picture;
            if (tab == app::COrvalDlg::kFileTab) {
                QFile::remove(output);  // no overwrite question
                picture = ConvertFile(window);
            } else {
                picture = window.grab();
            }
            const QString file = directory.filePath(QStringLiteral("%1-%2.png").arg(tabNames[tab], language));
            if (picture.isNull() || !picture.save(file)) {
                std::fprintf(stderr, "orvalis-screenshots: cannot write %s\n", qPrintable(file));
                return 1;
            }
            std::printf("%s\n", qPrintable(file));
        }
    }
    work.removeRecursively();
    return 0;
}
