// What the output fields show on a window kept in memory: the decimals chosen
// and kept between sessions, and never a result under another input or output
// than its own.
#include <gtest/gtest.h>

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

// Entry of the decimals list: 0 by method, then 0 to 12 decimals.
constexpr int DecimalsEntry(int decimals)
{
    return decimals + 1;
}

class Results : public ::testing::Test {
protected:
    void ConvertGeographicWgs84(double lon, double lat)
    {
        window.Choose(id::kInSystem, EntryOf(PanelSystem::Geographic));
        window.Choose(id::kInDatum, EntryOf(PanelDatum::Wgs84));
        window.Type(id::kInX, std::to_string(lon));
        window.Type(id::kInY, std::to_string(lat));
        window.Click(id::kConvert);
    }

    COrvalDlg dlg;
    MemoryWindow window{dlg};
};

TEST_F(Results, DecimalsChosenAreShownAndKept)
{
    window.Open();
    EXPECT_EQ(window.SelectedText(id::kDecimals), "secondo il metodo");
    EXPECT_TRUE(window.IsVisible(id::kDecimals));
    window.Choose(id::kOutSystem, EntryOf(PanelSystem::Utm));
    window.Choose(id::kOutUtmZone, files::EntryOfUtmZone(33));
    window.Choose(id::kOutDatum, EntryOf(PanelDatum::Wgs84));
    // echo 12.5 41.9 | cs2cs +proj=longlat +datum=WGS84 +to +proj=utm +zone=33 +datum=WGS84 -f %.5f
    //   -> 292624.87525 4641695.87791: the same datum keeps centimetres, shown without trailing zeros.
    ConvertGeographicWgs84(12.5, 41.9);
    EXPECT_EQ(window.GetText(id::kOutX), "292624.88");
    window.Choose(id::kDecimals, DecimalsEntry(1));
    EXPECT_EQ(window.stored[std::string(COrvalDlg::kDecimalsKey)], std::vector<std::string>{"1"});
    // The result rounded otherwise goes.
    EXPECT_EQ(window.GetText(id::kOutX), "0");
    window.Click(id::kConvert);
    EXPECT_EQ(window.GetText(id::kOutX), "292624.9");
    EXPECT_EQ(window.GetText(id::kOutY), "4641695.9");
    window.Choose(id::kDecimals, DecimalsEntry(0));
    window.Click(id::kConvert);
    EXPECT_EQ(window.GetText(id::kOutX), "292625");
    EXPECT_EQ(window.GetText(id::kOutY), "4641696");

    // Geographic output: exactly that many decimals, trailing zeros shown.
    window.Choose(id::kOutSystem, EntryOf(PanelSystem::Geographic));
    window.Choose(id::kOutDatum, EntryOf(PanelDatum::Wgs84));
    window.Choose(id::kDecimals, DecimalsEntry(5));
    window.Click(id::kConvert);
    EXPECT_EQ(window.GetText(id::kOutX), "12.50000");
    EXPECT_EQ(window.GetText(id::kOutY), "41.90000");

    // Shown on the File tab too, hidden on Info.
    window.Choose(id::kTabs, COrvalDlg::kFileTab);
    EXPECT_TRUE(window.IsVisible(id::kDecimals));
    window.Choose(id::kTabs, COrvalDlg::kInfoTab);
    EXPECT_FALSE(window.IsVisible(id::kDecimals));

    window.Choose(id::kTabs, COrvalDlg::kPointsTab);
    window.Choose(id::kDecimals, 0);
    EXPECT_EQ(window.stored[std::string(COrvalDlg::kDecimalsKey)], std::vector<std::string>{"auto"});
}

TEST_F(Results, StoredDecimalsComeBack)
{
    constexpr const char* kByMethod = "secondo il metodo";
    for (const auto& [stored, selected] :
         {std::pair{"7", "7"}, {"auto", kByMethod}, {"13", kByMethod}, {"x", kByMethod}}) {
        COrvalDlg next;
        MemoryWindow nextWindow{next};
        nextWindow.stored[std::string(COrvalDlg::kDecimalsKey)] = {stored};
        nextWindow.Open();
        EXPECT_EQ(nextWindow.SelectedText(id::kDecimals), selected) << stored;
    }
}

// The file tab writes text files with the decimals chosen.
TEST_F(Results, FilesTakeTheDecimals)
{
    test_files::TempDir dir;
    test_files::WriteFile(dir / "in.csv", "12.5,41.9,a\n");
    window.Open();
    window.Choose(id::kInSystem, EntryOf(PanelSystem::Geographic));
    window.Choose(id::kInDatum, EntryOf(PanelDatum::Wgs84));
    window.Choose(id::kOutDatum, EntryOf(PanelDatum::Wgs84));
    window.Choose(id::kDecimals, DecimalsEntry(2));
    window.Choose(id::kTabs, COrvalDlg::kFileTab);
    window.Type(id::kInFile, (dir / "in.csv").string());
    window.Type(id::kOutFile, (dir / "out.csv").string());
    window.Click(id::kConvert);
    EXPECT_EQ(test_files::ReadFile(dir / "out.csv"), "12.50,41.90,a\n");
}

}  // namespace
}  // namespace orvalis::app
