// The Points tab on a window kept in memory: range checks and their refusal,
// the decimal and the degrees, minutes and seconds forms kept in step, the
// clipboard, copy to input, and the conversion of the typed point.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/orvaldlg.h"
#include "app/resource.h"
#include "memory_window.h"
#include "text/messages.h"

namespace orvalis::app {
namespace {

using files::EntryOf;
using files::PanelDatum;
using files::PanelSystem;

using testing::MemoryWindow;

// The range messages in both languages, as they follow the name of the
// refused angle ("Latitudine: inserire un numero ...").
struct RangeMessage {
    // Matched against the id given to RangeText. An id without a row here adds nothing, so the
    // expected text would end after the name of the angle and the comparison would fail.
    int id;
    std::string_view italian;
    std::string_view english;
};
// The angle limits are strict, so the limit itself is refused; for minutes and seconds the case
// table below shows 0 accepted and 60 refused.
constexpr RangeMessage kRangeMessages[] = {
    {text::kLongitudeOutOfRange, "inserire un numero strettamente compreso tra -180 e 360",
     "please type a number between -180 and 360"},
    {text::kLatitudeOutOfRange, "inserire un numero strettamente compreso tra -90 e 90",
     "please type a number between -90 and 90"},
    {text::kMinutesSecondsOutOfRange, "inserire un numero compreso tra 0 e 60",
     "please type a number between 0 and 60"},
};

// Anything but these four input fields counts as latitude, so callers must pass only coordinate
// fields of the input side.
bool IsLongitudeField(int field)
{
    return field == id::kInX || field == id::kInLonDeg || field == id::kInLonMin || field == id::kInLonSec;
}

// Builds the whole expected message in two parts: the field picks the name of the angle, the id
// picks the sentence. Latitude minutes in Italian give "Latitudine: inserire un numero compreso
// tra 0 e 60". Degrees, minutes, seconds and decimal fields of one angle therefore share the same
// prefix.
std::string RangeText(int field, int id, bool english)
{
    std::string text = IsLongitudeField(field) ? (english ? "Longitude: " : "Longitudine: ")
                                               : (english ? "Latitude: " : "Latitudine: ");
    for (const RangeMessage& message : kRangeMessages)
        if (message.id == id)
            text += english ? message.english : message.italian;
    return text;
}

// Google Test builds a new fixture for each test, so messages, clipboard, language and typed
// values never carry over from one test to the next.
class PointsTab : public ::testing::Test {
protected:
    // Opens the window before the test body, which then finds the start values: a UTM input of
    // 654851, 4555903 and a geographic output.
    void SetUp() override { window.Open(); }

    // Range checks and the degrees, minutes and seconds fields belong to geographic input, so most
    // tests of them begin with this step.
    void ChooseGeographicInput() { window.Choose(id::kInSystem, EntryOf(PanelSystem::Geographic)); }

    // Returns the texts since the window opened, oldest first. Comparing the whole list with the
    // expected one also proves that no further message appeared.
    std::vector<std::string> MessageTexts() const
    {
        std::vector<std::string> texts;
        for (const auto& message : window.Messages())
            texts.push_back(message.text);
        return texts;
    }

    // Keeps the order of the ids, so a group of fields can be compared with one vector and a
    // failure prints the whole group.
    std::vector<std::string> Texts(std::initializer_list<int> ids) const
    {
        std::vector<std::string> texts;
        for (int id : ids)
            texts.push_back(window.GetText(id));
        return texts;
    }

    // std::stod throws on a text that does not begin with a number, which fails the test; use it
    // on fields that already hold a result.
    double Number(int id) const { return std::stod(window.GetText(id)); }

