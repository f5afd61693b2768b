// The Qt window behind the dialog layer, under the offscreen platform: the
// main dialog as laid out and driven by a user, and the layer's promises
// (default button, focus loss, message boxes, choosers, clipboard, numbers
// under an Italian locale) on a small dialog of its own.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QStyleOptionFrame>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <signal.h>
#include <unistd.h>

#include <array>
#include <clocale>
#include <functional>
#include <memory>
#include <set>
#include <string>

#include "app/dialog.h"
#include "app/orvaldlg.h"
#include "app/resource.h"
#include "support/message_answerer.h"
#include "support/temp_files.h"
#include "ui/qt/qt_window.h"

// Readable QString values in failure messages.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace orvalis::ui {
namespace {

namespace id = app::id;
using app::ControlKind;
using app::ControlTemplate;
using app::DialogResult;
using app::Notification;

// Runs `action` on the next modal window once it is open.
void WhenModalOpens(std::function<void(QWidget*)> action)
{
    // A zero timer fires when an event loop next runs. The call that opens the modal window blocks
    // in its own loop, so WhenModalOpens has to come before that call; the action then runs inside
    // it. The action is captured by value because the parameter is gone by then.
    QTimer::singleShot(0, [action] {
        QWidget* modal = QApplication::activeModalWidget();
        ASSERT_NE(modal, nullptr);
        action(modal);
    });
}

// Finds a control by id and casts it to the widget class the test expects. A missing control or
// another class gives null and a recorded failure; ASSERT can't be used here, since it needs a
// function returning void.
template <class W>
W* Widget(const QtDialogWindow& window, int id)
{
    W* widget = qobject_cast<W*>(window.Control(id));
    EXPECT_NE(widget, nullptr) << id;
    return widget;
}

// Shows the program's real main dialog afresh for each test. Tests act through mouse and key
// events where the user's action matters, and read the result back from the widgets.
class MainWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        QtWindowSystem().EnableThreeDimensionalControls();
        window.Initialise();
        window.show();
        // Keyboard focus belongs to the active window: until this one is active,
        // QApplication::focusWidget() wouldn't name its controls and the focus checks below would
        // fail.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    QString Text(int id) const { return Widget<QLineEdit>(window, id)->text(); }
    // isVisible() is also false when a parent is hidden, so this tells what is on screen and not
    // just the control's own flag.
    bool Visible(int id) const { return window.Control(id)->isVisible(); }

    // The order of the two members counts: the window is built from the dialog, so the dialog has
    // to be constructed first and destroyed last.
    app::COrvalDlg dlg;
    QtDialogWindow window{dlg};
};

TEST_F(MainWindow, StartsWithTheDefaultsLaidOutInDialogUnits)
{
    EXPECT_EQ(window.windowTitle(), "Orvalis 1.1");
    // Positions are checked through the window's own conversion from dialog units to pixels, so
    // the expected numbers hold whatever the size of the font.
    const app::DialogUnits& units = window.Units();
    EXPECT_EQ(window.size(), QSize(units.X(383), units.Y(211)));
    EXPECT_EQ(window.Control(id::kInX)->geometry(), QRect(units.X(60), units.Y(115), units.X(56), units.Y(12)));
    EXPECT_EQ(window.Control(id::kClose)->geometry(), QRect(units.X(316), units.Y(190), units.X(60), units.Y(15)));

    // The window opens with a sample point in the input fields and zeros in the results: nothing
    // is converted until the user asks.
    EXPECT_EQ(Text(id::kInX), "654851");
    EXPECT_EQ(Text(id::kInY), "4555903");
    EXPECT_EQ(Text(id::kOutX), "0");
    EXPECT_EQ(Text(id::kOutLatSec), "0");
    EXPECT_TRUE(Widget<QLineEdit>(window, id::kOutX)->isReadOnly());
    EXPECT_EQ(Widget<QComboBox>(window, id::kInSystem)->currentText(), "UTM");
    EXPECT_EQ(Widget<QComboBox>(window, id::kInUtmZone)->currentText(), "33");
    EXPECT_EQ(Widget<QComboBox>(window, id::kOutSystem)->currentText(), "Geografico");
    EXPECT_EQ(Widget<QComboBox>(window, id::kOutDatum)->currentText(), "ED50");
    EXPECT_EQ(Widget<QTabWidget>(window, id::kTabs)->tabText(0), "Punti");
    EXPECT_EQ(Widget<QLabel>(window, id::kInUtmEastLabel)->text(), "UTM Est");

    // The first in tab order has the focus; Convert is the default button
    // until another button takes the focus.
    EXPECT_EQ(QApplication::focusWidget(), window.Control(id::kInSystem));
    EXPECT_TRUE(Widget<QPushButton>(window, id::kConvert)->isDefault());
    window.Control(id::kClose)->setFocus();
    EXPECT_TRUE(Widget<QPushButton>(window, id::kClose)->isDefault());
    window.Control(id::kInX)->setFocus();
    EXPECT_TRUE(Widget<QPushButton>(window, id::kConvert)->isDefault());
    // Of the two language buttons just the one leading to the other language shows. The window
    // starts in Italian, so it is the English one.
    EXPECT_TRUE(Visible(id::kLangEn));
    EXPECT_FALSE(Visible(id::kLangIt));
    EXPECT_EQ(Widget<QPushButton>(window, id::kLangEn)->iconSize(), QSize(36, 20));
    EXPECT_FALSE(Visible(id::kCopyRelay));
    EXPECT_FALSE(window.windowIcon().isNull());
    EXPECT_TRUE(window.windowFlags() & Qt::WindowMinimizeButtonHint);
}

