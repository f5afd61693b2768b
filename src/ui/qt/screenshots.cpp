// Saves the main window on each tab in both languages as PNG files, for the
// documentation: orvalis-screenshots DIRECTORY (run with QT_QPA_PLATFORM=offscreen
// where there is no display). The Points tab shows the start point converted,
// the File tab the question about a text file's line of titles and the
// conversion's final message; then the
// control-point dialog fitting a site's pairs file, and the Grids tab with the
// local transformation it saved. The Grids tab has Debian's EGM96 geoid in
// use, and a GNSS point shows its height converted to Gauss-Boaga through it.
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QSettings>
#include <QTabWidget>
#include <QTimer>
#include <cstdio>
#include <fstream>
#include <functional>
#include <utility>

#include "app/orvaldlg.h"
#include "app/resource.h"
#include "files/panel.h"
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

// The window as it asks its question and as it shows the final message.
struct FileConversionPictures {
    QPixmap question;
    QPixmap completed;
};

// Converts the file named in the File tab's fields, answering yes to the
// question, and returns the window with each box, which is then closed. The
// conversion runs in the background: the boxes are looked for until they show.
FileConversionPictures ConvertFile(ui::QtDialogWindow& window)
{
    FileConversionPictures pictures;
    QTimer finder;
    QObject::connect(&finder, &QTimer::timeout, [&window, &pictures] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            if (QAbstractButton* yes = box->button(QMessageBox::Yes)) {
                pictures.question = WithBox(window, *box);
                yes->click();
            } else {
                pictures.completed = WithBox(window, *box);
                box->button(QMessageBox::Ok)->click();
            }
        }
    });
    finder.start(10);
    qobject_cast<QPushButton*>(window.Control(app::id::kConvert))->click();
    return pictures;
}

// Runs `act` on the next modal window of type W to show, from the event loop
// that waits for it (act may itself wait for another).
template <class W>
void WhenShown(std::function<void(W&)> act)
{
    auto* finder = new QTimer;
    QObject::connect(finder, &QTimer::timeout, [finder, act] {
        if (auto* shown = dynamic_cast<W*>(QApplication::activeModalWidget())) {
            finder->stop();
            finder->deleteLater();
            QTimer::singleShot(0, [shown, act] { act(*shown); });
        }
    });
    finder->start(10);
}

