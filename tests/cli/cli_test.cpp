// orvalis-cli as a user runs it: arguments and standard input in, bytes and
// exit status out.
#include <gtest/gtest.h>

#include <algorithm>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <iterator>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <gdal_priv.h>
#include <ogrsf_frmts.h>

#include "cli_runner.h"
#include "support/ntv2_writer.h"
#include "support/timed_text.h"

// Runs orvalis-cli as a child process and checks its exit status, the exact text on its two output
// streams and the files it leaves behind. The Cli fixture supplies a scratch folder: tests write
// inputs through Path(), pass bare names to Run(), and read results back from the same folder,
// which is the child's working directory. The statuses expected here are 0 for a finished run, 1
// for refused data, 2 for a usage error, 3 for a file error and 4 for an internal error; a run
// stopped by a signal gives 128 plus its number. WritePolylines builds shapefiles byte by byte so
// that tests can damage known offsets. Snapshot and FeatureCount then tell whether a run changed a
// folder and whether GDAL can read what it wrote.
extern char** environ;

namespace {

using orvalis::cli_test::Cli;
using orvalis::cli_test::Contains;
using orvalis::test_files::ReadFile;
using orvalis::test_files::WriteFile;

TEST_F(Cli, UsageErrorsExitWith2)
{
    // Rows are meant to have one mistake where possible. The long engine row uses system 0, unit 4
    // and datum 12, which other tests run without error, so what remains to be refused is the list
    // of sixteen --in-parm values. In the --round row the option itself is at issue: the one the
    // program takes is --no-round.
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"convert"},
        {"point", "--to", "geo:ed50", "1", "2"},
        {"point", "--from", "utm:61:ed50", "--to", "geo:ed50", "1", "2"},
        {"point", "--from", "utm:33:nad27", "--to", "geo:ed50", "1", "2"},
        {"point", "--from", "gb:34", "--to", "geo:ed50", "1", "2"},
        {"point", "--from", "geo:ed50", "--to", "geo:ed50", "1"},
        {"point", "--from", "geo:ed50", "--to", "geo:ed50", "1", "x"},
        {"point", "--from", "geo:ed50", "--to", "geo:ed50", "--round", "1", "2"},
        {"point", "--from"},
        {"file", "--from", "geo:ed50", "--to", "geo:ed50", "in.csv"},
        {"file", "--from", "geo:ed50", "--to", "geo:ed50", "--lang", "de", "in.csv", "out.csv"},
        {"file", "--from", "geo:ed50", "--to", "geo:ed50", "--threads", "0", "in.csv", "out.csv"},
        {"file", "--from", "geo:ed50", "--to", "geo:ed50", "--threads", "two", "in.csv", "out.csv"},
        {"engine", "--in-sys", "1", "1", "2"},
        {"engine",
         "--in-sys",
         "0",
         "--in-zone",
         "0",
         "--in-unit",
         "4",
         "--in-datum",
         "12",
         "--out-sys",
         "0",
         "--out-zone",
         "0",
         "--out-unit",
         "4",
         "--out-datum",
         "12",
         "--in-parm",
         "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16",
         "1",
         "2"},
        {"engine", "--in-sys", "zero"},
    };
    for (const auto& args : cases) {
        const Result r = Run(args);
        // The arguments are joined into one string so that a failing row can be told from the
        // others, since the loop carries no row names.
        std::string shown;
        for (const auto& a : args)
            shown += a + " ";
        // Three things together make a usage error: status 2, nothing on standard output that a
        // script could take for a result, and a pointer to --help on standard error. The empty
        // command line must meet them as well.
        EXPECT_EQ(r.status, 2) << shown << r.err;
        EXPECT_TRUE(r.out.empty()) << shown;
        EXPECT_TRUE(Contains(r.err, "--help")) << shown << r.err;
    }
}

// Said in the language of --lang where the command line gives one that is
// valid, else in the environment's.
TEST_F(Cli, UsageErrorsInTheChosenLanguage)
{
    // The err field is the whole of standard error, not a part of it, so a row also fails when a
    // message is printed twice or in two languages.
    struct Case {
        std::vector<std::string> args;
        std::string lang;  // LANG
        std::string err;
    };
    const std::vector<std::string> file = {"file", "--from", "geo:ed50", "--to", "geo:ed50"};
    // Takes the base arguments by value and returns the extended copy, so the shared `file` vector
    // stays the same for the rows that follow.
    const auto with = [](std::vector<std::string> args, const std::vector<std::string>& more) {
        args.insert(args.end(), more.begin(), more.end());
        return args;
    };
    // Rows set --lang against LANG in both directions. With --lang en under it_IT.UTF-8 the
    // message is English; with --lang it under C it is Italian. The value "de" is itself the
    // mistake, so it cannot choose a language and the Italian environment decides. Both spellings,
    // "--lang it" and "--lang=it", are covered, with the option before and after the other ones.
    const Case cases[] = {
        {with(file, {"--lang", "it", "--threads", "0", "in.csv", "out.csv"}), "C",
         "orvalis-cli: --threads deve essere da 1 a 256\nProvare 'orvalis-cli file --help'.\n"},
        {with(file, {"--lang=it", "in.csv"}), "C",
         "orvalis-cli: indicare il file di input e il file di output\nProvare 'orvalis-cli file --help'.\n"},
        {{"file", "--lang", "it", "--from", "utm:61:ed50", "--to", "geo:ed50", "in.csv", "out.csv"}, "C",
         "orvalis-cli: --from: 'utm:61:ed50' non è utm:FUSO:DATUM con FUSO da 1 a 60\n"
         "Provare 'orvalis-cli file --help'.\n"},
        {with(file, {"--lang", "en", "--bogus", "in.csv", "out.csv"}), "it_IT.UTF-8",
         "orvalis-cli: unknown option --bogus\nTry 'orvalis-cli file --help'.\n"},
        {with(file, {"--lang", "de", "in.csv", "out.csv"}), "it_IT.UTF-8",
         "orvalis-cli: --lang: 'de' non è it né en\nProvare 'orvalis-cli file --help'.\n"},
        {{"point", "--from", "geo:ed50", "--to", "utm:33:nad27", "1", "2"}, "it_IT.UTF-8",
         "orvalis-cli: --to: datum sconosciuto 'nad27' (ed50, roma40, wgs84, rdn2008 o etrs89)\n"
         "Provare 'orvalis-cli point --help'.\n"},
        {{"point", "--from", "geo:ed50", "--to", "geo:ed50", "--grid-fallback", "1", "2"}, "it_IT.UTF-8",
         "orvalis-cli: --grid-fallback richiede --grid\nProvare 'orvalis-cli point --help'.\n"},
        {{"point", "--from", "geo:ed50", "--to", "geo:ed50", "--grid", "x.gsb:ed50:ED50", "1", "2"}, "it_IT.UTF-8",
         "orvalis-cli: --grid: 'x.gsb:ed50:ED50' nomina due volte lo stesso datum\n"
         "Provare 'orvalis-cli point --help'.\n"},
        {{"convert"}, "it_IT.UTF-8", "orvalis-cli: comando sconosciuto 'convert'\nProvare 'orvalis-cli --help'.\n"},
        {{"point", "--lang", "it", "--from", "gb:east", "--to", "utm:33:ed50", "--grid", "a.gsb", "--local", "l.json",
          "1", "2"},
         "C",
         "orvalis-cli: --local e --grid: una trasformazione locale è calcolata sulla conversione senza griglie\n"
         "Provare 'orvalis-cli point --help'.\n"},
        {{"grid", "--lang", "it", "10", "52"}, "C",
         "orvalis-cli: l'opzione --grid è obbligatoria\nProvare 'orvalis-cli grid --help'.\n"},
        {{"fit", "--lang=it", "--from", "gb:east", "--to", "utm:33:ed50", "--model", "cubic", "pairs.csv"}, "C",
         "orvalis-cli: --model: 'cubic' non è shift, helmert né affine\nProvare 'orvalis-cli fit --help'.\n"},
        {{"fit", "--from", "gb:east", "--to", "utm:33:ed50"}, "it_IT.UTF-8",
         "orvalis-cli: indicare un solo file di punti doppi\nProvare 'orvalis-cli fit --help'.\n"},
    };
    for (const Case& c : cases) {
        // The list given here replaces the default LANG=C instead of adding to it, so the child
        // sees this LANG and the PATH that Start() appends.
        const Result r = Run(c.args, "", {"LANG=" + c.lang});
        EXPECT_EQ(r.status, 2) << c.err;
        EXPECT_EQ(r.err, c.err);
    }
}

// A GDAL module not the program's, found first on the run path: of another
// version it is refused, naming it, as a file error; one that fails with a
// fault of its own is an internal error, not a file error.
TEST_F(Cli, GdalModuleOfAnotherVersionOrFailing)
{
    WriteFile(Path("in.geojson"), R"({"type": "FeatureCollection", "features": [
{"type": "Feature", "properties": {}, "geometry": {"type": "Point", "coordinates": [12.5, 41.9]}}]})");
    // Both systems are the same on purpose: the coordinates need no datum shift, so the outcome
    // depends on whether the GIS formats can be loaded.
    const std::vector<std::string> args = {"file", "--from", "geo:wgs84", "--to", "geo:wgs84", "in.geojson",
                                           "out.geojson"};
    // The directory macros are string literals joined to the variable's name at compile time.
    // LD_LIBRARY_PATH makes the dynamic loader look there before its default places. LANG=C has to
    // be repeated because this list replaces the default environment, and the expected messages
    // are English.
    Result r = Run(args, "", {"LANG=C", "LD_LIBRARY_PATH=" ORVALIS_STALE_GDAL_MODULE_DIR});
    EXPECT_EQ(r.status, 3);
    EXPECT_EQ(r.err, "orvalis-cli: in.geojson: read failed: the GIS formats cannot be loaded: "
                     ORVALIS_STALE_GDAL_MODULE_DIR "/liborvalis-gdal.so: the GDAL module of version 2, this "
                     "program needs version 5\n");
    // The second module is accepted as to its version but throws trouble of its own, so the status
    // moves from 3 to 4 and the message asks the user to report it. The input file is not named,
    // because it is not the cause.
    r = Run(args, "", {"LANG=C", "LD_LIBRARY_PATH=" ORVALIS_FAULTY_GDAL_MODULE_DIR});
    EXPECT_EQ(r.status, 4);
    EXPECT_EQ(r.err, "orvalis-cli: internal error (please report it): the GDAL module: a fault planted by the test\n");
    EXPECT_FALSE(std::filesystem::exists(Path("out.geojson")));
    // The same arguments without the planted directory must succeed. This shows that the two
    // refusals above came from the modules and not from the input; it also needs out.geojson to be
    // absent, since --overwrite is not given.
    r = Run(args);
    EXPECT_EQ(r.status, 0) << r.err;
}

