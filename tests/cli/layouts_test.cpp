// Text files as GNSS controllers and spreadsheets write them: header lines,
// the coordinates in chosen columns, other separators.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "cli_runner.h"

namespace {

using orvalis::cli_test::Cli;
using orvalis::cli_test::Contains;
using orvalis::test_files::ReadFile;
using orvalis::test_files::WriteFile;

const std::vector<std::string> kSystems = {"--from", "utm:33:ed50", "--to", "utm:32:ed50", "--decimals", "3"};

// The points of the files, as easting and northing.
const std::map<std::string, std::pair<std::string, std::string>> kPoints = {
    {"1", {"654851.50", "4555903.25"}},
    {"2", {"655000.125", "4556000.5"}},
    {"3", {"600000", "4500000"}},
};

// Each converted pair is what `orvalis-cli point` gives for the same
// coordinates: {xN} and {yN} in an expected file stand for its x and y of
// point N, {XN} and {YN} for them with a decimal comma.
TEST_F(Cli, FileLayoutsConvertAsPointDoes)
{
    std::map<std::string, std::string> converted;
    for (const auto& [n, pair] : kPoints) {
        std::vector<std::string> args = {"point"};
        args.insert(args.end(), kSystems.begin(), kSystems.end());
        args.insert(args.end(), {pair.first, pair.second});
        const Result r = Run(args);
        ASSERT_EQ(r.status, 0) << r.err;
        std::istringstream values(r.out);
        std::string x, y;
        values >> x >> y;
        converted["{x" + n + "}"] = x;
        converted["{y" + n + "}"] = y;
        std::replace(x.begin(), x.end(), '.', ',');
        std::replace(y.begin(), y.end(), '.', ',');
        converted["{X" + n + "}"] = x;
        converted["{Y" + n + "}"] = y;
    }
    const auto expand = [&](std::string text) {
        for (const auto& [key, value] : converted) {
            for (std::size_t at = text.find(key); at != std::string::npos; at = text.find(key))
                text.replace(at, key.size(), value);
        }
        return text;
    };

    struct Case {
        std::string name;
        std::vector<std::string> options;
        std::string input;
        std::string expected;  // with the placeholders
    };
    const Case cases[] = {
        {"a header line, then number, separator, number",
         {"--header-lines", "1"},
         "E,N,Desc\r\n654851.50,4555903.25,Bari\r\n655000.125,4556000.5,Molo\r\n",
         "E,N,Desc\r\n{x1},{y1},Bari\r\n{x2},{y2},Molo\r\n"},
        {"a title block with a blank line, counted as an editor counts",
         {"--header-lines", "3"},
         "Rilievo 12\n\nE N\n654851.50 4555903.25\n",
         "Rilievo 12\n\nE N\n{x1} {y1}\n"},
        {"blank lines after the header go with it",
         {"--header-lines", "1"},
         "E;N\n\n\n654851.50;4555903.25\n",
         "E;N\n\n\n{x1};{y1}\n"},
        {"ID first, as GNSS controllers export",
         {"--header-lines", "1", "--columns", "2,3"},
         "ID,E,N,Q\nP1,654851.50,4555903.25,12.5\nP2,655000.125,4556000.5,13\n",
         "ID,E,N,Q\nP1,{x1},{y1},12.5\nP2,{x2},{y2},13\n"},
        {"tabs, the last line without end",
         {"--columns", "2,3"},
         "P1\t654851.50\t4555903.25\tpalo\nP3\t600000\t4500000",
         "P1\t{x1}\t{y1}\tpalo\nP3\t{x3}\t{y3}"},
        {"semicolons and decimal commas, northing before easting",
         {"--header-lines", "1", "--columns", "3,2"},
         "Punto;Nord;Est;Quota\nP1;4555903,25;654851,50;12,5\nP3;4500000;600000;13\n",
         "Punto;Nord;Est;Quota\nP1;{Y1};{X1};12,5\nP3;{Y3};{X3};13\n"},
        {"blanks, kept as they were",
         {"--columns", "2,3"},
         "  P1   654851.50  4555903.25   1.5\n  P2 655000.125 4556000.5 x y\n",
         "  P1   {x1}  {y1}   1.5\n  P2 {x2} {y2} x y\n"},
        {"blanks and decimal commas, a comma in a later column",
         {"--columns", "2,3"},
         "P1 654851,50 4555903,25 Via Roma, 3\nP3 600000 4500000 -\n",
         "P1 {X1} {Y1} Via Roma, 3\nP3 {X3} {Y3} -\n"},
        {"quoted fields, a separator inside one",
         {"--columns", "3,4"},
         "\"P1\",\"Via Roma, 3\",\"654851.50\", 4555903.25 ,\"ok\"\n",
         "\"P1\",\"Via Roma, 3\",\"{x1}\", {y1} ,\"ok\"\n"},
        {"a byte order mark in the header",
         {"--header-lines", "1", "--columns", "1,2"},
         "\xEF\xBB\xBF" "E;N\n654851,50;4555903,25\n",
         "\xEF\xBB\xBF" "E;N\n{X1};{Y1}\n"},
    };
    for (const Case& c : cases) {
        WriteFile(Path("in.csv"), c.input);
        std::vector<std::string> args = {"file", "--overwrite"};
        args.insert(args.end(), kSystems.begin(), kSystems.end());
        args.insert(args.end(), c.options.begin(), c.options.end());
        args.insert(args.end(), {"in.csv", "out.csv"});
        const Result r = Run(args);
        EXPECT_EQ(r.status, 0) << c.name << ": " << r.err;
        EXPECT_EQ(ReadFile(Path("out.csv")), expand(c.expected)) << c.name;
        EXPECT_EQ(ReadFile(Path("in.csv")), c.input) << c.name;
    }
}

// A layout that does not fit the file stops at the line, naming it; a layout
// that cannot be one is a usage error. The old output stays.
TEST_F(Cli, LayoutRefusals)
{
    WriteFile(Path("id.csv"), "ID,E,N\nP1,654851.50,4555903.25\nP2,655000.125,4556000.5\nP3,abc,4500000\n");
    WriteFile(Path("short.csv"), "P1,654851.50,4555903.25\nP2,655000.125\n");
    WriteFile(Path("mixed.csv"), "P1;654851,50;4555903,25\nP2;655000.125;4556000.5\n");
    WriteFile(Path("mixed-line.csv"), "P1;654851,50;4555903.25\n");
    WriteFile(Path("thousands.csv"), "P1;654.851,50;4555903\n");
    WriteFile(Path("pts.shp"), "not looked at");
    struct Case {
        std::vector<std::string> arguments;
        int status;
        std::string message;
    };
    const Case cases[] = {
        {{"--columns", "2,3", "id.csv"}, 1, "id.csv: line 1: Error reading file: column 2: \"E\" is not a number\n"},
        {{"--columns", "2,3", "--header-lines", "1", "id.csv"},
         1,
         "id.csv: line 4: Error reading file: column 2: \"abc\" is not a number\n"},
        {{"--columns", "2,4", "id.csv"}, 1, "id.csv: line 1: Error reading file: the line has 3 columns: there is no column 4\n"},
        {{"--columns", "2,3", "short.csv"},
         1,
         "short.csv: line 2: Error reading file: the line has 2 columns: there is no column 3\n"},
        {{"--columns", "2,3", "mixed.csv"},
         1,
         "mixed.csv: line 2: Error reading file: the line does not follow the file's decimal commas (decided at line 1)\n"},
        {{"--columns", "2,3", "mixed-line.csv"},
         1,
         "mixed-line.csv: line 1: Error reading file: column 3: \"4555903.25\" is not a number\n"},
        {{"--columns", "2,3", "thousands.csv"},
         1,
         "thousands.csv: line 1: Error reading file: column 2: \"654.851,50\" is not a number\n"},
        // Without a layout the grammar's rule for line 1 stands.
        {{"id.csv"}, 1, "id.csv: line 1: Error reading file: the line is not number, separator, number\n"},
        {{"--columns", "2,2", "id.csv"}, 2,
         "--columns: '2,2' is not X,Y or X,Y,H: two or three different column numbers, from 1\n"},
        {{"--columns", "0,1", "id.csv"}, 2, "--columns: '0,1' is not X,Y"},
        {{"--columns", "2", "id.csv"}, 2, "--columns: '2' is not X,Y"},
        {{"--columns", "2,3,3", "id.csv"}, 2, "--columns: '2,3,3' is not X,Y"},
        {{"--columns", "2,3,4,5", "id.csv"}, 2, "--columns: '2,3,4,5' is not X,Y"},
        {{"--columns", "b,c", "id.csv"}, 2, "--columns: 'b,c' is not X,Y"},
        {{"--header-lines", "-1", "id.csv"}, 2, "--header-lines must be from 0"},
        {{"--header-lines", "one", "id.csv"}, 2, "--header-lines: not an integer: 'one'"},
        {{"--columns", "1,2", "pts.shp"}, 1, "Header lines and columns apply to text files (.csv, .txt) only\n"},
    };
    for (const Case& c : cases) {
        WriteFile(Path("out.csv"), "old output\n");
        std::vector<std::string> args = {"file", "--overwrite"};
        args.insert(args.end(), kSystems.begin(), kSystems.end());
        args.insert(args.end(), c.arguments.begin(), c.arguments.end());
        args.push_back(c.arguments.back().ends_with(".shp") ? "out.shp" : "out.csv");
        const Result r = Run(args);
        EXPECT_EQ(r.status, c.status) << c.arguments.front() << " " << c.arguments.back() << ": " << r.err;
        EXPECT_TRUE(Contains(r.err, c.message)) << r.err;
        EXPECT_EQ(ReadFile(Path("out.csv")), "old output\n");
    }
    // In Italian too.
    const Result r = Run({"file", "--lang", "it", "--from", "utm:33:ed50", "--to", "utm:32:ed50", "--columns", "2,4",
                          "id.csv", "new.csv"});
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(Contains(r.err, "id.csv: riga 1: Errore durante la lettura del file: la riga ha 3 colonne: manca la "
                                "colonna 4\n"))
        << r.err;
}

// Many inputs into one folder: each converted on its own, a failed one
// reported and its old output left, the run going on; the status is the
// worst of the inputs'.
TEST_F(Cli, OutputDirConvertsEachInputOnItsOwn)
{
    std::filesystem::create_directories(Path("in"));
    std::filesystem::create_directories(Path("other"));
    std::filesystem::create_directories(Path("out"));
    WriteFile(Path("in/first.csv"), "654851.50,4555903.25,Bari\n");
    WriteFile(Path("in/bad.csv"), "654851.50,4555903.25\nx,y\n");
    WriteFile(Path("in/last.txt"), "ID;E;N\nP3;600000;4500000\n");
    WriteFile(Path("other/first.csv"), "1,2\n");
    WriteFile(Path("out/first.csv"), "old first\n");
    WriteFile(Path("out/bad.csv"), "old bad\n");
    // Alone, as the reference.
    std::vector<std::string> alone_first = {"file"};
    alone_first.insert(alone_first.end(), kSystems.begin(), kSystems.end());
    alone_first.insert(alone_first.end(), {"in/first.csv", "alone-first.csv"});
    ASSERT_EQ(Run(alone_first).status, 0);

    std::vector<std::string> many = {"file", "--overwrite", "--output-dir", "out"};
    many.insert(many.end(), kSystems.begin(), kSystems.end());
    many.insert(many.end(), {"in/first.csv", "in/bad.csv", "in/last.txt", "in/missing.csv"});
    const Result r = Run(many);
    EXPECT_EQ(r.status, 3) << r.err;
    EXPECT_EQ(ReadFile(Path("out/first.csv")), ReadFile(Path("alone-first.csv")));
    EXPECT_EQ(ReadFile(Path("out/bad.csv")), "old bad\n");
    EXPECT_TRUE(Contains(r.err, "orvalis-cli: in/first.csv: Conversion completed: 1 line")) << r.err;
    EXPECT_TRUE(Contains(r.err, "orvalis-cli: in/bad.csv: line 2: Error reading file: the line is not number, "
                                "separator, number\norvalis-cli: in/bad.csv: Conversion stopped\n"))
        << r.err;
    // A text file without header or columns stops, as alone.
    EXPECT_TRUE(Contains(r.err, "orvalis-cli: in/last.txt: line 1: Error reading file")) << r.err;
    EXPECT_TRUE(Contains(r.err, "orvalis-cli: in/missing.csv: Can't open input file: No such file or directory\n"))
        << r.err;
    EXPECT_TRUE(r.err.ends_with("orvalis-cli: 3 of 4 files not converted: in/bad.csv, in/last.txt, in/missing.csv\n"))
        << r.err;

    // The layout options serve every input.
    std::vector<std::string> laid_out = {"file", "--overwrite", "--output-dir", "out", "--columns", "2,3",
                                         "--header-lines", "1"};
    laid_out.insert(laid_out.end(), kSystems.begin(), kSystems.end());
    laid_out.push_back("in/last.txt");
    const Result alone = Run(laid_out);
    EXPECT_EQ(alone.status, 0) << alone.err;
    std::vector<std::string> reference = {"file", "--overwrite", "--columns", "2,3", "--header-lines", "1"};
    reference.insert(reference.end(), kSystems.begin(), kSystems.end());
    reference.insert(reference.end(), {"in/last.txt", "alone-last.txt"});
    ASSERT_EQ(Run(reference).status, 0);
    EXPECT_EQ(ReadFile(Path("out/last.txt")), ReadFile(Path("alone-last.txt")));

    struct Case {
        std::vector<std::string> arguments;
        std::string message;
    };
    const Case refusals[] = {
        {{"--output-dir", "out", "in/first.csv", "other/first.csv"},
         "in/first.csv and other/first.csv would give the same output out/first.csv\n"},
        {{"--output-dir", "in/first.csv", "in/bad.csv"}, "--output-dir: 'in/first.csv' is not a folder\n"},
        {{"--output-dir", "nowhere", "in/bad.csv"}, "--output-dir: 'nowhere' is not a folder\n"},
        {{"--output-dir", "out"}, "give at least one input file\n"},
    };
    WriteFile(Path("out/first.csv"), "old first\n");
    for (const Case& c : refusals) {
        std::vector<std::string> refused = {"file", "--overwrite"};
        refused.insert(refused.end(), kSystems.begin(), kSystems.end());
        refused.insert(refused.end(), c.arguments.begin(), c.arguments.end());
        const Result result = Run(refused);
        EXPECT_EQ(result.status, 2) << result.err;
        EXPECT_TRUE(Contains(result.err, c.message)) << result.err;
    }
    EXPECT_EQ(ReadFile(Path("out/first.csv")), "old first\n");
}

}  // namespace
