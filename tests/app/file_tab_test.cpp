// The File tab on a window kept in memory: the two choosers, the checks of
// the two paths in order, the overwrite question, the converters' messages,
// the progress bar and a file error.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "app/orvaldlg.h"
#include "app/resource.h"
#include "memory_window.h"
#include "support/temp_files.h"
#include "support/timed_text.h"

namespace orvalis::app {
namespace {

using testing::MemoryWindow;
using testing::ShownMessage;

using test_files::ReadFile;
using test_files::TempDir;
using test_files::WriteFile;

// Holds only the fixed wording: the dialog adds a newline and the output path after it. Tests
// either append both and compare the whole text, or check the start with rfind(kOverwrite, 0),
// which gives 0 only for a prefix.
constexpr std::string_view kOverwrite = "Esiste già un file con questo nome: sovrascriverlo?";
// The end of the one message of a stopped conversion, after what stopped it.
constexpr std::string_view kStopped = "\n\nConversione interrotta: il file di output non è stato scritto.";

// GoogleTest builds a new fixture for each test, so messages, language and panel choices never
// pass from one test to the next. A test sees Italian texts until it clicks kLangEn.
class FileTab : public ::testing::Test {
protected:
    void SetUp() override
    {
        window.Open();
        window.Choose(id::kTabs, COrvalDlg::kFileTab);
    }

    // Works through the controls as a user would. The run has ended when Click returns, so callers
    // read messages and output files straight after. Answers to questions must be queued before
    // this call, because the questions are shown inside it.
    void Convert(const std::filesystem::path& input, const std::filesystem::path& output)
    {
        window.Type(id::kInFile, input.string());
        window.Type(id::kOutFile, output.string());
        window.Click(id::kConvert);
    }

    // Gives the texts since the window was made, oldest first. Comparing the whole list therefore
    // also proves that no extra message was shown; a test that cares about the style reads
    // Messages() instead.
    std::vector<std::string> MessageTexts() const
    {
        std::vector<std::string> texts;
        for (const ShownMessage& message : window.Messages())
            texts.push_back(message.text);
        return texts;
    }

