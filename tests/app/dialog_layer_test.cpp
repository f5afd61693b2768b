// The dialog layer through a small dialog of its own: value exchange, the
// file chooser's default extension, and the notifications a window sends;
// then its helpers: file chooser filters and dialog units.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "app/dialog.h"
#include "app/dialog_template.h"
#include "app/file_filter.h"
#include "memory_window.h"

namespace orvalis::app {
namespace {

using testing::MemoryWindow;

// Drives small dialogs through MemoryWindow, whose calls type, click, move the focus and answer
// choosers in place of a user. The window passes these actions to the dialog, whose handlers
// append a line to `events`; the tests compare that list, in order, with what they expect. Values
// go the other way through ExchangeValues, which both fills the fields and reads them back. A
// window has to be opened before it is used. The last tests call the filter, extension and unit
// helpers directly, with no window.
constexpr int kFirst = 1, kSecond = 2, kName = 3, kDefault = 10, kOther = 11, kList = 20;
constexpr std::array<std::string_view, 2> kEntries = {"one", "two"};
// The order here is also the tab order the tests rely on: the label takes no focus, so opening
// lands on kFirst and Tab goes on to kSecond.
constexpr auto kControls = std::to_array<ControlTemplate>({
    {kNoId, ControlKind::Label, "Value:", {5, 5, 30, 8}},
    {kFirst, ControlKind::Edit, "", {40, 5, 40, 12}},
    {kSecond, ControlKind::Edit, "", {40, 20, 40, 12}},
    {kName, ControlKind::Edit, "", {40, 35, 40, 12}},
    {kList, ControlKind::DropDownList, "", {40, 50, 40, 40}, 0, kEntries},
    {kDefault, ControlKind::DefaultPushButton, "OK", {5, 70, 30, 12}},
    {kOther, ControlKind::PushButton, "Other", {40, 70, 30, 12}},
});
constexpr DialogTemplate kTemplate = {"Test", 100, 90, kControls};

// Logs each notification it handles as text, so one comparison checks both which handlers ran and
// their order. The handlers capture `this`, so the object must stay where it was built.
class TestDialog : public Dialog {
public:
    TestDialog() : Dialog(kTemplate)
    {
        for (int id : {kDefault, kOther})
            Handle(Notification::Clicked, id, [this, id] { events.push_back("click " + std::to_string(id)); });
        Handle(Notification::SelectionChanged, kList, [this] { events.push_back("select"); });
        for (int id : {kFirst, kSecond})
            Handle(Notification::FocusLost, id, [this, id] {
                // The focus is asked for when the handler runs, so "lost 1 to 2" proves it had
                // already reached control 2.
                events.push_back("lost " + std::to_string(id) + " to " + std::to_string(window->GetFocus()));
                if (refuse)
                    Item(id).SetFocus();
            });
    }

    using Dialog::ChooseFile;
    using Dialog::ReadFields;
    using Dialog::WriteFields;

    double first = 12.5;
    double second = -0.25;
    std::string name = "out";
    std::vector<std::string> events;
    // Must be set before kFirst or kSecond can lose the focus, because their handler dereferences
    // it.
    MemoryWindow* window = nullptr;
    bool refuse = false;

protected:
    void ExchangeValues(DataExchange& exchange) override
    {
        // The order matters: a number that fails to parse ends the reading, so kName, exchanged
        // last, keeps its old value when kSecond is wrong.
        exchange.Number(kFirst, first);
        exchange.Number(kSecond, second);
        exchange.Text(kName, name);
    }
};

class DialogLayer : public ::testing::Test {
protected:
    void SetUp() override
    {
        dialog.window = &window;
        window.Open();
    }

