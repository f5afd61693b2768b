// Heights in the window kept in memory: the height fields of the Points tab,
// the geoid and the box that keeps heights on the Grids tab, and a text
// file's height column on the File tab. The undulations N of Debian's EGM96
// grid were read once from
//   cct -d 6 +proj=vgridshift +grids=/usr/share/proj/egm96_15.gtx +multiplier=1
// at WGS84 12.5 41.9 (Rome): 48.480958, and 9.19 45.46 (Milan): 42.519972;
// and the ED50 places of Rome and Milan from `cs2cs +proj=longlat +datum=WGS84
// +to +proj=longlat +ellps=intl +towgs84=-87,-98,-121`: 12.500926063
// 41.900990081 and 9.191059225 45.460934472.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "app/orvaldlg.h"
#include "app/resource.h"
#include "files/panel.h"
#include "memory_window.h"
#include "support/temp_files.h"

namespace orvalis::app {
namespace {

using files::EntryOf;
using files::PanelDatum;
using files::PanelSystem;
using testing::MemoryWindow;
using test_files::ReadFile;
using test_files::TempDir;
using test_files::WriteFile;

const std::string kEgm96 = ORVALIS_PROJ_GRIDS "/egm96_15.gtx";

// The message of heights between kinds, as the window names its geoid and its box.
constexpr std::string_view kNeedsGeoidWgs84ToEd50 =
    "le quote passano da WGS84 a ED50, da ellissoidiche a s.l.m. o viceversa (ellissoidiche su WGS84, RDN2008 ed "
    "ETRS89, s.l.m. su ROMA40 ed ED50): indicare un modello di geoide con il geoide della scheda Griglie, o la "
    "casella «Quote invariate» per lasciarle invariate";

class Heights : public ::testing::Test {
protected:
    void Open(std::vector<std::string> geoid = {}, std::vector<std::string> keep = {})
    {
        if (!geoid.empty())
            window.stored["geoid"] = std::move(geoid);
        if (!keep.empty())
            window.stored["keepHeights"] = std::move(keep);
        window.Open();
    }

    void ConvertPoint(PanelDatum from, PanelDatum to, const std::string& x, const std::string& y,
                      const std::string& h)
    {
        window.Choose(id::kTabs, COrvalDlg::kPointsTab);
        window.Choose(id::kInSystem, EntryOf(PanelSystem::Geographic));
        window.Choose(id::kInDatum, EntryOf(from));
        window.Choose(id::kOutSystem, EntryOf(PanelSystem::Geographic));
        window.Choose(id::kOutDatum, EntryOf(to));
        window.Type(id::kInX, x);
        window.Type(id::kInY, y);
        window.Type(id::kInHeight, h);
        window.Click(id::kConvert);
    }

    TempDir dir;
    COrvalDlg dlg;
    MemoryWindow window{dlg};
};

// Rounded to centimetres, as the window rounds heights through a geoid.
TEST_F(Heights, ThePointsTabConvertsTheHeightThroughTheGeoid)
{
    struct Case {
        PanelDatum from;
        PanelDatum to;
        const char* x;
        const char* y;
        const char* h;
        const char* expected;  // the output height field
    };
    const Case cases[] = {
        {PanelDatum::Wgs84, PanelDatum::Ed50, "12.5", "41.9", "100", "51.52"},          // 100 - 48.480958
        {PanelDatum::Rdn2008, PanelDatum::Roma40, "9.19", "45.46", "0", "-42.52"},      // 0 - 42.519972
        {PanelDatum::Ed50, PanelDatum::Wgs84, "12.500926063", "41.900990081", "51.519042", "100"},
        // One kind: unchanged.
        {PanelDatum::Wgs84, PanelDatum::Rdn2008, "12.5", "41.9", "100.25", "100.25"},
        // No height: a point as before, no height shown.
        {PanelDatum::Wgs84, PanelDatum::Ed50, "12.5", "41.9", "", ""},
    };
    Open({kEgm96, "1"});
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.x) + " " + c.y + " " + c.h);
        ConvertPoint(c.from, c.to, c.x, c.y, c.h);
        EXPECT_TRUE(window.Messages().empty()) << window.Messages().front().text;
        EXPECT_EQ(window.GetText(id::kOutHeight), c.expected);
        EXPECT_NE(window.GetText(id::kOutX), "0");
    }
    // The method line names the geoid that changed the height's kind.
    ConvertPoint(PanelDatum::Wgs84, PanelDatum::Ed50, "12.5", "41.9", "100");
    EXPECT_NE(window.GetText(id::kMethod).find("quote con il geoide egm96_15.gtx"), std::string::npos)
        << window.GetText(id::kMethod);
    window.Click(id::kLangEn);
    EXPECT_NE(window.GetText(id::kMethod).find("heights through the geoid egm96_15.gtx"), std::string::npos)
        << window.GetText(id::kMethod);
    // Another geoid choice leaves the result without its frame.
    window.Choose(id::kTabs, COrvalDlg::kGridsTab);
    window.Choose(id::kGeoidChoice, 0);
    EXPECT_EQ(window.GetText(id::kOutHeight), "");
    EXPECT_EQ(window.GetText(id::kMethod), "");
}