TEST_F(MainWindow, TabsAndLanguageFollowTheUsersClicks)
{
    QTabBar* tabBar = Widget<QTabWidget>(window, id::kTabs)->tabBar();
    // The tab is clicked and not selected by a call, because a selection made by the program sends
    // no notification and the dialog wouldn't change its page.
    QTest::mouseClick(tabBar, Qt::LeftButton, {}, tabBar->tabRect(1).center());
    EXPECT_TRUE(Visible(id::kInFile));
    EXPECT_TRUE(Visible(id::kProgress));
    EXPECT_FALSE(Visible(id::kInX));
    EXPECT_TRUE(Visible(id::kConvert));

    QTest::mouseClick(tabBar, Qt::LeftButton, {}, tabBar->tabRect(2).center());
    EXPECT_TRUE(Visible(id::kLogo));
    EXPECT_EQ(window.Control(id::kLogo)->size(), QSize(154, 57));
    // The third tab has nothing to convert, so Convert goes, while the choice of systems and zones
    // is shared by the tabs and stays.
    EXPECT_FALSE(Visible(id::kConvert));
    EXPECT_TRUE(Visible(id::kInUtmZone));

    // The switch is made while the third tab is open, so it also proves that texts on hidden pages
    // change, and that a list keeps its selection when its entries are renamed: Geografico becomes
    // Geographic.
    QTest::mouseClick(window.Control(id::kLangEn), Qt::LeftButton);
    EXPECT_EQ(Widget<QPushButton>(window, id::kConvert)->text(), "Convert");
    EXPECT_EQ(Widget<QPushButton>(window, id::kClose)->text(), "Close");
    EXPECT_EQ(tabBar->tabText(0), "Points");
    EXPECT_EQ(Widget<QComboBox>(window, id::kOutSystem)->currentText(), "Geographic");
    EXPECT_TRUE(Visible(id::kLangIt));
    EXPECT_FALSE(Visible(id::kLangEn));

    QTest::mouseClick(window.Control(id::kLangIt), Qt::LeftButton);
    EXPECT_EQ(Widget<QPushButton>(window, id::kClose)->text(), "Chiudi");

    QTest::mouseClick(tabBar, Qt::LeftButton, {}, tabBar->tabRect(0).center());
    EXPECT_TRUE(Visible(id::kInX));
    EXPECT_FALSE(Visible(id::kLogo));
}

TEST_F(MainWindow, SystemPickedFromTheKeyboard)
{
    QComboBox* inSystem = Widget<QComboBox>(window, id::kInSystem);
    inSystem->setFocus();
    // Up moves one entry back in the list, which runs Gauss-Boaga, Geografico, UTM at this point.
    // A key press counts as the user's selection, so the dialog reacts at once.
    QTest::keyClick(inSystem, Qt::Key_Up);  // UTM to Geografico
    EXPECT_EQ(inSystem->currentIndex(), files::EntryOf(files::PanelSystem::Geographic));
    // The old input belonged to another system, so the change sets it to zero, and the fields for
    // degrees appear.
    EXPECT_EQ(Text(id::kInX), "0");
    EXPECT_TRUE(Visible(id::kInLatDeg));
    QTest::keyClick(inSystem, Qt::Key_Up);  // Gauss-Boaga
    // Gauss-Boaga goes with one datum: the list is set to ROMA40 and disabled, so that no other
    // can be paired with it.
    EXPECT_FALSE(window.Control(id::kInDatum)->isEnabled());
    EXPECT_EQ(Widget<QComboBox>(window, id::kInDatum)->currentText(), "ROMA40");
}

// Replaces the whole text of a field by typing, as the user does.
void TypeInto(QWidget* field, const QString& text)
{
    // Moving the focus comes first, as it would for a user: the field left behind gets its
    // focus-lost check. With the old text selected, the first key typed replaces it.
    field->setFocus();
    qobject_cast<QLineEdit*>(field)->selectAll();
    QTest::keyClicks(field, text);
}

TEST_F(MainWindow, ATypedPointIsConvertedOnEnter)
{
    TypeInto(window.Control(id::kInX), "500000");
    TypeInto(window.Control(id::kInY), "4500000");
    // Return in a field presses the default button, here Convert.
    QTest::keyClick(window.Control(id::kInY), Qt::Key_Return);
    // invproj -f %.10f +proj=utm +zone=33 +ellps=intl: 15 40.6501541103, to 8 decimals.
    EXPECT_EQ(Text(id::kOutX), "15");
    // Easting 500000 is the central meridian of zone 33, 33 * 6 - 183 = 15 degrees, hence a
    // longitude with no minutes or seconds. The latitude splits as 0.6501541103 * 60 =
    // 39.009246618 minutes, and 0.009246618 * 60 = 0.5548 seconds to 4 decimals.
    EXPECT_EQ(Text(id::kOutY), "40.65015411");
    EXPECT_EQ((QStringList{Text(id::kOutLonDeg), Text(id::kOutLonMin), Text(id::kOutLonSec)}),
              (QStringList{"15", "0", "0"}));
    EXPECT_EQ((QStringList{Text(id::kOutLatDeg), Text(id::kOutLatMin), Text(id::kOutLatSec)}),
              (QStringList{"40", "39", "0.5548"}));
}

TEST_F(MainWindow, ARefusedLatitudeShowsOneMessageAndTakesTheFocusBack)
{
    QComboBox* inSystem = Widget<QComboBox>(window, id::kInSystem);
    inSystem->setFocus();
    QTest::keyClick(inSystem, Qt::Key_Up);  // Geografico
    QStringList boxes;
    // A repeating timer closes the boxes, not WhenModalOpens, because the number of boxes is what
    // the test is about. It looks every 10 ms and keeps the text of each box it closes, so a
    // second message would show up in the list.
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&boxes] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            boxes << box->text();
            box->button(QMessageBox::Ok)->click();
        }
    });
    closer.start(10);
    TypeInto(window.Control(id::kInLatDeg), "95");
    // Tab takes the focus away, which starts the check of the value. The wait that follows leaves
    // time for a further box to open and be recorded before the timer stops.
    QTest::keyClick(window.Control(id::kInLatDeg), Qt::Key_Tab);
    QTest::qWait(100);
    closer.stop();
    EXPECT_EQ(boxes, QStringList{"Latitudine: inserire un numero strettamente compreso tra -90 e 90"});
    // The window's own focusWidget() is asked, since it remembers the chosen child even if the
    // window isn't active again yet after the box. The refused 95 is replaced by 0.
    EXPECT_EQ(window.focusWidget(), window.Control(id::kInLatDeg));
    EXPECT_EQ(Text(id::kInLatDeg), "0");
}