    // Declared before the window, which is built from a reference to it and is destroyed first.
    TestDialog dialog;
    MemoryWindow window{dialog};
};

TEST_F(DialogLayer, InitialisationWritesTheValuesAndFocusesTheFirstTabStop)
{
    EXPECT_EQ(window.GetText(kFirst), "12.5");
    EXPECT_EQ(window.GetText(kSecond), "-0.25");
    EXPECT_EQ(window.GetText(kName), "out");
    EXPECT_EQ(window.GetFocus(), kFirst);
}

TEST_F(DialogLayer, ReadingStopsAtTheFirstFieldThatIsNoNumber)
{
    // Spaces around the number and an exponent are accepted: this reads as 1000.
    window.Type(kFirst, " 1e3 ");
    window.Type(kSecond, "abc");
    window.Type(kName, "new");
    EXPECT_FALSE(dialog.ReadFields());
    EXPECT_EQ(dialog.first, 1000.0);
    EXPECT_EQ(dialog.second, -0.25);
    EXPECT_EQ(dialog.name, "out");  // after the failing field: kept
    ASSERT_EQ(window.Messages().size(), 1u);
    EXPECT_EQ(window.Messages()[0].text, "Inserire un numero.");

    window.Type(kSecond, "7");
    EXPECT_TRUE(dialog.ReadFields());
    EXPECT_EQ(dialog.second, 7.0);
    EXPECT_EQ(dialog.name, "new");
    // Still the one message from the failed reading; a successful one shows none.
    EXPECT_EQ(window.Messages().size(), 1u);
}

TEST_F(DialogLayer, ChooserAddsTheDefaultExtensionToABareName)
{
    const FileChooserRequest save{FileChooserRequest::Purpose::Save, "Output file:", "Ascii-delimited (*.csv)|*.csv||",
                                  "csv"};
    window.AnswerNextChooser("/tmp/points");
    EXPECT_EQ(dialog.ChooseFile(save), "/tmp/points.csv");
    window.AnswerNextChooser("/tmp/points.txt");
    EXPECT_EQ(dialog.ChooseFile(save), "/tmp/points.txt");
    // An empty answer stands for a cancelled chooser: no name comes back, and no extension is
    // added to nothing.
    window.AnswerNextChooser(std::nullopt);
    EXPECT_EQ(dialog.ChooseFile(save), std::nullopt);
    EXPECT_EQ(window.Choosers().size(), 3u);
}

TEST_F(DialogLayer, EnterPressesTheDefaultButtonUnlessAnotherButtonHasTheFocus)
{
    // The focus is still in kFirst, so Enter clicks kDefault (10) without moving it; no "lost"
    // line comes before the first click.
    window.PressEnter();  // in a field
    window.MoveFocus(kList);
    window.PressEnter();
    // Leaving the list logs nothing, as no FocusLost handler is registered for it; the next Enter
    // then clicks kOther itself, giving "click 11".
    window.MoveFocus(kOther);
    window.PressEnter();
    EXPECT_EQ(dialog.events, (std::vector<std::string>{"click 10", "lost 1 to 20", "click 10", "click 11"}));
}

TEST_F(DialogLayer, FocusLostRunsAfterTheFocusHasMoved)
{
    window.PressTab();
    // Choosing an entry first moves the focus to the list, so "lost 2 to 20" precedes "select".
    window.Choose(kList, 1);
    EXPECT_EQ(dialog.events, (std::vector<std::string>{"lost 1 to 2", "lost 2 to 20", "select"}));
    EXPECT_EQ(window.SelectedItem(kList), 1);
}

TEST_F(DialogLayer, AClickIsLostWhenAFocusHandlerTakesTheFocusBack)
{
    dialog.refuse = true;
    // The click first moves the focus to 11; the handler logs that and puts it back in kFirst, so
    // no "click 11" follows.
    window.Click(kOther);
    EXPECT_EQ(dialog.events, (std::vector<std::string>{"lost 1 to 11"}));
    EXPECT_EQ(window.GetFocus(), kFirst);
}

TEST_F(DialogLayer, HidingTheFocusedFieldMovesTheFocusOn)
{
    // A hidden control can't keep the focus: it passes to the next tab stop, and the FocusLost
    // handler runs as it does for Tab.
    window.Show(kFirst, false);
    EXPECT_EQ(window.GetFocus(), kSecond);
    EXPECT_EQ(dialog.events, (std::vector<std::string>{"lost 1 to 2"}));
}

TEST_F(DialogLayer, EscapeAndTheCloseBoxCancel)
{
    window.PressEscape();
    EXPECT_FALSE(window.IsOpen());
    EXPECT_EQ(window.Result(), DialogResult::Cancel);

    TestDialog other;
    MemoryWindow second(other);
    second.Open();
    second.CloseBox();
    EXPECT_EQ(second.Result(), DialogResult::Cancel);
}

// While work runs in the background the window passes the user's actions on,
// but only the handlers registered to run then do: the others, and files
// dropped, wait for no one and are refused, whatever the controls show.
class BusyDialog : public Dialog {
public:
    BusyDialog() : Dialog(kTemplate)
    {
        // Without WhileBusy::Runs a handler is skipped during background work, as the two below
        // are.
        Handle(Notification::Clicked, kDefault, [this] { events.push_back("stop"); }, WhileBusy::Runs);
        Handle(Notification::Clicked, kOther, [this] { events.push_back("other"); });
        Handle(Notification::SelectionChanged, kList, [this] { events.push_back("select"); });
    }