    // Members are built in this order and destroyed in reverse: the window needs the dialog it is
    // built from, and the directory goes last, after both have finished with its files.
    TempDir dir;
    COrvalDlg dlg;
    MemoryWindow window{dlg};
};

TEST_F(FileTab, BothPathsAreNeeded)
{
    // With both fields empty only the source is asked for: the checks stop at the first one that
    // fails.
    window.Click(id::kConvert);
    // This file is never written, so the second click shows that the missing destination is
    // reported before the input is looked for on disk.
    window.Type(id::kInFile, (dir / "in.csv").string());
    window.Click(id::kConvert);
    EXPECT_EQ(MessageTexts(),
              (std::vector<std::string>{"Specificare il file di origine", "Specificare il file di destinazione"}));

    window.Click(id::kLangEn);
    window.Type(id::kInFile, "");
    window.Click(id::kConvert);
    // The two Italian messages are still in the list, so the English one is read from its end.
    EXPECT_EQ(window.Messages().back().text, "Please type the source file name");
}

TEST_F(FileTab, TheOverwriteQuestionComesBeforeTheInputType)
{
    const std::filesystem::path output = dir / "out.csv";
    WriteFile(output, "kept\n");
    // Yes is needed to get past the question; with No the command would end there and the message
    // about the type would never appear.
    window.AnswerNextMessage(DialogResult::Yes);
    Convert(dir / "in.doc", output);
    ASSERT_EQ(window.Messages().size(), 2u);
    // The question, then the files it covers.
    EXPECT_EQ(window.Messages()[0].text, std::string(kOverwrite) + "\n" + output.string());
    EXPECT_EQ(window.Messages()[0].style, MessageBoxStyle::YesNoExclamation);
    EXPECT_EQ(window.Messages()[1].text, "Impossibile determinare il tipo di file specificato in input");
    // Agreeing to overwrite does not touch the file by itself: a command that fails later leaves
    // the old content.
    EXPECT_EQ(ReadFile(output), "kept\n");
}

TEST_F(FileTab, NoToTheOverwriteQuestionEndsTheCommandQuietly)
{
    const std::filesystem::path input = dir / "in.csv";
    const std::filesystem::path output = dir / "out.csv";
    WriteFile(input, "654851,4555903\n");
    WriteFile(output, "kept\n");
    // A bar already at 2 of 5 makes a reset visible. If the command set up its progress before
    // asking, the position read at the end would no longer be 2.
    window.SetRange(id::kProgress, 0, 5);
    window.SetPosition(id::kProgress, 2);
    window.Click(id::kLangEn);
    window.AnswerNextMessage(DialogResult::No);
    Convert(input, output);
    // The list holds the question alone, so answering No brings no message about a cancelled or
    // stopped conversion.
    EXPECT_EQ(MessageTexts(), std::vector<std::string>{"File already exists: overwrite?\n" + output.string()});
    EXPECT_EQ(ReadFile(output), "kept\n");
    EXPECT_EQ(window.Position(id::kProgress), 2);
}

TEST_F(FileTab, ErmapperIsNotConverted)
{
    const std::filesystem::path output = dir / "out.erv";
    // Neither file exists, so there is no overwrite question, and the refusal depends on the type
    // alone rather than on reading the input.
    Convert(dir / "in.erv", output);
    EXPECT_FALSE(std::filesystem::exists(output));
    EXPECT_EQ(MessageTexts(), std::vector<std::string>{"Funzione non ancora implementata" + std::string(kStopped)});
}

// DXF now goes through GDAL: a point outside the area of validity stops the
// conversion with a message naming the layer and the feature.
TEST_F(FileTab, ADxfFileStopsNamingTheLayerAndFeature)
{
    const std::filesystem::path input = dir / "punto.dxf";
    // DXF text is pairs of lines, a group code and its value: here one POINT on DXF layer 0, with
    // 10, 20 and 30 giving x, y and z. The message says "entities" because GDAL puts the drawing's
    // entities in one layer of that name.
    WriteFile(input,
              "0\nSECTION\n2\nENTITIES\n0\nPOINT\n8\n0\n10\n1100000.0\n20\n5500000.0\n30\n0.0\n0\nENDSEC\n0\nEOF\n");
    window.Click(id::kLangEn);
    window.Choose(id::kInSystem, files::EntryOf(files::PanelSystem::GaussBoaga));
    window.Choose(id::kOutSystem, files::EntryOf(files::PanelSystem::Utm));
    Convert(input, dir / "punto-utm.dxf");
    EXPECT_EQ(MessageTexts(),
              std::vector<std::string>{input.string() + ": layer \"entities\", feature 0: The coordinates are not "
                                                        "in the Gauss-Boaga datum suitability area: 1100000 5500000"
                                                        "\n\nConversion stopped: the output file was not written."});
    EXPECT_FALSE(std::filesystem::exists(dir / "punto-utm.dxf"));
}

// Rome in the West zone: one message says what stopped the run, where, what
// to check, and that nothing was written.
TEST_F(FileTab, AStoppedConversionEndsWithOneMessage)
{
    const std::filesystem::path input = dir / "roma.csv";
    // An easting of 2312000 belongs to the East zone, whose false easting is 2520000. The zone
    // list is not touched here, so the test also relies on the panel opening with West selected.
    WriteFile(input, "2312000,4640000\n");
    window.Choose(id::kInSystem, files::EntryOf(files::PanelSystem::GaussBoaga));
    Convert(input, dir / "roma-geo.csv");
    EXPECT_EQ(MessageTexts(), std::vector<std::string>{input.string() +
                                                       ": riga 1: L'est appartiene al fuso Est (33) del Gauss-Boaga: "
                                                       "scegliere il fuso Est: 2312000 4640000" +
                                                       std::string(kStopped)});
    EXPECT_FALSE(std::filesystem::exists(dir / "roma-geo.csv"));
}

// 10,000 lines of 20 bytes: 200,000 bytes, three units of 65,535 bytes. The
// bar shows only positions the input gives, however few of them it shows.
TEST_F(FileTab, ACompletedConversionShowsItsProgressAndTheFinalMessage)
{
    std::string lines;
    for (int i = 0; i < 10000; ++i)
        lines += "654851.0,4555903.00\n";
    // Guards the numbers used below: 200,000 / 65,535 gives 3 whole units, and the 3,395 bytes
    // left over add no fourth step to the range.
    ASSERT_EQ(lines.size(), 200000u);
    // The extension counts in any letter case.
    const std::filesystem::path input = dir / "PUNTI.CSV";
    const std::filesystem::path output = dir / "punti-geo.csv";
    WriteFile(input, lines);

    std::pair<int, int> range;
    int position = -1;
    // The range and position are caught while the final message is up, because the bar is back at
    // 0 once Convert returns and could no longer show that it had reached 3.
    window.whileMessageShows = [&](const ShownMessage&) {
        range = window.Range(id::kProgress);
        position = window.Position(id::kProgress);
    };
    std::vector<int> positions;
    // Records a position only when it differs from the last one recorded, so the list holds the
    // changes and does not depend on how often the hook is called.
    window.whileWorking = [&] {
        if (positions.empty() || positions.back() != window.Position(id::kProgress))
            positions.push_back(window.Position(id::kProgress));
    };
    Convert(input, output);
    ASSERT_EQ(window.Messages().size(), 1u);
    // The elapsed time differs between runs, so only the text around it is fixed. The Italian text
    // has a comma before the tenths and a point between thousands.
    EXPECT_TRUE(test_text::WithTenths(window.Messages()[0].text, "Conversione completata: 10.000 righe in ", ',',
                                      " s\nproiezione sullo stesso datum: 10.000 punti, esatta (< 1 mm)"))
        << window.Messages()[0].text;
    EXPECT_EQ(window.BackgroundRuns(), 1);
    EXPECT_EQ(range, (std::pair<int, int>{0, 3}));
    EXPECT_EQ(position, 3);
    EXPECT_EQ(window.Position(id::kProgress), 0);
    // The last recorded position is left out, so a final return to 0 does not count as going
    // backwards.
    EXPECT_TRUE(std::is_sorted(positions.begin(), positions.end() - 1)) << ::testing::PrintToString(positions);
    // The longest allowed sequence is 0, 1, 2, 3, 0, which is five entries. Fewer are accepted,
    // since a fast run may pass through positions between two calls of the hook.
    EXPECT_LE(positions.size(), 5u) << ::testing::PrintToString(positions);

    // UTM 33 ED50 to geographic ED50, not rounded, six decimals:
    // invproj +proj=utm +zone=33 +ellps=intl gives 16.8449919079 41.1389580159.
    std::string expected;
    for (int i = 0; i < 10000; ++i)
        expected += "16.844992,41.138958\n";
    EXPECT_EQ(ReadFile(output), expected);
    EXPECT_EQ(ReadFile(input), lines);
}

TEST_F(FileTab, TheSummaryCountsRecordsOfAShapefileInEnglish)
{
    // Only the .shp is copied. The .dbf left behind is what brings the warning at the head of the
    // message.
    std::filesystem::copy_file(std::filesystem::path(ORVALIS_FIXTURES) / "bari_point.shp", dir / "bari.shp");
    window.Click(id::kLangEn);
    Convert(dir / "bari.shp", dir / "bari-geo.shp");
    // The warning and the summary: one message.
    ASSERT_EQ(window.Messages().size(), 1u);
    // A count of one must take the singular, "1 record" and "1 point", and English puts a point
    // before the tenths.
    EXPECT_TRUE(test_text::WithTenths(window.Messages()[0].text,
                                      "Can't find DBF file\n\nConversion completed: 1 record in ", '.',
                                      " s\nprojection on the same datum: 1 point, exact (< 1 mm)"))
        << window.Messages()[0].text;
}

// While a conversion runs Convert reads Cancel, Close stays, and nothing that
// would change the conversion can be used; the final message comes when all is
// as before again, Gauss-Boaga's datum list still disabled.
TEST_F(FileTab, ConvertBecomesCancelWhileTheConversionRuns)
{
    const std::filesystem::path input = dir / "in.csv";
    WriteFile(input, "1520000,4550000\n");
    window.Choose(id::kInSystem, files::EntryOf(files::PanelSystem::GaussBoaga));
    // The same list serves twice: during the run each control must be disabled, and afterwards
    // each must be enabled except kInDatum, which Gauss-Boaga keeps disabled. A control added here
    // must satisfy both loops.
    constexpr int kDisabled[] = {id::kInSystem,   id::kInGbZone,    id::kInDatum,      id::kOutSystem,
                                 id::kOutUtmZone, id::kOutDatum,    id::kTabs,         id::kInFile,
                                 id::kOutFile,    id::kBrowseInput, id::kBrowseOutput, id::kLangEn};
    // Proves that the hook ran. Without it the expectations inside the hook could be skipped and
    // the test would still pass.
    bool looked = false;
    window.whileWorking = [&] {
        looked = true;
        EXPECT_EQ(window.GetText(id::kConvert), "Annulla");
        for (int control : kDisabled)
            EXPECT_FALSE(window.IsEnabled(control)) << control;
        EXPECT_TRUE(window.IsEnabled(id::kConvert));
        EXPECT_TRUE(window.IsEnabled(id::kClose));
    };
    std::vector<std::string> captionsBehindMessages;
    // Looks at the window while the message is up: the caption and the input list must already be
    // restored by then, not only after the message is closed.
    window.whileMessageShows = [&](const ShownMessage&) {
        captionsBehindMessages.push_back(window.GetText(id::kConvert));
        EXPECT_TRUE(window.IsEnabled(id::kInSystem));
    };
    Convert(input, dir / "out.csv");
    EXPECT_TRUE(looked);
    EXPECT_EQ(captionsBehindMessages, std::vector<std::string>{"Converti"});
    // The hooks must go before the English run: the first expects "Annulla", and the second would
    // also fire for the overwrite question that run asks.
    window.whileWorking = nullptr;
    window.whileMessageShows = nullptr;
    EXPECT_EQ(window.GetText(id::kConvert), "Converti");
    // The expected value is false for kInDatum alone. Enabling the whole list blindly after a run
    // would fail here.
    for (int control : kDisabled)
        EXPECT_EQ(window.IsEnabled(control), control != id::kInDatum) << control;

    window.Click(id::kLangEn);
    window.Choose(id::kInSystem, files::EntryOf(files::PanelSystem::Utm));
    window.whileWorking = [&] { EXPECT_EQ(window.GetText(id::kConvert), "Cancel"); };
    // The first run wrote out.csv, so the second one asks before overwriting. What the second run
    // produces is not checked, only the captions and the datum list, which UTM enables.
    window.AnswerNextMessage(DialogResult::Yes);
    Convert(input, dir / "out.csv");
    EXPECT_EQ(window.GetText(id::kConvert), "Convert");
    EXPECT_TRUE(window.IsEnabled(id::kInDatum));
}

// Cancel, Escape, Close and the close box stop a running conversion: the
// window stays open and says so, and the output that was there is left as it was.
TEST_F(FileTab, CancelStopsTheRunAndKeepsTheOldOutput)
{
    const std::filesystem::path input = dir / "in.csv";
    const std::filesystem::path output = dir / "out.csv";
    std::string lines;
    for (int i = 0; i < 1000; ++i)
        lines += "654851,4555903\n";
    WriteFile(input, lines);
    WriteFile(output, "old\n");
    // The four ways are tried one after another on the same window, so each round also shows that
    // a cancelled run leaves the dialog able to start a new one.
    const std::function<void()> stops[] = {
        [this] { window.Click(id::kConvert); },
        [this] { window.PressEscape(); },
        [this] { window.Click(id::kClose); },
        [this] { window.CloseBox(); },
    };
    for (const std::function<void()>& stop : stops) {
        bool stopped = false;
        // The hook can be called many times in a run. std::exchange returns the old flag and sets
        // it, so the stop is sent on the first call only. The lambda refers to variables of this
        // round, so each round must install its own.
        window.whileWorking = [&] {
            if (!std::exchange(stopped, true))
                stop();
        };
        // Messages pile up over the rounds, so each round counts from where it starts: the first
        // expects entries 0 and 1, the second 2 and 3.
        const std::size_t shown = window.Messages().size();
        // Needed in every round, because a cancelled run keeps the old output and the question
        // therefore comes back.
        window.AnswerNextMessage(DialogResult::Yes);
        Convert(input, output);
        ASSERT_EQ(window.Messages().size(), shown + 2);
        EXPECT_EQ(window.Messages()[shown].text.rfind(kOverwrite, 0), 0u) << window.Messages()[shown].text;
        EXPECT_EQ(window.Messages()[shown + 1].text, "Conversione annullata");
        EXPECT_TRUE(window.IsOpen());
        EXPECT_EQ(window.GetText(id::kConvert), "Converti");
        EXPECT_EQ(ReadFile(output), "old\n");
        EXPECT_EQ(window.Position(id::kProgress), 0);
    }
    // Once it has ended, Escape ends the dialog again.
    window.whileWorking = nullptr;
    // The same key that only stopped the run inside the loop now closes the window, so Escape must
    // be redirected just while a conversion is running.
    window.PressEscape();
    EXPECT_FALSE(window.IsOpen());
}

// A first line that holds no coordinates before one that does: asked once,
// after the overwrite question; yes copies it, no leaves the grammar's stop.
TEST_F(FileTab, AHeaderLineIsCopiedWhenTheUserSaysSo)
{
    const std::filesystem::path input = dir / "rilievo.csv";
    const std::filesystem::path output = dir / "rilievo-geo.csv";
    // The CRLF endings and the third field are there to show that what is not a coordinate comes
    // through unchanged.
    WriteFile(input, "E,N,Nota\r\n654851.0,4555903.00,palo\r\n");
    WriteFile(output, "old\n");
    // Answers are used in the order they are queued: Yes goes to the overwrite question, No to the
    // one about the header.
    window.AnswerNextMessage(DialogResult::Yes);
    window.AnswerNextMessage(DialogResult::No);
    Convert(input, output);
    ASSERT_EQ(window.Messages().size(), 3u);
    EXPECT_EQ(window.Messages()[0].text.rfind(kOverwrite, 0), 0u);
    EXPECT_EQ(window.Messages()[1].text,
              "La riga 1 non contiene coordinate: è un'intestazione da copiare così com'è?");
    EXPECT_EQ(window.Messages()[1].style, MessageBoxStyle::YesNoExclamation);
    EXPECT_EQ(window.Messages()[2].text, input.string() +
                                             ": riga 1: Errore durante la lettura del file: la riga non è numero, "
                                             "separatore, numero" +
                                             std::string(kStopped));
    EXPECT_EQ(ReadFile(output), "old\n");

    window.Click(id::kLangEn);
    window.AnswerNextMessage(DialogResult::Yes);
    window.AnswerNextMessage(DialogResult::Yes);
    Convert(input, output);
    // Three messages from the first run and three from this one: the overwrite question at 3, the
    // header question at 4 and the summary at 5.
    ASSERT_EQ(window.Messages().size(), 6u);
    EXPECT_EQ(window.Messages()[4].text, "Line 1 holds no coordinates: is it a header to copy as it is?");
    // invproj +proj=utm +zone=33 +ellps=intl gives 16.8449919079 41.1389580159.
    EXPECT_EQ(ReadFile(output), "E,N,Nota\r\n16.844992,41.138958,palo\r\n");

    // A file whose line 1 holds coordinates is not asked about.
    WriteFile(input, "654851.0,4555903.00\nE,N\n");
    window.AnswerNextMessage(DialogResult::Yes);
    Convert(input, output);
    ASSERT_EQ(window.Messages().size(), 8u);
    EXPECT_EQ(window.Messages()[6].text.rfind("File already exists", 0), 0u);
    EXPECT_NE(window.Messages()[7].text.find("line 2: Error reading file"), std::string::npos);
}

// The columns of the coordinates: for text files, kept between sessions as
// typed, refused with a message when they are no X,Y or X,Y,H.
TEST_F(FileTab, ColumnsPickTheCoordinatesOfATextFile)
{
    const std::filesystem::path input = dir / "gnss.csv";
    const std::filesystem::path output = dir / "gnss-geo.csv";
    // Semicolons separate the fields and commas mark the decimals. The coordinates sit in columns
    // 2 and 3, between an identifier and a last number that must not be taken for a coordinate.
    WriteFile(input, "ID;E;N;Q\nP1;654851,0;4555903;12,5\n");
    // Two numbers from 1 up, but the same one twice: x and y cannot share a column, so the command
    // ends before an output file is made.
    window.Type(id::kColumns, "2,2");
    Convert(input, output);
    EXPECT_EQ(MessageTexts(), std::vector<std::string>{
                                  "Colonne: '2,2' non è X,Y o X,Y,H: due o tre numeri di colonna diversi, da 1 in su"});
    EXPECT_FALSE(std::filesystem::exists(output));

    window.Type(id::kColumns, " 2,3 ");
    // No output exists yet, so the only question to answer is the one about the header.
    window.AnswerNextMessage(DialogResult::Yes);
    Convert(input, output);
    // The refused columns, the header question and the summary.
    ASSERT_EQ(window.Messages().size(), 3u);
    EXPECT_EQ(window.Messages()[1].text,
              "La riga 1 non contiene coordinate: è un'intestazione da copiare così com'è?");
    // Only columns 2 and 3 change, and the results keep the decimal comma of the input, which
    // stays readable because the separator is a semicolon.
    EXPECT_EQ(ReadFile(output), "ID;E;N;Q\nP1;16,844992;41,138958;12,5\n");
    // The surrounding spaces are ignored when the columns are used but kept when they are stored.
    EXPECT_EQ(window.stored.at(std::string(COrvalDlg::kColumnsKey)), std::vector<std::string>{" 2,3 "});

    // The next session starts with them.
    COrvalDlg next;
    MemoryWindow nextWindow{next};
    // The stored values are the only thing handed to the second session, and they must be there
    // before Open, which fills the field from them.
    nextWindow.stored = window.stored;
    nextWindow.Open();
    EXPECT_EQ(nextWindow.GetText(id::kColumns), " 2,3 ");
}

TEST_F(FileTab, AFileErrorEndsTheCommandNamingTheFile)
{
    window.SetText(id::kInX, "654851.0");  // not rewritten after the error
    window.SetRange(id::kProgress, 0, 5);
    window.SetPosition(id::kProgress, 2);
    // This file is never created, so the command fails on reading its input. The bar staying at 2
    // shows that progress is not set up before that point.
    const std::filesystem::path input = dir / "strade.shp";
    Convert(input, dir / "strade-utm.shp");
    ASSERT_EQ(window.Messages().size(), 1u);
    // Only the path is looked for, so the test does not depend on the wording of the error.
    EXPECT_NE(window.Messages()[0].text.find(input.string()), std::string::npos) << window.Messages()[0].text;
    EXPECT_EQ(window.Position(id::kProgress), 2);
    EXPECT_EQ(window.GetText(id::kInX), "654851.0");
    EXPECT_FALSE(std::filesystem::exists(dir / "strade-utm.shp"));
}

TEST_F(FileTab, TheInputChooserOffersEveryTypeAndRewritesTheFields)
{
    // Text left over from an earlier output must vanish when a new input is chosen; the check
    // below expects an empty field.
    window.Type(id::kOutFile, "typed, not stored");
    window.AnswerNextChooser("/data/punti.csv");
    window.Click(id::kBrowseInput);
    ASSERT_EQ(window.Choosers().size(), 1u);
    const FileChooserRequest& chooser = window.Choosers()[0];
    EXPECT_EQ(chooser.purpose, FileChooserRequest::Purpose::Open);
    EXPECT_EQ(chooser.title, "File in input:");
    // The four classic entries as they always were, then the GIS formats.
    EXPECT_EQ(chooser.filter,
              "ArcView Shapefile (*.shp)|*.shp|ERMapper Vector File (*.erv)|*.erv|Autocad DXF (*.dxf)|*.dxf|"
              "Ascii-delimited (*.csv)|*.csv|"
              "GIS vector files (*.gpkg;*.geojson;*.json;*.kml;*.gpx;*.gml;*.fgb)|"
              "*.gpkg;*.geojson;*.json;*.kml;*.gpx;*.gml;*.fgb||");
    EXPECT_EQ(chooser.defaultExtension, "");
    EXPECT_EQ(window.GetText(id::kInFile), "/data/punti.csv");
    EXPECT_EQ(window.GetText(id::kOutFile), "");

    // An empty answer stands for a cancelled chooser: the path already in the field stays and no
    // message is shown.
    window.AnswerNextChooser(std::nullopt);
    window.Click(id::kBrowseInput);
    EXPECT_EQ(window.GetText(id::kInFile), "/data/punti.csv");
    EXPECT_TRUE(window.Messages().empty());
}

// The input's type first; a GIS input may go into any GIS format.
TEST_F(FileTab, TheOutputChooserOffersTheTypeOfTheInput)
{
    window.Type(id::kInFile, "/data/punti.doc");
    // Without a recognised input type there is no filter to offer, so a message takes the place of
    // the chooser.
    window.Click(id::kBrowseOutput);
    EXPECT_EQ(MessageTexts(), std::vector<std::string>{"Non è stato specificato un file di input valido"});
    EXPECT_TRUE(window.Choosers().empty());

    // Each piece ends with its own bar, so pieces can be joined in any order and a single "|"
    // closes the list.
    const std::string shp = "ArcView Shapefile (*.shp)|*.shp|";
    const std::string dxf = "Autocad DXF (*.dxf)|*.dxf|";
    const std::string gpkg = "GeoPackage (*.gpkg)|*.gpkg|";
    const std::string json = "GeoJSON (*.geojson;*.json)|*.geojson;*.json|";
    const std::string kml = "KML (*.kml)|*.kml|";
    const std::string gpx = "GPX (*.gpx)|*.gpx|";
    const std::string gml = "GML (*.gml)|*.gml|";
    const std::string fgb = "FlatGeobuf (*.fgb)|*.fgb|";
    struct Case {
        std::string_view input;
        std::string filter;
        std::string_view extension;
    };
    // The input's own format comes first and the others follow in a fixed order. ERMapper and text
    // files offer only themselves. The extension is that of the format, not of the input: .json
    // gives "geojson" and .txt gives "csv".
    const Case kCases[] = {
        {"/data/strade.shp", shp + dxf + gpkg + json + kml + gpx + gml + fgb + "|", "shp"},
        {"/data/strade.erv", "ERMapper Vector File (*.erv)|*.erv||", "erv"},
        {"/data/strade.dxf", dxf + shp + gpkg + json + kml + gpx + gml + fgb + "|", "dxf"},
        {"/data/strade.gpkg", gpkg + shp + dxf + json + kml + gpx + gml + fgb + "|", "gpkg"},
        {"/data/strade.json", json + shp + dxf + gpkg + kml + gpx + gml + fgb + "|", "geojson"},
        {"/data/strade.kml", kml + shp + dxf + gpkg + json + gpx + gml + fgb + "|", "kml"},
        {"/data/strade.gpx", gpx + shp + dxf + gpkg + json + kml + gml + fgb + "|", "gpx"},
        {"/data/strade.gml", gml + shp + dxf + gpkg + json + kml + gpx + fgb + "|", "gml"},
        {"/data/strade.fgb", fgb + shp + dxf + gpkg + json + kml + gpx + gml + "|", "fgb"},
        {"/data/punti.txt", "Ascii-delimited (*.csv)|*.csv||", "csv"},
        {"/data/PUNTI.CSV", "Ascii-delimited (*.csv)|*.csv||", "csv"},
    };
    for (const Case& c : kCases) {
        window.Type(id::kInFile, c.input);
        // The answer has no extension, so the field must show the default one added:
        // "/data/uscita" becomes "/data/uscita.geojson" for the .json case.
        window.AnswerNextChooser("/data/uscita");
        window.Click(id::kBrowseOutput);
        const FileChooserRequest& chooser = window.Choosers().back();
        EXPECT_EQ(chooser.purpose, FileChooserRequest::Purpose::Save);
        EXPECT_EQ(chooser.title, "File in output:");
        EXPECT_EQ(chooser.filter, c.filter);
        EXPECT_EQ(chooser.defaultExtension, c.extension);
        EXPECT_EQ(window.GetText(id::kOutFile), "/data/uscita." + std::string(c.extension));
    }

    window.Click(id::kLangEn);
    window.AnswerNextChooser(std::nullopt);
    window.Click(id::kBrowseOutput);
    EXPECT_EQ(window.Choosers().back().title, "Output file:");
    // Cancelling keeps the value of the last case in the table, so adding a case after it changes
    // this expectation.
    EXPECT_EQ(window.GetText(id::kOutFile), "/data/uscita.csv");
    window.AnswerNextChooser(std::nullopt);
    window.Click(id::kBrowseInput);
    EXPECT_EQ(window.Choosers().back().title, "Input file:");
    // The one message is the refusal of the .doc at the start; none of the choosers added another.
    EXPECT_EQ(window.Messages().size(), 1u);
}

// gdalsrsinfo -o wkt_esri EPSG:3004 and EPSG:32633, as GDAL writes a .prj.
constexpr std::string_view kGaussBoagaEastPrj =
    R"(PROJCS["Monte_Mario_Italy_2",GEOGCS["GCS_Monte_Mario",DATUM["D_Monte_Mario",SPHEROID["International_1924",)"
    R"(6378388.0,297.0]],PRIMEM["Greenwich",0.0],UNIT["Degree",0.0174532925199433]],)"
    R"(PROJECTION["Transverse_Mercator"],PARAMETER["False_Easting",2520000.0],PARAMETER["False_Northing",0.0],)"
    R"(PARAMETER["Central_Meridian",15.0],PARAMETER["Scale_Factor",0.9996],PARAMETER["Latitude_Of_Origin",0.0],)"
    R"(UNIT["Meter",1.0]])";
// Both systems have central meridian 15 and scale factor 0.9996. What tells them apart is the
// datum with its spheroid and the false easting, 500000 here against 2520000 above.
constexpr std::string_view kUtm33Wgs84Prj =
    R"(PROJCS["WGS_1984_UTM_Zone_33N",GEOGCS["GCS_WGS_1984",DATUM["D_WGS_1984",SPHEROID["WGS_1984",6378137.0,)"
    R"(298.257223563]],PRIMEM["Greenwich",0.0],UNIT["Degree",0.0174532925199433]],)"
    R"(PROJECTION["Transverse_Mercator"],PARAMETER["False_Easting",500000.0],PARAMETER["False_Northing",0.0],)"
    R"(PARAMETER["Central_Meridian",15.0],PARAMETER["Scale_Factor",0.9996],PARAMETER["Latitude_Of_Origin",0.0],)"
    R"(UNIT["Meter",1.0]])";

// A file chosen or typed that declares one of the program's systems sets the
// input panel, once, and a message says so.
TEST_F(FileTab, TheInputPanelTakesTheSystemAChosenFileDeclares)
{
    // Only the .prj is written. The .shp beside it does not exist, so the system must be found
    // without opening the shapefile itself.
    WriteFile(dir / "rilievo.prj", std::string(kGaussBoagaEastPrj));
    // Starts from a different system, so that the change made by the chosen file can be seen.
    window.Choose(id::kInSystem, files::EntryOf(files::PanelSystem::Geographic));
    window.AnswerNextChooser((dir / "rilievo.shp").string());
    window.Click(id::kBrowseInput);
    EXPECT_EQ(window.SelectedText(id::kInSystem), "Gauss-Boaga");
    EXPECT_EQ(window.SelectedText(id::kInGbZone), "Fuso EST");
    EXPECT_TRUE(window.IsVisible(id::kInGbZone));
    EXPECT_EQ(MessageTexts(), std::vector<std::string>{"Sistema di partenza preso dal file: Gauss-Boaga Est (EPSG:3004)"});

    // Changed by hand, the panel stays as chosen while the path is the same.
    window.Choose(id::kInGbZone, files::EntryOf(files::GbZone::West));
    // The path is the same as before, so the file's East must not replace the West chosen by hand,
    // and the message count stays at 1.
    window.Type(id::kInFile, (dir / "rilievo.shp").string());
    window.Type(id::kOutFile, (dir / "out.shp").string());
    EXPECT_EQ(window.SelectedText(id::kInGbZone), "Fuso OVEST");
    EXPECT_EQ(window.Messages().size(), 1u);

    // Typed, in English; the zone and the datum both come from the file.
    window.Click(id::kLangEn);
    // The extensions are in capitals, so the lookup must not insist on a lower-case .shp and .prj.
    WriteFile(dir / "utm.PRJ", std::string(kUtm33Wgs84Prj));
    window.Type(id::kInFile, (dir / "utm.SHP").string());
    window.Type(id::kOutFile, (dir / "out.shp").string());
    EXPECT_EQ(window.SelectedText(id::kInSystem), "UTM");
    EXPECT_EQ(window.SelectedText(id::kInUtmZone), "33");
    EXPECT_EQ(window.SelectedText(id::kInDatum), "WGS84");
    EXPECT_EQ(window.Messages().back().text, "Input system taken from the file: UTM zone 33 WGS84 (EPSG:32633)");

    // A file that declares nothing leaves the panel alone.
    window.Choose(id::kInSystem, files::EntryOf(files::PanelSystem::Geographic));
    window.Type(id::kInFile, (dir / "punti.csv").string());
    window.Type(id::kOutFile, (dir / "out.csv").string());
    EXPECT_EQ(window.SelectedText(id::kInSystem), "Geographic");
    // The count is still two, so a file that declares no system is passed over in silence.
    EXPECT_EQ(window.Messages().size(), 2u);

    // Dropped.
    window.DropFiles({(dir / "rilievo.shp").string()});
    // This path was used earlier, but others have been in the field since, so its system is
    // applied again: once means once for each change of path.
    EXPECT_EQ(window.SelectedText(id::kInSystem), "Gauss-Boaga");
    EXPECT_EQ(window.Messages().back().text, "Input system taken from the file: Gauss-Boaga East (EPSG:3004)");
}

// A shapefile whose .prj contradicts the input panel is refused, naming both.
TEST_F(FileTab, AFileDeclaringAnotherSystemIsRefused)
{
    WriteFile(dir / "punti.csv", "x,y\n2312345.67,4641234.56\n");
    // Builds a real shapefile with the ogr2ogr tool, which must be on the path of the machine
    // running the tests. -a_srs assigns EPSG:3004 without moving the point, and the two -oo
    // options name the columns that hold x and y.
    const std::string make = "ogr2ogr -a_srs EPSG:3004 -oo X_POSSIBLE_NAMES=x -oo Y_POSSIBLE_NAMES=y " +
                             (dir / "punti.shp").string() + " " + (dir / "punti.csv").string() + " 2>/dev/null";
    ASSERT_EQ(std::system(make.c_str()), 0) << make;
    window.Type(id::kInFile, (dir / "punti.shp").string());
    window.Type(id::kOutFile, (dir / "out.shp").string());
    // West must be chosen after the path is typed: the file first sets the panel to East, which
    // would undo an earlier choice and remove the contradiction.
    window.Choose(id::kInGbZone, files::EntryOf(files::GbZone::West));
    window.Click(id::kConvert);
    // The first message reports the system taken from the file, the second is the refusal. The
    // output does not exist, so no overwrite question comes between them.
    ASSERT_EQ(window.Messages().size(), 2u);
    EXPECT_EQ(window.Messages()[1].text, (dir / "punti.shp").string() +
                                             ": il file dichiara Gauss-Boaga Est (EPSG:3004), ma il sistema di "
                                             "partenza scelto è Gauss-Boaga Ovest (EPSG:3003)" +
                                             std::string(kStopped));
    EXPECT_FALSE(std::filesystem::exists(dir / "out.shp"));
}

}  // namespace
}  // namespace orvalis::app
