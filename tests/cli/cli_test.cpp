// orvalis-cli as a user runs it: arguments and standard input in, bytes and
// exit status out.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "support/temp_files.h"
#include "support/timed_text.h"

extern char** environ;

namespace {

using orvalis::test_files::ReadFile;
using orvalis::test_files::WriteFile;

class Cli : public ::testing::Test {
protected:
    struct Result {
        int status;
        std::string out;
        std::string err;
    };

    // Runs orvalis-cli in the test's folder with LANG=C unless `env` says otherwise.
    Result Run(const std::vector<std::string>& args, const std::string& input = "",
               const std::vector<std::string>& env = {"LANG=C"}, const std::string& stdout_path = "")
    {
        WriteFile(Path("stdin"), input);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 0, Path("stdin").c_str(), O_RDONLY, 0);
        const std::string out_path = stdout_path.empty() ? Path("stdout") : stdout_path;
        posix_spawn_file_actions_addopen(&actions, 1, out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addopen(&actions, 2, Path("stderr").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addchdir_np(&actions, dir_.path().c_str());
        std::vector<std::string> all = {ORVALIS_CLI};
        all.insert(all.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (std::string& a : all)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        std::vector<std::string> environment = env;
        environment.push_back("PATH=/usr/bin:/bin");
        std::vector<char*> envp;
        for (std::string& e : environment)
            envp.push_back(e.data());
        envp.push_back(nullptr);
        pid_t pid = 0;
        const int spawned = posix_spawn(&pid, ORVALIS_CLI, &actions, nullptr, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        EXPECT_EQ(spawned, 0);
        int wait_status = 0;
        waitpid(pid, &wait_status, 0);
        EXPECT_TRUE(WIFEXITED(wait_status));
        return {WEXITSTATUS(wait_status), ReadFile(Path("stdout")), ReadFile(Path("stderr"))};
    }

    std::string Path(const std::string& name) const { return (dir_ / name).string(); }

    orvalis::test_files::TempDir dir_;
};

bool Contains(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

TEST_F(Cli, UsageErrorsExitWith2)
{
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
        std::string shown;
        for (const auto& a : args)
            shown += a + " ";
        EXPECT_EQ(r.status, 2) << shown << r.err;
        EXPECT_TRUE(r.out.empty()) << shown;
        EXPECT_TRUE(Contains(r.err, "--help")) << shown << r.err;
    }
}

TEST_F(Cli, HelpWithExamples)
{
    for (const std::vector<std::string>& args :
         std::vector<std::vector<std::string>>{{"--help"}, {"point", "--help"}, {"file", "--help"}, {"engine", "-h"}}) {
        const Result r = Run(args);
        EXPECT_EQ(r.status, 0);
        EXPECT_TRUE(Contains(r.out, "Usage: orvalis-cli")) << args[0];
        EXPECT_TRUE(Contains(r.out, "Examples:")) << args[0];
    }
}

TEST_F(Cli, PointRoundsAsTheWindow)
{
    // The window's start values: UTM 33 ED50 to geographic ED50, 8 decimals.
    Result r = Run({"point", "--from", "utm:33:ed50", "--to", "geo:ed50", "654851", "4555903"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "16.84499191 41.13895801\n");

    r = Run({"point", "--from", "UTM:33:ED50", "--to", "geo:ed50", "--dms", "654851", "4555903"});
    EXPECT_EQ(r.out, "16.84499191 41.13895801 16 50 41.9709 41 8 20.2488\n");

    // Unrounded: digits that read back as the same double; cs2cs (+proj=utm
    // +zone=33 +ellps=intl +towgs84=-87,-98,-121 to WGS84) gives 16.844175045
    // 41.137984085 with the same three-parameter shift.
    r = Run({"point", "--from", "utm:33:ed50", "--to", "geo:wgs84", "--no-round", "654851", "4555903"});
    std::istringstream values(r.out);
    double lon = 0, lat = 0;
    values >> lon >> lat;
    EXPECT_NEAR(lon, 16.844175045, 1e-7);
    EXPECT_NEAR(lat, 41.137984085, 1e-7);
    EXPECT_GT(r.out.size(), 30u);
}

TEST_F(Cli, PointReadsPairsFromStandardInput)
{
    const Result r = Run({"point", "--from", "geo:wgs84", "--to", "geo:wgs84"}, "12.5 41.5\n-1.25,2\r\n\n 3 , 4 \n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "12.5 41.5\n-1.25 2\n\n3 4\n");
}

TEST_F(Cli, PointStopsAtBadLinesAndRefusedValues)
{
    Result r = Run({"point", "--from", "geo:wgs84", "--to", "geo:wgs84"}, "1 2\n1 2 3\n4 5\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "1 2\n");
    EXPECT_TRUE(Contains(r.err, "line 2")) << r.err;

    // Geographic input is range-checked as in the window, in the environment's language.
    r = Run({"point", "--from", "geo:ed50", "--to", "utm:33:ed50", "360", "41"});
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
    Result r = Run(with({"+12.5", " 41.5\t"}));
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "12.5 41.5\n");
    r = Run(geo, "+1.25e1 +415E-1\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "12.5 41.5\n");
    for (const std::string y : {"inf", "nan", "0x10", "1e999", "+-5", "4 1"}) {
        r = Run(with({"12.5", y}));
        EXPECT_EQ(r.status, 2) << y;
        EXPECT_TRUE(Contains(r.err, "Y: not a number")) << y << r.err;
    }

    // Parameter lists too: blanks after the commas, signs.
    std::vector<std::string> engine = {"engine", "--in-sys",   "0",  "--in-zone",   "0",  "--in-unit",
                                       "4",      "--in-datum", "12", "--out-sys",   "9",  "--out-zone",
                                       "0",      "--out-unit", "2",  "--out-datum", "12", "--out-parm"};
    std::vector<std::string> plain = engine;
    plain.insert(plain.end(), {"0,0,0.9996,0,15000000,0,500000", "12", "42"});
    engine.insert(engine.end(), {"0, 0, +0.9996,0,15000000 ,0,500000", "12", "42"});
    const Result expected = Run(plain);
    r = Run(engine);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, expected.out);
}

TEST_F(Cli, FullStandardOutputIsAFileError)
{
    const Result r = Run({"point", "--from", "geo:wgs84", "--to", "geo:wgs84", "1", "2"}, "", {"LANG=C"}, "/dev/full");
    EXPECT_EQ(r.status, 3);
    EXPECT_TRUE(Contains(r.err, "standard output: write failed: No space left on device")) << r.err;
}

TEST_F(Cli, PointOutsideTheAreaIsFlagged)
{
    const Result r = Run({"point", "--from", "gb:east", "--to", "utm:33:ed50"}, "2654870 4555930\n2600000 3500000\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "634929 4556116\n-1 -1\n");  // Gauss-Boaga to UTM ED50: whole metres
    EXPECT_TRUE(Contains(r.err, "line 2: The coordinates are not in the Gauss-Boaga datum suitability area")) << r.err;
}

TEST_F(Cli, PointThatCannotBeConvertedIsFlagged)
{
    // Geographic ROMA40 to UTM 34 ED50 inside the area: the corrected branch needs a Gauss-Boaga zone 34.
    const Result r = Run({"point", "--from", "geo:roma40", "--to", "utm:34:ed50"}, "18.2 40.3\n25 40\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.out.starts_with("nan nan\n")) << r.out;
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 2);
    EXPECT_TRUE(Contains(r.err, "line 1: the point cannot be converted into the output system")) << r.err;
}

TEST_F(Cli, EngineGivesEveryArgument)
{
    const std::vector<std::string> utm_to_geo = {"engine", "--in-sys",   "1", "--in-zone",   "33", "--in-unit",
                                                 "2",      "--in-datum", "4", "--out-sys",   "0",  "--out-zone",
                                                 "0",      "--out-unit", "4", "--out-datum", "4"};
    Result r = Run(utm_to_geo, "654851 4555903\n500000,0\n");
    EXPECT_EQ(r.status, 0) << r.err;
    std::istringstream lines(r.out);
    double lon = 0, lat = 0;
    int err = -1;
    lines >> lon >> lat >> err;
    EXPECT_NEAR(lon, 16.84499191, 1e-8);
    EXPECT_NEAR(lat, 41.13895801, 1e-8);
    EXPECT_EQ(err, 0);
    lines >> lon >> lat >> err;
    EXPECT_NEAR(lon, 15.0, 1e-12);
    EXPECT_NEAR(lat, 0.0, 1e-12);

    // An illegal input system: error 1, the pair is not written.
    std::vector<std::string> bad = utm_to_geo;
    bad[2] = "32";
    r = Run(bad, "1 2\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "nan nan 1\n");

    // A Gauss-Boaga zone the engine refuses: error 11, screen report on.
    r = Run({"engine",     "--in-sys",    "31",        "--in-zone",  "34",         "--in-unit", "2",
             "--in-datum", "20",          "--out-sys", "0",          "--out-zone", "0",         "--out-unit",
             "4",          "--out-datum", "20",        "--err-mode", "0",          "1",         "2"});
    EXPECT_TRUE(Contains(r.out, "nan nan 11\n")) << r.out;
}

TEST_F(Cli, FileConvertsAndReports)
{
    WriteFile(Path("in.csv"), "12.5,41.5\r\n");
    Result r = Run({"file", "--from", "geo:wgs84", "--to", "geo:wgs84", "in.csv", "out.csv"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(ReadFile(Path("out.csv")), "12.500000,41.500000\r\n");
    // The time varies: tenths of a second.
    EXPECT_TRUE(orvalis::test_text::WithTenths(r.err, "orvalis-cli: Conversion completed: 1 line in ", '.', " s\n"))
        << r.err;
    EXPECT_TRUE(r.out.empty());

    // An existing output is replaced only with --overwrite.
    WriteFile(Path("out.csv"), "keep");
    r = Run({"file", "--from", "geo:wgs84", "--to", "geo:wgs84", "in.csv", "out.csv"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(ReadFile(Path("out.csv")), "keep");
    EXPECT_TRUE(Contains(r.err, "--overwrite")) << r.err;
    r = Run({"file", "--from", "geo:wgs84", "--to", "geo:wgs84", "--overwrite", "--lang", "it", "in.csv", "out.csv"});
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(orvalis::test_text::WithTenths(r.err, "orvalis-cli: Conversione completata: 1 riga in ", ',', " s\n"))
        << r.err;
    EXPECT_EQ(ReadFile(Path("out.csv")), "12.500000,41.500000\r\n");
}

TEST_F(Cli, FileStopsAndFailures)
{
    WriteFile(Path("in.csv"), "1,2\nx\n");
    WriteFile(Path("in.txt"), "1,2\n");
    WriteFile(Path("bad.shp"), "not a shapefile");
    struct Case {
        std::vector<std::string> files;
        int status;
        std::string err;
    };
    const Case cases[] = {
        {{"in.csv", "out.csv"}, 1, "orvalis-cli: Error reading file\norvalis-cli: Conversion stopped\n"},
        {{"in.txt", "out.txt"}, 1, "orvalis-cli: Can't determine the input file type\n"},
        {{"in.erv", "out.erv"},
         1,
         "orvalis-cli: This function is not yet implemented\norvalis-cli: Conversion stopped\n"},
        {{"missing.csv", "out2.csv"}, 1, "orvalis-cli: Can't open input file\norvalis-cli: Conversion stopped\n"},
        {{"--overwrite", "in.csv", "in.csv"},
         1,
         "orvalis-cli: Can't open output file\norvalis-cli: Conversion stopped\n"},
        {{"--overwrite", "in.csv", "/dev/full"}, 3, "/dev/full"},
        {{"bad.shp", "out.shp"}, 3, "bad.shp: not a shapefile"},
        {{"--overwrite", "bad.shp", "bad.shp"}, 3, "bad.shp"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = {"file", "--from", "geo:wgs84", "--to", "geo:wgs84"};
        args.insert(args.end(), c.files.begin(), c.files.end());
        const Result r = Run(args);
        EXPECT_EQ(r.status, c.status) << c.files.back() << r.err;
        EXPECT_TRUE(Contains(r.err, c.err)) << r.err;
    }
    EXPECT_EQ(ReadFile(Path("in.csv")), "1,2\nx\n");
    EXPECT_EQ(ReadFile(Path("bad.shp")), "not a shapefile");
    EXPECT_FALSE(std::filesystem::exists(Path("out.erv")));
}

// Numbers never follow the locale: under an Italian locale (decimal comma)
// every output is byte for byte the one under C.
TEST_F(Cli, ItalianLocaleChangesNoOutput)
{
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
    for (const auto& env : {std::vector<std::string>{"LC_ALL=C"}, std::vector<std::string>{"LC_ALL=it_IT.UTF-8"}}) {
        std::string& all = env[0] == "LC_ALL=C" ? in_c : in_italian;
        Run(file, "", env);
        all += ReadFile(Path("out.csv"));
        all += Run(point, "654851.5 4555903.25\n", env).out;
        all += Run(engine, "654851.5 4555903.25\n", env).out;
    }
    EXPECT_EQ(in_italian, in_c);
    EXPECT_TRUE(Contains(in_c, "16.")) << in_c;
}

}  // namespace