TEST_F(MainWindow, CopyAndPasteThroughTheClipboard)
{
    QTest::mouseClick(window.Control(id::kCopyInput), Qt::LeftButton);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "654851,4555903");
    // The reader takes the first two numbers of the first line: the unit after them and the second
    // line are left out.
    QGuiApplication::clipboard()->setText("12.5,41.5 m\nsecond line");
    QTest::mouseClick(window.Control(id::kPaste), Qt::LeftButton);
    EXPECT_EQ(Text(id::kInX), "12.5");
    EXPECT_EQ(Text(id::kInY), "41.5");
    EXPECT_EQ(Widget<QLineEdit>(window, id::kInX)->cursorPosition(), 0);

    // A row copied from an Italian spreadsheet: the tab reaches the reader.
    QGuiApplication::clipboard()->setText("2316000,5\t4644000,5\r\n");
    // With a tab between the numbers the comma is a decimal comma, so 2316000,5 comes in as
    // 2316000.5. In the text pasted before, the comma separated the two coordinates.
    QTest::mouseClick(window.Control(id::kPaste), Qt::LeftButton);
    EXPECT_EQ(Text(id::kInX), "2316000.5");
    EXPECT_EQ(Text(id::kInY), "4644000.5");
}

// The width a field has for its text: inside the frame and Qt's own margins.
int TextWidth(const QLineEdit* edit)
{
    QStyleOptionFrame option;
    // initFrom() fills in the general state but not the frame width, which the style needs to work
    // out the contents rectangle; it is set by hand on the next line. Contents 60 pixels wide,
    // with no text margins, leave 60 - 2 * 2 = 56 for the text.
    option.initFrom(edit);
    option.lineWidth = edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit);
    const QRect contents = edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit);
    constexpr int kQtLineEditMargin = 2;  // QLineEdit's horizontal margin on each side
    return contents.width() - edit->textMargins().left() - edit->textMargins().right() - 2 * kQtLineEditMargin;
}

// The widest number each field shows whole: an angle the window writes to 8
// decimals, a coordinate typed to the millimetre, seconds to 4 decimals.
void ExpectEveryNumberFits(const QtDialogWindow& window)
{
    // Pairs a group of fields with the texts that must fit each of them.
    struct Case {
        std::initializer_list<int> fields;
        std::initializer_list<const char*> texts;
    };
    // Degrees may lie strictly between -180 and 360, so -179 and 359 stand for the two ends.
    // Minutes and seconds stay below 60.
    const Case cases[] = {
        {{id::kInX, id::kInY, id::kOutX, id::kOutY},
         {"-179.99999999", "16.84499191", "4555903.125", "2520000.125", "-89.99999999"}},
        {{id::kInLonDeg, id::kInLatDeg, id::kOutLonDeg, id::kOutLatDeg}, {"-179", "359"}},
        {{id::kInLonMin, id::kInLatMin, id::kOutLonMin, id::kOutLatMin}, {"59"}},
        {{id::kInLonSec, id::kInLatSec, id::kOutLonSec, id::kOutLatSec}, {"59.9999", "41.9709"}},
    };
    for (const Case& c : cases) {
        for (int field : c.fields) {
            const auto* edit = qobject_cast<QLineEdit*>(window.Control(field));
            // The text is measured in the field's own font, and may be exactly as wide as the room
            // there is.
            for (const char* text : c.texts)
                EXPECT_LE(edit->fontMetrics().horizontalAdvance(QString(text)), TextWidth(edit))
                    << field << " " << text << " at " << edit->font().pointSizeF() << " points";
        }
    }
}

TEST_F(MainWindow, EveryNumberFitsItsField)
{
    ExpectEveryNumberFits(window);
    // A font half as large again, as at 144 dots per inch: the dialog units grow with it.
    const QFont normal = QApplication::font();
    QFont large = normal;
    // One and a half times the normal size. The new font is set before the second window is built,
    // so that its layout is worked out from it.
    large.setPointSizeF(normal.pointSizeF() * 1.5);
    QApplication::setFont(large);
    {
        // The block ends the large window's life before the normal font comes back.
        app::COrvalDlg largeDlg;
        QtDialogWindow largeWindow(largeDlg);
        largeWindow.Initialise();
        // The width should grow by about half; 4/3 leaves room for character widths that don't
        // scale evenly. A window 900 pixels wide has to become wider than 1200.
        EXPECT_GT(largeWindow.width(), window.width() * 4 / 3);
        ExpectEveryNumberFits(largeWindow);
    }
    // The font belongs to the one QApplication all tests share, so it has to be put back for those
    // that follow.
    QApplication::setFont(normal);
}

// Tab reaches the buttons under the results; a click still selects a result.
TEST_F(MainWindow, TabPassesOverTheResults)
{
    // The height is the last input before the read-only results, so the next stop for Tab shows
    // whether they are passed over. They still take the focus from a click, which lets the user
    // select and copy them.
    window.Control(id::kInHeight)->setFocus();
    QTest::keyClick(window.Control(id::kInHeight), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), window.Control(id::kPaste));
    QTest::mouseClick(window.Control(id::kOutX), Qt::LeftButton);
    EXPECT_EQ(QApplication::focusWidget(), window.Control(id::kOutX));
}