    void Work()
    {
        RunInBackground([this](WindowThread& thread) {
            // Busy() is read from inside the work, so the log starts with "busy" if the state is
            // set before the work runs.
            thread.Call([this] { events.push_back(Busy() ? "busy" : "idle"); });
        });
    }

    std::vector<std::string> events;

protected:
    void OnDropFiles(const std::vector<std::string>& paths) override { events.push_back("drop " + paths[0]); }
};

TEST(DialogBusy, OnlyHandlersThatRunWhileBusyRun)
{
    BusyDialog dialog;
    MemoryWindow window(dialog);
    window.Open();
    // Four actions during the work, of which just the last, on kDefault, leaves a line in the log.
    window.whileWorking = [&] {
        window.Click(kOther);
        window.Choose(kList, 1);
        window.DropFiles({"a.csv"});
        window.Click(kDefault);
    };
    dialog.Work();
    EXPECT_EQ(dialog.events, (std::vector<std::string>{"busy", "stop"}));
    EXPECT_FALSE(dialog.Busy());

    // The same refused actions are repeated once idle: each now adds its line, and none of the
    // earlier ones turns up late.
    window.whileWorking = nullptr;
    window.Click(kOther);
    window.Choose(kList, 0);
    window.DropFiles({"a.csv"});
    EXPECT_EQ(dialog.events, (std::vector<std::string>{"busy", "stop", "other", "select", "drop a.csv"}));
}

TEST(FileFilter, ParsesDescriptionPatternPairs)
{
    const std::vector<FileFilter> all = ParseFileFilter(
        "ArcView Shapefile (*.shp)|*.shp|ERMapper Vector File (*.erv)|*.erv|Autocad DXF (*.dxf)|*.dxf|"
        "Ascii-delimited (*.csv)|*.csv||");
    ASSERT_EQ(all.size(), 4u);
    EXPECT_EQ(all[0].description, "ArcView Shapefile (*.shp)");
    EXPECT_EQ(all[0].patterns, std::vector<std::string>{"*.shp"});
    EXPECT_EQ(all[3].description, "Ascii-delimited (*.csv)");
    EXPECT_EQ(all[3].patterns, std::vector<std::string>{"*.csv"});

    // A semicolon separates several patterns under one description.
    const std::vector<FileFilter> several = ParseFileFilter("Text|*.txt;*.csv||");
    ASSERT_EQ(several.size(), 1u);
    EXPECT_EQ(several[0].patterns, (std::vector<std::string>{"*.txt", "*.csv"}));

    EXPECT_TRUE(ParseFileFilter("").empty());
    EXPECT_TRUE(ParseFileFilter("||").empty());
    EXPECT_EQ(ParseFileFilter("A|*.a|B").size(), 1u);  // B has no pattern part
}

TEST(FileFilter, DefaultExtensionOnlyForANameWithoutOne)
{
    EXPECT_EQ(AddDefaultExtension("/data/out", "csv"), "/data/out.csv");
    EXPECT_EQ(AddDefaultExtension("/data/out.csv", "csv"), "/data/out.csv");
    EXPECT_EQ(AddDefaultExtension("/data/out.txt", "csv"), "/data/out.txt");
    // The dot in the directory name doesn't count as an extension.
    EXPECT_EQ(AddDefaultExtension("/data.d/out", "shp"), "/data.d/out.shp");
    // An empty default adds nothing, not even a dot.
    EXPECT_EQ(AddDefaultExtension("/data/out", ""), "/data/out");
}

TEST(DialogUnits, QuarterAndEighthOfTheFontCell)
{
    // A font whose 52 letters span 312 pixels (6 each) and whose lines are 13 pixels high.
    const DialogUnits units = DialogUnits::FromFont(312, 13);
    EXPECT_EQ(units.X(327), 491);  // 490.5 rounds up
    EXPECT_EQ(units.Y(196), 319);  // 318.5 rounds up
    // A horizontal unit is a quarter of the average letter width: 103 * 6 / 4 = 154.5, rounded up
    // to 155.
    EXPECT_EQ(units.X(103), 155);
    // A vertical unit is an eighth of the line height: 35 * 13 / 8 = 56.875, so 57.
    EXPECT_EQ(units.Y(35), 57);
    // 385 pixels: 7.40 a letter, not rounded to 7 first.
    EXPECT_EQ(DialogUnits::FromFont(385, 14).X(56), 104);   // 103.65
    // With the letter width rounded to 7 first, this would be 383 * 7 / 4 = 670.25, some 39 pixels
    // short.
    EXPECT_EQ(DialogUnits::FromFont(385, 14).X(383), 709);  // 708.9
}

}  // namespace
}  // namespace orvalis::app