// Between kinds with neither a geoid nor the box: refused with the command
// line's message in the window's words, and nothing converted; the box passes
// heights unchanged; a point without height needs neither.
TEST_F(Heights, BetweenKindsTheWindowNeedsAGeoidOrTheBox)
{
    Open();
    ConvertPoint(PanelDatum::Wgs84, PanelDatum::Ed50, "12.5", "41.9", "100");
    ASSERT_EQ(window.Messages().size(), 1u);
    EXPECT_EQ(window.Messages()[0].text, kNeedsGeoidWgs84ToEd50);
    EXPECT_EQ(window.GetText(id::kOutX), "0");
    EXPECT_EQ(window.GetText(id::kOutHeight), "");

    ConvertPoint(PanelDatum::Wgs84, PanelDatum::Ed50, "12.5", "41.9", "");
    EXPECT_EQ(window.Messages().size(), 1u);
    EXPECT_NE(window.GetText(id::kOutX), "0");

    window.Choose(id::kTabs, COrvalDlg::kGridsTab);
    window.Click(id::kKeepHeights);
    ConvertPoint(PanelDatum::Wgs84, PanelDatum::Ed50, "12.5", "41.9", "100");
    EXPECT_EQ(window.Messages().size(), 1u);
    EXPECT_EQ(window.GetText(id::kOutHeight), "100");

    window.Click(id::kLangEn);
    window.Choose(id::kTabs, COrvalDlg::kGridsTab);
    window.Click(id::kKeepHeights);
    ConvertPoint(PanelDatum::Wgs84, PanelDatum::Ed50, "12.5", "41.9", "100");
    ASSERT_EQ(window.Messages().size(), 2u);
    EXPECT_EQ(window.Messages()[1].text,
              "the heights go from WGS84 to ED50, between ellipsoidal and above sea level (ellipsoidal on WGS84, "
              "RDN2008 and ETRS89, above sea level on ROMA40 and ED50): give a geoid grid with the geoid of the "
              "Grids tab, or the box \"Keep heights\" to pass them unchanged");
}

// The geoid and the box are kept between sessions; the box serves only where
// no geoid is in use. A file that is no geoid grid is refused naming it, and
// a stored one that is gone is named once and forgotten.
TEST_F(Heights, TheGeoidAndTheBoxAreKeptBetweenSessions)
{
    Open();
    window.Choose(id::kTabs, COrvalDlg::kGridsTab);
    EXPECT_EQ(window.Items(id::kGeoidChoice), std::vector<std::string>{"Nessuno (non usato)"});
    window.Click(id::kKeepHeights);
    EXPECT_EQ(window.stored["keepHeights"], std::vector<std::string>{"1"});
    window.AnswerNextChooser(kEgm96);
    window.Click(id::kLoadGeoid);
    EXPECT_EQ(window.SelectedText(id::kGeoidChoice), kEgm96);
    EXPECT_EQ(window.stored["geoid"], (std::vector<std::string>{kEgm96, "1"}));
    EXPECT_FALSE(window.IsEnabled(id::kKeepHeights));
    window.Choose(id::kGeoidChoice, 0);
    EXPECT_EQ(window.stored["geoid"], (std::vector<std::string>{kEgm96, "0"}));
    EXPECT_TRUE(window.IsEnabled(id::kKeepHeights));

    const std::string notAGeoid = (dir / "notes.gtx").string();
    WriteFile(notAGeoid, "not a grid\n");
    window.AnswerNextChooser(notAGeoid);
    window.Click(id::kLoadGeoid);
    ASSERT_EQ(window.Messages().size(), 1u);
    EXPECT_NE(window.Messages()[0].text.find(notAGeoid), std::string::npos) << window.Messages()[0].text;
    EXPECT_EQ(window.stored["geoid"], (std::vector<std::string>{kEgm96, "0"}));

    COrvalDlg next;
    MemoryWindow again{next};
    again.stored = window.stored;
    again.Open();
    EXPECT_EQ(again.Items(id::kGeoidChoice), (std::vector<std::string>{"Nessuno (non usato)", kEgm96}));
    EXPECT_EQ(again.SelectedText(id::kGeoidChoice), "Nessuno (non usato)");
    EXPECT_TRUE(again.IsChecked(id::kKeepHeights));
    again.Click(id::kLangEn);
    EXPECT_EQ(again.Items(id::kGeoidChoice), (std::vector<std::string>{"None (not used)", kEgm96}));

    COrvalDlg gone;
    MemoryWindow third{gone};
    third.stored["geoid"] = {(dir / "gone.gtx").string(), "1"};
    third.Open();
    ASSERT_EQ(third.Messages().size(), 1u);
    EXPECT_NE(third.Messages()[0].text.find("gone.gtx"), std::string::npos) << third.Messages()[0].text;
    EXPECT_TRUE(third.stored["geoid"].empty());
}