// A file dropped anywhere on the window, a field included, fills the input
// path on the File tab; text dropped into a field stays the field's own.
TEST_F(MainWindow, ADroppedFileFillsTheInputPath)
{
    // Plays a drag as two events sent straight to the target: the enter event, which must be
    // accepted for a drop to be possible, then the drop at the centre. Pending events run before
    // it returns, so work the drop has put off is done by the time of the checks. True means both
    // events were accepted.
    const auto drop = [this](QWidget* target, QMimeData& data) {
        const QPoint centre = target->rect().center();
        QDragEnterEvent enter(centre, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &enter);
        QDropEvent dropped(QPointF(centre), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &dropped);
        QApplication::processEvents();
        return enter.isAccepted() && dropped.isAccepted();
    };
    // The data carries the file both as a URL and as text. A field accepts text by itself, so the
    // test shows that the URL goes first: the field under the drop keeps 654851 and the path lands
    // on the File tab.
    QMimeData file;
    file.setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/rilievo.csv"))});
    file.setText(QStringLiteral("file:///tmp/rilievo.csv"));
    EXPECT_TRUE(drop(window.Control(id::kInX), file));
    EXPECT_EQ(Text(id::kInX), "654851");
    EXPECT_EQ(Widget<QTabWidget>(window, id::kTabs)->currentIndex(), app::COrvalDlg::kFileTab);
    EXPECT_EQ(Text(id::kInFile), "/tmp/rilievo.csv");

    // A URL that isn't a local file is refused, and the path dropped before stays.
    QMimeData web;
    web.setUrls({QUrl(QStringLiteral("https://example.org/rilievo.csv"))});
    EXPECT_FALSE(drop(window.Control(id::kOutFile), web));
    EXPECT_EQ(Text(id::kInFile), "/tmp/rilievo.csv");
}

// The question's buttons and Qt's own texts (the file chooser's) follow the
// window's language.
TEST_F(MainWindow, QuestionsAndChoosersSpeakTheWindowsLanguage)
{
    // Opens a question, notes the texts on its two buttons and answers No. The list can be
    // captured by reference because MessageBox doesn't return until the box is closed, so it
    // outlives the action.
    const auto buttons = [this] {
        QStringList texts;
        WhenModalOpens([&texts](QWidget* box) {
            auto* message = qobject_cast<QMessageBox*>(box);
            texts << message->button(QMessageBox::Yes)->text() << message->button(QMessageBox::No)->text();
            message->button(QMessageBox::No)->click();
        });
        window.MessageBox("?", app::MessageBoxStyle::YesNoExclamation);
        return texts;
    };
    EXPECT_EQ(buttons(), (QStringList{"Sì", "No"}));
    // Asks Qt's translator directly, with no chooser open. After the switch to English the same
    // call gives back the source text, so the Italian translator must no longer answer.
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Look in:"), "Cerca in:")
        << "Qt's Italian texts come with Debian's qt6-translations-l10n";
    QTest::mouseClick(window.Control(id::kLangEn), Qt::LeftButton);
    EXPECT_EQ(buttons(), (QStringList{"Yes", "No"}));
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Look in:"), "Look in:");
}

// The File tab converts on a worker thread: the window goes on answering,
// and the bytes are those of orvalis-cli on the same file.
class FileConversion : public MainWindow {
protected:
    void SetUp() override
    {
        // The base set-up has to come first: it shows and activates the window whose tab is
        // clicked here.
        MainWindow::SetUp();
        QTabBar* tabBar = Widget<QTabWidget>(window, id::kTabs)->tabBar();
        QTest::mouseClick(tabBar, Qt::LeftButton, {}, tabBar->tabRect(app::COrvalDlg::kFileTab).center());
    }

    // Lines of UTM zone 33 points, 17 bytes each.
    void WriteInput(int lines)
    {
        std::string text;
        for (int i = 0; i < lines; ++i)
            text += std::to_string(600000 + i % 90000) + "," + std::to_string(4500000 + i / 90) + "\n";
        test_files::WriteFile(input, text);
    }

    // Clicks Convert and answers the overwrite question, if asked, with Yes;
    // returns the final message and closes it.
    QString Convert()
    {
        Widget<QLineEdit>(window, id::kInFile)->setText(QString::fromStdString(input.string()));
        Widget<QLineEdit>(window, id::kOutFile)->setText(QString::fromStdString(output.string()));
        // Has to exist before the click: the click doesn't return until the conversion and its
        // final message are over, with events running meanwhile. The text of that last message is
        // then ready to be read.
        const test_qt::MessageAnswerer answerer(5);
        QTest::mouseClick(window.Control(id::kConvert), Qt::LeftButton);
        return answerer.last_message();
    }

    // The paths below are built from the folder, so it has to be declared before them.
    test_files::TempDir dir;
    std::filesystem::path input = dir / "punti.csv";
    std::filesystem::path output = dir / "punti-geo.csv";
};

TEST_F(FileConversion, OnAWorkerThreadWithTheBytesOfTheCommandLine)
{
    WriteInput(200000);
    // The timer belongs to the window's thread and can count just while that thread's event loop
    // runs. A conversion done on this thread would leave the count at 0.
    int ticks = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&ticks] { ++ticks; });
    ticker.start(1);
    const QString final = Convert();
    ticker.stop();
    // The time taken differs from run to run, so just the start of the sentence is compared.
    EXPECT_TRUE(final.startsWith("Conversione completata: 200.000 righe in ")) << final.toStdString();
    EXPECT_GT(ticks, 0) << "the window's own events ran during the conversion";
    EXPECT_EQ(Widget<QPushButton>(window, id::kConvert)->text(), "Converti");
    // When the run is over the button has its own text again and the bar is back at zero, ready
    // for the next file.
    EXPECT_EQ(Widget<QProgressBar>(window, id::kProgress)->value(), 0);

    const std::filesystem::path cliOutput = dir / "cli.csv";
    QProcess cli;
    // orvalis-cli as a user runs it, in the C locale: the bytes may not depend on it.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // main() sets these two variables for the tests, and a child process would inherit them.
    environment.remove("LC_ALL");
    environment.remove("LOCPATH");
    cli.setProcessEnvironment(environment);
    // The arguments repeat the window's starting choices, UTM zone 33 to geographic in ED50. If
    // those defaults change, this command has to change with them.
    cli.start(ORVALIS_CLI, {"file", "--from", "utm:33:ed50", "--to", "geo:ed50", QString::fromStdString(input.string()),
                            QString::fromStdString(cliOutput.string())});
    // Stops here if the program hangs or fails, since there would be no complete output to compare
    // with.
    ASSERT_TRUE(cli.waitForFinished(60000));
    ASSERT_EQ(cli.exitCode(), 0) << cli.readAllStandardError().toStdString();
    // Compared inside EXPECT_TRUE and not with EXPECT_EQ, which would print both files in full on
    // a mismatch.
    EXPECT_TRUE(test_files::ReadFile(output) == test_files::ReadFile(cliOutput));
}

