// The Grids tab on a window kept in memory: grid files added, refused and
// removed, kept between sessions, and the method line of the Points tab.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/orvaldlg.h"
#include "app/resource.h"
#include "files/panel.h"
#include "memory_window.h"
#include "support/ntv2_writer.h"
#include "support/temp_files.h"

namespace orvalis::app {
namespace {

using files::EntryOf;
using files::PanelDatum;
using files::PanelSystem;
using testing::MemoryWindow;

class GridsTab : public ::testing::Test {
protected:
    void SetUp() override
    {
        roma40 = (dir.path() / "roma40.gsb").string();
        test_ntv2::WriteNtv2(roma40, test_ntv2::ItalySample());
        test_files::WriteFile(dir / "cut.gsb", test_files::ReadFile(roma40).substr(0, 300));
    }

    void ConvertRoma40ToRdn2008(double lon, double lat)
    {
        window.Choose(id::kTabs, COrvalDlg::kPointsTab);
        window.Choose(id::kInSystem, EntryOf(PanelSystem::Geographic));
        window.Choose(id::kInDatum, EntryOf(PanelDatum::Roma40));
        window.Type(id::kInX, std::to_string(lon));
        window.Type(id::kInY, std::to_string(lat));
        window.Choose(id::kOutSystem, EntryOf(PanelSystem::Geographic));
        window.Choose(id::kOutDatum, EntryOf(PanelDatum::Rdn2008));
        window.Click(id::kConvert);
    }

    test_files::TempDir dir;
    std::string roma40;
    COrvalDlg dlg;
    MemoryWindow window{dlg};
};

TEST_F(GridsTab, AddedGridsAreKeptAndRemoved)
{
    window.Open();
    EXPECT_FALSE(window.IsVisible(id::kGridFiles));
    window.Choose(id::kTabs, COrvalDlg::kGridsTab);
    EXPECT_TRUE(window.IsVisible(id::kGridFiles));
    EXPECT_FALSE(window.IsVisible(id::kInX));
    EXPECT_FALSE(window.IsVisible(id::kInFile));

    window.AnswerNextChooser(roma40);
    window.Click(id::kAddGrid);
    EXPECT_EQ(window.Items(id::kGridFiles), std::vector<std::string>{roma40});
    EXPECT_EQ(window.stored[std::string(COrvalDlg::kGridFilesKey)], std::vector<std::string>{roma40});
    EXPECT_EQ(window.Choosers().back().filter, "NTv2 (*.gsb)|*.gsb||");

    // A damaged file is refused naming it, and not kept.
    window.AnswerNextChooser((dir.path() / "cut.gsb").string());
    window.Click(id::kAddGrid);
    ASSERT_EQ(window.Messages().size(), 1u);
    EXPECT_NE(window.Messages()[0].text.find("cut.gsb: file di griglia troncato"), std::string::npos)
        << window.Messages()[0].text;
    EXPECT_EQ(window.Items(id::kGridFiles).size(), 1u);

    window.Click(id::kRemoveGrid);
    EXPECT_TRUE(window.Items(id::kGridFiles).empty());
    EXPECT_TRUE(window.stored[std::string(COrvalDlg::kGridFilesKey)].empty());
}

TEST_F(GridsTab, StoredGridsComeBackAndUnusableOnesGo)
{
    window.stored[std::string(COrvalDlg::kGridFilesKey)] = {roma40, (dir.path() / "missing.gsb").string()};
    window.Open();
    EXPECT_EQ(window.Items(id::kGridFiles), std::vector<std::string>{roma40});
    ASSERT_EQ(window.Messages().size(), 1u);
    EXPECT_NE(window.Messages()[0].text.find("missing.gsb: impossibile aprire il file di griglia"), std::string::npos);
    EXPECT_EQ(window.stored[std::string(COrvalDlg::kGridFilesKey)], std::vector<std::string>{roma40});
}

// The method line: the grid that converted the point, or the local corrections
// where no grid covers it, in the language of the window.
TEST_F(GridsTab, MethodLineNamesTheGridOrTheCorrections)
{
    window.stored[std::string(COrvalDlg::kGridFilesKey)] = {roma40};
    window.Open();
    EXPECT_EQ(window.GetText(id::kMethod), "");
    ConvertRoma40ToRdn2008(12.5, 41.5);
    // The sample's nodes record an accuracy of 0.01" (31 m a second, at worst).
    EXPECT_EQ(window.GetText(id::kMethod), "Metodo: griglia roma40.gsb: ±0,31 m");
    EXPECT_TRUE(window.IsVisible(id::kMethod));
    // 12.5 + 1.0625", 41.5 + 1.9375": the mean shift of the cell's four nodes,
    // to the 8 decimals a grid keeps.
    EXPECT_EQ(window.GetText(id::kOutX), "12.50029514");
    EXPECT_EQ(window.GetText(id::kOutY), "41.50053819");
    window.Click(id::kLangEn);
    EXPECT_EQ(window.GetText(id::kMethod), "Method: grid roma40.gsb: ±0.31 m");

    // Milan is region 2 (ED50 9.19 45.46 lies in its box 8.63-11.21 E, 43.92-47.16 N);
    // the line says no grid covers it.
    ConvertRoma40ToRdn2008(9.19, 45.46);
    EXPECT_EQ(window.GetText(id::kMethod), "Method: local corrections (region 2), outside the grids: ±5 m");
    EXPECT_TRUE(window.Messages().empty());
}

}  // namespace
}  // namespace orvalis::app
