// Several files at once on a window kept in memory: chosen together in the
// input chooser or dropped on the window, each converted into a folder under
// its own name; a dropped single file fills the input path.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "app/orvaldlg.h"
#include "app/resource.h"
#include "memory_window.h"
#include "support/temp_files.h"

namespace orvalis::app {
namespace {

using testing::MemoryWindow;
using test_files::ReadFile;
using test_files::TempDir;
using test_files::WriteFile;

// The start point, UTM 33 ED50, and what it gives in geographic ED50 with six
// decimals: invproj +proj=utm +zone=33 +ellps=intl gives 16.8449919079 41.1389580159.
constexpr std::string_view kPoint = "654851,4555903\n";
constexpr std::string_view kConverted = "16.844992,41.138958\n";

class SeveralFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::filesystem::create_directory(dir / "rilievi");
        std::filesystem::create_directory(out);
        a = (dir / "rilievi" / "a.csv").string();
        b = (dir / "rilievi" / "b.csv").string();
        c = (dir / "c.csv").string();
        WriteFile(a, std::string(kPoint));
        WriteFile(b, std::string(kPoint) + "picchetto\n");
        WriteFile(c, std::string(kPoint) + std::string(kPoint));
        window.Open();
    }

    TempDir dir;
    std::filesystem::path out = dir / "utm";
    std::string a, b, c;
    COrvalDlg dlg;
    MemoryWindow window{dlg};
};

// One question for every output the run would replace; a failed file keeps
// its old output and the run goes on; one message at the end says what
// stopped it and which files were not converted; progress runs across the files.
TEST_F(SeveralFiles, ChosenTogetherEachGoesIntoTheFolder)
{
    WriteFile(out / "b.csv", "old\n");
    window.Choose(id::kTabs, COrvalDlg::kFileTab);
    window.AnswerNextChooserWithFiles({a, b, c});
    window.AnswerNextFolder(out.string());
    window.AnswerNextMessage(DialogResult::Yes);
    std::vector<int> positions;
    std::pair<int, int> range;
    window.whileWorking = [&] {
        range = window.Range(id::kProgress);
        if (positions.empty() || positions.back() != window.Position(id::kProgress))
            positions.push_back(window.Position(id::kProgress));
    };
    window.Click(id::kBrowseInput);

    EXPECT_EQ(window.FolderChoosers(), std::vector<std::string>{"Cartella di output"});
    ASSERT_EQ(window.Messages().size(), 2u);
    EXPECT_EQ(window.Messages()[0].text,
              "Esiste già un file con questo nome: sovrascriverlo?\n" + (out / "b.csv").string());
    const std::string& end = window.Messages()[1].text;
    EXPECT_NE(end.find(b), std::string::npos) << end;
    EXPECT_NE(end.find("riga 2"), std::string::npos) << end;
    const std::string notConverted = "\n\n1 file su 3 non convertiti: " + b;
    ASSERT_GE(end.size(), notConverted.size());
    EXPECT_EQ(end.substr(end.size() - notConverted.size()), notConverted) << end;

    EXPECT_EQ(ReadFile(out / "a.csv"), kConverted);
    EXPECT_EQ(ReadFile(out / "b.csv"), "old\n");
    EXPECT_EQ(ReadFile(out / "c.csv"), std::string(kConverted) + std::string(kConverted));
    EXPECT_EQ(ReadFile(a), kPoint);
    EXPECT_EQ(window.GetText(id::kInFile), "");

    EXPECT_EQ(window.BackgroundRuns(), 1);
    EXPECT_EQ(range, (std::pair<int, int>{0, 3000}));
    EXPECT_TRUE(std::is_sorted(positions.begin(), positions.end())) << ::testing::PrintToString(positions);
    EXPECT_EQ(positions.back(), 3000) << ::testing::PrintToString(positions);
    EXPECT_EQ(window.Position(id::kProgress), 0);
}

// Dropped on the window: one file fills the input path on the File tab;
// several are converted into the folder chosen, in English too.
TEST_F(SeveralFiles, DroppedOneFillsTheInputSeveralAreConverted)
{
    window.DropFiles({a});
    EXPECT_EQ(window.SelectedText(id::kTabs), "File");
    EXPECT_EQ(window.GetText(id::kInFile), a);
    EXPECT_TRUE(window.Messages().empty());

    window.Click(id::kLangEn);
    window.Choose(id::kTabs, COrvalDlg::kPointsTab);
    window.AnswerNextFolder(out.string());
    window.DropFiles({a, c});
    EXPECT_EQ(window.FolderChoosers(), std::vector<std::string>{"Output folder"});
    ASSERT_EQ(window.Messages().size(), 1u);
    EXPECT_EQ(window.Messages()[0].text, "2 files converted into " + out.string());
    EXPECT_EQ(ReadFile(out / "a.csv"), kConverted);
    EXPECT_EQ(window.GetText(id::kInFile), a);

    // No folder chosen: nothing happens.
    window.AnswerNextFolder(std::nullopt);
    window.DropFiles({b, c});
    EXPECT_EQ(window.Messages().size(), 1u);
    EXPECT_FALSE(std::filesystem::exists(out / "b.csv"));
}

// Cancel stops the run: the file under way and those after it are not
// converted, and the outputs they had stay as they were. Nothing dropped
// meanwhile is taken.
TEST_F(SeveralFiles, CancelStopsTheRun)
{
    WriteFile(out / "c.csv", "old\n");
    bool cancelled = false;
    window.whileWorking = [&] {
        if (!std::exchange(cancelled, true)) {
            window.DropFiles({b});
            window.Click(id::kConvert);
        }
    };
    window.AnswerNextFolder(out.string());
    window.AnswerNextMessage(DialogResult::Yes);
    window.DropFiles({a, c});
    ASSERT_EQ(window.Messages().size(), 2u);
    EXPECT_EQ(window.Messages()[1].text, "Conversione annullata\n\n2 file su 2 non convertiti: " + a + ", " + c);
    EXPECT_FALSE(std::filesystem::exists(out / "a.csv"));
    EXPECT_EQ(ReadFile(out / "c.csv"), "old\n");
    EXPECT_EQ(window.GetText(id::kInFile), "");
    EXPECT_EQ(window.GetText(id::kConvert), "Converti");
}

// Two inputs of one name would write one output: refused before anything is written.
TEST_F(SeveralFiles, TwoInputsOfOneNameAreRefused)
{
    const std::string other = (dir / "a.csv").string();
    WriteFile(other, std::string(kPoint));
    window.AnswerNextChooserWithFiles({a, c, other});
    window.AnswerNextFolder(out.string());
    window.Choose(id::kTabs, COrvalDlg::kFileTab);
    window.Click(id::kBrowseInput);
    ASSERT_EQ(window.Messages().size(), 1u);
    EXPECT_EQ(window.Messages()[0].text, a + " e " + other + " darebbero lo stesso output " + (out / "a.csv").string());
    EXPECT_TRUE(std::filesystem::is_empty(out));
    EXPECT_EQ(window.BackgroundRuns(), 0);
}

}  // namespace
}  // namespace orvalis::app