// Cancel, Escape and the close box during a long run stop it; the window
// stays open and the output there before is left as it was.
TEST_F(FileConversion, CancelDuringALongRun)
{
    // Large enough for the run to be still going when the bar first moves and the stop comes.
    WriteInput(1000000);
    // While a conversion runs, the Convert button serves as Cancel, and Escape and the close box
    // stop the run without closing the window.
    const std::function<void()> stops[] = {
        [this] { QTest::mouseClick(window.Control(id::kConvert), Qt::LeftButton); },
        [this] { QTest::keyClick(&window, Qt::Key_Escape); },
        [this] { window.close(); },
    };
    auto* bar = Widget<QProgressBar>(window, id::kProgress);
    for (const std::function<void()>& stop : stops) {
        // Written anew for each way of stopping: it makes the overwrite question appear, and its
        // content later shows whether the output was touched.
        test_files::WriteFile(output, "old\n");
        // Stopped once the bar has moved: the conversion is under way.
        QMetaObject::Connection moved = QObject::connect(bar, &QProgressBar::valueChanged, [&](int value) {
            if (value > 0) {
                // Disconnected before stopping, so that further moves of the bar can't stop the
                // run a second time.
                QObject::disconnect(moved);
                EXPECT_EQ(Widget<QPushButton>(window, id::kConvert)->text(), "Annulla");
                EXPECT_FALSE(window.Control(id::kInSystem)->isEnabled());
                stop();
            }
        });
        EXPECT_EQ(Convert(), "Conversione annullata");
        // If the bar never moved, the handler is still connected and holds references to variables
        // of this pass, so it has to go before the next one. Disconnecting twice does no harm.
        QObject::disconnect(moved);
        EXPECT_TRUE(window.isVisible());
        EXPECT_EQ(Widget<QPushButton>(window, id::kConvert)->text(), "Converti");
        EXPECT_TRUE(window.Control(id::kInSystem)->isEnabled());
        EXPECT_TRUE(test_files::ReadFile(output) == "old\n") << "the old output was replaced";
    }
}

TEST(QtWindowSystem, EscapeAndTheCloseBoxEndTheDialogWithCancel)
{
    app::COrvalDlg escaped;
    // Queued before RunModal, which blocks until the dialog ends.
    WhenModalOpens([](QWidget* window) { QTest::keyClick(window, Qt::Key_Escape); });
    EXPECT_EQ(QtWindowSystem().RunModal(escaped), DialogResult::Cancel);

    app::COrvalDlg closed;
    WhenModalOpens([](QWidget* window) { window->close(); });
    EXPECT_EQ(QtWindowSystem().RunModal(closed), DialogResult::Cancel);
}

// A stop signal ends the program's session as the close box would, but for
// good: a running conversion stops first, its temporary goes and the old
// output stays; an open question answers No. The final message goes to
// standard error, not into a box nobody will close.
TEST(QtWindowSystem, StopSignalsEndTheSessionLeavingTheOldOutput)
{
    test_files::TempDir dir;
    const std::filesystem::path input = dir / "punti.csv";
    const std::filesystem::path output = dir / "punti-geo.csv";
    std::string text;
    for (int i = 0; i < 1000000; ++i)
        text += std::to_string(600000 + i % 90000) + "," + std::to_string(4500000 + i / 90) + "\n";
    test_files::WriteFile(input, text);
    // The names in the folder, compared as a set at the end of each pass: a temporary file left
    // behind would show as an extra name.
    const auto folder = [&dir] {
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
            names.insert(entry.path().filename().string());
        return names;
    };
    // Fills in the File tab and clicks Convert; `moved` runs once the bar has moved.
    const auto convert = [&](QtDialogWindow& window, std::function<void()> moved) {
        QTabBar* tabBar = Widget<QTabWidget>(window, id::kTabs)->tabBar();
        QTest::mouseClick(tabBar, Qt::LeftButton, {}, tabBar->tabRect(app::COrvalDlg::kFileTab).center());
        Widget<QLineEdit>(window, id::kInFile)->setText(QString::fromStdString(input.string()));
        Widget<QLineEdit>(window, id::kOutFile)->setText(QString::fromStdString(output.string()));
        auto* bar = Widget<QProgressBar>(window, id::kProgress);
        // The handler needs its own connection to disconnect itself, yet it is made before that
        // connection exists. Both share one object, filled in when connect() returns and kept
        // alive by the handler.
        auto connection = std::make_shared<QMetaObject::Connection>();
        *connection = QObject::connect(bar, &QProgressBar::valueChanged, [connection, moved](int value) {
            if (value > 0) {
                // The connection is cut first so that the action runs once, at the first move of
                // the bar.
                QObject::disconnect(*connection);
                moved();
            }
        });
        QTest::mouseClick(window.Control(id::kConvert), Qt::LeftButton);
    };

    for (const int number : {SIGINT, SIGTERM, SIGHUP}) {
        SCOPED_TRACE(number);
        test_files::WriteFile(output, "old\n");
        app::COrvalDlg dlg;
        QtWindowSystem windows;
        // The stop signals are taken over before the dialog runs. Until then they would have their
        // usual effect and end the test program.
        windows.EndOnStopSignals();
        const test_qt::MessageAnswerer answerer(5);  // Yes to the overwrite question
        WhenModalOpens([&](QWidget* modal) {
            // The signal is sent to this very process from the middle of a running conversion, as
            // a terminal or a shutdown would send it.
            convert(dynamic_cast<QtDialogWindow&>(*modal), [number] { ::kill(::getpid(), number); });
        });
        // The dialog ends as if cancelled, so the result alone doesn't tell a signal from the
        // user's choice; EndingSignal() names which one it was.
        EXPECT_EQ(windows.RunModal(dlg), DialogResult::Cancel);
        EXPECT_EQ(windows.EndingSignal(), number);
        EXPECT_EQ(answerer.last_message(), "") << "a box was left for nobody to close";
        EXPECT_TRUE(test_files::ReadFile(output) == "old\n") << "the old output was replaced";
        // Just the input and the old output may be left: the temporary of the stopped run must be
        // gone.
        EXPECT_EQ(folder(), (std::set<std::string>{"punti.csv", "punti-geo.csv"}));
    }

    // The overwrite question open: it answers No and nothing starts.
    app::COrvalDlg dlg;
    QtWindowSystem windows;
    windows.EndOnStopSignals();
    WhenModalOpens([&](QWidget* modal) {
        // Queued before the click, so that it fires in the event loop of the question the click
        // opens. The check makes sure that the question is on top when the signal comes, and not
        // still the main window.
        QTimer::singleShot(0, [modal] {
            ASSERT_NE(QApplication::activeModalWidget(), modal) << "no question opened";
            ::kill(::getpid(), SIGTERM);
        });
        convert(dynamic_cast<QtDialogWindow&>(*modal), [] { ADD_FAILURE() << "the conversion ran"; });
    });
    EXPECT_EQ(windows.RunModal(dlg), DialogResult::Cancel);
    EXPECT_EQ(windows.EndingSignal(), SIGTERM);
    // The old content is still there from the last pass of the loop above.
    EXPECT_TRUE(test_files::ReadFile(output) == "old\n");
}

