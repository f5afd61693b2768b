// The local transformation in the window kept in memory: fitted in the
// control-point dialog, saved, loaded on the Grids tab, used or not, kept
// between sessions, and the method line of the Points tab.
#include <gtest/gtest.h>

#include <string>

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

// Gauss-Boaga East into UTM 33 RDN2008: the conversion (orvalis-cli point
// --no-round) moved by about (1.2, -0.6) m, with millimetres of noise and a
// blunder of 0.5 m on V3.
constexpr const char* kPairs =
    "ID;E_GB;N_GB;E_UTM;N_UTM\n"
    "V1;2312000;4640000;291994,578;4639992,885\n"
    "V2;2314500;4640400;294494,504;4640392,893\n"
    "V3;2313200;4642800;293195,033;4642792,798\n"
    "V4;2310700;4643100;290694,598;4643092,763\n"
    "V5;2311300;4638600;291294,602;4638592,931\n";

class LocalInWindow : public ::testing::Test {
protected:
    void SelectSystems()
    {
        window.Choose(id::kInSystem, EntryOf(PanelSystem::GaussBoaga));
        window.Choose(id::kOutSystem, EntryOf(PanelSystem::Utm));
        window.Choose(id::kOutDatum, EntryOf(PanelDatum::Rdn2008));
        window.Choose(id::kInGbZone, 1);
        window.Choose(id::kOutUtmZone, 32);
    }

    void ConvertPoint(const std::string& east, const std::string& north)
    {
        window.Choose(id::kTabs, COrvalDlg::kPointsTab);
        SelectSystems();
        window.Type(id::kInX, east);
        window.Type(id::kInY, north);
        window.Click(id::kConvert);
    }

    test_files::TempDir dir;
    COrvalDlg dlg;
    MemoryWindow window{dlg};
};

TEST_F(LocalInWindow, FittedSavedLoadedAndUsed)
{
    test_files::WriteFile(dir / "pairs.csv", kPairs);
    const std::string saved = (dir / "site.json").string();
    window.Open();
    SelectSystems();
    ConvertPoint("2312500", "4641000");
    const std::string plain = window.GetText(id::kOutX);
    EXPECT_TRUE(window.GetText(id::kMethod).find("trasformazione locale") == std::string::npos);

    window.Choose(id::kTabs, COrvalDlg::kGridsTab);
    SelectSystems();
    std::string report;
    window.childSession = [&](MemoryWindow& child) {
        EXPECT_FALSE(child.IsEnabled(id::kSaveLocal));
        child.AnswerNextChooser((dir / "pairs.csv").string());
        child.Click(id::kBrowsePairs);
        report = child.GetText(id::kReport);
        ASSERT_TRUE(child.IsEnabled(id::kSaveLocal)) << report << child.Caption();
        EXPECT_TRUE(child.IsEnabled(id::kSaveLocal));
        // The affine model, then back to Helmert.
        child.Choose(id::kModel, 2);
        EXPECT_NE(child.GetText(id::kReport).find("Modello: affine (6 parametri)"), std::string::npos);
        child.Choose(id::kModel, 0);
        child.AnswerNextChooser(saved);
        child.Click(id::kSaveLocal);
        ASSERT_EQ(child.Messages().size(), 1u);
        EXPECT_EQ(child.Messages()[0].text, "Trasformazione locale salvata in " + saved);
        child.Click(id::kClose);
    };
    window.Click(id::kControlPoints);
    EXPECT_NE(report.find("Modello: Helmert"), std::string::npos) << report;
    EXPECT_NE(report.find("  V3 "), std::string::npos) << report;
    EXPECT_NE(report.find("escluso"), std::string::npos) << report;
    EXPECT_NE(report.find("Escluso V3: scarto standardizzato"), std::string::npos) << report;

    // Loaded and in use, its summary shown, kept between sessions.
    EXPECT_EQ(window.SelectedText(id::kLocalChoice), "site.json");
    EXPECT_NE(window.GetText(id::kLocalSummary).find("da gb:33 a utm:33:rdn2008, helmert, 4 punti doppi"),
              std::string::npos)
        << window.GetText(id::kLocalSummary);
    EXPECT_EQ(window.stored["localTransformation"], (std::vector<std::string>{saved, "1"}));

    ConvertPoint("2312500", "4641000");
    EXPECT_NE(window.GetText(id::kOutX), plain);
    EXPECT_EQ(window.GetText(id::kMethod).rfind("Metodo: trasformazione locale site.json: ±0,00", 0), 0u)
        << window.GetText(id::kMethod);

    // Not used: the plain conversion again.
    window.Choose(id::kTabs, COrvalDlg::kGridsTab);
    window.Choose(id::kLocalChoice, 0);
    EXPECT_EQ(window.stored["localTransformation"], (std::vector<std::string>{saved, "0"}));
    ConvertPoint("2312500", "4641000");
    EXPECT_EQ(window.GetText(id::kOutX), plain);

    // Used again, on a point far from the control points: the marker and why.
    window.Choose(id::kTabs, COrvalDlg::kGridsTab);
    window.Choose(id::kLocalChoice, 1);
    ConvertPoint("2340000", "4641000");
    EXPECT_EQ(window.GetText(id::kOutX), "-1");
    ASSERT_FALSE(window.Messages().empty());
    EXPECT_EQ(window.Messages().back().text.rfind("fuori dall'area della trasformazione locale site.json", 0), 0u)
        << window.Messages().back().text;
}

TEST_F(LocalInWindow, StoredFileThatCannotBeUsedIsNamedAndForgotten)
{
    test_files::WriteFile(dir / "bad.json", "{\"format\": \"orvalis-local-transformation\", \"version\": 9}");
    window.stored["localTransformation"] = {(dir / "bad.json").string(), "1"};
    window.Open();
    ASSERT_EQ(window.Messages().size(), 1u);
    EXPECT_EQ(window.Messages()[0].text, (dir / "bad.json").string() +
                                             ": versione del formato 9 sconosciuta (questo programma legge la 1)");
    EXPECT_TRUE(window.stored["localTransformation"].empty());
    EXPECT_EQ(window.SelectedText(id::kLocalChoice), "Nessuna (non usata)");
}

}  // namespace
}  // namespace orvalis::app
