// orvalis-cli fit, and --local on point and file, as a surveyor runs them:
// control points made by moving orvalis-cli point's own results with a
// similarity typed here, and millimetres of noise.
#include <cmath>
#include <cstdio>
#include <numbers>
#include <span>
#include <sstream>

#include "cli/cli_runner.h"

namespace orvalis::cli_test {
namespace {

constexpr double kArcSecond = std::numbers::pi / (180.0 * 3600.0);

// The similarity typed for the test: 2.5 arc seconds anticlockwise and 15
// ppm around (292000, 4640000) in UTM 33, then a shift of (1.234, -0.567) m.
constexpr double kRotation = 2.5;
constexpr double kScale = 15;
constexpr double kShiftEast = 1.234;
constexpr double kShiftNorth = -0.567;
constexpr double kOriginEast = 292000;
constexpr double kOriginNorth = 4640000;

struct Point {
    double east, north;
};

Point Similarity(Point p)
{
    const double a = (1 + kScale * 1e-6) * std::cos(kRotation * kArcSecond);
    const double b = (1 + kScale * 1e-6) * std::sin(kRotation * kArcSecond);
    const double u = p.east - kOriginEast, v = p.north - kOriginNorth;
    return {kOriginEast + kShiftEast + a * u - b * v, kOriginNorth + kShiftNorth + b * u + a * v};
}

// Control points in Gauss-Boaga East, spread over some 5 km, with the noise
// added to their UTM coordinates (m).
struct Control {
    const char* id;
    Point gb;
    Point noise;
};
constexpr Control kControls[] = {
    {"P1", {2312000, 4640000}, {0.002, -0.001}},  {"P2", {2314500, 4640400}, {-0.002, 0.001}},
    {"P3", {2313200, 4642800}, {0.001, 0.002}},   {"P4", {2310700, 4643100}, {-0.001, -0.002}},
    {"P5", {2311300, 4638600}, {0.002, 0.001}},   {"P6", {2315100, 4638200}, {-0.001, 0.001}},
    {"P7", {2312800, 4641500}, {0.000, 0.002}},   {"P8", {2309900, 4640900}, {0.001, -0.001}},
};
// Check points among them, not used in the fit.
constexpr Point kChecks[] = {{2313700, 4639300}, {2311000, 4641900}, {2314200, 4642100}};

std::string Number(double value, int decimals = 3)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

std::vector<Point> ReadPoints(const std::string& text)
{
    std::vector<Point> points;
    std::istringstream in(text);
    Point p;
    while (in >> p.east >> p.north)
        points.push_back(p);
    return points;
}

class FitCli : public Cli {
protected:
    // orvalis-cli point's UTM 33 RDN2008 of Gauss-Boaga East points, unrounded.
    std::vector<Point> Converted(std::span<const Point> gb)
    {
        std::string input;
        for (const Point& p : gb)
            input += Number(p.east) + " " + Number(p.north) + "\n";
        const Result result = Run({"point", "--from", "gb:east", "--to", "utm:33:rdn2008", "--no-round"}, input);
        EXPECT_EQ(result.status, 0) << result.err;
        return ReadPoints(result.out);
    }

    // The pairs file: a header, semicolons and decimal commas, as an Italian
    // spreadsheet writes it; `blunder` added to P3's east.
    std::string Pairs(double blunder)
    {
        std::vector<Point> gb;
        for (const Control& c : kControls)
            gb.push_back(c.gb);
        const std::vector<Point> utm = Converted(gb);
        EXPECT_EQ(utm.size(), gb.size());
        std::string text = "ID;E_GB;N_GB;E_UTM;N_UTM\n";
        for (std::size_t i = 0; i < utm.size(); ++i) {
            const Point b = Similarity(utm[i]);
            const double east = b.east + kControls[i].noise.east + (i == 2 ? blunder : 0);
            std::string line = std::string(kControls[i].id) + ";" + Number(gb[i].east) + ";" + Number(gb[i].north) +
                               ";" + Number(east) + ";" + Number(b.north + kControls[i].noise.north) + "\n";
            for (char& c : line)
                if (c == '.')
                    c = ',';
            text += line;
        }
        return text;
    }