// A small dialog for the layer's promises.
constexpr int kFirst = 1, kSecond = 2, kDefault = 10, kOther = 11, kList = 20, kTabs = 30, kBar = 40, kBox = 50;
// The tests select entries by position, counted from 0: "three" is entry 2.
constexpr std::array<std::string_view, 3> kEntries = {"one", "two", "three"};
// The place of the two edits counts: Tab from kFirst, or hiding it, has to lead to kSecond. kTabs
// starts without tabs; the fixture adds them.
constexpr auto kControls = std::to_array<ControlTemplate>({
    {kFirst, ControlKind::Edit, "", {5, 5, 60, 12}},
    {kSecond, ControlKind::Edit, "", {5, 20, 60, 12}},
    {kList, ControlKind::DropDownList, "", {5, 35, 60, 50}, 0, kEntries},
    {kDefault, ControlKind::DefaultPushButton, "OK", {5, 55, 30, 12}},
    {kOther, ControlKind::PushButton, "Other", {40, 55, 30, 12}},
    {kTabs, ControlKind::TabControl, "", {80, 5, 80, 40}},
    {kBar, ControlKind::ProgressBar, "", {80, 55, 80, 10}},
    {kBox, ControlKind::CheckBox, "Box", {5, 72, 60, 10}},
});
// The size leaves a margin around the controls: the tab control ends at 80 + 80 = 160 of 170
// across, the check box at 72 + 10 = 82 of 88 down.
constexpr app::DialogTemplate kTemplate = {"Layer", 170, 88, kControls};

// Writes down each notification it gets as a short text such as "click 10" or "lost 1 to 2", so a
// test can compare what arrived, and in which order, with one list. It also makes public the
// members of Dialog that the tests call.
class LayerDialog : public app::Dialog {
public:
    LayerDialog() : Dialog(kTemplate)
    {
        for (int id : {kDefault, kOther, kBox})
            Handle(Notification::Clicked, id, [this, id] { events << QString("click %1").arg(id); });
        for (int id : {kList, kTabs})
            Handle(Notification::SelectionChanged, id, [this, id] { events << QString("select %1").arg(id); });
        for (int id : {kFirst, kSecond}) {
            Handle(Notification::FocusLost, id, [this, id] {
                // Asks for the focus at the moment of the notification, so the text shows whether
                // the focus had already moved on. The name is the control's id, given by the
                // fixture; "none" means that no widget of the program has the focus.
                const QWidget* focus = QApplication::focusWidget();
                events << QString("lost %1 to %2").arg(id).arg(focus ? focus->objectName() : "none");
                if (onFocusLost)
                    onFocusLost();
            });
        }
    }

    using Dialog::ChooseFile;
    using Dialog::MessageBox;
    using Dialog::ReadFields;
    using Dialog::WriteFields;

    // Both values are exact in binary, and the second has four digits before the point, so a
    // thousands separator would show in its text.
    double first = 0.5;
    double second = -1234.25;
    QStringList events;
    std::function<void()> onFocusLost;

protected:
    // One list of fields serves ReadFields and WriteFields alike. Its order is also the order of
    // reading, which stops at the first field without a number.
    void ExchangeValues(app::DataExchange& exchange) override
    {
        exchange.Number(kFirst, first);
        exchange.Number(kSecond, second);
    }
};