TEST_F(Cli, HelpWithExamples)
{
    for (const std::vector<std::string>& args :
         std::vector<std::vector<std::string>>{{"--help"}, {"point", "--help"}, {"file", "--help"}, {"engine", "-h"},
                                               {"fit", "--help"}, {"grid", "--help"}}) {
        // Help that was asked for is a normal result: status 0 and text on standard output. A
        // usage error does the opposite, with status 2 and its text on standard error.
        const Result r = Run(args);
        EXPECT_EQ(r.status, 0);
        EXPECT_TRUE(Contains(r.out, "Usage: orvalis-cli")) << args[0];
        EXPECT_TRUE(Contains(r.out, "Examples:")) << args[0];
        // Any command can end on a fault of the program's own (exit 4).
        EXPECT_TRUE(Contains(r.out, "4 internal error")) << args[0];
    }
}

TEST_F(Cli, PointRoundsAsTheWindow)
{
    // The window's start values: UTM 33 ED50 to geographic ED50, 8 decimals.
    Result r = Run({"point", "--from", "utm:33:ed50", "--to", "geo:ed50", "654851", "4555903"});
    EXPECT_EQ(r.status, 0) << r.err;
    // The line is "X Y" with one blank between. Its 24 characters, line end included, are the
    // measure for the unrounded case further down.
    EXPECT_EQ(r.out, "16.84499191 41.13895801\n");

    // The system name is accepted in capitals too. --dms appends six fields to the decimal ones:
    // 0.84499191 of a degree is 50.6995146 minutes, and 0.6995146 of a minute is 41.9709 seconds,
    // which gives "16 50 41.9709".
    r = Run({"point", "--from", "UTM:33:ED50", "--to", "geo:ed50", "--dms", "654851", "4555903"});
    EXPECT_EQ(r.out, "16.84499191 41.13895801 16 50 41.9709 41 8 20.2488\n");

    // Unrounded: digits that read back as the same double; cs2cs (+proj=utm
    // +zone=33 +ellps=intl +towgs84=-87,-98,-121 to WGS84) gives 16.844175045
    // 41.137984085 with the same three-parameter shift.
    r = Run({"point", "--from", "utm:33:ed50", "--to", "geo:wgs84", "--no-round", "654851", "4555903"});
    std::istringstream values(r.out);
    double lon = 0, lat = 0;
    values >> lon >> lat;
    // The values are compared with a tolerance because the reference has nine decimals while the
    // program prints the full double. At this scale 1e-7 degrees is about a centimetre on the
    // ground.
    EXPECT_NEAR(lon, 16.844175045, 1e-7);
    EXPECT_NEAR(lat, 41.137984085, 1e-7);
    // A rounded line has 24 characters, so more than 30 can come only from extra digits. Without
    // this check a --no-round that still rounded to 8 decimals would pass the tolerances above.
    EXPECT_GT(r.out.size(), 30u);
}