// Picks `name` in the chooser that shows next and accepts it.
void WhenChooserShown(const QString& name)
{
    WhenShown<QFileDialog>([name](QFileDialog& chooser) {
        chooser.selectFile(name);
        // The file list loads in the background: the name is typed as well.
        if (auto* edit = chooser.findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
            edit->setText(name);
        static_cast<QDialog&>(chooser).accept();  // QFileDialog hides its accept()
    });
}

void Click(ui::QtDialogWindow& window, int id)
{
    qobject_cast<QPushButton*>(window.Control(id))->click();
}

// As the user's choice of a list's entry.
void Choose(ui::QtDialogWindow& window, int id, int index)
{
    auto* list = qobject_cast<QComboBox*>(window.Control(id));
    list->setCurrentIndex(index);
    emit list->activated(index);
}

// Control points of a site in Gauss-Boaga East and UTM 33 RDN2008: the
// conversion moved by a similarity of 2.5", 15 ppm and (1.234, -0.567) m, with
// millimetres of noise and a blunder of 0.5 m on V3.
constexpr const char* kPairs = "ID;E_GB;N_GB;E_UTM;N_UTM\n"
                               "V1;2312000;4640000;291994,612;4639992,918\n"
                               "V2;2314500;4640400;294494,571;4640392,962\n"
                               "V3;2313200;4642800;293195,051;4642792,887\n"
                               "V4;2310700;4643100;290694,574;4643092,826\n"
                               "V5;2311300;4638600;291294,643;4638592,934\n"
                               "V6;2315100;4638200;295094,599;4638193,019\n"
                               "V7;2312800;4641500;292794,576;4641492,906\n"
                               "V8;2309900;4640900;289894,621;4640892,857\n";

// The control-point dialog as it shows the report of `pairs`; the local
// transformation is then saved as `saved`, which the Grids tab loads.
QPixmap FitControlPoints(ui::QtDialogWindow& window, const QString& pairs, const QString& saved)
{
    QPixmap picture;
    WhenShown<ui::QtDialogWindow>([&picture, pairs, saved](ui::QtDialogWindow& dialog) {
        WhenChooserShown(pairs);
        Click(dialog, app::id::kBrowsePairs);
        QApplication::processEvents();
        picture = dialog.grab();
        WhenChooserShown(saved);
        WhenShown<QMessageBox>([](QMessageBox& box) { box.button(QMessageBox::Ok)->click(); });
        Click(dialog, app::id::kSaveLocal);
        Click(dialog, app::id::kClose);
    });
    Click(window, app::id::kControlPoints);
    return picture;
}

// Debian's EGM96 geoid grid (proj-data).
constexpr const char* kEgm96 = "/usr/share/proj/egm96_15.gtx";

bool Save(const QPixmap& picture, const QString& file)
{
    if (picture.isNull() || !picture.save(file)) {
        std::fprintf(stderr, "orvalis-screenshots: cannot write %s\n", qPrintable(file));
        return false;
    }
    std::printf("%s\n", qPrintable(file));
    return true;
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
    // What the window remembers (grids, the local transformation) in settings
    // of its own: the user's are neither shown nor changed.
    for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
        QSettings::setPath(format, QSettings::UserScope, work.path());
    QSettings(QStringLiteral("Orvalis"), QStringLiteral("Orvalis"))
        .setValue(QStringLiteral("geoid"), QStringList{QString::fromLatin1(kEgm96), QStringLiteral("1")});

    // 10,000 points of UTM zone 33 as a GNSS controller writes them, with a
    // line of titles: over 200,000 bytes, so that the bar fills.
    const QString input = work.filePath(QStringLiteral("punti-utm33.csv"));
    const QString output = work.filePath(QStringLiteral("punti-geografiche.csv"));
    {
        std::ofstream points(input.toStdString(), std::ios::binary);
        points << "Punto,Est,Nord,Quota\n";
        for (int i = 0; i < 10000; ++i)
            points << 'P' << i + 1 << ',' << 654851 + i % 100 << ".0," << 4555903 + i / 100 << ".00,12.5\n";
    }

    ui::QtWindowSystem windows;
    windows.EnableThreeDimensionalControls();
    app::COrvalDlg dlg;
    ui::QtDialogWindow window(dlg);
    window.Initialise();
    window.show();
    qobject_cast<QLineEdit*>(window.Control(app::id::kInHeight))->setText(QStringLiteral("12.5"));
    qobject_cast<QPushButton*>(window.Control(app::id::kConvert))->click();  // the start point
    qobject_cast<QLineEdit*>(window.Control(app::id::kInFile))->setText(input);
    qobject_cast<QLineEdit*>(window.Control(app::id::kOutFile))->setText(output);
    qobject_cast<QLineEdit*>(window.Control(app::id::kColumns))->setText(QStringLiteral("2,3"));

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
                const FileConversionPictures pictures = ConvertFile(window);
                if (!Save(pictures.question, directory.filePath(QStringLiteral("header-%1.png").arg(language))))
                    return 1;
                picture = pictures.completed;
            } else {
                picture = window.grab();
            }
            if (!Save(picture, directory.filePath(QStringLiteral("%1-%2.png").arg(tabNames[tab], language))))
                return 1;
        }
    }

    // A GNSS point in Bari, its ellipsoidal height to above sea level in Gauss-Boaga East.
    tabs->setCurrentIndex(app::COrvalDlg::kPointsTab);
    Choose(window, app::id::kInSystem, files::EntryOf(files::PanelSystem::Geographic));
    Choose(window, app::id::kInDatum, files::EntryOf(files::PanelDatum::Wgs84));
    Choose(window, app::id::kOutSystem, files::EntryOf(files::PanelSystem::GaussBoaga));
    Choose(window, app::id::kOutGbZone, files::EntryOf(files::GbZone::East));
    for (const auto& [field, value] : {std::pair{app::id::kInX, "16.87"}, {app::id::kInY, "41.12"},
                                       {app::id::kInHeight, "300"}})
        qobject_cast<QLineEdit*>(window.Control(field))->setText(QString::fromLatin1(value));
    for (const char* language : {"en", "it"}) {
        if (language == std::string_view("it"))
            Click(window, app::id::kLangIt);
        Click(window, app::id::kConvert);
        QApplication::processEvents();
        if (!Save(window.grab(), directory.filePath(QStringLiteral("heights-%1.png").arg(language))))
            return 1;
    }
    Click(window, app::id::kLangEn);

    // A local transformation from Gauss-Boaga East into UTM 33 RDN2008.
    const QString pairs = work.filePath(QStringLiteral("cantiere.csv"));
    std::ofstream(pairs.toStdString(), std::ios::binary) << kPairs;
    Choose(window, app::id::kInSystem, files::EntryOf(files::PanelSystem::GaussBoaga));
    Choose(window, app::id::kInGbZone, 1);
    Choose(window, app::id::kOutSystem, files::EntryOf(files::PanelSystem::Utm));
    Choose(window, app::id::kOutUtmZone, 32);
    Choose(window, app::id::kOutDatum, files::EntryOf(files::PanelDatum::Rdn2008));
    tabs->setCurrentIndex(app::COrvalDlg::kGridsTab);
    for (const char* language : {"en", "it"}) {
        if (language == std::string_view("it"))
            Click(window, app::id::kLangIt);
        const QString saved = work.filePath(QStringLiteral("cantiere.json"));
        QFile::remove(saved);  // no overwrite question
        const QPixmap fit = FitControlPoints(window, pairs, saved);
        QApplication::processEvents();
        if (!Save(fit, directory.filePath(QStringLiteral("fit-%1.png").arg(language))) ||
            !Save(window.grab(), directory.filePath(QStringLiteral("local-%1.png").arg(language))))
            return 1;
    }
    work.removeRecursively();
    return 0;
}