    // Must stay declared before the window: members are built in order of declaration, and the
    // window is initialised with this dialog.
    COrvalDlg dlg;
    MemoryWindow window{dlg};
};

// A value typed into a field of geographic input, then Tab: refused with a
// message (0 for none).
struct FieldCase {
    int field;
    std::string_view text;
    int message;
};
// Each limit is tried from both sides: longitude 360 and -180 are refused but 359 and -179 pass;
// latitude 90 is refused but 89.5 passes. Minutes and seconds include their lower limit, so 0
// passes while -0.5 and 60 do not.
constexpr FieldCase kFieldCases[] = {
    {id::kInX, "360", text::kLongitudeOutOfRange},
    {id::kInX, "359", 0},
    {id::kInX, "-179", 0},
    {id::kInX, "-180", text::kLongitudeOutOfRange},
    {id::kInLonDeg, "360", text::kLongitudeOutOfRange},
    {id::kInLonDeg, "-179.5", 0},
    {id::kInY, "90", text::kLatitudeOutOfRange},
    {id::kInY, "89.5", 0},
    {id::kInY, "-90", text::kLatitudeOutOfRange},
    {id::kInLatDeg, "90", text::kLatitudeOutOfRange},
    {id::kInLatDeg, "89.5", 0},
    {id::kInLatMin, "60", text::kMinutesSecondsOutOfRange},
    {id::kInLatMin, "-0.5", text::kMinutesSecondsOutOfRange},
    {id::kInLatMin, "0", 0},
    {id::kInLatMin, "59.5", 0},
    {id::kInLonSec, "60", text::kMinutesSecondsOutOfRange},
    {id::kInLonMin, "59.5", 0},
    {id::kInLatSec, "-0.5", text::kMinutesSecondsOutOfRange},
};

TEST_F(PointsTab, RangeChecksRefuseWithAMessageInTheCurrentLanguage)
{
    ChooseGeographicInput();
    // Italian has to come first: the window opens in Italian, and the click on English is not
    // undone within the test.
    for (bool english : {false, true}) {
        if (english)
            window.Click(id::kLangEn);
        for (const FieldCase& c : kFieldCases) {
            SCOPED_TRACE(::testing::Message() << c.field << " " << c.text << (english ? " en" : " it"));
            // Messages pile up over all the cases, so each case is judged by the growth from this
            // count, not by the total.
            const std::size_t shown = window.Messages().size();
            window.Type(c.field, c.text);
            window.PressTab();
            if (c.message == 0) {
                EXPECT_EQ(window.Messages().size(), shown);
                // An accepted text stays as it was typed.
                EXPECT_EQ(window.GetText(c.field), c.text);
                // 0xFF is the value of the mask when no refusal is pending; a refusal that awaits
                // its field leaves another value, such as 0x20 for the latitude degrees further
                // down.
                EXPECT_EQ(dlg.m_nCheckMask, 0xFF);
            } else {
                // ASSERT rather than EXPECT: without a new message, back() below would read an old
                // message or, in the first case, an empty list.
                ASSERT_EQ(window.Messages().size(), shown + 1);
                EXPECT_EQ(window.Messages().back().text, RangeText(c.field, c.message, english));
                EXPECT_EQ(window.Messages().back().style, MessageBoxStyle::Ok);
                EXPECT_EQ(window.GetText(c.field), "0");
                // Tab had already moved on, so the refusal has to bring the focus back to the
                // field it reset.
                EXPECT_EQ(window.GetFocus(), c.field);
            }
            window.Type(c.field, "0");  // the next case starts from a valid point
            window.PressTab();
        }
    }
}

TEST_F(PointsTab, ARefusalRaisesNoCheckInTheFieldTheFocusWentTo)
{
    ChooseGeographicInput();
    // Both degrees and minutes are out of range here, so a check run by the minutes field as it
    // loses the focus would show up as a second message.
    window.Type(id::kInLatDeg, "95");
    window.SetText(id::kInLatMin, "75");  // not checked yet
    window.PressTab();                    // into the minutes field, which the refusal leaves at once
    // Exactly one message, for the degrees: the forced return of the focus must not count as
    // leaving the minutes field.
    ASSERT_EQ(MessageTexts(), std::vector<std::string>{RangeText(id::kInLatDeg, text::kLatitudeOutOfRange, false)});
    EXPECT_EQ(window.GetFocus(), id::kInLatDeg);
    EXPECT_EQ(window.GetText(id::kInLatDeg), "0");
    EXPECT_EQ(dlg.m_dInLatDeg, 0.0);
    // The mask now stands for the refused degrees; further down it is 0x40 for the refused minutes
    // and returns to 0xFF once the latitude is accepted.
    EXPECT_EQ(dlg.m_nCheckMask, 0x20);

    // Leaving the field again checks the whole latitude: now the minutes.
    window.PressTab();
    // The degrees were reset to 0 and pass, so the check gets as far as the 75 left in the
    // minutes.
    EXPECT_EQ(window.Messages().back().text, RangeText(id::kInLatMin, text::kMinutesSecondsOutOfRange, false));
    EXPECT_EQ(window.GetFocus(), id::kInLatMin);
    EXPECT_EQ(dlg.m_nCheckMask, 0x40);
    window.Type(id::kInLatMin, "30");
    window.PressTab();
    EXPECT_EQ(window.Messages().size(), 2u);
    EXPECT_EQ(dlg.m_nCheckMask, 0xFF);
    // 0 degrees and 30 minutes: 30 / 60 = 0.5.
    EXPECT_EQ(window.GetText(id::kInY), "0.5");
}

TEST_F(PointsTab, DecimalAndDegreesMinutesSecondsStayInStep)
{
    ChooseGeographicInput();
    window.Type(id::kInX, "-10.5");
    window.Type(id::kInY, "41.5");
    window.PressTab();
    // Degrees are rounded down, not towards zero, so that minutes and seconds stay positive: -10.5
    // is -11 + 30/60. Splitting it as -10 and 30 would read back as -9.5.
    EXPECT_EQ(Texts({id::kInLonDeg, id::kInLonMin, id::kInLonSec}), (std::vector<std::string>{"-11", "30", "0"}));
    EXPECT_EQ(Texts({id::kInLatDeg, id::kInLatMin, id::kInLatSec}), (std::vector<std::string>{"41", "30", "0"}));

    window.Type(id::kInLatMin, "15");
    window.Type(id::kInLatSec, "36");
    window.PressTab();
    // 41 + 15/60 + 36/3600 = 41.26.
    EXPECT_EQ(window.GetText(id::kInY), "41.26");
    window.Type(id::kInLonDeg, "12");
    // Leaves the degrees field by a direct move of the focus instead of Tab; the decimal form has
    // to follow in both cases.
    window.MoveFocus(id::kInY);
    // The 30 minutes come from the split of -10.5 and are still in their field, so the new degrees
    // give 12 + 30/60.
    EXPECT_EQ(window.GetText(id::kInX), "12.5");
    EXPECT_TRUE(window.Messages().empty());
}

// A refused value resets its field to 0 and the other form of the same angle
// with it: the window never shows two values for one coordinate.
TEST_F(PointsTab, ARefusalResetsBothFormsOfTheAngle)
{
    ChooseGeographicInput();
    window.Type(id::kInY, "41.5");
    window.PressTab();
    window.Type(id::kInY, "95");
    window.PressTab();
    EXPECT_EQ(window.GetText(id::kInY), "0");
    // The old split of 41, 30, 0 has to go as well, or the window would show 0 beside 41 degrees
    // and 30 minutes.
    EXPECT_EQ(Texts({id::kInLatDeg, id::kInLatMin, id::kInLatSec}), (std::vector<std::string>{"0", "0", "0"}));

    // A refused minute: the decimal latitude follows the degrees and seconds left.
    window.Type(id::kInLatDeg, "41");
    window.Type(id::kInLatMin, "30");
    window.Type(id::kInLatSec, "36");
    window.PressTab();
    // 41 + 30/60 + 36/3600 = 41.51, the value before the refusal.
    EXPECT_EQ(window.GetText(id::kInY), "41.51");
    window.Type(id::kInLatMin, "75");
    window.PressTab();
    EXPECT_EQ(window.GetText(id::kInLatMin), "0");
    // Only the refused minutes go to 0: 41 + 0/60 + 36/3600 = 41.01.
    EXPECT_EQ(window.GetText(id::kInY), "41.01");

    // Refused by the check before a conversion.
    window.Type(id::kInX, "12.25");
    window.PressTab();
    window.Type(id::kInX, "400");
    // Enter starts the conversion without leaving the field, so this refusal comes from the check
    // made by the conversion, and it must reset both forms too.
    window.PressEnter();
    EXPECT_EQ(window.GetText(id::kInX), "0");
    EXPECT_EQ(Texts({id::kInLonDeg, id::kInLonMin, id::kInLonSec}), (std::vector<std::string>{"0", "0", "0"}));
    // One message for each of the three refusals, in order; none is repeated by the resets.
    EXPECT_EQ(MessageTexts(),
              (std::vector<std::string>{RangeText(id::kInY, text::kLatitudeOutOfRange, false),
                                        RangeText(id::kInLatMin, text::kMinutesSecondsOutOfRange, false),
                                        RangeText(id::kInX, text::kLongitudeOutOfRange, false)}));
}

TEST_F(PointsTab, ATextThatIsNoNumberKeepsTheValueItHad)
{
    ChooseGeographicInput();
    window.Type(id::kInX, "12.5");
    window.PressTab();
    window.Type(id::kInX, "12;5");
    window.PressTab();
    // Another message than the range ones: the text cannot be read at all, so there is no angle to
    // name.
    ASSERT_EQ(MessageTexts(), std::vector<std::string>{"Inserire un numero."});
    // Unlike a value out of range, which becomes 0, an unreadable text gives way to the last value
    // read.
    EXPECT_EQ(window.GetText(id::kInX), "12.5");
    EXPECT_EQ(window.GetText(id::kInLonMin), "30");
}

TEST_F(PointsTab, GridInputIsNotChecked)
{
    for (int system : {EntryOf(PanelSystem::Utm), EntryOf(PanelSystem::GaussBoaga)}) {
        window.Choose(id::kInSystem, system);
        // Far outside any angle, and -5000 is negative: both would be refused in a geographic
        // input.
        window.Type(id::kInX, "1e9");
        window.Type(id::kInY, "-5000");
        window.PressTab();
        EXPECT_TRUE(window.Messages().empty());
        // The text also stays as typed and is not rewritten as 1000000000.
        EXPECT_EQ(window.GetText(id::kInX), "1e9");
    }
}

TEST_F(PointsTab, ChoosingGeographicKeepsAnglesReadBeforeAndSplitsThem)
{
    window.Type(id::kInX, "12.5");
    window.Type(id::kInY, "41.5");
    // Without this step the dialog would still hold the start values, as typing alone has not been
    // read yet while the input is projected.
    window.PressEnter();  // the conversion reads the fields
    window.Choose(id::kInSystem, EntryOf(PanelSystem::Geographic));
    // Both numbers lie within the angle limits, so changing the system keeps them and only has to
    // split them: 12.5 is 12 degrees and 30 minutes.
    EXPECT_EQ(Texts({id::kInX, id::kInY}), (std::vector<std::string>{"12.5", "41.5"}));
    EXPECT_EQ(Texts({id::kInLonDeg, id::kInLonMin, id::kInLonSec}), (std::vector<std::string>{"12", "30", "0"}));
    EXPECT_EQ(Texts({id::kInLatDeg, id::kInLatMin, id::kInLatSec}), (std::vector<std::string>{"41", "30", "0"}));
    EXPECT_TRUE(window.Messages().empty());
}

TEST_F(PointsTab, EnterTakesWhatWasTypedIntoTheFocusedDegreesField)
{
    ChooseGeographicInput();
    window.Type(id::kInLatSec, "36");
    window.PressEnter();
    // 36 / 3600 = 0.01, taken into the decimal latitude although the seconds field never lost the
    // focus.
    EXPECT_EQ(window.GetText(id::kInY), "0.01");
    EXPECT_EQ(window.GetText(id::kInLatSec), "36");
    EXPECT_EQ(window.GetText(id::kOutY), "0.01");

    window.Type(id::kInLatDeg, "95");
    window.PressEnter();
    EXPECT_EQ(MessageTexts(), std::vector<std::string>{RangeText(id::kInLatDeg, text::kLatitudeOutOfRange, false)});
    // The earlier result staying in place is the sign that the refused check stopped the
    // conversion; converting the reset latitude would have given 0.
    EXPECT_EQ(window.GetText(id::kOutY), "0.01");  // nothing converted
}

// A degrees field left by a click on another tab: checked before it hides.
TEST_F(PointsTab, TabSwitchChecksTheFocusedDegreesFieldFirst)
{
    ChooseGeographicInput();
    window.Type(id::kInLatDeg, "45");
    window.Choose(id::kTabs, COrvalDlg::kFileTab);
    EXPECT_TRUE(window.Messages().empty());
    // Read from the dialog, since the tab with the field is hidden by now.
    EXPECT_EQ(dlg.m_dInY, 45.0);

    window.Choose(id::kTabs, COrvalDlg::kPointsTab);
    window.Type(id::kInLatDeg, "95");
    window.Choose(id::kTabs, COrvalDlg::kInfoTab);
    EXPECT_EQ(MessageTexts(), std::vector<std::string>{RangeText(id::kInLatDeg, text::kLatitudeOutOfRange, false)});
    // Here the focus cannot go back to the refused field as it does with Tab, because the field
    // has been hidden.
    EXPECT_NE(window.GetFocus(), id::kInLatDeg);
    EXPECT_TRUE(window.GetFocus() == kNoId || window.IsVisible(window.GetFocus()));
    // With no field to return to, the refusal must not remain pending, or the checks would stay
    // tied to a field out of sight.
    EXPECT_EQ(dlg.m_nCheckMask, 0xFF);
    window.Choose(id::kTabs, COrvalDlg::kPointsTab);
    EXPECT_EQ(window.GetText(id::kInLatDeg), "0");
    EXPECT_EQ(window.GetText(id::kInY), "0");  // in step with the refused degrees
    // Coming back to the tab finds the reset value and raises no second message.
    EXPECT_EQ(window.Messages().size(), 1u);
}

// The expected x and y are the texts the fields show. Only the first line of the clipboard counts,
// so "8,9" after the line break is ignored. Where a tab separates the numbers, the comma is a
// decimal one: "2316000,5" becomes 2316000.5.
struct PasteCase {
    std::string_view clipboard;
    std::string_view x;  // empty: refused with the message that says what can be pasted
    std::string_view y;
};
// The reading of each form is tested with the reader; here, what reaches the
// fields of a projected input.
constexpr PasteCase kPasteCases[] = {
    {"12.5,41.5", "12.5", "41.5"},
    {"654851,4555903 m", "654851", "4555903"},
    {"-3.25,7\r\n8,9", "-3.25", "7"},
    {"12.5;41.5", "12.5", "41.5"},
    {"12.5, 41.5", "12.5", "41.5"},
    {"2316000,5\t4644000,5", "2316000.5", "4644000.5"},  // a row of an Italian spreadsheet
    {"ab", "", ""},
    {"1,", "", ""},
    {"", "", ""},
};

TEST_F(PointsTab, PasteFillsTheInputPairOrRefusesIt)
{
    for (const PasteCase& c : kPasteCases) {
        SCOPED_TRACE(c.clipboard);
        // Known values that differ from the start values and from the pasted ones, so that a
        // refusal can be seen to leave both fields alone.
        window.SetText(id::kInX, "1");
        window.SetText(id::kInY, "2");
        window.clipboard = c.clipboard;
        const std::size_t shown = window.Messages().size();
        window.Click(id::kPaste);
        if (c.x.empty()) {
            ASSERT_EQ(window.Messages().size(), shown + 1);
            // Only the beginning is compared; the message goes on after these words.
            EXPECT_TRUE(window.Messages().back().text.starts_with("Impossibile incollare: gli appunti devono contenere "
                                                                  "due numeri separati da virgola"));
            EXPECT_EQ(Texts({id::kInX, id::kInY}), (std::vector<std::string>{"1", "2"}));
        } else {
            EXPECT_EQ(window.Messages().size(), shown);
            EXPECT_EQ(Texts({id::kInX, id::kInY}), (std::vector<std::string>{std::string(c.x), std::string(c.y)}));
        }
    }
}

TEST_F(PointsTab, PasteFillsTheDegreesMinutesSecondsAtOnce)
{
    ChooseGeographicInput();
    window.clipboard = "12.5,41.75";
    window.Click(id::kPaste);
    EXPECT_EQ(Texts({id::kInLonDeg, id::kInLonMin, id::kInLonSec}), (std::vector<std::string>{"12", "30", "0"}));
    // 41.75 is 41 degrees and 0.75 * 60 = 45 minutes.
    EXPECT_EQ(Texts({id::kInLatDeg, id::kInLatMin, id::kInLatSec}), (std::vector<std::string>{"41", "45", "0"}));
    EXPECT_TRUE(window.Messages().empty());

    // Checked as it is pasted.
    window.clipboard = "12.5,95";
    window.Click(id::kPaste);
    // Only the latitude is refused; the 12.5 pasted with it is a valid longitude and brings no
    // message.
    EXPECT_EQ(MessageTexts(), std::vector<std::string>{RangeText(id::kInY, text::kLatitudeOutOfRange, false)});
    EXPECT_EQ(Texts({id::kInY, id::kInLatDeg, id::kInLatMin}), (std::vector<std::string>{"0", "0", "0"}));
    // The click was on Paste, yet the focus ends on the field that was refused.
    EXPECT_EQ(window.GetFocus(), id::kInY);
}

TEST_F(PointsTab, PastedDegreesMinutesSecondsNeedAGeographicInput)
{
    // The latitude stands first here, while a decimal pair is read with x, the longitude, first;
    // each angle still has to reach its own fields.
    window.clipboard = "41°54'10.5\"N 12°29'30\"E";
    window.Click(id::kPaste);
    EXPECT_EQ(MessageTexts(), std::vector<std::string>{"Gradi, minuti e secondi si incollano solo con il sistema "
                                                       "Geografico in ingresso"});
    // The refused paste leaves the start values of the UTM input untouched.
    EXPECT_EQ(Texts({id::kInX, id::kInY}), (std::vector<std::string>{"654851", "4555903"}));

    ChooseGeographicInput();
    // The clipboard is the same as before; only the input system has changed, which shows that the
    // system alone caused the refusal.
    window.Click(id::kPaste);
    EXPECT_EQ(Texts({id::kInLonDeg, id::kInLonMin, id::kInLonSec}), (std::vector<std::string>{"12", "29", "30"}));
    EXPECT_EQ(Texts({id::kInLatDeg, id::kInLatMin, id::kInLatSec}), (std::vector<std::string>{"41", "54", "10.5"}));
    // Still the one message from the first attempt.
    EXPECT_EQ(window.Messages().size(), 1u);
}

// "2312000,50" typed in the Italian window is 2312000.50; in the English
// window the comma is no decimal separator and the field is refused.
TEST_F(PointsTab, TheItalianWindowReadsADecimalComma)
{
    window.Choose(id::kInSystem, EntryOf(PanelSystem::GaussBoaga));
    window.Choose(id::kInGbZone, 1);
    window.SetText(id::kInX, "2312000,50");
    window.SetText(id::kInY, "4640000,25");
    window.Click(id::kConvert);
    EXPECT_TRUE(window.Messages().empty());
    // Shown again after the conversion with a decimal point and without the trailing zero.
    EXPECT_EQ(Texts({id::kInX, id::kInY}), (std::vector<std::string>{"2312000.5", "4640000.25"}));

    window.Click(id::kLangEn);
    window.SetText(id::kInX, "2312000,50");
    window.Click(id::kConvert);
    // The Italian half left no message, so the first entry is the English one; at() throws and
    // fails the test if there is none.
    EXPECT_EQ(MessageTexts().at(0), "Please enter a number.");
}

TEST_F(PointsTab, CopyPutsThePairAsShownOnTheClipboard)
{
    window.Click(id::kCopyInput);
    // Just a comma between the numbers, a form that Paste reads back, as the paste cases show.
    EXPECT_EQ(window.clipboard, "654851,4555903");
    window.Click(id::kConvert);
    window.Click(id::kCopyOutput);
    EXPECT_EQ(window.clipboard, "16.84499191,41.13895801");
    EXPECT_TRUE(window.Messages().empty());
    EXPECT_FALSE(window.IsVisible(id::kCopyRelay));

    // Stays set to the end of the test, so both copies fail, the first in Italian and the second
    // after the change of language.
    window.clipboardRefuses = true;
    window.Click(id::kCopyInput);
    window.Click(id::kLangEn);
    window.Click(id::kCopyOutput);
    EXPECT_EQ(MessageTexts(),
              (std::vector<std::string>{"Impossibile copiare i dati nella clipboard", "Can't copy data to clipboard"}));
}

TEST_F(PointsTab, CopyToInputTakesThePointWithItsSystemZoneAndDatum)
{
    window.Choose(id::kOutSystem, EntryOf(PanelSystem::GaussBoaga));
    // Entry 1 is the East zone, shown as "Fuso EST" once it has been copied to the input.
    window.Choose(id::kOutGbZone, 1);
    window.Click(id::kConvert);
    // Taken before the click, so the comparison does not depend on what the copy does to the
    // output fields.
    const std::vector<std::string> output = Texts({id::kOutX, id::kOutY});
    window.Click(id::kCopyToInput);
    EXPECT_EQ(Texts({id::kInX, id::kInY}), output);
    EXPECT_EQ(window.SelectedText(id::kInSystem), "Gauss-Boaga");
    EXPECT_EQ(window.SelectedText(id::kInGbZone), "Fuso EST");
    EXPECT_EQ(window.SelectedText(id::kInDatum), "ROMA40");
    // Gauss-Boaga comes with ROMA40 and the datum list is locked; the geographic input further
    // down must unlock it again.
    EXPECT_FALSE(window.IsEnabled(id::kInDatum));
    EXPECT_TRUE(window.IsVisible(id::kInGbEastLabel));

    // A geographic point arrives with its degrees, minutes and seconds.
    window.Choose(id::kOutSystem, EntryOf(PanelSystem::Geographic));
    window.Choose(id::kOutDatum, 2);
    window.Click(id::kConvert);
    window.Click(id::kCopyToInput);
    EXPECT_EQ(window.SelectedText(id::kInSystem), "Geografico");
    EXPECT_EQ(window.SelectedText(id::kInDatum), "WGS84");
    EXPECT_TRUE(window.IsEnabled(id::kInDatum));
    EXPECT_EQ(Texts({id::kInX, id::kInY}), Texts({id::kOutX, id::kOutY}));
    // All six fields are compared because the split has to follow the copied angles and not remain
    // from an earlier input.
    EXPECT_EQ(Texts({id::kInLonDeg, id::kInLonMin, id::kInLonSec, id::kInLatDeg, id::kInLatMin, id::kInLatSec}),
              Texts({id::kOutLonDeg, id::kOutLonMin, id::kOutLonSec, id::kOutLatDeg, id::kOutLatMin, id::kOutLatSec}));
    EXPECT_TRUE(window.Messages().empty());
}

TEST_F(PointsTab, StartValuesConvertToGeographicWithDegreesMinutesSeconds)
{
    window.Click(id::kConvert);
    // invproj -f %.10f +proj=utm +zone=33 +ellps=intl: 16.8449919079 41.1389580159,
    // rounded to 8 decimals (same datum).
    EXPECT_EQ(Texts({id::kOutX, id::kOutY}), (std::vector<std::string>{"16.84499191", "41.13895801"}));
    EXPECT_EQ(Texts({id::kOutLonDeg, id::kOutLonMin, id::kOutLatDeg, id::kOutLatMin}),
              (std::vector<std::string>{"16", "50", "41", "8"}));
    // 0.84499191 degrees is 50.6995146 minutes, and 0.6995146 of a minute is about 41.9709
    // seconds. The tolerance is wide enough for a split of either the rounded or the unrounded
    // angle.
    EXPECT_NEAR(Number(id::kOutLonSec), 41.9709, 1e-4);
    EXPECT_NEAR(Number(id::kOutLatSec), 20.2488, 1e-4);
    EXPECT_TRUE(window.Messages().empty());
}

TEST_F(PointsTab, ConvertsByTheOutputSelectors)
{
    // Geographic ED50 to UTM 33 ED50: proj -f %.4f +proj=utm +zone=33 +ellps=intl
    // gives 625682.0526 4567674.8194; centimetres, same datum.
    window.Choose(id::kInSystem, EntryOf(PanelSystem::Geographic));
    window.Type(id::kInX, "16.5");
    window.Type(id::kInY, "41.25");
    window.Choose(id::kOutSystem, EntryOf(PanelSystem::Utm));
    // The list is counted from 0, so entry 32 is zone 33; elsewhere this is written 33 - 1.
    window.Choose(id::kOutUtmZone, 32);
    window.PressEnter();
    EXPECT_EQ(Texts({id::kOutX, id::kOutY}), (std::vector<std::string>{"625682.05", "4567674.82"}));
    EXPECT_FALSE(window.IsVisible(id::kOutLonDeg));

    // Gauss-Boaga West to itself gives the input back with at most 2 decimals;
    // to the East zone whole metres.
    window.Choose(id::kInSystem, EntryOf(PanelSystem::GaussBoaga));
    window.Type(id::kInX, "1500000.004");
    window.Type(id::kInY, "4600000.456");
    window.Choose(id::kOutSystem, EntryOf(PanelSystem::GaussBoaga));
    window.Click(id::kConvert);
    // 1500000.004 rounds to whole metres and loses its decimals, 4600000.456 rounds to 4600000.46.
    EXPECT_EQ(Texts({id::kOutX, id::kOutY}), (std::vector<std::string>{"1500000", "4600000.46"}));
    window.Choose(id::kOutGbZone, 1);
    window.Click(id::kConvert);
    // No reference value is used here: being equal to its own rounding is what shows that the
    // result has no decimals.
    EXPECT_EQ(Number(id::kOutX), std::round(Number(id::kOutX)));
    EXPECT_EQ(Number(id::kOutY), std::round(Number(id::kOutY)));
    // The input easting is about 1500000, so a value above 2000000 shows that the point really
    // moved to the East zone.
    EXPECT_GT(Number(id::kOutX), 2000000);
    EXPECT_TRUE(window.Messages().empty());
}

// The entries after the original ones: the Italy zone on RDN2008, with its own
// East and North labels and no zone list.
//   echo 42 12.5 | cs2cs EPSG:6706 EPSG:7794 -> 7041363.30 4644780.19
//   echo 7041363.30 4644780.19 | cs2cs -f %.9f EPSG:7794 EPSG:4258 -> 41.999999987 12.500000016
TEST_F(PointsTab, ItalyZoneOnRdn2008)
{
    window.Choose(id::kInSystem, EntryOf(PanelSystem::Geographic));
    window.Choose(id::kInDatum, EntryOf(PanelDatum::Rdn2008));
    window.Type(id::kInX, "12.5");
    window.Type(id::kInY, "42");
    window.Choose(id::kOutSystem, EntryOf(PanelSystem::ItalyZone));
    window.Choose(id::kOutDatum, EntryOf(PanelDatum::Rdn2008));
    EXPECT_TRUE(window.IsVisible(id::kOutItalyEastLabel));
    EXPECT_FALSE(window.IsVisible(id::kOutUtmZone));
    EXPECT_FALSE(window.IsVisible(id::kOutGbZone));
    EXPECT_FALSE(window.IsVisible(id::kOutUtmEastLabel));
    window.PressEnter();
    // 7041363.30 is shown without its trailing zero.
    EXPECT_EQ(Texts({id::kOutX, id::kOutY}), (std::vector<std::string>{"7041363.3", "4644780.19"}));

    window.Click(id::kCopyToInput);
    EXPECT_TRUE(window.IsVisible(id::kInItalyNorthLabel));
    EXPECT_FALSE(window.IsVisible(id::kInLonDeg));
    window.Choose(id::kOutSystem, EntryOf(PanelSystem::Geographic));
    window.Choose(id::kOutDatum, EntryOf(PanelDatum::Etrs89));
    window.Click(id::kConvert);
    // The copied grid values are rounded to centimetres, so the way back does not return exactly
    // 12.5 and 42: the reference 12.500000016 and 41.999999987 give these texts at 8 decimals.
    EXPECT_EQ(Texts({id::kOutX, id::kOutY}), (std::vector<std::string>{"12.50000002", "41.99999999"}));
    EXPECT_TRUE(window.Messages().empty());
}

// Results never stand under another system, zone or datum than their own.
TEST_F(PointsTab, ResultsAreClearedWhenEitherSideChanges)
{
    // Cleared results read "0", so the easting field alone tells whether a result is showing. The
    // points used here must therefore never convert to an x of 0.
    const auto converted = [this] { return window.GetText(id::kOutX) != "0"; };
    // A failed ASSERT inside a lambda leaves only the lambda; the failure is recorded, but the
    // test goes on with the next step.
    const auto convert = [this, &converted] {
        window.Click(id::kConvert);
        ASSERT_TRUE(converted());
    };
    convert();
    // Choosing the entry already selected, or changing the language, leaves the results valid, so
    // they must stay.
    window.Choose(id::kOutSystem, EntryOf(PanelSystem::Geographic));  // the same again
    window.Click(id::kLangEn);
    EXPECT_TRUE(converted());
    EXPECT_EQ(window.GetText(id::kOutLonMin), "50");

    window.Choose(id::kOutSystem, EntryOf(PanelSystem::Utm));
    EXPECT_EQ(Texts({id::kOutX, id::kOutY, id::kOutLonDeg, id::kOutLonMin, id::kOutLatSec}),
              (std::vector<std::string>{"0", "0", "0", "0", "0"}));
    // The values in the dialog must be cleared along with the texts, or the next time the fields
    // are written they would bring the old result back.
    EXPECT_EQ(dlg.m_dOutX, 0.0);
    EXPECT_EQ(dlg.m_dOutLatMin, 0.0);

    convert();
    window.Choose(id::kOutUtmZone, 33 - 1);
    EXPECT_FALSE(converted());
    convert();
    window.Choose(id::kOutDatum, EntryOf(files::PanelDatum::Wgs84));
    EXPECT_FALSE(converted());
    window.Choose(id::kOutUtmZone, 33 - 1);
    convert();
    // Going to another tab and back changes neither side, so the results must still be there.
    window.Choose(id::kTabs, COrvalDlg::kFileTab);  // the zones stay
    window.Choose(id::kTabs, COrvalDlg::kPointsTab);
    EXPECT_TRUE(converted());

    window.Choose(id::kOutSystem, EntryOf(PanelSystem::GaussBoaga));
    convert();
    window.Choose(id::kOutGbZone, 1);
    EXPECT_FALSE(converted());
    EXPECT_TRUE(window.Messages().empty());

    // The input side: its zone, its datum, its system, a pasted pair.
    window.Choose(id::kOutGbZone, 0);
    convert();
    window.Choose(id::kInUtmZone, 32 - 1);
    EXPECT_FALSE(converted());
    window.Choose(id::kInUtmZone, 33 - 1);
    convert();
    window.Choose(id::kInDatum, EntryOf(files::PanelDatum::Wgs84));
    EXPECT_FALSE(converted());
    convert();
    window.Choose(id::kInSystem, EntryOf(PanelSystem::GaussBoaga));
    EXPECT_FALSE(converted());
    // Back to the UTM 33 ED50 of the start, so that the last conversion is a valid one and the
    // paste is the only change after it.
    window.Choose(id::kInSystem, EntryOf(PanelSystem::Utm));
    window.Choose(id::kInUtmZone, 33 - 1);
    window.Choose(id::kInDatum, EntryOf(files::PanelDatum::Ed50));
    convert();
    // One metre east of the start point: even so small a change makes the results those of another
    // point.
    window.clipboard = "654852,4555903";
    window.Click(id::kPaste);
    EXPECT_FALSE(converted());
    // The text about the method describes the cleared result, so it goes with it.
    EXPECT_EQ(window.GetText(id::kMethod), "");
    EXPECT_TRUE(window.Messages().empty());
}

// Tab goes as the eye reads the window: the input selectors, the output
// selectors, the tab, its fields, its buttons left to right, then the bottom row.
TEST_F(PointsTab, TabOrderFollowsTheLayout)
{
    ChooseGeographicInput();
    window.Choose(id::kOutSystem, EntryOf(PanelSystem::Utm));
    window.MoveFocus(id::kInSystem);
    std::vector<int> order{window.GetFocus()};
    // The first control equals the one that ends the round, so the size test lets the first step
    // through. A full round takes 23 presses; the limit of 25 ends the loop if the focus never
    // comes back to the start.
    for (int step = 0; step < 25 && (order.size() == 1 || order.back() != id::kInSystem); ++step) {
        window.PressTab();
        order.push_back(window.GetFocus());
    }
    // No input zone appears because a geographic input has none, while the UTM output brings its
    // zone list into the round.
    EXPECT_EQ(order, (std::vector<int>{id::kInSystem,  id::kInDatum,     id::kOutSystem,   id::kOutUtmZone,
                                       id::kOutDatum,  id::kTabs,        id::kInX,         id::kInLonDeg,
                                       id::kInLonMin,  id::kInLonSec,    id::kInY,         id::kInLatDeg,
                                       id::kInLatMin,  id::kInLatSec,    id::kInHeight,    id::kPaste,
                                       id::kCopyInput, id::kCopyToInput, id::kCopyOutput,  id::kLangEn,
                                       id::kDecimals,  id::kConvert,     id::kClose,       id::kInSystem}));
}

// The units stand beside the coordinate fields: metres for a projected
// system, degrees for a geographic one.
TEST_F(PointsTab, UnitsStandBesideTheFields)
{
    const auto shown = [this](std::initializer_list<int> ids) {
        std::vector<bool> visible;
        for (int id : ids)
            visible.push_back(window.IsVisible(id));
        return visible;
    };
    // The order fixes the expected vectors below: four input labels, then four output labels,
    // metres before degrees in each group.
    const auto units = {id::kInXMetres,  id::kInYMetres,  id::kInXDegrees,  id::kInYDegrees,
                        id::kOutXMetres, id::kOutYMetres, id::kOutXDegrees, id::kOutYDegrees};
    // At the start the input is UTM and the output geographic, so metres show on the left side and
    // degrees on the right.
    EXPECT_EQ(shown(units), (std::vector<bool>{true, true, false, false, false, false, true, true}));
    EXPECT_EQ(Texts({id::kInXMetres, id::kOutXDegrees}), (std::vector<std::string>{"m", "°"}));
    ChooseGeographicInput();
    window.Choose(id::kOutSystem, EntryOf(PanelSystem::ItalyZone));
    EXPECT_EQ(shown(units), (std::vector<bool>{false, false, true, true, true, true, false, false}));
    window.Choose(id::kTabs, COrvalDlg::kFileTab);
    // On another tab all eight must be hidden, whatever the two systems are.
    EXPECT_EQ(shown(units), std::vector<bool>(8, false));
}

// Tab reaches the buttons under the results: the read-only fields can be
// clicked into and copied from, but Tab passes over them.
TEST_F(PointsTab, TabPassesOverTheResults)
{
    window.MoveFocus(id::kInHeight);
    window.PressTab();
    EXPECT_EQ(window.GetFocus(), id::kPaste);
    // Sets the focus directly, as a click would: a result field must accept it even though Tab
    // skips it.
    window.MoveFocus(id::kOutX);
    EXPECT_EQ(window.GetFocus(), id::kOutX);
}

TEST_F(PointsTab, OutsideTheAreaShowsTheMarkerWithoutAMessage)
{
    // A northing of 1000000 m is only about 9 degrees north of the equator, far south of Italy,
    // where Gauss-Boaga is used.
    window.Type(id::kInY, "1000000");
    window.Choose(id::kOutSystem, EntryOf(PanelSystem::GaussBoaga));
    window.Click(id::kConvert);
    // Both coordinates become -1, so neither can be mistaken for half of a valid result.
    EXPECT_EQ(Texts({id::kOutX, id::kOutY}), (std::vector<std::string>{"-1", "-1"}));
    EXPECT_TRUE(window.Messages().empty());
}

TEST_F(PointsTab, GeographicInputIsCheckedBeforeConverting)
{
    ChooseGeographicInput();
    window.Type(id::kInY, "95");
    window.PressEnter();
    // The value was typed into the decimal field; the degrees field serves as well here because
    // RangeText takes only the name of the angle from it.
    EXPECT_EQ(MessageTexts(), std::vector<std::string>{RangeText(id::kInLatDeg, text::kLatitudeOutOfRange, false)});
    EXPECT_EQ(window.GetFocus(), id::kInY);
    EXPECT_EQ(window.GetText(id::kInY), "0");
    // The conversion does not go on with the latitude reset to 0: the output still holds its empty
    // values.
    EXPECT_EQ(window.GetText(id::kOutX), "0");
    EXPECT_EQ(window.GetText(id::kOutLatDeg), "0");

    // Just below 90 the point record holds the latitude at 89.999.
    window.Type(id::kInY, "89.9995");
    window.PressEnter();
    EXPECT_EQ(window.GetText(id::kOutY), "89.999");
    EXPECT_EQ(window.Messages().size(), 1u);
}

TEST_F(PointsTab, APointTheEngineCannotConvertStopsNoLaterReading)
{
    // Readable as a number and not range checked in a projected input, so it gets as far as the
    // conversion.
    window.Type(id::kInX, "1e300");
    window.PressEnter();
    // Searched for within the text, because a nan may be printed with a sign in front.
    EXPECT_NE(window.GetText(id::kOutX).find("nan"), std::string::npos);
    window.Type(id::kInX, "654851");
    window.PressEnter();
    // The usual result for the start point: the failed conversion left nothing behind that
    // disturbs the next reading or result.
    EXPECT_EQ(window.GetText(id::kOutX), "16.84499191");
    EXPECT_TRUE(window.Messages().empty());
}

TEST_F(PointsTab, ConvertOnTheInfoTabChangesNothing)
{
    window.Choose(id::kTabs, COrvalDlg::kInfoTab);
    window.MoveFocus(id::kInSystem);
    window.PressEnter();  // Convert is hidden
    // Calls the handler directly, past the hidden button, so the handler itself has to do nothing
    // on this tab.
    dlg.OnConvert();
    EXPECT_EQ(dlg.m_dOutX, 0.0);
    EXPECT_EQ(window.GetText(id::kOutX), "0");
    EXPECT_EQ(window.GetText(id::kInX), "654851");
    EXPECT_TRUE(window.Messages().empty());
}

}  // namespace
}  // namespace orvalis::app
