// The main dialog on a window kept in memory: start state, interface
// language, selectors, tabs, and the application's start and end.
#include <gtest/gtest.h>

#include <map>

#include "app/orval.h"
#include "app/orvaldlg.h"
#include "app/orvaldlg_template.h"
#include "app/resource.h"
#include "convert/zona.h"
#include "memory_window.h"
#include "text/messages.h"

namespace orvalis::app {
namespace {

using files::EntryOf;
using files::PanelSystem;

using testing::MemoryWindow;
using testing::MemoryWindowSystem;

// The grid values and the degrees, minutes and seconds of both sides. The start state test expects
// "0" in each of them except the two input grid fields.
constexpr int kNumberFields[] = {id::kInX,       id::kInY,       id::kOutX,      id::kOutY,
                                 id::kInLatDeg,  id::kInLatMin,  id::kInLatSec,  id::kInLonDeg,
                                 id::kInLonMin,  id::kInLonSec,  id::kOutLatDeg, id::kOutLatMin,
                                 id::kOutLatSec, id::kOutLonDeg, id::kOutLonMin, id::kOutLonSec};

// Gives each test a new dialog on a new window, already opened, so that no selection, language or
// typed value carries over from one test to the next.
class MainDialog : public ::testing::Test {
protected:
    // Open runs the dialog's initialisation, so a test body starts from the state the user first
    // sees.
    void SetUp() override { window.Open(); }

    // Every control's visibility, by ID.
    std::map<int, bool> Visibility() const
    {
        std::map<int, bool> visible;
        // The template is walked instead of a list kept here, so a control added to it is covered
        // too. Controls with kNoId are left out because they share that value and cannot be told
        // apart by ID.
        for (const ControlTemplate& control : kMainDialogTemplate.controls)
            if (control.id != kNoId)
                visible[control.id] = window.IsVisible(control.id);
        return visible;
    }

    void ExpectVisible(std::initializer_list<int> ids, bool visible) const
    {
        for (int id : ids)
            EXPECT_EQ(window.IsVisible(id), visible) << "control " << id;
    }