// Shows the small dialog with two tabs, A and B, and gives the controls that can take the focus
// their ids as names, which LayerDialog's focus entries rely on. Setting up leaves no events, so a
// test can compare the complete list.
class Layer : public ::testing::Test {
protected:
    void SetUp() override
    {
        window.Initialise();
        for (int id : {kFirst, kSecond, kDefault, kOther, kList, kBox})
            window.Control(id)->setObjectName(QString::number(id));
        window.AddItem(kTabs, "A");
        window.AddItem(kTabs, "B");
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    LayerDialog dialog;
    QtDialogWindow window{dialog};
};

TEST_F(Layer, NumbersUseTheDecimalPointUnderAnItalianLocale)
{
    // Without a decimal comma in the C locale the checks below would pass and prove nothing.
    ASSERT_EQ(*std::localeconv()->decimal_point, ',') << "the Italian locale is built by CTest's set-up test";
    EXPECT_EQ(window.GetText(kFirst), "0.5");
    EXPECT_EQ(window.GetText(kSecond), "-1234.25");
    // Typing 2 at the end of 0.5 makes 0.52. The other field shows that spaces around a number and
    // an exponent are read: 12.5e1 is 125.
    QTest::keyClick(window.Control(kFirst), Qt::Key_End);
    QTest::keyClicks(window.Control(kFirst), "2");
    window.SetText(kSecond, " 12.5e1 ");
    EXPECT_TRUE(dialog.ReadFields());
    EXPECT_EQ(dialog.first, 0.52);
    EXPECT_EQ(dialog.second, 125.0);
}

TEST_F(Layer, EnterPressesTheDefaultButtonFromAFieldOrAList)
{
    QTest::keyClick(window.Control(kFirst), Qt::Key_Return);
    window.Control(kList)->setFocus();
    QTest::keyClick(window.Control(kList), Qt::Key_Enter);
    // A focused push button takes Return for itself, ahead of the default one. Moving here from
    // the list adds no entry, since just the two edits have a focus-lost handler.
    window.Control(kOther)->setFocus();
    QTest::keyClick(window.Control(kOther), Qt::Key_Return);
    EXPECT_EQ(dialog.events, (QStringList{"click 10", "lost 1 to 20", "click 10", "click 11"}));
}

TEST_F(Layer, FocusLossFollowsTheFocusMoveButNotAMessageBox)
{
    dialog.onFocusLost = [this] {
        dialog.onFocusLost = nullptr;
        // Prepared ahead of MessageBox, which blocks inside the handler until the box is closed.
        WhenModalOpens([](QWidget* box) { qobject_cast<QMessageBox*>(box)->button(QMessageBox::Ok)->click(); });
        dialog.events << "box";
        EXPECT_EQ(dialog.MessageBox("checked", app::MessageBoxStyle::Ok), DialogResult::Ok);
        dialog.events << "closed";
        window.SetFocus(kFirst);
    };
    QTest::keyClick(window.Control(kFirst), Qt::Key_Tab);
    // Whether the second field hears of the focus going back depends on when
    // the window is active again; the first field gets the focus either way.
    EXPECT_EQ(dialog.events.mid(0, 3), (QStringList{"lost 1 to 2", "box", "closed"}));
    EXPECT_LE(dialog.events.size(), 4);
    if (dialog.events.size() == 4) {
        EXPECT_EQ(dialog.events[3], "lost 2 to 1");
    }
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    EXPECT_EQ(QApplication::focusWidget(), window.Control(kFirst));

    window.Show(kFirst, false);  // the focus moves on
    EXPECT_EQ(dialog.events.last(), "lost 1 to 2");
}

TEST_F(Layer, OnlyTheUsersSelectionsNotify)
{
    // Changes made by the program are silent; a handler that selects an entry itself is therefore
    // not called again by its own change.
    window.SelectItem(kList, 2);
    window.SelectItem(kTabs, 1);
    window.InsertItem(kTabs, 0, "first");
    window.DeleteItem(kTabs, 0);
    EXPECT_TRUE(dialog.events.isEmpty());
    // The selection stays with the tab and not with its number: B was 1, became 2 when a tab was
    // put before it, and is 1 again after that tab was deleted.
    EXPECT_EQ(window.SelectedItem(kTabs), 1);

    window.DeleteItem(kList, 2);  // the selected entry: none stays selected
    EXPECT_EQ(window.SelectedItem(kList), -1);
    // The same rule for the list: entry 1 is "two", and with "zero" put in front it is entry 2.
    window.SelectItem(kList, 1);
    window.InsertItem(kList, 0, "zero");
    EXPECT_EQ(window.SelectedItem(kList), 2);

    QTabBar* tabBar = qobject_cast<QTabWidget*>(window.Control(kTabs))->tabBar();
    QTest::mouseClick(tabBar, Qt::LeftButton, {}, tabBar->tabRect(0).center());
    EXPECT_EQ(dialog.events, (QStringList{"select 30"}));
}

TEST_F(Layer, ACheckBoxTellsOfTheUsersClicksOnly)
{
    window.SetCheck(kBox, true);
    EXPECT_TRUE(window.IsChecked(kBox));
    EXPECT_EQ(window.GetText(kBox), "Box");
    QWidget* box = window.Control(kBox);
    // The box itself sits at the left edge. Half the height in from that edge hits it, where the
    // middle of the widget could fall beyond the label and not count as a click.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->height() / 2, box->height() / 2));
    EXPECT_FALSE(window.IsChecked(kBox));
    QTest::keyClick(box, Qt::Key_Space);
    EXPECT_TRUE(window.IsChecked(kBox));
    window.SetCheck(kBox, false);
    // The click takes the focus, as the memory window's does.
    EXPECT_EQ(dialog.events, (QStringList{"lost 1 to 50", "click 50", "click 50"}));
}

TEST_F(Layer, YesNoQuestionsAndMessages)
{
    WhenModalOpens([](QWidget* box) {
        auto* message = qobject_cast<QMessageBox*>(box);
        EXPECT_EQ(message->icon(), QMessageBox::Warning);
        EXPECT_EQ(message->text(), "File already exists: overwrite?");
        message->button(QMessageBox::Yes)->click();
    });
    EXPECT_EQ(dialog.MessageBox("File already exists: overwrite?", app::MessageBoxStyle::YesNoExclamation),
              DialogResult::Yes);
    WhenModalOpens([](QWidget* box) { qobject_cast<QMessageBox*>(box)->button(QMessageBox::No)->click(); });
    EXPECT_EQ(dialog.MessageBox("again?", app::MessageBoxStyle::YesNoExclamation), DialogResult::No);

    // A field without a number: the standard message, and reading stops there.
    window.SetText(kFirst, "12;5");
    WhenModalOpens([](QWidget* box) {
        auto* message = qobject_cast<QMessageBox*>(box);
        EXPECT_EQ(message->text(), "Inserire un numero.");
        EXPECT_EQ(message->icon(), QMessageBox::NoIcon);
        message->button(QMessageBox::Ok)->click();
    });
    EXPECT_FALSE(dialog.ReadFields());
    EXPECT_EQ(dialog.first, 0.5);
}

TEST_F(Layer, SaveChooserOffersTheFilterAndAddsTheDefaultExtension)
{
    // The filter is written the Windows way, as pairs of description and pattern split by bars,
    // with two bars at the end; the layer turns the pairs into Qt's name filters.
    const app::FileChooserRequest request{app::FileChooserRequest::Purpose::Save,
                                          "Output file:", "Ascii-delimited (*.csv)|*.csv||", "csv"};
    const QString bare = QDir::temp().filePath("orvalis-chooser-test");
    WhenModalOpens([&bare](QWidget* modal) {
        auto* chooser = qobject_cast<QFileDialog*>(modal);
        ASSERT_NE(chooser, nullptr);
        EXPECT_EQ(chooser->windowTitle(), "Output file:");
        EXPECT_EQ(chooser->nameFilters(), QStringList{"Ascii-delimited (*.csv)"});
        EXPECT_EQ(chooser->acceptMode(), QFileDialog::AcceptSave);
        // Qt's own question is switched off, since the program asks about overwriting itself and
        // the user would be asked twice.
        EXPECT_TRUE(chooser->testOption(QFileDialog::DontConfirmOverwrite));
        // The name has no extension, so the returned path shows that "csv" was added.
        chooser->selectFile(bare);
        static_cast<QDialog*>(chooser)->accept();  // QFileDialog hides its accept()
    });
    EXPECT_EQ(dialog.ChooseFile(request), (bare + ".csv").toStdString());

    const app::FileChooserRequest open{app::FileChooserRequest::Purpose::Open,
                                       "Input file:",
                                       "ArcView Shapefile (*.shp)|*.shp|Text|*.txt;*.csv|"
                                       "GeoJSON (*.geojson;*.json)|*.geojson;*.json||",
                                       ""};
    WhenModalOpens([](QWidget* modal) {
        auto* chooser = qobject_cast<QFileDialog*>(modal);
        ASSERT_NE(chooser, nullptr);
        // Patterns split by ';' in a description, as Windows writes them, are shown once, as Qt reads them.
        EXPECT_EQ(chooser->nameFilters(), (QStringList{"ArcView Shapefile (*.shp)", "Text (*.txt *.csv)",
                                                       "GeoJSON (*.geojson *.json)"}));
        EXPECT_EQ(chooser->fileMode(), QFileDialog::ExistingFile);
        // A chooser closed without a choice gives no value at all, which a caller can tell from a
        // path.
        chooser->reject();
    });
    EXPECT_EQ(dialog.ChooseFile(open), std::nullopt);
}

TEST_F(Layer, ClipboardThroughAField)
{
    window.SelectAll(kSecond);
    window.Copy(kSecond);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "-1234.25");