// A text file's height column: converted in its place with the pair, through
// the geoid; between kinds without one, refused before anything is written.
TEST_F(Heights, TheFileTabConvertsAHeightColumn)
{
    const std::filesystem::path input = dir / "rover.csv";
    const std::filesystem::path output = dir / "rover-ed50.csv";
    WriteFile(input, "P1;12.5;41.9;100;palo\nP2;9.19;45.46;0;muro\n");
    WriteFile(output, "old\n");
    const auto convert = [&] {
        window.Choose(id::kInSystem, EntryOf(PanelSystem::Geographic));
        window.Choose(id::kInDatum, EntryOf(PanelDatum::Wgs84));
        window.Choose(id::kOutSystem, EntryOf(PanelSystem::Geographic));
        window.Choose(id::kOutDatum, EntryOf(PanelDatum::Ed50));
        window.Choose(id::kTabs, COrvalDlg::kFileTab);
        window.Type(id::kColumns, "2,3,4");
        window.Type(id::kInFile, input.string());
        window.Type(id::kOutFile, output.string());
        window.Click(id::kConvert);
    };
    Open();
    convert();
    ASSERT_EQ(window.Messages().size(), 1u);
    EXPECT_EQ(window.Messages()[0].text, kNeedsGeoidWgs84ToEd50);
    EXPECT_EQ(ReadFile(output), "old\n");

    window.Choose(id::kTabs, COrvalDlg::kGridsTab);
    window.AnswerNextChooser(kEgm96);
    window.Click(id::kLoadGeoid);
    window.AnswerNextMessage(DialogResult::Yes);
    convert();
    ASSERT_EQ(window.Messages().size(), 3u);
    EXPECT_EQ(window.Messages()[2].text.rfind("Conversione completata", 0), 0u) << window.Messages()[2].text;
    // H = h - N and the pair, six decimals; the other columns as they were.
    EXPECT_EQ(ReadFile(output), "P1;12.500926;41.900990;51.519042;palo\nP2;9.191059;45.460934;-42.519972;muro\n");
}

// A PointZ shapefile of one point at WGS84 12.5 41.9, height 100, byte by
// byte as the ESRI Shapefile Technical Description lays it out.
std::string PointZShapefile()
{
    const auto big = [](std::int32_t v) {
        return std::string{static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
                           static_cast<char>(v)};
    };
    const auto little = [](auto v) { return std::string(reinterpret_cast<const char*>(&v), sizeof v); };
    std::string main = big(9994) + std::string(20, '\0') + big((100 + 8 + 28) / 2) + little(std::int32_t{1000}) +
                       little(std::int32_t{11});
    for (double v : {12.5, 41.9, 12.5, 41.9, 100.0, 100.0, 0.0, 0.0})
        main += little(v);
    return main + big(1) + big(14) + little(std::int32_t{11}) + little(12.5) + little(41.9) + little(100.0);
}

// A shapefile's heights as a text file's: between kinds without a geoid the
// conversion is refused before anything is written; through the geoid H = h - N.
TEST_F(Heights, TheFileTabConvertsAShapefilesHeights)
{
    const std::filesystem::path input = dir / "rilievo.shp";
    const std::filesystem::path output = dir / "rilievo-ed50.shp";
    WriteFile(input, PointZShapefile());
    const auto convert = [&] {
        window.Choose(id::kInSystem, EntryOf(PanelSystem::Geographic));
        window.Choose(id::kInDatum, EntryOf(PanelDatum::Wgs84));
        window.Choose(id::kOutSystem, EntryOf(PanelSystem::Geographic));
        window.Choose(id::kOutDatum, EntryOf(PanelDatum::Ed50));
        window.Choose(id::kTabs, COrvalDlg::kFileTab);
        window.Type(id::kInFile, input.string());
        window.Type(id::kOutFile, output.string());
        window.Click(id::kConvert);
    };
    Open();
    convert();
    ASSERT_EQ(window.Messages().size(), 1u);
    EXPECT_EQ(window.Messages()[0].text, kNeedsGeoidWgs84ToEd50);
    EXPECT_FALSE(std::filesystem::exists(output));

    window.Choose(id::kTabs, COrvalDlg::kGridsTab);
    window.AnswerNextChooser(kEgm96);
    window.Click(id::kLoadGeoid);
    convert();
    const std::string written = ReadFile(output);
    ASSERT_EQ(written.size(), 100u + 8 + 28);
    double h = 0;
    std::memcpy(&h, written.data() + 100 + 8 + 20, 8);
    EXPECT_NEAR(h, 100 - 48.480958, 1e-3);
}

}  // namespace
}  // namespace orvalis::app