    // The check points through the local transformation: within 1 cm of the
    // similarity applied to the plain conversion.
    void ExpectChecksWithinACentimetre()
    {
        const std::vector<Point> plain = Converted(kChecks);
        std::string input;
        for (const Point& p : kChecks)
            input += Number(p.east) + " " + Number(p.north) + "\n";
        const Result local = Run(
            {"point", "--from", "gb:east", "--to", "utm:33:rdn2008", "--local", "site.json", "--no-round"}, input);
        ASSERT_EQ(local.status, 0) << local.err;
        const std::vector<Point> results = ReadPoints(local.out);
        ASSERT_EQ(results.size(), plain.size());
        for (std::size_t i = 0; i < results.size(); ++i) {
            const Point expected = Similarity(plain[i]);
            EXPECT_LT(std::hypot(results[i].east - expected.east, results[i].north - expected.north), 0.01) << i;
            // And metres away without it.
            EXPECT_GT(std::hypot(plain[i].east - expected.east, plain[i].north - expected.north), 1.0) << i;
        }
    }

    // The number after `label` in the report.
    static double After(const std::string& report, const std::string& label)
    {
        const std::size_t at = report.find(label);
        EXPECT_NE(at, std::string::npos) << label << " in\n" << report;
        return at == std::string::npos ? NAN : std::stod(report.substr(at + label.size()));
    }
};

TEST_F(FitCli, RecoversTheTypedSimilarityAndBringsCheckPointsWithinACentimetre)
{
    WriteFile(Path("pairs.csv"), Pairs(0));
    const Result fit = Run({"fit", "--from", "gb:east", "--to", "utm:33:rdn2008", "--save", "site.json", "--lang", "en",
                            "pairs.csv"});
    ASSERT_EQ(fit.status, 0) << fit.err;
    EXPECT_TRUE(Contains(fit.out, "Model: Helmert")) << fit.out;
    // Millimetres of noise over kilometres: a fraction of an arc second and a ppm.
    EXPECT_NEAR(After(fit.out, "rotation (anticlockwise): "), kRotation, 0.3);
    EXPECT_NEAR(After(fit.out, "scale: "), kScale, 1.5);
    // The shift at the centroid is the typed one carried to the centroid.
    const Point centroid{After(fit.out, "Centroid of the control points: "),
                         After(fit.out, "Centroid of the control points: " +
                                            Number(After(fit.out, "Centroid of the control points: ")) + " ")};
    const Point moved = Similarity(centroid);
    EXPECT_NEAR(After(fit.out, "shift at the centroid: E "), moved.east - centroid.east, 0.003);
    EXPECT_NEAR(After(fit.out, " m, N "), moved.north - centroid.north, 0.003);
    EXPECT_TRUE(Contains(fit.out, "Redundancy: 12 (16 coordinates - 4 parameters)")) << fit.out;
    EXPECT_TRUE(Contains(fit.out, "No gross error: every standardised residual is at most 3")) << fit.out;
    EXPECT_LT(After(fit.out, "RMS: "), 0.004);
    EXPECT_EQ(fit.err, "orvalis-cli: Local transformation saved in site.json\n");
    ExpectChecksWithinACentimetre();

    // The same in Italian.
    const Result italian = Run({"fit", "--from", "gb:east", "--to", "utm:33:rdn2008", "pairs.csv"}, "", {"LANG=it_IT.UTF-8"});
    EXPECT_EQ(italian.status, 0);
    EXPECT_TRUE(Contains(italian.out, "Modello: Helmert: traslazione, rotazione, scala (4 parametri)")) << italian.out;
    EXPECT_TRUE(Contains(italian.out, "  scala: 1")) << italian.out;
}

TEST_F(FitCli, PlantedBlunderIsLeftOut)
{
    WriteFile(Path("pairs.csv"), Pairs(0.5));
    const Result fit = Run({"fit", "--from", "gb:east", "--to", "utm:33:rdn2008", "--save", "site.json", "--lang", "en",
                            "pairs.csv"});
    ASSERT_EQ(fit.status, 0) << fit.err;
    EXPECT_TRUE(Contains(fit.out, "Left out P3: standardised residual ")) << fit.out;
    EXPECT_TRUE(Contains(fit.out, "(residual 0.50")) << fit.out;
    EXPECT_TRUE(Contains(fit.out, "RMS: 0.00")) << fit.out;
    EXPECT_TRUE(Contains(fit.out, "over 7 points")) << fit.out;
    ExpectChecksWithinACentimetre();

    // --keep-all keeps it, and the check points suffer.
    const Result kept = Run({"fit", "--from", "gb:east", "--to", "utm:33:rdn2008", "--keep-all", "--lang", "en",
                             "pairs.csv"});
    EXPECT_EQ(kept.status, 0);
    EXPECT_FALSE(Contains(kept.out, "Left out")) << kept.out;
    EXPECT_TRUE(Contains(kept.out, "Gross errors not looked for: every point kept")) << kept.out;
}

TEST_F(FitCli, TooFewOrBadPointsAreRefused)
{
    WriteFile(Path("one.csv"), "P1 2312000 4640000 291995.6 4639992.8\n");
    Result result = Run({"fit", "--from", "gb:east", "--to", "utm:33:rdn2008", "--save", "site.json", "one.csv"});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, "orvalis-cli: one.csv: too few control points for the helmert model: 1, it needs at least 2\n");
    EXPECT_FALSE(std::filesystem::exists(Path("site.json")));
    // One point fixes a shift.
    result = Run({"fit", "--from", "gb:east", "--to", "utm:33:rdn2008", "--model", "shift", "one.csv"});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_TRUE(Contains(result.out, "One point: the transformation applies at that point only")) << result.out;