    QGuiApplication::clipboard()->setText("12.5,41.5\nsecond line");
    window.SelectAll(kFirst);
    // Replacing the selection with nothing empties the field, so what is there after the paste
    // comes from the clipboard alone. Just the first line is taken.
    window.ReplaceSelection(kFirst, "");
    window.Paste(kFirst);
    EXPECT_EQ(window.GetText(kFirst), "12.5,41.5");
    window.SelectAll(kFirst);
    window.ReplaceSelection(kFirst, "7");
    window.MoveCaretToStart(kFirst);
    EXPECT_EQ(window.GetText(kFirst), "7");
    EXPECT_EQ(Widget<QLineEdit>(window, kFirst)->cursorPosition(), 0);
}

TEST_F(Layer, AWrittenFieldShowsItsStartAndKeepsTheSelectionOfAnUnchangedText)
{
    // Too long a number for a narrow field. QLineEdit leaves the caret at the end of a text it is
    // given and would show the last digits; the layer moves it to the start.
    window.SetText(kFirst, "16.8449919112345");
    EXPECT_EQ(Widget<QLineEdit>(window, kFirst)->cursorPosition(), 0);
    QLineEdit* second = Widget<QLineEdit>(window, kSecond);
    second->selectAll();
    // Writes both fields, but a text that wouldn't change isn't set again, as that would drop the
    // user's selection.
    dialog.WriteFields();  // the second field's text stays -1234.25
    EXPECT_EQ(second->selectedText(), "-1234.25");
}

TEST_F(Layer, ProgressBarStaysWithinItsRange)
{
    QProgressBar* bar = Widget<QProgressBar>(window, kBar);
    window.SetRange(kBar, 0, 3);
    window.SetPosition(kBar, 3);
    EXPECT_EQ(bar->value(), 3);
    // A position past the end leaves the bar at 3, the end of its range.
    window.SetPosition(kBar, 9);
    EXPECT_EQ(bar->value(), 3);
    window.SetRange(kBar, 0, 0);  // a small file: an empty bar, not a busy one
    window.SetPosition(kBar, 0);
    EXPECT_EQ(bar->value(), 0);
    // Qt draws a bar whose minimum and maximum are both 0 as busy, so the layer must keep some
    // range even when asked for none.
    EXPECT_GT(bar->maximum(), bar->minimum());
}

}  // namespace
}  // namespace orvalis::ui

int main(int argc, char* argv[])
{
    // The variables have to be set before QApplication is built: it picks the platform plugin and
    // takes the C locale from the environment at that point. The one application object then
    // serves all tests, since Qt allows a single one at a time.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("LOCPATH", ORVALIS_TEST_LOCPATH);
    qputenv("LC_ALL", "it_IT.UTF-8");
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