    // The order of these two members matters: the window keeps a reference to the dialog, so the
    // dialog has to be built first and destroyed last.
    COrvalDlg dlg;
    MemoryWindow window{dlg};
};

TEST_F(MainDialog, StartsWithUtm33Ed50ToGeographicEd50OnThePointsTab)
{
    EXPECT_EQ(window.GetText(id::kInX), "654851");
    EXPECT_EQ(window.GetText(id::kInY), "4555903");
    for (int field : kNumberFields) {
        if (field != id::kInX && field != id::kInY) {
            EXPECT_EQ(window.GetText(field), "0") << field;
        }
    }
    EXPECT_EQ(window.GetText(id::kInFile), "");
    EXPECT_EQ(window.GetText(id::kOutFile), "");

    EXPECT_EQ(window.SelectedText(id::kInSystem), "UTM");
    EXPECT_EQ(window.SelectedText(id::kInUtmZone), "33");
    EXPECT_EQ(window.SelectedText(id::kInDatum), "ED50");
    EXPECT_TRUE(window.IsEnabled(id::kInDatum));
    EXPECT_EQ(window.SelectedText(id::kOutSystem), "Geografico");
    EXPECT_EQ(window.SelectedText(id::kOutDatum), "ED50");
    // The Gauss-Boaga list has no selection until that system is picked, which the language test
    // relies on as well.
    EXPECT_EQ(window.SelectedItem(id::kInGbZone), -1);
    EXPECT_EQ(window.SelectedItem(id::kTabs), COrvalDlg::kPointsTab);
    // GetInZone takes the entry of a system and returns the zone number itself, not the list
    // index: 33 here is entry 32 of the UTM list. Geographic coordinates have no zone and give 0.
    EXPECT_EQ(dlg.GetInZone(EntryOf(PanelSystem::Utm)), 33);
    EXPECT_EQ(dlg.GetInZone(EntryOf(PanelSystem::Geographic)), 0);

    // Only the button for the other language is shown, so the English one is visible while the
    // interface is Italian.
    EXPECT_TRUE(window.IsVisible(id::kLangEn));
    EXPECT_FALSE(window.IsVisible(id::kLangIt));
    EXPECT_EQ(window.Bitmap(id::kLangIt), res::kItalianFlag);
    EXPECT_EQ(window.Bitmap(id::kLangEn), res::kBritishFlag);
    EXPECT_EQ(window.Caption(), "Orvalis 1.1");
    EXPECT_EQ(window.Icon(), res::kAppIcon);
    EXPECT_EQ(window.GetFocus(), id::kInSystem);  // the first in tab order
    EXPECT_TRUE(window.Messages().empty());

    // These arrays, the mask and the language offset are compared whole with their start values,
    // so a change in the order of the codes fails here even if the lists on screen look the same.
    EXPECT_EQ(dlg.m_aSystemCode, (std::array<std::int32_t, 4>{31, 0, 1, 9}));
    EXPECT_EQ(dlg.m_aDatumCode, (std::array<std::int32_t, 5>{4, 20, 12, 21, 22}));
    EXPECT_EQ(dlg.m_nCheckMask, 0xFF);
    EXPECT_EQ(dlg.m_nLangOffset, 0);
    // The sectors and regions are built (each test runs in a process of its own under CTest).
    EXPECT_EQ(convert::g_Sectors[2].GetId(), 3);
    // Position and ID differ in both tables: index 2 holds ID 3 and index 10 holds ID 8. Code that
    // looks up a region must not use its ID as an index.
    EXPECT_EQ(convert::g_Regions[10].GetId(), 8);
    EXPECT_EQ(convert::g_Regions[10].m_dMaxX, 10.45514);
}

TEST_F(MainDialog, StartShowsTheUtmInputAndGeographicOutputOfThePointsTab)
{
    // UTM input needs its own East and North captions and a zone list; the Gauss-Boaga and
    // geographic controls of the same side must be hidden meanwhile.
    ExpectVisible({id::kInUtmEastLabel, id::kInUtmNorthLabel, id::kInZoneLabel, id::kInUtmZone}, true);
    ExpectVisible({id::kInGbEastLabel, id::kInGbNorthLabel, id::kInGbZone, id::kInLonLabel, id::kInLatLabel,
                   id::kInLonDeg, id::kInLatSec, id::kInDegHead},
                  false);
    ExpectVisible({id::kOutLonLabel, id::kOutLatLabel, id::kOutLonDeg, id::kOutLonMin, id::kOutLonSec, id::kOutLatDeg,
                   id::kOutLatMin, id::kOutLatSec, id::kOutDegHead, id::kOutMinHead, id::kOutSecHead},
                  true);
    // Geographic output has no zone, so the zone caption goes along with both zone lists.
    ExpectVisible({id::kOutZoneLabel, id::kOutGbZone, id::kOutUtmZone, id::kOutUtmEastLabel, id::kOutGbNorthLabel},
                  false);
    ExpectVisible({id::kInX, id::kInY, id::kOutX, id::kOutY, id::kInPoint, id::kOutPoint, id::kConvert,
                   id::kCopyToInput, id::kPaste, id::kCopyInput, id::kCopyOutput},
                  true);
    // The controls of the other tabs exist from the start and are merely hidden; a tab switch
    // changes visibility and creates nothing.
    ExpectVisible(
        {id::kInFile, id::kOutFile, id::kInFileLabel, id::kBrowseInput, id::kProgress, id::kLogo, id::kCopyRelay},
        false);
    // These stay visible on this tab whatever system is selected, as they belong to the choice of
    // systems or to the dialog as a whole.
    ExpectVisible({id::kInSystem, id::kInDatum, id::kOutSystem, id::kOutDatum, id::kTabs, id::kClose, id::kInParameters,
                   id::kOutParameters},
                  true);
}

TEST_F(MainDialog, UtmZoneListsHoldTheSixtyZonesAsTwoCharacters)
{
    for (int list : {id::kInUtmZone, id::kOutUtmZone}) {
        const std::vector<std::string> zones = window.Items(list);
        // ASSERT, because the checks below index up to entry 59 and would read past the end of a
        // shorter list.
        ASSERT_EQ(zones.size(), 60u);
        // One-digit zones are padded with a blank to two characters. Zone n is at index n - 1,
        // which is why other tests write 32 - 1 to pick zone 32.
        EXPECT_EQ(zones[0], " 1");
        EXPECT_EQ(zones[8], " 9");
        EXPECT_EQ(zones[9], "10");
        EXPECT_EQ(zones[59], "60");
    }
}

// Text of a control in Italian and in English; the template's captions never show.
struct Label {
    int id;
    std::string_view italian;
    std::string_view english;
};

constexpr Label kLabels[] = {
    {id::kPaste, "Incolla", "Paste"},
    {id::kCopyInput, "Copia", "Copy"},
    {id::kCopyOutput, "Copia", "Copy"},
    {id::kCopyToInput, "<-- Copia in input", "<-- Copy to input"},
    {id::kConvert, "Converti", "Convert"},
    {id::kInPoint, "Coordinate in input", "Input coordinates"},
    {id::kOutPoint, "Coordinate in output", "Output coordinates"},
    {id::kClose, "Chiudi", "Close"},
    {id::kInZoneLabel, "Fuso:", "Fuse:"},
    {id::kOutZoneLabel, "Fuso:", "Fuse:"},
    {id::kInGbEastLabel, "GB Est", "GB East"},
    {id::kOutGbEastLabel, "GB Est", "GB East"},
    {id::kInGbNorthLabel, "GB Nord", "GB North"},
    {id::kOutGbNorthLabel, "GB Nord", "GB North"},
    {id::kInUtmEastLabel, "UTM Est", "UTM East"},
    {id::kOutUtmEastLabel, "UTM Est", "UTM East"},
    {id::kInUtmNorthLabel, "UTM Nord", "UTM North"},
    {id::kOutUtmNorthLabel, "UTM Nord", "UTM North"},
    {id::kInLonLabel, "Longitudine", "Longitude"},
    {id::kOutLonLabel, "Longitudine", "Longitude"},
    {id::kInLatLabel, "Latitudine", "Latitude"},
    {id::kOutLatLabel, "Latitudine", "Latitude"},
    {id::kConvertFromLabel, "Converti DA:", "Convert FROM:"},
    {id::kConvertToLabel, "Convert IN:", "Convert TO:"},
    {id::kInFileLabel, "File in input:", "Input file:"},
    {id::kOutFileLabel, "File in output:", "Output file:"},
    {id::kInDegHead, "g", "d"},
    {id::kOutDegHead, "g", "d"},
    {id::kInParameters, "Parametri di input", "Input parameters"},
    {id::kInItalyEastLabel, "Est", "East"},
    {id::kOutItalyNorthLabel, "Nord", "North"},
    {id::kOutParameters, "Parametri di output", "Output parameters"},
    // Never relabelled.
    {id::kInMinHead, "m", "m"},
    {id::kOutSecHead, "s", "s"},
    {id::kBrowseInput, "...", "..."},
};

TEST_F(MainDialog, LabelsInBothLanguages)
{
    // Checks every text that depends on the language in one go, so it can be run again after each
    // switch. The lists are compared whole: a switch that added the new names without removing the
    // old ones would fail on the extra entries.
    const auto expectLanguage = [this](bool english) {
        for (const Label& label : kLabels)
            EXPECT_EQ(window.GetText(label.id), english ? label.english : label.italian) << label.id;
        EXPECT_EQ(window.Items(id::kTabs),
                  (std::vector<std::string>{english ? "Points" : "Punti", "File", "Info", english ? "Grids" : "Griglie"}));
        for (int list : {id::kInSystem, id::kOutSystem})
            EXPECT_EQ(window.Items(list), (std::vector<std::string>{"Gauss-Boaga", english ? "Geographic" : "Geografico",
                                                                    "UTM", english ? "Italy zone" : "Fuso Italia"}));
        for (int list : {id::kInGbZone, id::kOutGbZone})
            EXPECT_EQ(window.Items(list), (english ? std::vector<std::string>{"WEST fuse", "EAST fuse"}
                                                   : std::vector<std::string>{"Fuso OVEST", "Fuso EST"}));
        // Datum names are the same in both languages, and their order must not change with a
        // switch.
        for (int list : {id::kInDatum, id::kOutDatum})
            EXPECT_EQ(window.Items(list), (std::vector<std::string>{"ED50", "ROMA40", "WGS84", "RDN2008", "ETRS89"}));
        EXPECT_EQ(window.Caption(), "Orvalis 1.1");
    };
    // Italian is checked twice, at the start and after coming back from English, because the
    // second pass shows that the relabelling works in both directions and not only from the
    // initial state.
    expectLanguage(false);

    window.Click(id::kLangEn);
    EXPECT_EQ(dlg.m_nLangOffset, 1000);
    expectLanguage(true);

    window.Click(id::kLangIt);
    EXPECT_EQ(dlg.m_nLangOffset, 0);
    expectLanguage(false);
}

TEST_F(MainDialog, LanguageSwitchKeepsSelectionsValuesAndVisibility)
{
    // Moves the dialog away from its start state first. With the defaults still selected, a switch
    // that reset the selections would go unnoticed.
    window.Choose(id::kInSystem, EntryOf(PanelSystem::Geographic));
    window.Choose(id::kOutSystem, EntryOf(PanelSystem::GaussBoaga));
    window.Choose(id::kOutGbZone, 1);
    window.Type(id::kInY, "41.5");
    // Not const, and neither is the later map, since both have entries erased before they are
    // compared.
    std::map<int, bool> before = Visibility();

    window.Click(id::kLangEn);
    EXPECT_EQ(window.SelectedText(id::kInSystem), "Geographic");
    // The entry is found by position, not by name: index 1 was "Fuso EST" before the switch and
    // reads "EAST fuse" after it.
    EXPECT_EQ(window.SelectedText(id::kOutGbZone), "EAST fuse");
    EXPECT_EQ(window.SelectedItem(id::kInGbZone), -1);  // no selection stays no selection
    EXPECT_EQ(window.GetText(id::kInY), "41.5");
    // One redraw for the whole switch, however many controls are relabelled; the way back brings
    // the count to 2.
    EXPECT_EQ(window.Redraws(), 1);
    std::map<int, bool> after = Visibility();
    EXPECT_TRUE(after[id::kLangIt]);
    EXPECT_FALSE(after[id::kLangEn]);
    // The two flag buttons are the only controls meant to change places, so they are taken out and
    // all the others must match exactly.
    before.erase(id::kLangIt), before.erase(id::kLangEn), after.erase(id::kLangIt), after.erase(id::kLangEn);
    EXPECT_EQ(before, after);

    window.Click(id::kLangIt);
    EXPECT_EQ(window.SelectedText(id::kOutGbZone), "Fuso EST");
    EXPECT_TRUE(window.IsVisible(id::kLangEn));
    EXPECT_FALSE(window.IsVisible(id::kLangIt));
    EXPECT_EQ(window.Redraws(), 2);
}

TEST_F(MainDialog, MessagesInTheCurrentLanguage)
{
    // The same message is shown once before and once after the switch. The window records the text
    // as it was shown, so the first entry stays Italian.
    dlg.ShowMessage(text::kMinutesSecondsOutOfRange);
    window.Click(id::kLangEn);
    dlg.ShowMessage(text::kMinutesSecondsOutOfRange);
    ASSERT_EQ(window.Messages().size(), 2u);
    EXPECT_EQ(window.Messages()[0].text, "Inserire un numero compreso tra 0 e 60");
    EXPECT_EQ(window.Messages()[1].text, "Please type a number between 0 and 60");
    EXPECT_EQ(window.Messages()[1].style, MessageBoxStyle::Ok);
    std::string buffer;
    // The text comes back both as the return value and in the buffer, and callers may use either.
    EXPECT_EQ(dlg.LoadText(buffer, 1531), "File already exists: overwrite?");
    EXPECT_EQ(buffer, "File already exists: overwrite?");
}

TEST_F(MainDialog, GaussBoagaFixesRoma40OnEitherSide)
{
    window.Choose(id::kInSystem, EntryOf(PanelSystem::GaussBoaga));
    // Picking the system sets the datum and locks its list, so the user cannot combine Gauss-Boaga
    // with another datum. The zone list gets its first entry.
    EXPECT_EQ(window.SelectedText(id::kInDatum), "ROMA40");
    EXPECT_FALSE(window.IsEnabled(id::kInDatum));
    EXPECT_EQ(window.SelectedText(id::kInGbZone), "Fuso OVEST");
    ExpectVisible({id::kInGbEastLabel, id::kInGbNorthLabel, id::kInZoneLabel, id::kInGbZone}, true);
    ExpectVisible({id::kInUtmEastLabel, id::kInUtmZone, id::kInLonLabel, id::kInLonDeg}, false);
    window.Choose(id::kInGbZone, 1);
    // Entry 1 of the Gauss-Boaga list, "Fuso EST", stands for zone 33, so the list index has to be
    // translated and cannot serve as the zone.
    EXPECT_EQ(dlg.GetInZone(EntryOf(PanelSystem::GaussBoaga)), 33);

    // Leaving Gauss-Boaga enables the list and keeps ROMA40.
    window.Choose(id::kInSystem, EntryOf(PanelSystem::Utm));
    EXPECT_TRUE(window.IsEnabled(id::kInDatum));
    EXPECT_EQ(window.SelectedText(id::kInDatum), "ROMA40");
    ExpectVisible({id::kInUtmEastLabel, id::kInZoneLabel, id::kInUtmZone}, true);
    ExpectVisible({id::kInGbEastLabel, id::kInGbZone}, false);

    // The output side follows the same rule independently: the input is on UTM by now, and its
    // datum list stays enabled.
    window.Choose(id::kOutSystem, EntryOf(PanelSystem::GaussBoaga));
    EXPECT_EQ(window.SelectedText(id::kOutDatum), "ROMA40");
    EXPECT_FALSE(window.IsEnabled(id::kOutDatum));
    EXPECT_EQ(window.SelectedText(id::kOutGbZone), "Fuso OVEST");
    ExpectVisible({id::kOutGbEastLabel, id::kOutGbNorthLabel, id::kOutZoneLabel, id::kOutGbZone}, true);
    ExpectVisible({id::kOutLonLabel, id::kOutLatDeg, id::kOutUtmZone}, false);

    // Leaving for a system without zones must also hide the zone caption, which UTM and
    // Gauss-Boaga share.
    window.Choose(id::kOutSystem, EntryOf(PanelSystem::Geographic));
    EXPECT_TRUE(window.IsEnabled(id::kOutDatum));
    ExpectVisible({id::kOutLonLabel, id::kOutLatLabel, id::kOutLonDeg, id::kOutLatSec, id::kOutDegHead}, true);
    ExpectVisible({id::kOutGbEastLabel, id::kOutZoneLabel, id::kOutGbZone}, false);
}

TEST_F(MainDialog, PickingASystemStartsItsZoneListAtTheDefault)
{
    // Index 11 is zone 12, chosen only because it differs from the default. Coming back to UTM
    // must show 33, not 12.
    window.Choose(id::kInUtmZone, 11);
    window.Choose(id::kInSystem, EntryOf(PanelSystem::GaussBoaga));
    window.Choose(id::kInGbZone, 1);
    window.Choose(id::kInSystem, EntryOf(PanelSystem::Utm));
    EXPECT_EQ(window.SelectedText(id::kInUtmZone), "33");
    window.Choose(id::kInSystem, EntryOf(PanelSystem::GaussBoaga));
    EXPECT_EQ(window.SelectedText(id::kInGbZone), "Fuso OVEST");

    window.Choose(id::kOutSystem, EntryOf(PanelSystem::Utm));
    // The defaults differ by side: 32 for the output, 33 for the input.
    EXPECT_EQ(window.SelectedText(id::kOutUtmZone), "32");
    window.Choose(id::kOutUtmZone, 0);
    // UTM is already selected here. Picking it again still counts as a pick and takes the list
    // from zone 1 back to 32.
    window.Choose(id::kOutSystem, EntryOf(PanelSystem::Utm));
    EXPECT_EQ(window.SelectedText(id::kOutUtmZone), "32");
}

TEST_F(MainDialog, GeographicInputZeroesGridValuesSilently)
{
    // The start values 654851 and 4555903 are grid metres and make no sense as degrees. The pick
    // sets both to zero, in the fields and in the dialog's members, and no message may appear,
    // because the user typed nothing wrong.
    window.Choose(id::kInSystem, EntryOf(PanelSystem::Geographic));
    EXPECT_EQ(window.GetText(id::kInX), "0");
    EXPECT_EQ(window.GetText(id::kInY), "0");
    EXPECT_EQ(dlg.m_dInX, 0.0);
    EXPECT_EQ(dlg.m_dInY, 0.0);
    EXPECT_TRUE(window.Messages().empty());
    // Unlike Gauss-Boaga, geographic input leaves the datum free to choose.
    EXPECT_TRUE(window.IsEnabled(id::kInDatum));
    ExpectVisible({id::kInLonLabel, id::kInLatLabel, id::kInLonDeg, id::kInLonMin, id::kInLonSec, id::kInLatDeg,
                   id::kInLatMin, id::kInLatSec, id::kInDegHead, id::kInMinHead, id::kInSecHead},
                  true);
    ExpectVisible({id::kInUtmEastLabel, id::kInZoneLabel, id::kInUtmZone, id::kInGbZone}, false);
}

TEST_F(MainDialog, GeographicInputTestsTheValuesLastRead)
{
    // The typed 12.5 does not count: the value last read is 654851, so the
    // field is zeroed; the latitude is tested after that read and kept.
    window.Type(id::kInX, "12.5");
    window.Type(id::kInY, "41.5");
    window.Choose(id::kInSystem, EntryOf(PanelSystem::Geographic));
    EXPECT_EQ(window.GetText(id::kInX), "0");
    EXPECT_EQ(window.GetText(id::kInY), "41.5");
    EXPECT_EQ(dlg.m_dInY, 41.5);
    EXPECT_TRUE(window.Messages().empty());
}

TEST_F(MainDialog, TabsShowTheirOwnControls)
{
    window.Choose(id::kTabs, COrvalDlg::kFileTab);
    // The zone caption and list stay on the File tab because a file is converted with the same
    // system and zone settings as a single point.
    ExpectVisible({id::kInFile, id::kOutFile, id::kInFileLabel, id::kOutFileLabel, id::kBrowseInput, id::kBrowseOutput,
                   id::kProgress, id::kConvert, id::kInZoneLabel, id::kInUtmZone},
                  true);
    // The captions that name a coordinate go together with the fields they describe, for input and
    // output alike.
    ExpectVisible({id::kInX, id::kOutY, id::kInPoint, id::kCopyToInput, id::kPaste, id::kLogo, id::kInUtmEastLabel,
                   id::kOutLonLabel, id::kOutLonDeg},
                  false);

    // UTM output on the File tab: zone caption and list, no East or North caption.
    window.Choose(id::kOutSystem, EntryOf(PanelSystem::Utm));
    ExpectVisible({id::kOutZoneLabel, id::kOutUtmZone}, true);
    ExpectVisible({id::kOutUtmEastLabel, id::kOutUtmNorthLabel}, false);
    EXPECT_EQ(window.SelectedText(id::kOutUtmZone), "32");

    window.Choose(id::kTabs, COrvalDlg::kInfoTab);
    // The output was set to UTM on the File tab, so its zone list shows here too: the Info tab
    // keeps the choice of systems and hides only the controls for converting.
    ExpectVisible({id::kLogo, id::kInSystem, id::kInZoneLabel, id::kInUtmZone, id::kInDatum, id::kOutSystem,
                   id::kOutZoneLabel, id::kOutUtmZone, id::kOutDatum, id::kClose, id::kLangEn},
                  true);
    ExpectVisible({id::kInX, id::kInY, id::kConvert, id::kInFile, id::kBrowseInput, id::kProgress}, false);
    // The pick has to swap the zone lists without bringing up the East caption, which belongs to
    // the Points tab. Visibility thus depends on the system and the tab together.
    window.Choose(id::kInSystem, EntryOf(PanelSystem::GaussBoaga));  // still usable
    ExpectVisible({id::kInGbZone, id::kInZoneLabel}, true);
    ExpectVisible({id::kInGbEastLabel}, false);

    window.Choose(id::kTabs, COrvalDlg::kPointsTab);
    // Both systems were changed on other tabs, the output on File and the input on Info. The
    // captions that return must match these later choices, not the ones hidden when the Points tab
    // was left.
    ExpectVisible({id::kInGbEastLabel, id::kOutUtmEastLabel, id::kInX, id::kConvert}, true);
    ExpectVisible({id::kLogo, id::kInFile}, false);
}

// A file converted after a tab switch is converted in the zones the user
// chose: the switch applies the systems again and keeps their zones.
TEST_F(MainDialog, TabSwitchKeepsZonesAndResetsTheProgressBar)
{
    // Zones 32 and 34 differ from the defaults of 33 and 32, so a switch that reset either list
    // would show.
    window.Choose(id::kInUtmZone, 32 - 1);
    window.Choose(id::kOutSystem, EntryOf(PanelSystem::Utm));
    window.Choose(id::kOutUtmZone, 34 - 1);
    window.Choose(id::kTabs, COrvalDlg::kFileTab);
    EXPECT_EQ(window.SelectedText(id::kInUtmZone), "32");
    EXPECT_EQ(window.SelectedText(id::kOutUtmZone), "34");
    window.Choose(id::kTabs, COrvalDlg::kPointsTab);
    EXPECT_EQ(window.SelectedText(id::kInUtmZone), "32");
    EXPECT_EQ(window.SelectedText(id::kOutUtmZone), "34");
    // The flag must not outlast the switch: a tab switch keeps the zones, but a later pick of a
    // system by the user starts its zone list at the default.
    EXPECT_FALSE(dlg.m_bTabSwitching);

    window.Choose(id::kInSystem, EntryOf(PanelSystem::GaussBoaga));
    window.Choose(id::kInGbZone, 1);
    window.Choose(id::kOutSystem, EntryOf(PanelSystem::GaussBoaga));
    window.Choose(id::kTabs, COrvalDlg::kFileTab);
    // Entry 1 was chosen for the input, while the output still has its default entry 0; each side
    // keeps its own.
    EXPECT_EQ(window.SelectedItem(id::kInGbZone), 1);
    EXPECT_EQ(window.SelectedItem(id::kOutGbZone), 0);
    window.Choose(id::kTabs, COrvalDlg::kInfoTab);
    EXPECT_EQ(window.SelectedItem(id::kInGbZone), 1);
    EXPECT_FALSE(window.IsEnabled(id::kInDatum));  // the system's other steps stay

    // Fills the bar, 3 out of 3, as after a finished conversion. Returning to the File tab must
    // show it empty again.
    window.SetRange(id::kProgress, 0, 3);
    window.SetPosition(id::kProgress, 3);
    window.Choose(id::kTabs, COrvalDlg::kFileTab);
    EXPECT_EQ(window.Position(id::kProgress), 0);
}

TEST_F(MainDialog, TabSwitchCorrectsNoGeographicValue)
{
    window.Choose(id::kInSystem, EntryOf(PanelSystem::Geographic));
    window.Type(id::kInX, "500");  // moving the focus reads the fields
    // Sets the stored value directly, so the test does not depend on which focus move last read
    // the field. 500 is out of range for a longitude, so it would be open to correction if the
    // switch treated the systems as newly picked.
    dlg.m_dInX = 500;
    window.Choose(id::kTabs, COrvalDlg::kFileTab);
    window.Choose(id::kTabs, COrvalDlg::kPointsTab);
    // Both the member and the field are checked, since zeroing either alone would lose what the
    // user entered.
    EXPECT_EQ(dlg.m_dInX, 500.0);
    EXPECT_EQ(window.GetText(id::kInX), "500");
}

// The Info tab: the version, the accuracy of each method as the README's
// table gives it (its sources are there), and where that manual is.
TEST_F(MainDialog, InfoTabGivesVersionAccuracyAndManual)
{
    window.Choose(id::kTabs, COrvalDlg::kInfoTab);
    ASSERT_TRUE(window.IsVisible(id::kInfoText));
    const std::string info = window.GetText(id::kInfoText);
    // Only fragments are searched for, so the text around them can be reworded. The blank before
    // the unit matters: ": ±1 m" cannot be satisfied by ": ±10 m". On failure the whole text is
    // printed with the missing fragment.
    for (std::string_view line : {"Orvalis 1.1", "proiezione sullo stesso datum: esatta (< 1 mm)", ": ±1 m",
                                  ": ±10 m", "correzioni locali tra ROMA40 o ED50 e gli altri datum", ": ±5 m",
                                  "griglia NTv2: quella registrata nel file", "README.md", "man orvalis-cli"})
        EXPECT_NE(info.find(line), std::string::npos) << line << "\n" << info;
    // Switched while the Info tab is open: the text has to change in place, without leaving the
    // tab and coming back.
    window.Click(id::kLangEn);
    EXPECT_NE(window.GetText(id::kInfoText).find("NTv2 grid: as its file records"), std::string::npos);
    window.Choose(id::kTabs, COrvalDlg::kPointsTab);
    EXPECT_FALSE(window.IsVisible(id::kInfoText));
}

TEST_F(MainDialog, CloseButtonEndsWithCancel)
{
    // The dialog has no result to confirm, so its Close button ends it the same way as cancelling.
    window.Click(id::kClose);
    EXPECT_FALSE(window.IsOpen());
    EXPECT_EQ(window.Result(), DialogResult::Cancel);
}

TEST(Application, RunsTheMainDialogUntilItIsClosed)
{
    std::string caption;
    // The session runs inside Run, once the dialog is initialised, and has to end the dialog. The
    // caption is copied out through the reference so that it can be compared after Run has
    // returned.
    MemoryWindowSystem system([&caption](MemoryWindow& window) {
        caption = window.Caption();
        window.PressEscape();
    });
    // Run reports 0 although the dialog ended by Escape: cancelling is the normal way out and not
    // an error.
    EXPECT_EQ(theApp.Run(system), 0);
    EXPECT_EQ(caption, "Orvalis 1.1");
    EXPECT_TRUE(system.ThreeDimensionalControls());

    // A second run on the same global application object, this time ended with the close box, so
    // Run has to work more than once in a process.
    MemoryWindowSystem closeBox([](MemoryWindow& window) { window.CloseBox(); });
    EXPECT_EQ(theApp.Run(closeBox), 0);
}

}  // namespace
}  // namespace orvalis::app