    WriteFile(Path("bad.csv"), "P1,2312000,4640000,291995.6,4639992.8\nP2,2313000,4640000,x,4639992.8\n");
    result = Run({"fit", "--from", "gb:east", "--to", "utm:33:rdn2008", "bad.csv"}, "", {"LANG=it_IT.UTF-8"});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, "orvalis-cli: bad.csv: riga 2: non è un punto doppio: attesi ID, X_A, Y_A, X_B, Y_B: "
                          "\"x\" non è un numero\n");
    result = Run({"fit", "--from", "gb:east", "--to", "utm:33:rdn2008", "none.csv"});
    EXPECT_EQ(result.status, 3);
    result = Run({"fit", "--from", "gb:east", "--to", "utm:33:rdn2008", "--model", "projective", "one.csv"});
    EXPECT_EQ(result.status, 2);
    EXPECT_TRUE(Contains(result.err, "--model: 'projective' is not shift, helmert or affine")) << result.err;

    // --save replaces a local transformation only.
    WriteFile(Path("pairs.csv"), Pairs(0));
    result = Run({"fit", "--from", "gb:east", "--to", "utm:33:rdn2008", "--save", "one.csv", "pairs.csv"});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, "orvalis-cli: one.csv: exists and is not a local transformation file: not replaced\n");
    EXPECT_EQ(ReadFile(Path("one.csv")), "P1 2312000 4640000 291995.6 4639992.8\n");
}