// --explain names the method and its accuracy (README, "Accuracy") on standard
// error, one line per point; --decimals prints every number with N decimals.
TEST_F(Cli, PointExplainsAndPrintsDecimals)
{
    // Rome lies in region 5 of the corrections (12.395677-16.088351 E, 40.267505-43.696416 N).
    Result r = Run({"point", "--explain", "--from", "gb:east", "--to", "geo:wgs84", "2312000", "4640000"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "local corrections (region 5): ±5 m\n");
    r = Run({"point", "--explain", "--from", "gb:east", "--to", "geo:wgs84"}, "2312000 4640000\n1520000 5030000\n",
            {"LANG=it_IT.UTF-8"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "correzioni locali (regione 5): ±5 m\n"
                     "orvalis-cli: line 2: L'est appartiene al fuso Ovest (32) del Gauss-Boaga: scegliere il fuso "
                     "Ovest\n");

    // echo 12.5 41.9 | cs2cs +proj=longlat +datum=WGS84 +to +proj=utm +zone=33 +datum=WGS84 -f %.2f
    //   -> 292624.88 4641695.88
    r = Run({"point", "--explain", "--decimals", "2", "--from", "geo:wgs84", "--to", "utm:33:wgs84", "12.5", "41.9"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "292624.88 4641695.88\n");
    EXPECT_EQ(r.err, "projection on the same datum: exact (< 1 mm)\n");
    // With 0 decimals the same point is rounded to whole metres and printed without a decimal
    // point: 292624.88 becomes 292625 and 4641695.88 becomes 4641696.
    r = Run({"point", "--decimals", "0", "--from", "geo:wgs84", "--to", "utm:33:wgs84", "12.5", "41.9"});
    EXPECT_EQ(r.out, "292625 4641696\n");
    // These two runs give the other accuracy texts. The method follows from the pair of datums, so
    // the same coordinates read as WGS84 to RDN2008 and as ED50 to WGS84 report different methods
    // and different errors.
    r = Run({"point", "--explain", "--from", "utm:33:wgs84", "--to", "geo:rdn2008", "292625", "4641696"});
    EXPECT_EQ(r.err, "WGS84 taken equal to RDN2008: ±1 m\n");
    r = Run({"point", "--explain", "--from", "utm:33:ed50", "--to", "geo:wgs84", "292625", "4641696"});
    EXPECT_EQ(r.err, "three-parameter shift ED50-WGS84: ±10 m\n");

    // Zero was accepted above; a negative count, 13 and a word are not. They are mistakes on the
    // command line, so the status is 2 and not the 1 of a refused coordinate.
    for (const char* bad : {"-1", "13", "two"}) {
        r = Run({"point", "--decimals", bad, "--from", "geo:wgs84", "--to", "utm:33:wgs84", "12.5", "41.9"});
        EXPECT_EQ(r.status, 2) << bad;
    }
    // The two options contradict each other, a fixed number of decimals against no rounding, and
    // the program refuses the pair instead of letting one win.
    r = Run({"point", "--decimals", "2", "--no-round", "--from", "geo:wgs84", "--to", "utm:33:wgs84", "12.5", "41.9"});
    EXPECT_EQ(r.status, 2);
}

// --decimals on a file: every converted number with N decimals in place of
// six, decimal commas kept, the rest of the line as it was.
TEST_F(Cli, FilePrintsDecimals)
{
    // echo 12.5 41.9 | cs2cs +proj=longlat +datum=WGS84 +to +proj=utm +zone=33 +datum=WGS84 -f %.5f
    //   -> 292624.87525 4641695.87791
    struct Case {
        std::string_view decimals;
        std::string_view input;
        std::string_view output;
    };
    // From 292624.87525 and 4641695.87791, one decimal gives 292624.9 and 4641695.9. The second
    // row has commas as decimal marks and a semicolon as separator, and both come back as they
    // were. With 0 decimals no mark is written at all, so the semicolon alone parts the numbers.
    const Case cases[] = {
        {"1", "12.5,41.9,a\n", "292624.9,4641695.9,a\n"},
        {"1", "12,5;41,9;b\n", "292624,9;4641695,9;b\n"},
        {"0", "12.5,41.9,a\n", "292625,4641696,a\n"},
        {"0", "12,5;41,9;b\n", "292625;4641696;b\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        WriteFile(Path("in.csv"), std::string(c.input));
        // --overwrite is needed because out.csv from the previous row is still in the test's
        // folder; without it the second row would be refused.
        const Result r = Run({"file", "--decimals", std::string(c.decimals), "--overwrite", "--from", "geo:wgs84",
                              "--to", "utm:33:wgs84", "in.csv", "out.csv"});
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(ReadFile(Path("out.csv")), c.output);
    }
    const Result r = Run({"file", "--decimals", "13", "--overwrite", "--from", "geo:wgs84", "--to", "utm:33:wgs84",
                          "in.csv", "out.csv"});
    EXPECT_EQ(r.status, 2);
}

// RDN2008 by name and by EPSG code, rounded to centimetres as the window does:
//   echo 42 12.5 | cs2cs EPSG:6706 EPSG:7794 -> 7041363.30 4644780.19
TEST_F(Cli, PointOnRdn2008)
{
    // The program takes X before Y, so longitude 12.5 comes first even for the EPSG names, where
    // cs2cs expects latitude first. The result 7041363.30 is printed as 7041363.3, because
    // rounding to centimetres without --decimals drops trailing zeros.
    for (const auto& [from, to] : {std::pair{"geo:rdn2008", "italy:rdn2008"}, std::pair{"EPSG:6706", "EPSG:7794"},
                                   std::pair{"EPSG:4258", "italy:etrs89"}}) {
        const Result r = Run({"point", "--from", from, "--to", to, "12.5", "42"});
        EXPECT_EQ(r.status, 0) << from << r.err;
        EXPECT_EQ(r.out, "7041363.3 4644780.19\n") << from;
    }
}

TEST_F(Cli, PointReadsPairsFromStandardInput)
{
    // One input per accepted form: a blank, a comma, a comma with blanks around it, and a line
    // ending in CR LF. The blank line is answered with a blank line, so four lines in give four
    // lines out, and the carriage return does not reach the output.
    const Result r = Run({"point", "--from", "geo:wgs84", "--to", "geo:wgs84"}, "12.5 41.5\n-1.25,2\r\n\n 3 , 4 \n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "12.5 41.5\n-1.25 2\n\n3 4\n");
}

TEST_F(Cli, PointStopsAtBadLinesAndRefusedValues)
{
    // The second line holds four numbers and is not a point. What was converted before it is still
    // printed, the third line is not reached, and the status is 1 because the mistake is in the
    // data and not in the options.
    Result r = Run({"point", "--from", "geo:wgs84", "--to", "geo:wgs84"}, "1 2\n1 2 3 4\n4 5\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "1 2\n");
    EXPECT_TRUE(Contains(r.err, "line 2")) << r.err;

    // Geographic input is range-checked as in the window, in the environment's language.
    r = Run({"point", "--from", "geo:ed50", "--to", "utm:33:ed50", "360", "41"});
    // The value 360 is itself refused, so the upper limit of the longitude is excluded although
    // the text says "between". The latitude check that follows does the same with 90, and its
    // Italian text says so outright.
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(Contains(r.err, "Please type a number between -180 and 360")) << r.err;
    r = Run({"point", "--from", "geo:ed50", "--to", "utm:33:ed50", "12", "90"}, "", {"LANG=it_IT.UTF-8"});
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(Contains(r.err, "Inserire un numero strettamente compreso tra -90 e 90")) << r.err;
}

// Numbers are read as the window reads its fields: a sign, blanks around the
// number and an exponent are fine; infinities, NaNs, hexadecimal and values
// beyond a double are not.
TEST_F(Cli, NumbersAreReadAsTheWindowReadsThem)
{
    const std::vector<std::string> geo = {"point", "--from", "geo:wgs84", "--to", "geo:wgs84"};
    const auto with = [&](std::vector<std::string> tail) {
        std::vector<std::string> args = geo;
        args.insert(args.end(), tail.begin(), tail.end());
        return args;
    };
    // The sign, the leading blank and the trailing tab arrive inside single arguments, since no
    // shell splits them. The parser has to deal with the blanks itself.
    Result r = Run(with({"+12.5", " 41.5\t"}));
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "12.5 41.5\n");
    // With no coordinates among the arguments the program reads standard input, so the same number
    // forms are tried on that path: +1.25e1 is 12.5 and +415E-1 is 41.5.
    r = Run(geo, "+1.25e1 +415E-1\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "12.5 41.5\n");
    // Each string would pass a careless parser in its own way: 1e999 overflows a double, 0x10 is a
    // number to strtod, "+-5" has two signs and "4 1" is two numbers in one argument. They are
    // command-line values, so the status is 2, while a bad line on standard input gives 1.
    for (const std::string y : {"inf", "nan", "0x10", "1e999", "+-5", "4 1"}) {
        r = Run(with({"12.5", y}));
        EXPECT_EQ(r.status, 2) << y;
        EXPECT_TRUE(Contains(r.err, "Y: not a number")) << y << r.err;
    }

    // Parameter lists too: blanks after the commas, signs.
    std::vector<std::string> engine = {"engine", "--in-sys",   "0",  "--in-zone",   "0",  "--in-unit",
                                       "4",      "--in-datum", "12", "--out-sys",   "9",  "--out-zone",
                                       "0",      "--out-unit", "2",  "--out-datum", "12", "--out-parm"};
    // The vector ends with --out-parm, so the first string added becomes that option's value. The
    // copy must be taken before `engine` is extended, or the plain run would receive both lists.
    std::vector<std::string> plain = engine;
    plain.insert(plain.end(), {"0,0,0.9996,0,15000000,0,500000", "12", "42"});
    engine.insert(engine.end(), {"0, 0, +0.9996,0,15000000 ,0,500000", "12", "42"});
    const Result expected = Run(plain);
    r = Run(engine);
    EXPECT_EQ(r.status, 0) << r.err;
    // The two runs are compared with each other instead of with fixed numbers, because what
    // matters is that blanks and a plus sign inside the list change nothing.
    EXPECT_EQ(r.out, expected.out);
}

TEST_F(Cli, FullStandardOutputIsAFileError)
{
    // Writes to /dev/full fail with ENOSPC, which stands for a full disk. The path is also handed
    // on to Wait(), which then leaves standard output unread.
    const Result r = Run({"point", "--from", "geo:wgs84", "--to", "geo:wgs84", "1", "2"}, "", {"LANG=C"}, "/dev/full");
    EXPECT_EQ(r.status, 3);
    EXPECT_TRUE(Contains(r.err, "standard output: write failed: No space left on device")) << r.err;
}

TEST_F(Cli, PointOutsideTheAreaIsFlagged)
{
    Result r = Run({"point", "--from", "gb:east", "--to", "utm:33:ed50"}, "2654870 4555930\n2600000 3500000\n");
    EXPECT_EQ(r.status, 1);
    // A point outside the area does not stop the run: it leaves "-1 -1" in its place, so output
    // lines still match input lines, and one such point is enough to make the final status 1.
    EXPECT_EQ(r.out, "634929 4556116\n-1 -1\n");  // Gauss-Boaga to UTM ED50: whole metres
    EXPECT_TRUE(Contains(r.err, "line 2: The coordinates are not in the Gauss-Boaga datum suitability area")) << r.err;
    // In the language of --lang, whatever the environment's.
    r = Run({"point", "--lang", "it", "--from", "gb:east", "--to", "utm:33:ed50", "2600000", "3500000"}, "",
            {"LANG=C"});
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(Contains(r.err, "Le coordinate non rientrano nell'area di applicabilità del datum Gauss-Boaga"))
        << r.err;
}

// Many lines are converted in blocks: every line, blank line and message
// comes in its place, and the run stops at the first line that is not a pair.
TEST_F(Cli, PointReadsManyLinesInOrder)
{
    std::string input, out, err;
    for (int i = 1; i <= 12000; ++i) {
        if (i % 5000 == 0) {
            input += "2600000 3500000\n";
            out += "-1 -1\n";
            err += "orvalis-cli: line " + std::to_string(i) +
                   ": The coordinates are not in the Gauss-Boaga datum suitability area\n";
        } else if (i % 3001 == 0) {
            input += "\n";
            out += "\n";
        } else {
            input += "2654870 4555930\n";
            out += "634929 4556116\n";  // as PointOutsideTheAreaIsFlagged gives it
        }
    }
    input += "1 2 3 4\n2654870 4555930\n";
    err += "orvalis-cli: line 12001: expected two or three numbers, X Y [H] or X,Y[,H]: '1 2 3 4'\n";
    const Result r = Run({"point", "--from", "gb:east", "--to", "utm:33:ed50"}, input);
    EXPECT_EQ(r.status, 1);
    // Compared as a plain condition, so a mismatch does not print two texts of twelve thousand
    // lines; the messages below are few and are shown in full.
    EXPECT_TRUE(r.out == out);
    EXPECT_EQ(r.err, err);
}

// At the eastern edge of the area, 12.5° from the meridian of zone 32 through
// which the correction passes: the projection there keeps the point inside
// (Snyder's series used to move it out), so it converts, in degrees, minutes
// and seconds too.
TEST_F(Cli, PointAtTheEasternEdgeInDegreesMinutesSeconds)
{
    const Result r = Run({"point", "--from", "geo:roma40", "--to", "geo:ed50", "--dms"}, "12.5 41.9\n21.46295 40\n");
    EXPECT_EQ(r.status, 0) << r.err;
    const std::string first = "12.500705 41.901666 12 30 2.538 41 54 5.9976\n";
    ASSERT_EQ(r.out.substr(0, first.size()), first);
    // 21°27'49.5" E 40°00'06" N, a few tens of metres from the engine's own shift.
    EXPECT_EQ(r.out.substr(first.size(), 7), "21.4637") << r.out;
    // The seconds are matched up to their decimal point and no further, so small changes in the
    // projection's last digits do not break the test while an error of a second does.
    EXPECT_TRUE(Contains(r.out.substr(first.size()), " 21 27 49.") && Contains(r.out.substr(first.size()), " 40 0 5."))
        << r.out;
}

TEST_F(Cli, PointThatCannotBeConvertedIsFlagged)
{
    // Geographic ROMA40 to UTM 34 ED50 inside the area: the corrected branch needs a Gauss-Boaga zone 34.
    const Result r = Run({"point", "--from", "geo:roma40", "--to", "utm:34:ed50"}, "18.2 40.3\n25 40\n");
    EXPECT_EQ(r.status, 1);
    // No number that could pass for a result, and the lines still pair with the input's.
    EXPECT_TRUE(r.out.starts_with("\n")) << r.out;
    // Both points are refused, and each still takes up one line. The first line is empty, as the
    // check above shows, so a reader that pairs lines with its input stays in step.
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 2);
    EXPECT_FALSE(Contains(r.out, "nan")) << r.out;
    EXPECT_TRUE(Contains(r.err, "line 1: the point cannot be converted into the output system")) << r.err;
    const Result italian = Run({"point", "--from", "geo:roma40", "--to", "utm:34:ed50"}, "18.2 40.3\n", {"LANG=it_IT.UTF-8"});
    EXPECT_TRUE(Contains(italian.err, "il punto non può essere convertito nel sistema di output")) << italian.err;
}

TEST_F(Cli, EngineGivesEveryArgument)
{
    // The numeric codes describe the conversion of the point tests, UTM zone 33 to geographic
    // degrees, so the first pair must give the same longitude and latitude as
    // PointRoundsAsTheWindow. Positions in this vector matter below, where one element is
    // replaced.
    const std::vector<std::string> utm_to_geo = {"engine", "--in-sys",   "1", "--in-zone",   "33", "--in-unit",
                                                 "2",      "--in-datum", "4", "--out-sys",   "0",  "--out-zone",
                                                 "0",      "--out-unit", "4", "--out-datum", "4"};
    Result r = Run(utm_to_geo, "654851 4555903\n500000,0\n");
    EXPECT_EQ(r.status, 0) << r.err;
    std::istringstream lines(r.out);
    double lon = 0, lat = 0;
    // Starts at -1, which is not an expected code, so a line without its third field cannot pass
    // for error 0.
    int err = -1;
    lines >> lon >> lat >> err;
    EXPECT_NEAR(lon, 16.84499191, 1e-8);
    EXPECT_NEAR(lat, 41.13895801, 1e-8);
    EXPECT_EQ(err, 0);
    lines >> lon >> lat >> err;
    // Easting 500000 is the central meridian of a UTM zone, 15° E for zone 33, and northing 0 is
    // the equator. The answer is known without a reference program, so the tolerance can be very
    // tight.
    EXPECT_NEAR(lon, 15.0, 1e-12);
    EXPECT_NEAR(lat, 0.0, 1e-12);

    // An illegal input system: error 1, the pair is not written.
    std::vector<std::string> bad = utm_to_geo;
    // Element 2 is the value that follows --in-sys, after "engine" and the option itself. Adding
    // an argument in front of it would make this line change something else.
    bad[2] = "32";
    r = Run(bad, "1 2\n");
    // In engine mode the error code is part of the output, so a refused pair still exits with 0
    // and the caller must look at the third field. The two values print as nan, not as leftover
    // numbers.
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "nan nan 1\n");

    // A Gauss-Boaga zone the engine refuses: error 11, screen report on.
    r = Run({"engine",     "--in-sys",    "31",        "--in-zone",  "34",         "--in-unit", "2",
             "--in-datum", "20",          "--out-sys", "0",          "--out-zone", "0",         "--out-unit",
             "4",          "--out-datum", "20",        "--err-mode", "0",          "1",         "2"});
    // Looks for the result line inside the output instead of comparing all of it, because with
    // --err-mode 0 the engine's own report may stand beside it.
    EXPECT_TRUE(Contains(r.out, "nan nan 11\n")) << r.out;
}

TEST_F(Cli, FileConvertsAndReports)
{
    WriteFile(Path("in.csv"), "12.5,41.5\r\n");
    Result r = Run({"file", "--from", "geo:wgs84", "--to", "geo:wgs84", "in.csv", "out.csv"});
    EXPECT_EQ(r.status, 0) << r.err;
    // A text file gets six decimals in degrees, trailing zeros included, and keeps its CR LF line
    // end.
    EXPECT_EQ(ReadFile(Path("out.csv")), "12.500000,41.500000\r\n");
    // The time varies: tenths of a second.
    EXPECT_TRUE(orvalis::test_text::WithTenths(r.err, "orvalis-cli: Conversion completed: 1 line in ", '.',
                                                " s\nprojection on the same datum: 1 point, exact (< 1 mm)\n"))
        << r.err;
    EXPECT_TRUE(r.out.empty());

    // An existing output is replaced only with --overwrite.
    WriteFile(Path("out.csv"), "keep");
    // Without --overwrite an existing output counts as refused data, status 1, and must keep its
    // content; the message names the option that would allow the replacement.
    r = Run({"file", "--from", "geo:wgs84", "--to", "geo:wgs84", "in.csv", "out.csv"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(ReadFile(Path("out.csv")), "keep");
    EXPECT_TRUE(Contains(r.err, "--overwrite")) << r.err;
    r = Run({"file", "--from", "geo:wgs84", "--to", "geo:wgs84", "--overwrite", "--lang", "it", "in.csv", "out.csv"});
    EXPECT_EQ(r.status, 0);
    // Under --lang it the time has a decimal comma, but the file compared below still has decimal
    // points: the language governs the messages and not the data.
    EXPECT_TRUE(orvalis::test_text::WithTenths(r.err, "orvalis-cli: Conversione completata: 1 riga in ", ',',
                                                " s\nproiezione sullo stesso datum: 1 punto, esatta (< 1 mm)\n"))
        << r.err;
    EXPECT_EQ(ReadFile(Path("out.csv")), "12.500000,41.500000\r\n");
}

// The number of threads changes neither the output nor the messages.
TEST_F(Cli, ThreadsChangeNothingButTheTime)
{
    // Sixty thousand lines with different coordinates: a block written out of order changes the
    // file, which repeated lines would hide.
    std::string lines;
    for (int i = 0; i < 60000; ++i)
        lines += std::to_string(600000 + i) + ".5," + std::to_string(4500000 + i) + ".25,label\n";
    WriteFile(Path("in.csv"), lines);
    WriteFile(Path("bad.csv"), lines + "1.2.3,4\n" + lines);
    const std::vector<std::string> convert = {"file", "--from", "utm:33:ed50", "--to", "geo:wgs84", "--overwrite"};
    std::vector<std::string> args = convert;
    args.insert(args.end(), {"--threads", "1", "in.csv", "one.csv"});
    ASSERT_EQ(Run(args).status, 0);
    for (const char* threads : {"2", "5"}) {
        args = convert;
        args.insert(args.end(), {"--threads", threads, "in.csv", "more.csv"});
        const Result r = Run(args);
        EXPECT_EQ(r.status, 0) << threads << r.err;
        // The output of one thread is the reference, compared byte for byte but not printed on a
        // mismatch, since each file has 60000 lines.
        EXPECT_TRUE(ReadFile(Path("more.csv")) == ReadFile(Path("one.csv"))) << threads;
    }
    for (const char* threads : {"1", "2"}) {
        args = convert;
        args.insert(args.end(), {"--threads", threads, "bad.csv", "bad-out.csv"});
        const Result r = Run(args);
        EXPECT_EQ(r.status, 1) << threads;
        EXPECT_EQ(r.err, "orvalis-cli: bad.csv: line 60001: Error reading file: \"1.2.3\" is not a number\n"
                         "orvalis-cli: Conversion stopped\n")
            << threads;
        EXPECT_FALSE(std::filesystem::exists(Path("bad-out.csv"))) << threads;
    }
}

// A shapefile of one polyline per vertex list, with its index and table,
// laid out by the ESRI Shapefile Technical Description.
void WritePolylines(const std::filesystem::path& main, const std::vector<std::vector<std::pair<double, double>>>& lines)
{
    // Shapefiles mix byte orders: the file code, lengths, record numbers and index entries are
    // big-endian, the rest little-endian. The shifts go through an unsigned value, so the result
    // does not depend on the machine.
    const auto big = [](std::int32_t v) {
        const auto u = static_cast<std::uint32_t>(v);
        return std::string{static_cast<char>(u >> 24), static_cast<char>(u >> 16), static_cast<char>(u >> 8),
                           static_cast<char>(u)};
    };
    // Copies the value as it lies in memory, so it gives little-endian bytes on a little-endian
    // machine. The type of the argument sets the width, which is why callers name std::int32_t or
    // std::int16_t.
    const auto little = [](auto v) { return std::string(reinterpret_cast<const char*>(&v), sizeof v); };
    // The box starts inverted, with huge minima and tiny maxima, so the first vertex replaces all
    // four numbers. The order is xmin, ymin, xmax, ymax, and a polyline without vertices would
    // leave its box inverted.
    double box[4] = {1e300, 1e300, -1e300, -1e300};
    std::string records, index;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::string content = little(std::int32_t{3});
        double record_box[4] = {1e300, 1e300, -1e300, -1e300};
        for (const auto& [x, y] : lines[i]) {
            record_box[0] = std::min(record_box[0], x), record_box[1] = std::min(record_box[1], y);
            record_box[2] = std::max(record_box[2], x), record_box[3] = std::max(record_box[3], y);
        }
        for (int k = 0; k < 4; ++k) {
            content += little(record_box[k]);
            // The first two numbers are minima and the last two maxima, so the file's box takes in
            // one record's box at a time.
            box[k] = k < 2 ? std::min(box[k], record_box[k]) : std::max(box[k], record_box[k]);
        }
        // One part, the number of points, and the part's start at point 0. With the type (4 bytes)
        // and box (32) before them, the part index lies at byte 44 of the content, which
        // FaultsLeaveTheOldOutput relies on.
        content += little(std::int32_t{1}) + little(static_cast<std::int32_t>(lines[i].size())) + little(std::int32_t{0});
        for (const auto& [x, y] : lines[i])
            content += little(x) + little(y);
        // Offsets and lengths are counted in 16-bit words. The first record starts at byte 100,
        // written as 50. This must run before `records` grows, because its present size is where
        // the new record begins.
        index += big(static_cast<std::int32_t>((100 + records.size()) / 2)) +
                 big(static_cast<std::int32_t>(content.size() / 2));
        // Records are numbered from 1, and the length leaves out the 8-byte record header. A line
        // of two points has 80 bytes of content, so the next record starts at 100 + 8 + 80 = 188,
        // the byte named in a message further down.
        records += big(static_cast<std::int32_t>(i + 1)) + big(static_cast<std::int32_t>(content.size() / 2)) + content;
    }
    const auto header = [&](std::size_t length) {
        // The fields add up to 100 bytes: 4 for the file code, 20 unused, 4 for the length in
        // words, 4 for the version, 4 for the shape type, 32 for the box and 32 zeros for the
        // unused Z and M ranges. The box therefore starts at byte 36.
        std::string h = big(9994) + std::string(20, '\0') + big(static_cast<std::int32_t>(length / 2)) +
                        little(std::int32_t{1000}) + little(std::int32_t{3});
        for (double v : box)
            h += little(v);
        return h + std::string(32, '\0');
    };
    WriteFile(main, header(100 + records.size()) + records);
    std::filesystem::path companion = main;
    // replace_extension() changes the path in place and returns it, so the same variable serves
    // for the table too. The index repeats the header, with its own length.
    WriteFile(companion.replace_extension("shx"), header(100 + index.size()) + index);
    // dBase III: one numeric field ID, one row per record.
    std::string dbf = std::string{3, 126, 1, 1} + little(static_cast<std::int32_t>(lines.size())) +
                      little(std::int16_t{65}) + little(std::int16_t{11}) + std::string(20, '\0');
    // The field descriptor is 32 bytes, like the header before it, and a carriage return ends the
    // list: 32 + 32 + 1 = 65, the header size written above. Braces in std::string{10, 0} give two
    // bytes, width 10 and no decimals; parentheses would mean a repeat count.
    dbf += std::string("ID") + std::string(9, '\0') + "N" + std::string(4, '\0') + std::string{10, 0} +
           std::string(14, '\0') + "\r";
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string id = std::to_string(i);
        // A row is 11 bytes: a blank that marks it as not deleted, then the number aligned right
        // in 10 columns.
        dbf += " " + std::string(10 - id.size(), ' ') + id;
    }
    WriteFile(companion.replace_extension("dbf"), dbf + "\x1a");
}

std::vector<std::string> FolderNames(const std::filesystem::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    // directory_iterator gives no particular order, so the names are sorted to make the result
    // repeatable. Subfolders appear by name and are not entered.
    std::sort(names.begin(), names.end());
    return names;
}

// Every entry under a folder by its relative name: a file's bytes, a link's
// target, "(folder)" or "(other)". Links are not followed.
std::map<std::string, std::string> Snapshot(const std::filesystem::path& folder, const std::string& prefix = "")
{
    std::map<std::string, std::string> entries;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = prefix + entry.path().filename().string();
        // symlink_status() looks at the link itself, and the link test comes first. The tests keep
        // links to /dev/zero, to nothing and to themselves, and following those would read without
        // end or throw.
        const std::filesystem::file_status status = std::filesystem::symlink_status(entry.path());
        if (std::filesystem::is_symlink(status)) {
            entries[name] = "-> " + std::filesystem::read_symlink(entry.path()).string();
        } else if (std::filesystem::is_regular_file(status)) {
            entries[name] = ReadFile(entry.path());
        } else if (std::filesystem::is_directory(status)) {
            entries[name] = "(folder)";
            // Entries in subfolders get names such as "real/target.shp", so one flat map covers
            // the tree and two snapshots can be compared by name.
            entries.merge(Snapshot(entry.path(), name + "/"));
        } else {
            // Pipes land here and are noted without being opened; opening one that has no writer
            // would block the test.
            entries[name] = "(other)";
        }
    }
    return entries;
}

// The features of every layer, as GDAL reads them; -1 when it cannot open the file.
long long FeatureCount(const std::string& path)
{
    // GDAL needs its drivers registered before Open(), and repeating the call does no harm. The
    // smart pointer closes the dataset on return, so the file is not held open in the next row.
    GDALAllRegister();
    GDALDatasetUniquePtr dataset(GDALDataset::Open(path.c_str(), GDAL_OF_VECTOR | GDAL_OF_READONLY));
    if (!dataset)
        return -1;
    long long count = 0;
    for (OGRLayer* layer : dataset->GetLayers())
        count += layer->GetFeatureCount(TRUE);
    return count;
}

// Whatever stops a conversion, the user ends with exactly the old output (or
// none, when there was none), every input byte for byte as it was, and a
// message that says what, where and why. The rows that complete say what
// they change instead.
TEST_F(Cli, FaultsLeaveTheOldOutput)
{
    std::string many;
    // About 10 MB of text (400000 lines of 26 bytes), so that the signal rows find the program
    // still writing, and the size limit of 1 KiB is passed early.
    for (int i = 0; i < 400000; ++i)
        many += "654851.5,4555903.25,label\n";
    WriteFile(Path("many.csv"), many);
    WriteFile(Path("bad-middle.csv"), "654851,4555903\n654852,4555904\nEasting\n654853,4555905\n");
    WriteFile(Path("bad-number.csv"), "654851,4555903\n1.2.3,4555904\n");
    // Outside the area ROMA40 -> UTM 34 is refused; inside it cannot be converted.
    WriteFile(Path("unconvertible.csv"), "18.2,40.3\n25,40\n");
    WriteFile(Path("latitude.csv"), "16,41\n16,95\n");
    // The bad line is number 6: one pair, then four blank lines, one of them with a lone carriage
    // return. A counter that skipped blank lines would say 2.
    WriteFile(Path("blank-lines.csv"), "654851,4555903\n\n\r\n\n\nEasting\n");
    WriteFile(Path("comma-then-point.csv"), "654851,5;4555903,25\n654852;4555904,5\n654851.5;4555903.25\n");
    WriteFile(Path("point-then-comma.csv"), "654851.5;4555903.25\n654851,5;4555903\n");
    WriteFile(Path("whole-commas.csv"), "654851,5;4555903\n654852;4555904,5\n654853;4555905\n");
    // The literal is split after the mark because a hex escape takes as many hex digits as follow:
    // joined, the 6 of the coordinate would become part of \xBF.
    WriteFile(Path("bom.csv"), "\xEF\xBB\xBF" "654851.5,4555903.25,Bari\n");
    std::vector<std::vector<std::pair<double, double>>> lines(40, {{2654870, 4555930}, {2654970, 4556030}});
    WritePolylines(Path("roads.shp"), lines);
    WritePolylines(Path("libya.shp"), {{{2654870, 4555930}, {2654970, 4556030}},
                                      {{2654870, 4555930}, {2600000, 3500000}, {2654970, 4556030}}});
    // The header box lies inside the area: only the vertex tells.
    std::string libya = ReadFile(Path("libya.shp"));
    const double inside[4] = {2654870, 4555930, 2654970, 4556030};
    // Overwrites the 32 bytes at offset 36, the four doubles of the header's box, with the extent
    // of the first record.
    libya.replace(36, 32, std::string(reinterpret_cast<const char*>(inside), 32));
    WriteFile(Path("libya.shp"), libya);
    // A box of zeros, as some writers leave it: the records decide.
    WritePolylines(Path("zerobox.shp"), lines);
    std::string zerobox = ReadFile(Path("zerobox.shp"));
    zerobox.replace(36, 32, std::string(32, '\0'));
    WriteFile(Path("zerobox.shp"), zerobox);
    // The first record's first part index (after its header, type, box and counts) made -3.
    WritePolylines(Path("badpart.shp"), lines);
    std::string badpart = ReadFile(Path("badpart.shp"));
    const std::int32_t minus_three = -3;
    // 100 bytes of file header, 8 of record header and 44 of type, box and counts lead to byte
    // 152, the first part index. The message expected for it counts parts from 1 and reports the
    // value against the record's 2 points.
    badpart.replace(100 + 8 + 44, 4, std::string(reinterpret_cast<const char*>(&minus_three), 4));
    WriteFile(Path("badpart.shp"), badpart);
    // A table of 2 rows for 40 shapes.
    WritePolylines(Path("shortdbf.shp"), lines);
    WritePolylines(Path("two.shp"), {{{2654870, 4555930}, {2654970, 4556030}}, {{2654870, 4555930}, {2654970, 4556030}}});
    // copy_file() throws on an existing target unless told to overwrite, and shortdbf.dbf was just
    // written with 40 rows.
    std::filesystem::copy_file(Path("two.dbf"), Path("shortdbf.dbf"), std::filesystem::copy_options::overwrite_existing);
    WritePolylines(Path("nodbf.shp"), lines);
    std::filesystem::remove(Path("nodbf.dbf"));
    WritePolylines(Path("dirdbf.shp"), lines);
    std::filesystem::remove(Path("dirdbf.dbf"));
    // A folder in the place of the table fails on reading for root as well, which a file without
    // read permission would not.
    std::filesystem::create_directory(Path("dirdbf.dbf"));
    // As Windows tools write them.
    WritePolylines(Path("STRADE.SHP"), lines);
    // WritePolylines gives the companions lower-case extensions whatever the main file has, so
    // they are renamed to make the whole set upper case.
    std::filesystem::rename(Path("STRADE.shx"), Path("STRADE.SHX"));
    std::filesystem::rename(Path("STRADE.dbf"), Path("STRADE.DBF"));
    WriteFile(Path("STRADE.CPG"), "UTF-8");
    // An endless input without a line end. It tests the limit on line length: without one the
    // program would read until memory ran out.
    ASSERT_EQ(::symlink("/dev/zero", Path("zero.csv").c_str()), 0);
    ASSERT_EQ(::mkfifo(Path("fifo.csv").c_str(), 0600), 0);
    // A grid whose first node shifts by 1e30 arc seconds.
    orvalis::test_ntv2::Ntv2File absurd = orvalis::test_ntv2::ItalySample();
    // The grid stores shifts as 32-bit floats, so 1e30 comes back as
    // 1000000015047466219876688855040, the number in the expected message.
    absurd.subgrids[0].shifts[0].lat_seconds = 1e30;
    orvalis::test_ntv2::WriteNtv2(Path("absurd.gsb"), absurd);

    // Every GDAL format from 300 points around Rome; "cut" copies lose their end.
    std::string points = R"({"type": "FeatureCollection", "features": [)";
    for (int i = 0; i < 300; ++i)
        points += std::string(i > 0 ? "," : "") + R"({"type": "Feature", "properties": {"n": )" + std::to_string(i) +
                  R"(}, "geometry": {"type": "Point", "coordinates": [)" + std::to_string(12.4 + i * 1e-3) + ", " +
                  std::to_string(41.8 + i * 1e-3) + "]}}";
    WriteFile(Path("points.json"), points + "]}");
    struct GdalFormat {
        std::string extension;
        std::string driver;
        double kept;  // of the file in its cut copy
    };
    const GdalFormat formats[] = {{"geojson", "GeoJSON", 0.9}, {"gpx", "GPX", 0.9}, {"kml", "KML", 0.9},
                                  {"gml", "GML", 0.9},         {"fgb", "FlatGeobuf", 0.2}, {"gpkg", "GPKG", 0.5},
                                  {"dxf", "DXF", 0.9}};
    for (const GdalFormat& f : formats) {
        // Each format is made by ogr2ogr, so the test needs that program installed. The GML run
        // also leaves pts.xsd beside pts.gml, the schema that two later rows try to overwrite. For
        // GPX the layer is renamed to waypoints, one of that format's own layer names.
        const std::string made = "pts." + f.extension;
        const std::string command = "cd " + dir_.path().string() + " && ogr2ogr -f " + f.driver + " " + made +
                                    " points.json" + (f.driver == "GPX" ? " -nln waypoints" : "") + " 2>/dev/null";
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
        const std::string bytes = ReadFile(Path(made));
        WriteFile(Path("cut." + f.extension), bytes.substr(0, static_cast<std::size_t>(bytes.size() * f.kept)));
    }
    std::filesystem::remove(Path("points.json"));
    // A GeoPackage that another program holds open with changes in its log.
    std::filesystem::copy_file(Path("pts.gpkg"), Path("open.gpkg"));
    // A log that is not empty is what makes the GeoPackage count as in use. The bytes are filler:
    // the row expects a refusal before they could matter.
    WriteFile(Path("open.gpkg-wal"), std::string(4096, 'w'));
    WriteFile(Path("open.gpkg-shm"), std::string(32768, 's'));
    // A schema of the input reached through the output's name.
    std::filesystem::create_directory(Path("sub"));
    // A relative link is resolved from the folder that holds it, hence "../". Writing
    // sub/linked.gml would put its schema at sub/linked.xsd, and so through the link into the
    // input's pts.xsd.
    ASSERT_EQ(::symlink("../pts.xsd", Path("sub/linked.xsd").c_str()), 0);
    // Neither this link nor the looping one leads to a file, so a check that follows links would
    // find nothing there. Their rows run without --overwrite and expect the link itself to count
    // as an existing output.
    ASSERT_EQ(::symlink("nowhere/at-all.csv", Path("dangling.csv").c_str()), 0);
    ASSERT_EQ(::symlink("loop.csv", Path("loop.csv").c_str()), 0);
    // An old shapefile set with the spatial indexes of its own features.
    const auto old_shapefile = [this](const std::string& stem) {
        // Writes the set with one old line and a foreign .prj. The index files are added by the
        // row loop, after this call.
        WritePolylines(Path(stem + ".shp"), {{{1, 2}, {3, 4}}});
        WriteFile(Path(stem + ".prj"), "PROJCS[\"NAD27 of an old run\"]");
    };
    std::filesystem::create_directory(Path("real"));
    WritePolylines(Path("real/target.shp"), {{{1, 2}, {3, 4}}});
    // The main file alone is a link; its companions exist only under real/. The row that replaces
    // it therefore shows whether they are looked for beside the link or beside its target.
    ASSERT_EQ(::symlink("real/target.shp", Path("linked.shp").c_str()), 0);

    const std::vector<std::string> utm = {"--from", "utm:33:ed50", "--to", "geo:wgs84"};
    const std::vector<std::string> gb = {"--from", "gb:east", "--to", "utm:33:ed50"};
    const std::vector<std::string> roma = {"--from", "geo:roma40", "--to", "utm:34:ed50"};
    const std::vector<std::string> geo = {"--from", "geo:wgs84", "--to", "gb:east"};
    const std::vector<std::string> wgs84 = {"--from", "geo:wgs84", "--to", "geo:wgs84"};
    const std::vector<std::string> grid = {"--from", "geo:roma40", "--to", "geo:rdn2008", "--grid", "absurd.gsb"};
    using Entries = std::map<std::string, std::string>;
    // The members after `message` have defaults, so a plain row stops there. `message` is a part
    // of standard error, `signal` 0 sends none, and `fresh` also marks rows whose output is not
    // out.csv or out.shp and is prepared elsewhere.
    struct Case {
        std::string name;
        std::vector<std::string> systems;
        std::string input;
        std::string output;  // an old output of that name exists (out.csv, out.shp) unless `fresh`
        int status;
        std::string message;
        int signal = 0;
        int file_size_blocks = 0;
        bool fresh = false;
        std::string lang = "en";
        bool overwrite = true;
        // For a run that completes: what it changed, from the entries before.
        std::function<void(const Entries& before)> changed = nullptr;
    };
    // For the signal rows the status is 128 plus the signal's number, for example 128 + 15 = 143
    // for SIGTERM and 128 + 2 = 130 for SIGINT. Wait() also requires a normal exit, so the program
    // has to catch the signal, clean up and leave with that status itself. The rows with a 2 near
    // the end run under a limit of two 512-byte blocks.
    std::vector<Case> cases = {
        {"bad line in the middle", utm, "bad-middle.csv", "out.csv", 1,
         "bad-middle.csv: line 3: Error reading file: the line is not number, separator, number\n"
         "orvalis-cli: Conversion stopped\n"},
        {"bad number, Italian", utm, "bad-number.csv", "out.csv", 1,
         "bad-number.csv: riga 2: Errore durante la lettura del file: \"1.2.3\" non è un numero\n"
         "orvalis-cli: Conversione interrotta\n",
         0, 0, false, "it"},
        {"bad line after blank lines, counted as an editor counts", utm, "blank-lines.csv", "out.csv", 1,
         "blank-lines.csv: line 6: Error reading file: the line is not number, separator, number\n"},
        {"decimal point in a file of decimal commas", utm, "comma-then-point.csv", "out.csv", 1,
         "comma-then-point.csv: line 3: Error reading file: the line does not follow the file's decimal commas "
         "(decided at line 1)\n"},
        {"decimal comma in a file of decimal points", utm, "point-then-comma.csv", "out.csv", 1,
         "point-then-comma.csv: line 2: Error reading file: the line has decimal commas in a file of decimal "
         "points (decided at line 1)\n"},
        {"unconvertible pair", roma, "unconvertible.csv", "out.csv", 1,
         "unconvertible.csv: line 1: the pair 18.2 40.3 cannot be converted into the output system\n"},
        {"latitude out of range", geo, "latitude.csv", "out.csv", 1,
         "latitude.csv: line 2: Please type a number between -90 and 90: 16 95\n"},
        {"vertex outside the area", gb, "libya.shp", "out.shp", 1,
         "libya.shp: record 2 (byte 188): The coordinates are not in the Gauss-Boaga datum suitability area: "
         "vertex 2 (2600000 3500000)\n"},
        {"part index -3", gb, "badpart.shp", "out.shp", 3,
         "badpart.shp: record 1 (byte 100): damaged shapefile: part 1 starts at point -3 of 2: invalid part "
         "indices\n"},
        {"table of another length", gb, "shortdbf.shp", "out.shp", 3,
         "shortdbf.dbf: damaged shapefile: the attribute table holds 2 records for 40 shapes\n"},
        {"full disk, text", utm, "many.csv", "out.csv", 3, "out.csv: write failed: File too large\n", 0, 2},
        {"full disk, shapefile", gb, "roads.shp", "out.shp", 3, ": write failed: File too large\n", 0, 2},
        {"SIGTERM", utm, "many.csv", "out.csv", 143, "orvalis-cli: Conversion cancelled\n", SIGTERM},
        {"SIGINT, no old output", utm, "many.csv", "out.csv", 130, "orvalis-cli: Conversion cancelled\n", SIGINT, 0,
         true},
        {"SIGHUP", utm, "many.csv", "out.csv", 129, "orvalis-cli: Conversion cancelled\n", SIGHUP},
        {"SIGUSR1", utm, "many.csv", "out.csv", 138, "orvalis-cli: Conversion cancelled\n", SIGUSR1},
        {"SIGALRM", utm, "many.csv", "out.csv", 142, "orvalis-cli: Conversion cancelled\n", SIGALRM},
        {"SIGPIPE", utm, "many.csv", "out.csv", 141, "orvalis-cli: Conversion cancelled\n", SIGPIPE},
        {"SIGXCPU", utm, "many.csv", "out.csv", 152, "orvalis-cli: Conversion cancelled\n", SIGXCPU},
        {"pipe without a writer, Ctrl-C", utm, "fifo.csv", "out.csv", 130, "orvalis-cli: Conversion cancelled\n",
         SIGINT},
        {"attribute table that cannot be read", gb, "dirdbf.shp", "out.shp", 3,
         "dirdbf.dbf: Can't open input file: Is a directory\n"},
        {"input that cannot be opened", utm, "missing.csv", "out.csv", 3,
         "missing.csv: Can't open input file: No such file or directory\n"},
        {"line without end", utm, "zero.csv", "out.csv", 1,
         "zero.csv: line 1: Error reading file: line longer than 64 MiB\n"},
        {"grid shift of 1e30 seconds", grid, "bad-middle.csv", "out.csv", 3,
         "absurd.gsb: damaged grid file: sub-grid 1 node 3 has a latitude shift of 1000000015047466219876688855040 "
         "arc seconds, beyond any datum shift\n"},
        {"dangling output link", utm, "bad-middle.csv", "dangling.csv", 1,
         "dangling.csv: File already exists: overwrite? Not replaced: add --overwrite", 0, 0, true, "en", false},
        {"looping output link", utm, "bad-middle.csv", "loop.csv", 1,
         "loop.csv: File already exists: overwrite? Not replaced: add --overwrite", 0, 0, true, "en", false},
        {"GML into its own schema (a.gml to a.GML)", wgs84, "pts.gml", "pts.GML", 3,
         "pts.xsd: Can't open output file: is the input file pts.xsd", 0, 0, true},
        {"GML into a link to its schema", wgs84, "pts.gml", "sub/linked.gml", 3,
         "sub/linked.xsd: Can't open output file: is the input file pts.xsd", 0, 0, true},
        {"GeoPackage open in another program", wgs84, "pts.gpkg", "open.gpkg", 3,
         "open.gpkg: Can't open output file: file in use: open.gpkg-wal holds changes not yet written into it",
         0, 0, true},
        // The runs that complete.
        {"byte order mark kept", utm, "bom.csv", "out.csv", 0, "Conversion completed: 1 line", 0, 0, false, "en",
         true, [this](const Entries&) {
             // echo "654851.5 4555903.25" | cs2cs -f "%.6f" EPSG:23033 EPSG:4326: 41.137... 16.844...
             const std::string out = ReadFile(Path("out.csv"));
             // The mark must stay at the very start, with the longitude right after it. The
             // literal is split for the same reason as in the input: 1 and 6 are hex digits.
             EXPECT_TRUE(out.starts_with("\xEF\xBB\xBF" "16.844")) << out;
             EXPECT_TRUE(out.ends_with(",Bari\n")) << out;
         }},
        {"whole numbers in a file of decimal commas", {"--from", "utm:33:ed50", "--to", "utm:33:ed50"},
         "whole-commas.csv", "out.csv", 0, "Conversion completed: 3 lines", 0, 0, false, "en", true,
         [this](const Entries&) {
             // Read as their twins with decimal points, written back with commas.
             WriteFile(Path("whole-points.csv"), "654851.5;4555903\n654852;4555904.5\n654853;4555905\n");
             // The twin is converted in the same folder, which does not disturb the checks: the
             // snapshot of this row was taken before this function is called.
             ASSERT_EQ(Run({"file", "--overwrite", "--from", "utm:33:ed50", "--to", "utm:33:ed50", "whole-points.csv",
                            "points-out.csv"}).status, 0);
             std::string commas = ReadFile(Path("out.csv"));
             EXPECT_EQ(std::count(commas.begin(), commas.end(), '.'), 0) << commas;
             // The separator is a semicolon, so the commas left in the file are decimal marks and
             // can be swapped without touching anything else. The third line has no marks at all
             // and must still be accepted.
             std::replace(commas.begin(), commas.end(), ',', '.');
             EXPECT_EQ(commas, ReadFile(Path("points-out.csv")));
             std::filesystem::remove(Path("whole-points.csv"));
             std::filesystem::remove(Path("points-out.csv"));
         }},
        {"zero header box", gb, "zerobox.shp", "out.shp", 0, "Conversion completed: 40 records"},
        {"upper-case shapefile", gb, "STRADE.SHP", "OUT.SHP", 0, "Conversion completed: 40 records", 0, 0, true,
         "en", true, [this](const Entries& before) {
             // The table is carried over unchanged, and the companions take the upper case of the
             // output's extension.
             EXPECT_EQ(ReadFile(Path("OUT.DBF")), before.at("STRADE.DBF"));
             EXPECT_EQ(ReadFile(Path("OUT.CPG")), "UTF-8");
             EXPECT_TRUE(std::filesystem::exists(Path("OUT.SHX")));
             EXPECT_EQ(FeatureCount(Path("OUT.SHP")), 40);
         }},
        {"stale spatial indexes removed", gb, "roads.shp", "old.shp", 0, "Conversion completed: 40 records", 0, 0,
         true, "en", true, [this](const Entries&) {
             // An index of the old features would point readers to wrong records. The count of 40
             // shows that the new set was read, as the old one held a single line.
             for (const char* index : {"old.qix", "old.sbn", "old.sbx", "old.QIX"})
                 EXPECT_FALSE(std::filesystem::exists(Path(index))) << index;
             EXPECT_EQ(FeatureCount(Path("old.shp")), 40);
         }},
        {"linked shapefile replaced as a set beside its target", gb, "roads.shp", "linked.shp", 0,
         "Conversion completed: 40 records", 0, 0, true, "en", true, [this](const Entries& before) {
             // The first check confirms that the row really started from a link. After it, the
             // link must still be there, no companion may appear beside it, and the new table must
             // lie beside the target.
             EXPECT_EQ(before.at("linked.shp"), "-> real/target.shp");
             EXPECT_TRUE(std::filesystem::is_symlink(Path("linked.shp")));
             EXPECT_FALSE(std::filesystem::exists(Path("linked.shx")));
             EXPECT_FALSE(std::filesystem::exists(Path("linked.dbf")));
             EXPECT_EQ(ReadFile(Path("real/target.dbf")), before.at("roads.dbf"));
             EXPECT_EQ(FeatureCount(Path("real/target.shp")), 40);
         }},
        {"owner, group and mode of the replaced file kept", utm, "bom.csv", "owned.csv", 0,
         "Conversion completed: 1 line", 0, 0, true, "en", true, [this](const Entries&) {
             struct stat st {};
             ASSERT_EQ(::stat(Path("owned.csv").c_str(), &st), 0);
             EXPECT_EQ(st.st_mode & 07777, 0640u);
             // Only root can give a file to another owner, so the owner is compared in that case
             // alone; the mode is compared for any user.
             if (::geteuid() == 0) {
                 EXPECT_TRUE(st.st_uid == 65534 && st.st_gid == 65534) << st.st_uid << ":" << st.st_gid;
             }
         }},
        {"249-byte output name", utm, "bom.csv", std::string(245, 'n') + ".csv", 0, "Conversion completed: 1 line",
         0, 0, true, "en", true, [this](const Entries&) {
             // The temporary name seen elsewhere, a dot, the output's name and ".orvalis-", would
             // take at least 1 + 249 + 9 = 259 bytes here, beyond the usual limit of 255. The
             // program must find a shorter one. The file is removed here because the row loop does
             // not list it.
             EXPECT_TRUE(ReadFile(Path(std::string(245, 'n') + ".csv")).ends_with(",Bari\n"));
             std::filesystem::remove(Path(std::string(245, 'n') + ".csv"));
         }},
        {"stale .gfs removed", wgs84, "pts.gml", "old.gml", 0, "Conversion completed: 300 features", 0, 0, true,
         "en", true, [this](const Entries&) {
             // GDAL can take the layout of a GML file from a .gfs beside it, so one left from the
             // old file could describe the new features wrongly.
             EXPECT_FALSE(std::filesystem::exists(Path("old.gfs")));
             EXPECT_EQ(FeatureCount(Path("old.gml")), 300);
         }},
    };
    // Every GIS format on a full disk (a file-size limit of 1 KiB) and cut short.
    for (const GdalFormat& f : formats) {
        // The wording after "write failed: " is left open, because it depends on the format's
        // driver. The rows are marked fresh since their old outputs, full.*, are written once
        // before the loop.
        cases.push_back({"full disk, " + f.driver, wgs84, "pts." + f.extension, "full." + f.extension, 3,
                         "full." + f.extension + ": write failed: ", 0, 2, true});
        cases.push_back({"cut " + f.driver, wgs84, "cut." + f.extension, "full." + f.extension, 3,
                         "cut." + f.extension + ": read failed: ", 0, 0, true});
    }
    // The old output of each row; the files that complete rows add are removed before the next.
    const std::string old_csv = "old output, kept\n";
    for (const char* name : {"stdin", "stdout", "stderr"})
        WriteFile(Path(name), "");
    for (const GdalFormat& f : formats) {
        // Written once and not renewed: the full-disk row and the cut row of a format both write
        // to this file and both fail, so the second also depends on the first having left it
        // alone.
        WriteFile(Path("full." + f.extension), "old output, kept\n");
    }
    for (const Case& c : cases) {
        // Clears what an earlier row may have written, so a leftover cannot be taken for this
        // row's old output, nor block a row that expects none.
        for (const char* name : {"out.csv", "out.shp", "out.shx", "out.dbf", "out.prj", "out.cpg", "OUT.SHP", "OUT.SHX",
                                 "OUT.DBF", "OUT.PRJ", "OUT.CPG", "old.shp", "old.shx", "old.dbf", "old.prj"})
            std::filesystem::remove(Path(name));
        if (!c.fresh) {
            // Both kinds of old output are made whichever one the row uses, so the snapshot also
            // catches a run that touches the other set.
            WriteFile(Path("out.csv"), old_csv);
            WritePolylines(Path("out.shp"), {{{1, 2}, {3, 4}}});
            WriteFile(Path("out.prj"), "PROJCS[\"NAD27 of an old run\"]");
        }
        if (c.output == "owned.csv") {
            // As root: a file of nobody:nogroup, readable by its group only.
            WriteFile(Path("owned.csv"), old_csv);
            ASSERT_EQ(::chmod(Path("owned.csv").c_str(), 0640), 0);
            if (::geteuid() == 0) {
                ASSERT_EQ(::chown(Path("owned.csv").c_str(), 65534, 65534), 0);
            }
        }
        if (c.output == "old.gml") {
            WriteFile(Path("old.gml"), "<old/>");
            WriteFile(Path("old.gfs"), "<GMLFeatureClassList>of the old file</GMLFeatureClassList>");
        }
        if (c.output == "old.shp") {
            old_shapefile("old");
            for (const char* index : {"old.qix", "old.sbn", "old.sbx", "old.QIX"})
                WriteFile(Path(index), "index of the old features");
        }
        // The three stream files are left out because Start() and the child rewrite them in each
        // run.
        const auto files = [this] {
            Entries entries = Snapshot(dir_.path());
            for (const char* name : {"stdin", "stdout", "stderr"})
                entries.erase(name);
            return entries;
        };
        // Must come after the old outputs are in place and before the child starts; taken later it
        // could already include the temporary file.
        const Entries before = files();
        std::vector<std::string> args = {"file", "--lang", c.lang};
        if (c.overwrite)
            args.push_back("--overwrite");
        args.insert(args.end(), c.systems.begin(), c.systems.end());
        args.insert(args.end(), {c.input, c.output});
        // Start() and Wait() are called separately here because the signal has to go to the
        // running process. The environment is C in every row, so Italian messages come from
        // --lang.
        const pid_t pid = Start(args, "", {"LANG=C"}, "", c.file_size_blocks);
        if (c.signal != 0) {
            // Once the conversion is writing its temporary file; a pipe
            // without a writer never gets that far.
            for (int i = 0; i < 5000 && c.input != "fifo.csv"; ++i) {
                const auto names = FolderNames(dir_.path());
                if (std::any_of(names.begin(), names.end(),
                                [](const std::string& n) { return n.starts_with(".out.csv.orvalis-"); }))
                    break;
                ::usleep(1000);
            }
            // With no temporary file to wait for, 300 ms give the program time to reach the pipe
            // and block on it.
            if (c.input == "fifo.csv")
                ::usleep(300000);
            ::kill(pid, c.signal);
        }
        const Result r = Wait(pid);
        EXPECT_EQ(r.status, c.status) << c.name << ": " << r.err;
        EXPECT_TRUE(Contains(r.err, c.message)) << c.name << ": " << r.err;
        if (c.status != 0) {
            EXPECT_FALSE(Contains(r.err, "Conversion completed")) << c.name;
            // No temporary left, no file added or removed, every file byte for byte as it was.
            const Entries after = files();
            // This pass finds files that were changed or removed, the next one files that were
            // added; it takes both to show that the folder is the same.
            for (const auto& [name, content] : before) {
                const auto found = after.find(name);
                EXPECT_TRUE(found != after.end() && found->second == content) << c.name << ": " << name << " changed";
            }
            for (const auto& [name, content] : after)
                EXPECT_TRUE(before.contains(name)) << c.name << ": " << name << " added";
        } else {
            // Taken before `changed` runs, so files made by that function do not count as left
            // behind. at() throws if the input itself has disappeared.
            const Entries after = files();
            // Every input as it was, nothing left behind.
            EXPECT_EQ(after.at(c.input), before.at(c.input)) << c.name;
            for (const auto& [name, content] : after)
                EXPECT_FALSE(name.find(".orvalis-") != std::string::npos) << c.name << ": " << name;
            // Calling an empty std::function throws, and rows without a check of their own leave
            // it null.
            if (c.changed)
                c.changed(before);
        }
    }
}

TEST_F(Cli, FileRefusals)
{
    WriteFile(Path("in.csv"), "1,2\n");
    WriteFile(Path("in.doc"), "1,2\n");
    WriteFile(Path("bad.shp"), "not a shapefile");
    ASSERT_EQ(::mkfifo(Path("fifo.csv").c_str(), 0600), 0);
    struct Case {
        std::vector<std::string> files;
        int status;
        std::string err;
    };
    // The file in.erv is not created, yet the answer is the one for an unsupported type and not
    // that of a missing file: the extension decides first. Writing onto the input is refused even
    // with --overwrite, and so is a device or a pipe as output.
    const Case cases[] = {
        {{"in.doc", "out.doc"}, 1, "orvalis-cli: Can't determine the input file type\n"},
        {{"in.erv", "out.erv"},
         1,
         "orvalis-cli: This function is not yet implemented\norvalis-cli: Conversion stopped\n"},
        {{"--overwrite", "in.csv", "in.csv"}, 3, "in.csv: Can't open output file: is the input file in.csv"},
        {{"--overwrite", "in.csv", "/dev/full"}, 3, "/dev/full: Can't open output file: exists and is not a regular file"},
        // A pipe is looked at, never opened: nothing waits for a writer.
        {{"in.csv", "fifo.csv"}, 3, "fifo.csv: Can't open output file: exists and is not a regular file"},
        {{"bad.shp", "out.shp"}, 3, "bad.shp: damaged shapefile: shorter than the 100-byte header"},
        {{"--overwrite", "bad.shp", "bad.shp"}, 3, "bad.shp"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = {"file", "--from", "geo:wgs84", "--to", "geo:wgs84"};
        args.insert(args.end(), c.files.begin(), c.files.end());
        const Result r = Run(args);
        EXPECT_EQ(r.status, c.status) << c.files.back() << r.err;
        EXPECT_TRUE(Contains(r.err, c.err)) << r.err;
    }
    // Checked after all rows, including those that named these two files as their own output.
    EXPECT_EQ(ReadFile(Path("in.csv")), "1,2\n");
    EXPECT_EQ(ReadFile(Path("bad.shp")), "not a shapefile");
    EXPECT_FALSE(std::filesystem::exists(Path("out.erv")));
}

// The overwrite question covers every file the conversion replaces.
TEST_F(Cli, OverwriteCoversTheCompanions)
{
    WritePolylines(Path("in.shp"), {{{2654870, 4555930}, {2654970, 4556030}}});
    // Only a companion of the output exists, not out.shp itself, so the refusal has to name
    // out.dbf and must come before the first file is written.
    WriteFile(Path("out.dbf"), "old table");
    const std::vector<std::string> args = {"file", "--from", "gb:east", "--to", "utm:33:ed50", "in.shp", "out.shp"};
    Result r = Run(args);
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(Contains(r.err, "out.dbf: File already exists: overwrite? Not replaced: add --overwrite")) << r.err;
    EXPECT_EQ(ReadFile(Path("out.dbf")), "old table");
    EXPECT_FALSE(std::filesystem::exists(Path("out.shp")));
    std::vector<std::string> overwrite = args;
    // Goes in behind the command word, which has to stay first.
    overwrite.insert(overwrite.begin() + 1, "--overwrite");
    r = Run(overwrite);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(ReadFile(Path("out.dbf")), ReadFile(Path("in.dbf")));
}

// The Italian decimal comma gives the numbers of the same points with dots,
// written back with commas.
TEST_F(Cli, DecimalCommaLinesReadAsTheirDotTwins)
{
    // The separators are a semicolon and a tab, so a comma can only be a decimal mark. The second
    // line adds a negative number, a blank after the tab, a label and a plain line feed.
    WriteFile(Path("comma.csv"), "654851,50;4555903,20\r\n-1,25\t 4555903,75\tBari\n");
    WriteFile(Path("dot.csv"), "654851.50;4555903.20\r\n-1.25\t 4555903.75\tBari\n");
    for (const char* name : {"comma", "dot"}) {
        const Result r = Run({"file", "--from", "utm:33:ed50", "--to", "utm:32:ed50", std::string(name) + ".csv",
                              std::string(name) + "-out.csv"});
        EXPECT_EQ(r.status, 0) << r.err;
    }
    std::string comma = ReadFile(Path("comma-out.csv"));
    const std::string dot = ReadFile(Path("dot-out.csv"));
    EXPECT_EQ(std::count(comma.begin(), comma.end(), '.'), 0) << comma;
    // Swapping the marks afterwards allows a byte-for-byte comparison, which also covers the
    // separators, the line ends and the label.
    std::replace(comma.begin(), comma.end(), ',', '.');
    EXPECT_EQ(comma, dot);
    EXPECT_EQ(std::count(dot.begin(), dot.end(), '\n'), 2);
}

// GDAL reads the output: the .prj names the output system, and every box
// (header and records) encloses the converted vertices, through a
// conversion that bends straight lines (Gauss-Boaga to geographic).
TEST_F(Cli, GdalIdentifiesTheSystemAndFindsEveryShape)
{
    // The shell's exit status is not 0 when either tool is missing, and the test is then skipped,
    // since GDAL's programs serve as the independent reader here.
    if (std::system("command -v ogrinfo >/dev/null 2>&1 && command -v gdalsrsinfo >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "ogrinfo and gdalsrsinfo (Debian package gdal-bin) are not installed";
    // A long line whose middle vertex bulges out of the box of its two ends
    // once converted.
    WritePolylines(Path("in.shp"), {{{2550000, 4450000}, {2650000, 4650000}, {2750000, 4450000}},
                                    {{2600000, 4500000}, {2610000, 4510000}}});
    struct System {
        std::string name;
        std::string epsg;
    };
    const System systems[] = {
        {"gb:west", "3003"},      {"gb:east", "3004"},      {"geo:roma40", "4265"},  {"geo:ed50", "4230"},
        {"geo:wgs84", "4326"},    {"utm:33:ed50", "23033"}, {"utm:32:wgs84", "32632"},
        {"utm:30:ed50", "23030"}, {"utm:1:wgs84", "32601"},   {"geo:rdn2008", "6706"}, {"utm:33:rdn2008", "7792"},
        {"italy:rdn2008", "7794"}, {"geo:etrs89", "4258"},   {"utm:32:etrs89", "25832"},
    };
    for (const System& s : systems) {
        const Result r = Run({"file", "--overwrite", "--from", "gb:east", "--to", s.name, "in.shp", "out.shp"});
        ASSERT_EQ(r.status, 0) << s.name << r.err;
        // Standard error goes into the same file, so a complaint from the tool shows up in the
        // failure message below.
        const std::string srs = "gdalsrsinfo -e --single-line " + Path("out.prj") + " > " + Path("srs") + " 2>&1";
        EXPECT_EQ(std::system(srs.c_str()), 0) << s.name;
        EXPECT_TRUE(Contains(ReadFile(Path("srs")), "EPSG:" + s.epsg)) << s.name << ReadFile(Path("srs"));
    }

    // Converted again because the loop above left out.shp in the last system of its list, while
    // the box checks need degrees.
    ASSERT_EQ(Run({"file", "--overwrite", "--from", "gb:east", "--to", "geo:wgs84", "in.shp", "out.shp"}).status, 0);
    const std::string all = "ogrinfo -ro -al " + Path("out.shp") + " > " + Path("ogr") + " 2>&1";
    ASSERT_EQ(std::system(all.c_str()), 0);
    const std::string report = ReadFile(Path("ogr"));
    double e[4] = {};
    const std::size_t extent = report.find("Extent: (");
    ASSERT_NE(extent, std::string::npos) << report;
    // sscanf() returns how many numbers it filled, and fewer than four means that the report looks
    // different. The order is xmin, ymin, xmax, ymax.
    ASSERT_EQ(std::sscanf(report.c_str() + extent, "Extent: (%lf, %lf) - (%lf, %lf)", &e[0], &e[1], &e[2], &e[3]), 4);
    std::vector<std::pair<double, double>> vertices;
    for (std::size_t at = report.find("LINESTRING ("); at != std::string::npos;
         at = report.find("LINESTRING (", at + 1)) {
        // "LINESTRING (" is 12 characters long, so the text taken runs from just behind the
        // bracket to the one that closes it.
        std::istringstream coordinates(report.substr(at + 12, report.find(')', at) - at - 12));
        double x = 0, y = 0;
        char comma = 0;
        while (coordinates >> x >> y) {
            vertices.emplace_back(x, y);
            // Reads the comma between two pairs. After the last pair there is none, the read
            // fails, and that ends the loop.
            coordinates >> comma;
        }
    }
    // Three vertices of the first line and two of the second; a different count would mean that
    // the report was not read in full and the checks below would prove less.
    ASSERT_EQ(vertices.size(), 5u) << report;
    for (const auto& [x, y] : vertices) {
        // ogrinfo prints the extent to six decimals.
        constexpr double kPrinted = 1e-6;
        EXPECT_TRUE(x >= e[0] - kPrinted && x <= e[2] + kPrinted && y >= e[1] - kPrinted && y <= e[3] + kPrinted)
            << x << " " << y << " outside " << e[0] << " " << e[1] << " " << e[2] << " " << e[3];
        // A window around the vertex alone finds its feature: its record box encloses it.
        char window[200];
        // A window of 2e-7 degrees around one vertex, printed with nine decimals so that its sides
        // do not collapse. ogrinfo drops a feature whose record box misses the window, so a box
        // made from the converted end points alone would lose the bulging middle vertex.
        std::snprintf(window, sizeof window, "%.9f %.9f %.9f %.9f", x - 1e-7, y - 1e-7, x + 1e-7, y + 1e-7);
        const std::string spat = "ogrinfo -ro -al -q -spat " + std::string(window) + " " + Path("out.shp") + " > " +
                                 Path("spat") + " 2>&1";
        ASSERT_EQ(std::system(spat.c_str()), 0);
        EXPECT_TRUE(Contains(ReadFile(Path("spat")), "OGRFeature(out)")) << x << " " << y;
    }
}

// Numbers never follow the locale: under an Italian locale (decimal comma)
// every output is byte for byte the one under C.
TEST_F(Cli, ItalianLocaleChangesNoOutput)
{
    // A missing locale would make the child fall back to C, and the comparison would then hold
    // without testing anything.
    if (std::system("locale -a 2>/dev/null | grep -qi '^it_IT.utf-\\?8$'") != 0)
        GTEST_SKIP() << "locale it_IT.UTF-8 is not available (scripts/install-deps generates it)";
    WriteFile(Path("in.csv"), "654851.25,4555903.5\tBari\r\n");
    const std::vector<std::string> file = {"file",      "--from",      "utm:33:ed50", "--to",
                                           "geo:wgs84", "--overwrite", "in.csv",      "out.csv"};
    const std::vector<std::string> point = {"point", "--from", "utm:33:ed50", "--to", "geo:wgs84", "--dms"};
    const std::vector<std::string> engine = {"engine", "--in-sys",   "1", "--in-zone",   "33", "--in-unit",
                                             "2",      "--in-datum", "4", "--out-sys",   "0",  "--out-zone",
                                             "0",      "--out-unit", "4", "--out-datum", "12"};
    std::string in_c, in_italian;
    // LC_ALL overrides LANG and the single categories, so it sets the number format for the whole
    // run.
    for (const auto& env : {std::vector<std::string>{"LC_ALL=C"}, std::vector<std::string>{"LC_ALL=it_IT.UTF-8"}}) {
        // A reference to the text for this locale, so the three outputs are appended in the same
        // order in both rounds and compared once at the end.
        std::string& all = env[0] == "LC_ALL=C" ? in_c : in_italian;
        Run(file, "", env);
        all += ReadFile(Path("out.csv"));
        all += Run(point, "654851.5 4555903.25\n", env).out;
        all += Run(engine, "654851.5 4555903.25\n", env).out;
    }
    EXPECT_EQ(in_italian, in_c);
    // Guards against two equal texts that hold no result, for example if the runs had failed in
    // both locales.
    EXPECT_TRUE(Contains(in_c, "16.")) << in_c;
}

}  // namespace