TEST_F(FitCli, LocalTransformationAppliesOnlyWhereAndForWhatItWasFitted)
{
    WriteFile(Path("pairs.csv"), Pairs(0));
    ASSERT_EQ(Run({"fit", "--from", "gb:east", "--to", "utm:33:rdn2008", "--save", "site.json", "pairs.csv"}).status, 0);
    const std::vector<std::string> local{"--from", "gb:east", "--to", "utm:33:rdn2008", "--local", "site.json"};
    const auto with = [&](std::vector<std::string> args) {
        args.insert(args.begin() + 1, local.begin(), local.end());
        return args;
    };

    // 30 km from the control points, which lie within some 3 km of their centroid.
    Result result = Run(with({"point", "2340000", "4640000"}));
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, "-1 -1\n");
    EXPECT_TRUE(Contains(result.err, "outside the area of the local transformation site.json (more than ")) << result.err;
    EXPECT_TRUE(Contains(result.err, ": 2340000 4640000")) << result.err;

    // file --local gives point --local's numbers, and stops at a far point
    // naming its line.
    WriteFile(Path("in.csv"), "2313700,4639300,a\n2311000,4641900,b\n");
    result = Run(with({"file", "in.csv", "out.csv"}));
    ASSERT_EQ(result.status, 0) << result.err;
    const Result points = Run(with({"point", "--no-round"}), "2313700 4639300\n2311000 4641900\n");
    const std::vector<Point> expected = ReadPoints(points.out);
    ASSERT_EQ(expected.size(), 2u);
    EXPECT_EQ(ReadFile(Path("out.csv")), Number(expected[0].east, 6) + "," + Number(expected[0].north, 6) + ",a\n" +
                                             Number(expected[1].east, 6) + "," + Number(expected[1].north, 6) + ",b\n");
    WriteFile(Path("far.csv"), "2313700,4639300,a\n2340000,4640000,b\n");
    result = Run(with({"file", "far.csv", "far-out.csv"}));
    EXPECT_EQ(result.status, 1);
    EXPECT_TRUE(Contains(result.err, "far.csv: line 2: outside the area of the local transformation site.json"))
        << result.err;
    EXPECT_FALSE(std::filesystem::exists(Path("far-out.csv")));

    // A file for other systems, a damaged one, and --grid with it.
    result = Run({"point", "--from", "gb:west", "--to", "utm:33:rdn2008", "--local", "site.json", "1", "2"});
    EXPECT_EQ(result.status, 3);
    EXPECT_EQ(result.err, "orvalis-cli: site.json: a local transformation from gb:33 to utm:33:rdn2008, not from gb:32 "
                          "to utm:33:rdn2008\n");
    WriteFile(Path("damaged.json"), ReadFile(Path("site.json")).substr(0, 200));
    result = Run({"file", "--from", "gb:east", "--to", "utm:33:rdn2008", "--local", "damaged.json", "in.csv", "o.csv"});
    EXPECT_EQ(result.status, 3);
    EXPECT_TRUE(Contains(result.err, "orvalis-cli: damaged.json: damaged local transformation file: ")) << result.err;
    result = Run(with({"point", "--grid", ORVALIS_PROJ_GRIDS "/BETA2007.gsb", "1", "2"}));
    EXPECT_EQ(result.status, 2);
    EXPECT_TRUE(Contains(result.err, "--local and --grid")) << result.err;
}

TEST_F(FitCli, GeographicOutputIsFittedOnTheEllipsoid)
{
    // UTM 33 ED50 into geographic WGS84, B the conversion moved by 1e-5
    // degrees of longitude and -2e-5 of latitude (some 0.8 m and 2.2 m).
    const std::string points = "654851 4555903\n658851 4555903\n656851 4559903\n653851 4558903\n657851 4558203\n";
    const Result plain = Run({"point", "--from", "utm:33:ed50", "--to", "geo:wgs84", "--no-round"}, points);
    ASSERT_EQ(plain.status, 0);
    const std::vector<Point> b = ReadPoints(plain.out);
    const std::vector<Point> a = ReadPoints(points);
    std::string pairs;
    for (std::size_t i = 0; i < 4; ++i)
        pairs += "Q" + std::to_string(i) + "\t" + Number(a[i].east) + "\t" + Number(a[i].north) + "\t" +
                 Number(b[i].east + 1e-5, 9) + "\t" + Number(b[i].north - 2e-5, 9) + "\n";
    WriteFile(Path("geo.txt"), pairs);
    const Result fit = Run({"fit", "--from", "utm:33:ed50", "--to", "geo:wgs84", "--model", "shift", "--lang", "en",
                            "--save", "geo.json", "geo.txt"});
    ASSERT_EQ(fit.status, 0) << fit.err;
    EXPECT_LT(After(fit.out, "RMS: "), 0.002) << fit.out;
    // The fifth point, not among the control points.
    const Result check = Run({"point", "--from", "utm:33:ed50", "--to", "geo:wgs84", "--local", "geo.json",
                              "--no-round", "657851", "4558203"});
    ASSERT_EQ(check.status, 0) << check.err;
    const std::vector<Point> result = ReadPoints(check.out);
    ASSERT_EQ(result.size(), 1u);
    // 1e-7 degrees: about 1 cm.
    EXPECT_NEAR(result[0].east, b[4].east + 1e-5, 1e-7);
    EXPECT_NEAR(result[0].north, b[4].north - 2e-5, 1e-7);
}

}  // namespace
}  // namespace orvalis::cli_test
