/*
 * Builds shapefiles byte by byte, runs ConvertShapefile on them in a temporary folder and compares
 * the output files with bytes built the same way. Record contents come from the content builders,
 * and MainFile and IndexFile wrap them in headers. Expected coordinates come from the same
 * conversion frame as the output, so these tests cover file handling and not the accuracy of the
 * engine. Refused coordinates and shapes arrive as messages in a RecordingFrontEnd, damaged input
 * as a thrown FileError. The last tests repeat large conversions on several threads and hold them
 * against a run on one.
 */
#include "files/shapefile.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "files/companions.h"
#include "files/converters.h"
#include "files/file_error.h"
#include "test_support.h"
#include "text/messages.h"

namespace orvalis::files {
namespace {

using namespace test;

// Byte layouts of the ESRI Shapefile Technical Description, built here by hand.
std::string Big(std::int32_t v)
{
    // Shifting an unsigned value is well defined for negative input too, and each cast keeps the
    // low 8 bits. For example 9994 is 0x270A and becomes the bytes 00 00 27 0A.
    const auto u = static_cast<std::uint32_t>(v);
    return {static_cast<char>(u >> 24), static_cast<char>(u >> 16), static_cast<char>(u >> 8), static_cast<char>(u)};
}
// Copies the value as it lies in memory, so the bytes are little-endian only on a little-endian
// host.
std::string Little(std::int32_t v)
{
    return std::string(reinterpret_cast<const char*>(&v), 4);
}
// Copies the bit pattern without rounding, which the byte comparisons rely on; a NaN goes through
// as well. The host's byte order applies here too.
std::string Double(double v)
{
    return std::string(reinterpret_cast<const char*>(&v), 8);
}

using Box = std::array<double, 4>;
struct Pt {
    double x, y;
};

// Zmin, Zmax, Mmin, Mmax of a header.
using ZMRange = std::array<double, 4>;

// Gives exactly 100 bytes: 36 of fixed fields, 32 of box and 32 of Z and M ranges. The length is
// in 16-bit words and sits at byte 24, the version at byte 28 and the box at byte 36; tests below
// patch or read these offsets. For a 2D type the ranges stay zero.
std::string Header(std::int32_t type, std::int32_t length_words, const Box& box, const ZMRange& zm = {})
{
    std::string h = Big(9994) + std::string(20, '\0') + Big(length_words) + Little(1000) + Little(type);
    for (double v : box)
        h += Double(v);
    for (double v : zm)
        h += Double(v);
    return h;
}

// The 20 bytes of a 2D point. For a PointZ this is only the start of the record, and ZMContent
// supplies what follows.
std::string PointContent(std::int32_t type, Pt p)
{
    return Little(type) + Double(p.x) + Double(p.y);
}

std::string BoxBytes(const Box& box)
{
    std::string s;
    for (double v : box)
        s += Double(v);
    return s;
}

// Takes 40 bytes plus 16 per point. The box is written as given and not computed, so a test can
// feed an input box that does not match its points.
std::string MultiPointContent(const Box& box, const std::vector<Pt>& points, std::int32_t type = kShapeMultiPoint)
{
    std::string s = Little(type) + BoxBytes(box) + Little(static_cast<std::int32_t>(points.size()));
    for (Pt p : points)
        s += Double(p.x) + Double(p.y);
    return s;
}

// Takes 44 bytes plus 4 per part and 16 per point. Parts are start indexes into the points: {0, 2}
// over five points makes one part of points 0 and 1 and another of points 2 to 4.
std::string PolyContent(std::int32_t type, const Box& box, const std::vector<std::int32_t>& parts,
                        const std::vector<Pt>& points)
{
    std::string s = Little(type) + BoxBytes(box) + Little(static_cast<std::int32_t>(parts.size())) +
                    Little(static_cast<std::int32_t>(points.size()));
    for (std::int32_t part : parts)
        s += Little(part);
    for (Pt p : points)
        s += Double(p.x) + Double(p.y);
    return s;
}

// The Z part of a record, then its M part when there are measures: each a
// range (none for a PointZ) and a value per point.
std::string ZMContent(std::array<double, 2> z_range, const std::vector<double>& z, std::array<double, 2> m_range = {},
                      const std::vector<double>& m = {}, bool ranges = true)
{
    std::string s = ranges ? Double(z_range[0]) + Double(z_range[1]) : "";
    for (double v : z)
        s += Double(v);
    // Without measures the record ends after its Z values, with no empty M range behind them. This
    // is how the tests form Z records that lack the M part.
    if (m.empty())
        return s;
    if (ranges)
        s += Double(m_range[0]) + Double(m_range[1]);
    for (double v : m)
        s += Double(v);
    return s;
}

// A main file with records numbered from 1.
std::string MainFile(std::int32_t type, const Box& box, const std::vector<std::string>& contents,
                     const ZMRange& zm = {})
{
    std::string records;
    // The 8 bytes of record header hold the number and the content length in words, both
    // big-endian. The length leaves out those 8 bytes themselves, so a 20-byte point is declared
    // as 10.
    for (std::size_t i = 0; i < contents.size(); ++i)
        records += Big(static_cast<std::int32_t>(i + 1)) + Big(static_cast<std::int32_t>(contents[i].size() / 2)) +
                   contents[i];
    return Header(type, static_cast<std::int32_t>((100 + records.size()) / 2), box, zm) + records;
}

// Builds the index that belongs to a main file with the same contents: the same header apart from
// its length, then 8 bytes per record with the offset and content length in words.
std::string IndexFile(std::int32_t type, const Box& box, const std::vector<std::string>& contents,
                      const ZMRange& zm = {})
{
    std::string entries;
    // The first record starts right behind the 100-byte main header. From there the offset grows
    // by the 8 bytes of record header plus the content, so point records lie at 100, 128 and 156.
    std::int32_t offset = 100;
    std::int32_t main_length = 100;
    for (const std::string& c : contents)
        main_length += 8 + static_cast<std::int32_t>(c.size());
    for (const std::string& c : contents) {
        entries += Big(offset / 2) + Big(static_cast<std::int32_t>(c.size() / 2));
        offset += 8 + static_cast<std::int32_t>(c.size());
    }
    // The main file's length put in here is only a placeholder for the field at byte 24. It is
    // overwritten below once the index's own size is known: three records give 124 bytes, or 62
    // words.
    std::string index = Header(type, main_length / 2, box, zm) + entries;
    const std::string length = Big(static_cast<std::int32_t>(index.size() / 2));
    index.replace(24, 4, length);
    return index;
}

// UTM 32 to UTM 33 on ED50: one engine call per point.
const ConversionFrame kFrame(UtmPanel(32, kEd50), UtmPanel(33, kEd50));

// Takes the point by value because Convert overwrites the coordinates it is given; the caller's
// input point stays as it was for building the input file.
Pt Converted(Pt p)
{
    kFrame.Convert(p.x, p.y);
    return p;
}

std::vector<Pt> Converted(const std::vector<Pt>& points)
{
    std::vector<Pt> out;
    for (Pt p : points)
        out.push_back(Converted(p));
    return out;
}

// The smallest box around the points.
Box BoxOf(const std::vector<Pt>& points)
{
    // Starts from the first point, so the list must not be empty. Starting from zeros instead
    // would pull the box towards the origin.
    Box b = {points[0].x, points[0].y, points[0].x, points[0].y};
    for (Pt p : points)
        b = {std::min(b[0], p.x), std::min(b[1], p.y), std::max(b[2], p.x), std::max(b[3], p.y)};
    return b;
}

// The box of the input headers and records. It differs from the box of the converted points, so an
// output that merely copied it would fail the byte comparison.
const Box kBox = {600000, 4500000, 700000, 4600000};
const std::vector<Pt> kPoints = {{600000, 4500000}, {650000, 4550000}, {700000, 4600000}};
const std::vector<Pt> kLine = {
    {600000, 4500000}, {610000, 4510000}, {620000, 4520000}, {630000, 4530000}, {640000, 4540000}};

// One input file and the output it must give. The entries of input and expected correspond by
// position, since a record keeps its place and number through the conversion.
struct Sample {
    std::string name;
    std::int32_t type;
    std::vector<std::string> input;     // record contents
    std::vector<std::string> expected;  // converted record contents
    Box box;                            // of every converted point
};

// Makes one sample for each 2D type. The point sample must stay first, because other tests take
// Samples()[0] as their point file.
std::vector<Sample> Samples()
{
    std::vector<Sample> samples;
    // Every box is that of the converted points, whatever the input's box held.
    const std::vector<Pt> points = Converted(kPoints);
    const std::vector<Pt> line = Converted(kLine);
    // The polyline and polygon files hold two records, one from each list, so their header box
    // must cover the points of both lists while each record's box covers only its own.
    std::vector<Pt> all = points;
    all.insert(all.end(), line.begin(), line.end());
    Sample point{"point", kShapePoint, {}, {}, BoxOf(points)};
    for (Pt p : kPoints) {
        point.input.push_back(PointContent(kShapePoint, p));
        point.expected.push_back(PointContent(kShapePoint, Converted(p)));
    }
    samples.push_back(point);
    samples.push_back({"multipoint",
                       kShapeMultiPoint,
                       {MultiPointContent(kBox, kPoints)},
                       {MultiPointContent(BoxOf(points), points)},
                       BoxOf(points)});
    // The two types share one layout and differ only in the type number, so the same contents
    // serve both.
    for (std::int32_t type : {kShapePolyLine, kShapePolygon}) {
        // Part starts are copied as they are.
        samples.push_back({type == kShapePolyLine ? "polyline" : "polygon",
                           type,
                           {PolyContent(type, kBox, {0, 2}, kLine), PolyContent(type, kBox, {0}, kPoints)},
                           {PolyContent(type, BoxOf(line), {0, 2}, line), PolyContent(type, BoxOf(points), {0}, points)},
                           BoxOf(all)});
    }
    return samples;
}

// What a conversion that returned has left behind. A stop gives completed false and an entry in
// stops; damaged input throws instead and produces no Result at all.
struct Result {
    bool completed;
    std::vector<int> messages;
    std::vector<int> stops;          // the `what` of each file message
    std::vector<std::string> texts;  // and its English text
};

// Runs one conversion with a fresh front end, so the recorded messages belong to this call alone.
// A FileError is not caught here, and tests that expect one catch it themselves.
Result Convert(const std::filesystem::path& in, const std::filesystem::path& out, const ConversionFrame& frame = kFrame)
{
    RecordingFrontEnd front_end;
    const bool completed = ConvertShapefile(in, out, frame, front_end);
    std::vector<int> stops;
    for (const FileMessage& m : front_end.file_messages)
        stops.push_back(m.what);
    return {completed, front_end.messages, stops, front_end.file_errors};
}

TEST(ConvertShapefile, ByteExactOutputs)
{
    for (const Sample& s : Samples()) {
        TempDir dir;
        WriteFile(dir / "in.shp", MainFile(s.type, kBox, s.input));
        // With an attribute table present there is nothing to report, which is why the message
        // list can be required to be empty below.
        WriteFile(dir / "in.dbf", "attribute table bytes");
        const Result result = Convert(dir / "in.shp", dir / "out.shp");
        EXPECT_TRUE(result.completed) << s.name;
        EXPECT_TRUE(result.messages.empty()) << s.name;
        EXPECT_EQ(ReadFile(dir / "out.shp"), MainFile(s.type, s.box, s.expected)) << s.name;
        // The index is compared with one built from the expected contents, so its offsets and
        // lengths must agree with the main file written beside it.
        EXPECT_EQ(ReadFile(dir / "out.shx"), IndexFile(s.type, s.box, s.expected)) << s.name;
        EXPECT_EQ(ReadFile(dir / "out.dbf"), "attribute table bytes") << s.name;
    }
}

// The Z types: X and Y converted as in 2D; Z with them by the heights' rule
// (unchanged between two systems above sea level, as here); the measures, and
// the M range of the header, as read, whether a record has them or not; every
// Z range made anew from the Z written, whatever the input held.
TEST(ConvertShapefile, ZTypesByteExact)
{
    const Pt p{650000, 4550000};
    const Pt q = Converted(p);
    const std::vector<Pt> points = Converted(kPoints);
    const std::vector<Pt> line = Converted(kLine);
    const std::vector<double> z3 = {120.5, -3.25, 88};
    const std::vector<double> m3 = {1, 2, -1e39};  // below -1e38: "no measure" to the format's readers
    const std::vector<double> z5 = {10, 20, 5, 40, 30};
    const std::vector<double> m5 = {0, 0.5, 1, 1.5, 2};
    struct Case {
        std::string name;
        std::int32_t type;
        std::vector<std::string> input;
        std::vector<std::string> expected;
        Box box;
        // The smallest and largest Z over the whole file, not per record. For the two PointZ
        // records with heights 7.5 and -1 it is -1 to 7.5.
        std::array<double, 2> z_range;  // of the file, as written
    };
    const Case cases[] = {
        {"PointZ without measure",
         kShapePointZ,
         {PointContent(kShapePointZ, p) + ZMContent({}, {7.5}, {}, {}, false)},
         {PointContent(kShapePointZ, q) + ZMContent({}, {7.5}, {}, {}, false)},
         {q.x, q.y, q.x, q.y},
         {7.5, 7.5}},
        {"PointZ with measure, two records",
         kShapePointZ,
         {PointContent(kShapePointZ, p) + ZMContent({}, {7.5}, {}, {-2}, false),
          PointContent(kShapePointZ, p) + ZMContent({}, {-1}, {}, {3}, false)},
         {PointContent(kShapePointZ, q) + ZMContent({}, {7.5}, {}, {-2}, false),
          PointContent(kShapePointZ, q) + ZMContent({}, {-1}, {}, {3}, false)},
         {q.x, q.y, q.x, q.y},
         {-1, 7.5}},
        {"MultiPointZ with measures",
         kShapeMultiPointZ,
         {MultiPointContent(kBox, kPoints, kShapeMultiPointZ) + ZMContent({0, 0}, z3, {5, 6}, m3)},
         {MultiPointContent(BoxOf(points), points, kShapeMultiPointZ) + ZMContent({-3.25, 120.5}, z3, {5, 6}, m3)},
         BoxOf(points),
         {-3.25, 120.5}},
        {"PolyLineZ without measures",
         kShapePolyLineZ,
         {PolyContent(kShapePolyLineZ, kBox, {0, 2}, kLine) + ZMContent({1, 2}, z5)},
         {PolyContent(kShapePolyLineZ, BoxOf(line), {0, 2}, line) + ZMContent({5, 40}, z5)},
         BoxOf(line),
         {5, 40}},
        {"PolygonZ with measures, and one without",
         kShapePolygonZ,
         {PolyContent(kShapePolygonZ, kBox, {0}, kLine) + ZMContent({0, 0}, z5, {0, 2}, m5),
          PolyContent(kShapePolygonZ, kBox, {0}, kPoints) + ZMContent({0, 0}, z3)},
         {PolyContent(kShapePolygonZ, BoxOf(line), {0}, line) + ZMContent({5, 40}, z5, {0, 2}, m5),
          PolyContent(kShapePolygonZ, BoxOf(points), {0}, points) + ZMContent({-3.25, 120.5}, z3)},
         BoxOf([&] {
             // The file's box has to span both records, the five-point line and the three-point
             // one.
             std::vector<Pt> all = line;
             all.insert(all.end(), points.begin(), points.end());
             return all;
         }()),
         {-3.25, 120.5}},
    };
    // A header's Z range that bounds nothing, and an M range that is copied as it is.
    const ZMRange read = {1000, 2000, -4, 4};
    for (const Case& c : cases) {
        TempDir dir;
        WriteFile(dir / "in.shp", MainFile(c.type, kBox, c.input, read));
        const Result result = Convert(dir / "in.shp", dir / "out.shp");
        EXPECT_TRUE(result.completed) << c.name;
        // Only the Z half comes from the case. The input's 1000 to 2000 must be gone, while its M
        // half, -4 to 4, has to come through although the measures in the records do not match it.
        const ZMRange written = {c.z_range[0], c.z_range[1], read[2], read[3]};
        EXPECT_EQ(ReadFile(dir / "out.shp"), MainFile(c.type, c.box, c.expected, written)) << c.name;
        EXPECT_EQ(ReadFile(dir / "out.shx"), IndexFile(c.type, c.box, c.expected, written)) << c.name;
    }
}

TEST(ConvertShapefile, PointFileLayout)
{
    TempDir dir;
    WriteFile(dir / "in.shp", MainFile(kShapePoint, kBox, Samples()[0].input));
    // An empty table is enough here: this test looks only at the main file and the index.
    WriteFile(dir / "in.dbf", "");
    ASSERT_TRUE(Convert(dir / "in.shp", dir / "out.shp").completed);
    const std::string main = ReadFile(dir / "out.shp");
    const std::string index = ReadFile(dir / "out.shx");
    // A point record takes 28 bytes, 8 of header and 20 of content, so three of them give 184
    // bytes, the 92 words checked next.
    ASSERT_EQ(main.size(), 100u + 3 * 28);
    EXPECT_EQ(main.substr(24, 4), Big(92));
    // The record numbers, read at the start of each 28-byte record.
    EXPECT_EQ(main.substr(100, 4) + main.substr(128, 4) + main.substr(156, 4), Big(1) + Big(2) + Big(3));
    ASSERT_EQ(index.size(), 100u + 3 * 8);
    EXPECT_EQ(index.substr(24, 4), Big(62));
    // Pairs of offset and content length in words: byte 100 is word 50, and each further record
    // lies 28 bytes, or 14 words, on.
    EXPECT_EQ(index.substr(100), Big(50) + Big(10) + Big(64) + Big(10) + Big(78) + Big(10));
}

TEST(ConvertShapefile, PolyLineRecordLength)
{
    // 2 parts, 5 points: 44 + 8 + 80 = 132 bytes, 66 words.
    EXPECT_EQ(PolyContent(kShapePolyLine, kBox, {0, 2}, kLine).size(), 132u);
    TempDir dir;
    WriteFile(dir / "in.shp", MainFile(kShapePolyLine, kBox, {PolyContent(kShapePolyLine, kBox, {0, 2}, kLine)}));
    ASSERT_TRUE(Convert(dir / "in.shp", dir / "out.shp").completed);
    // Bytes 100 to 103 hold the record number and the next four the content length, in words.
    EXPECT_EQ(ReadFile(dir / "out.shp").substr(104, 4), Big(66));
}

// The output set replaces the old one as a whole: a companion that the input
// does not have is not left from an older output.
TEST(ConvertShapefile, CompanionsFollowTheInput)
{
    TempDir dir;
    // There is no in.dbf on purpose. The run must still complete, report the missing table and
    // remove the old out.dbf, whose rows would belong to other shapes.
    WriteFile(dir / "in.shp", MainFile(kShapePoint, kBox, Samples()[0].input));
    WriteFile(dir / "in.cpg", "UTF-8");
    WriteFile(dir / "out.dbf", "old table with three rows");
    WriteFile(dir / "out.prj", "PROJCS[\"NAD27 of another run\"]");
    const Result result = Convert(dir / "in.shp", dir / "out.shp");
    EXPECT_TRUE(result.completed);
    EXPECT_EQ(result.messages, std::vector<int>{text::kDbfNotFound});
    EXPECT_TRUE(std::filesystem::exists(dir / "out.shx"));
    EXPECT_FALSE(std::filesystem::exists(dir / "out.dbf"));
    EXPECT_EQ(ReadFile(dir / "out.cpg"), "UTF-8");
    // gdalsrsinfo -o wkt_esri EPSG:23033, on one line.
    EXPECT_EQ(ReadFile(dir / "out.prj"),
              R"(PROJCS["ED_1950_UTM_Zone_33N",GEOGCS["GCS_European_1950",DATUM["D_European_1950",)"
              R"(SPHEROID["International_1924",6378388.0,297.0]],PRIMEM["Greenwich",0.0],)"
              R"(UNIT["Degree",0.0174532925199433]],PROJECTION["Transverse_Mercator"],)"
              R"(PARAMETER["False_Easting",500000.0],PARAMETER["False_Northing",0.0],)"
              R"(PARAMETER["Central_Meridian",15.0],PARAMETER["Scale_Factor",0.9996],)"
              R"(PARAMETER["Latitude_Of_Origin",0.0],UNIT["Meter",1.0]])");

    // A new input without .cpg: the old one goes.
    WriteFile(dir / "in.dbf", "table");
    // This second run writes over the outputs of the first, so out.cpg exists beforehand and its
    // absence afterwards shows that it was removed.
    std::filesystem::remove(dir / "in.cpg");
    EXPECT_TRUE(Convert(dir / "in.shp", dir / "out.shp").completed);
    EXPECT_EQ(ReadFile(dir / "out.dbf"), "table");
    EXPECT_FALSE(std::filesystem::exists(dir / "out.cpg"));
}

// A stop leaves no output, and an old output exactly as it was.
TEST(ConvertShapefile, StopsLeaveTheOldOutput)
{
    const Pt p{650000, 4550000};
    // A main file and the message code with which its conversion must stop.
    struct Case {
        std::string name;
        std::string main;
        int stop;
    };
    const Case cases[] = {
        // MultiPatch (31), one record that is never read.
        {"MultiPatch", MainFile(31, kBox, {Little(31) + std::string(40, '\0')}), text::kUnsupportedShape},
        {"a multipoint record in a point file",
         MainFile(kShapePoint, kBox,
                  {PointContent(kShapePoint, p), MultiPointContent(kBox, {p}), PointContent(kShapePoint, p)}),
         text::kUnsupportedShape},
    };
    for (const Case& c : cases) {
        // Run with and without older outputs: a stop must neither create files in an empty place
        // nor touch those already there.
        for (const bool old_output : {false, true}) {
            TempDir dir;
            WriteFile(dir / "in.shp", c.main);
            WriteFile(dir / "in.dbf", "table");
            if (old_output) {
                WriteFile(dir / "out.shp", "old main");
                WriteFile(dir / "out.shx", "old index");
            }
            const Result result = Convert(dir / "in.shp", dir / "out.shp");
            EXPECT_FALSE(result.completed) << c.name;
            EXPECT_EQ(result.stops, std::vector<int>{c.stop}) << c.name;
            std::vector<std::string> names;
            // Lists the whole folder, so that a temporary file left by the stopped run fails the
            // test as well. In the second case one good record comes before the refused one.
            for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
                names.push_back(entry.path().filename().string());
            std::sort(names.begin(), names.end());
            const std::vector<std::string> expected =
                old_output ? std::vector<std::string>{"in.dbf", "in.shp", "out.shp", "out.shx"}
                           : std::vector<std::string>{"in.dbf", "in.shp"};
            EXPECT_EQ(names, expected) << c.name;
            if (old_output) {
                EXPECT_EQ(ReadFile(dir / "out.shp"), "old main") << c.name;
                EXPECT_EQ(ReadFile(dir / "out.shx"), "old index") << c.name;
            }
        }
    }
}

TEST(ConvertShapefile, NullRecordsAreCopied)
{
    TempDir dir;
    const Pt p{650000, 4550000};
    // The null record is the 4-byte type number alone. It has no coordinates, so the expected box
    // below comes from the point only.
    WriteFile(dir / "in.shp", MainFile(kShapePoint, kBox, {PointContent(kShapePoint, p), Little(kShapeNull)}));
    EXPECT_TRUE(Convert(dir / "in.shp", dir / "out.shp").completed);
    const Pt q = Converted(p);
    EXPECT_EQ(ReadFile(dir / "out.shp"),
              MainFile(kShapePoint, {q.x, q.y, q.x, q.y}, {PointContent(kShapePoint, q), Little(kShapeNull)}));
}

// A record is read by its declared content length: padding inside it is skipped.
TEST(ConvertShapefile, RecordsFollowTheirContentLength)
{
    TempDir dir;
    const Pt p{650000, 4550000};
    // The first record declares 24 bytes, 4 more than a point needs. The reader has to skip them
    // to find the second record, and the output declares 20 again, since the padding is not
    // carried over.
    WriteFile(dir / "in.shp", MainFile(kShapePoint, kBox,
                                       {PointContent(kShapePoint, p) + std::string(4, '\0'), PointContent(kShapePoint, p)}));
    EXPECT_TRUE(Convert(dir / "in.shp", dir / "out.shp").completed);
    const Pt q = Converted(p);
    EXPECT_EQ(ReadFile(dir / "out.shp"),
              MainFile(kShapePoint, {q.x, q.y, q.x, q.y}, {PointContent(kShapePoint, q), PointContent(kShapePoint, q)}));
}

// A file without records converts to one without records, its meaningless
// header box not tested against the area.
TEST(ConvertShapefile, EmptyFileGivesAnEmptyFile)
{
    TempDir dir;
    WriteFile(dir / "in.shp", MainFile(kShapePolygon, {0, 0, 0, 0}, {}));
    // This frame checks an area of validity, and a file with records and a box outside it stops
    // with kFileOutsideArea, as a later test shows. Here the all-zero box must not lead to that.
    const Result result = Convert(dir / "in.shp", dir / "out.shp", ConversionFrame(GbPanel(33), UtmPanel(33, kEd50)));
    EXPECT_TRUE(result.completed);
    EXPECT_TRUE(result.stops.empty());
    EXPECT_EQ(ReadFile(dir / "out.shp"), MainFile(kShapePolygon, {0, 0, 0, 0}, {}));
    EXPECT_EQ(ReadFile(dir / "out.shx"), IndexFile(kShapePolygon, {0, 0, 0, 0}, {}));
}

// A vertex outside the area of validity stops the conversion at its record,
// as a point of a text file does; it is never written as (-1, -1).
TEST(ConvertShapefile, VertexOutsideTheAreaStops)
{
    TempDir dir;
    // Gauss-Boaga East; the header box lies inside, the middle vertex in Libya.
    const Box box = {2654870, 4555930, 2654870, 4555930};
    const std::vector<Pt> line = {{2654870, 4555930}, {2600000, 3500000}, {2654870, 4555930}};
    // The first record is good and takes 88 bytes: 8 of header, 44 of fixed content, 4 for one
    // part and 32 for two points. The second therefore starts at byte 188, the position in the
    // message.
    WriteFile(dir / "in.shp", MainFile(kShapePolyLine, box,
                                       {PolyContent(kShapePolyLine, box, {0}, {line[0], line[2]}),
                                        PolyContent(kShapePolyLine, box, {0}, line)}));
    const Result result = Convert(dir / "in.shp", dir / "out.shp", ConversionFrame(GbPanel(33), UtmPanel(33, kEd50)));
    EXPECT_FALSE(result.completed);
    EXPECT_EQ(result.stops, std::vector<int>{text::kOutsideArea});
    ASSERT_EQ(result.texts.size(), 1u);
    EXPECT_NE(result.texts[0].find("in.shp: record 2 (byte 188): The coordinates are not in the Gauss-Boaga datum "
                                   "suitability area: vertex 2 (2600000 3500000)"),
              std::string::npos)
        << result.texts[0];
    EXPECT_FALSE(std::filesystem::exists(dir / "out.shp"));
}

// A damaged input ends with a file error naming it: no crash, no allocation
// beyond the file's size.
TEST(ConvertShapefile, DamagedInputsAreFileErrors)
{
    // The base for the variants below: one point record, 128 bytes or 64 words in all. Each
    // variant changes a copy, so that it differs from a readable file in one respect.
    const std::string good = MainFile(kShapePoint, kBox, {PointContent(kShapePoint, {1, 2})});
    std::string bad_version = good;
    bad_version.replace(28, 4, Little(999));
    std::string bad_length = good;
    // 51 words are 102 bytes, which disagrees with the 128 bytes present.
    bad_length.replace(24, 4, Big(51));
    // The largest 32-bit count, in a record of only 40 bytes. At 16 bytes a point the size no
    // longer fits in 32 bits, so the count has to be refused before memory is sized by it.
    const std::string huge_count =
        MainFile(kShapeMultiPoint, kBox, {Little(kShapeMultiPoint) + BoxBytes(kBox) + Little(0x7fffffff)});
    // A negative count must be refused as such and not turn into a huge unsigned one.
    const std::string negative_count =
        MainFile(kShapePolyLine, kBox, {Little(kShapePolyLine) + BoxBytes(kBox) + Little(-1) + Little(0)});
    const std::string too_many_parts =
        MainFile(kShapePolygon, kBox, {Little(kShapePolygon) + BoxBytes(kBox) + Little(100000000) + Little(100000000)});
    // The last record is cut short, and the length field matches the shorter file.
    std::string cut =
        MainFile(kShapePoint, kBox, {PointContent(kShapePoint, {1, 2}), PointContent(kShapePoint, {3, 4})});
    // 156 bytes become 150. The second record starts at byte 128 and its content at 136, so 14 of
    // its 20 bytes remain, as the message says.
    cut.resize(cut.size() - 6);
    // Without the matching length the header check would refuse the file first, and the check of
    // the record would not be reached.
    cut.replace(24, 4, Big(static_cast<std::int32_t>(cut.size() / 2)));
    // One point in the record, its content length leaving room for none.
    const std::string counts_past_content = MainFile(
        kShapeMultiPoint, kBox, {Little(kShapeMultiPoint) + BoxBytes(kBox) + Little(1)}) + Double(1) + Double(2);
    // The 16 bytes of the point lie behind the record's declared 40. The header length is brought
    // in line with the file, so that only the check of the count against the content can refuse
    // it.
    std::string counts_fixed = counts_past_content;
    counts_fixed.replace(24, 4, Big(static_cast<std::int32_t>(counts_fixed.size() / 2)));
    // Type and X without Y, 12 bytes against the 20 of a whole point.
    const std::string short_point = MainFile(kShapePoint, kBox, {Little(kShapePoint) + Double(1)});
    // Z types whose records hold the X/Y part alone.
    const std::string point_without_z = MainFile(kShapePointZ, kBox, {PointContent(kShapePointZ, {1, 2})});
    // One point with its X and Y makes 56 bytes. The count would fit a 2D multipoint, and only the
    // absent Z range and Z value make it too large.
    const std::string multipoint_without_z =
        MainFile(kShapeMultiPointZ, kBox, {MultiPointContent(kBox, {{1, 2}}, kShapeMultiPointZ)});

    // A damaged file, the cause its error must carry and a piece of the message text that it must
    // contain.
    struct Case {
        std::string name;
        std::string bytes;
        FileError::Cause cause;
        std::string detail;  // the end of the English message
    };
    const Case cases[] = {
        {"short", "tiny", FileError::Cause::InvalidFile, "in.shp: damaged shapefile: shorter than the 100-byte header"},
        {"version", bad_version, FileError::Cause::InvalidFile, "version 999 instead of 1000"},
        {"length field", bad_length, FileError::Cause::BadSeek, "the header gives a length of 51 words, the file holds "
                                                                 "128 bytes"},
        {"huge count", huge_count, FileError::Cause::InvalidFile,
         "record 1 (byte 100): damaged shapefile: 0 parts and 2147483647 points do not fit in the record's 40 bytes"},
        {"negative count", negative_count, FileError::Cause::InvalidFile, "-1 parts and 0 points do not fit"},
        {"too many parts", too_many_parts, FileError::Cause::InvalidFile, "100000000 parts and 100000000 points"},
        {"counts past the content length", counts_fixed, FileError::Cause::InvalidFile,
         "record 1 (byte 100): damaged shapefile: 0 parts and 1 points do not fit in the record's 40 bytes"},
        {"cut short", cut, FileError::Cause::InvalidFile,
         "record 2 (byte 128): damaged shapefile: the record declares 20 bytes of content, the file holds only 14 more"},
        {"content shorter than a point", short_point, FileError::Cause::InvalidFile,
         "the record declares 12 bytes of content, its shape type needs at least 20"},
        {"PointZ without its Z", point_without_z, FileError::Cause::InvalidFile,
         "the record declares 20 bytes of content, its shape type needs at least 28"},
        {"MultiPointZ without its Z part", multipoint_without_z, FileError::Cause::InvalidFile,
         "record 1 (byte 100): damaged shapefile: 0 parts and 1 points do not fit in the record's 56 bytes"},
    };
    for (const Case& c : cases) {
        TempDir dir;
        WriteFile(dir / "in.shp", c.bytes);
        try {
            Convert(dir / "in.shp", dir / "out.shp");
            // ADD_FAILURE records the failure and goes on, so the checks after the handler still
            // run and the remaining cases are tried.
            ADD_FAILURE() << c.name << ": no error";
        } catch (const FileError& error) {
            EXPECT_EQ(error.cause(), c.cause) << c.name << ": " << error.what();
            EXPECT_NE(std::string(error.what()).find("in.shp: "), std::string::npos) << error.what();
            EXPECT_NE(std::string(error.what()).find(c.detail), std::string::npos) << error.what();
        }
        EXPECT_FALSE(std::filesystem::exists(dir / "out.shp")) << c.name;
        // The input must come out of a failed conversion byte for byte as it went in.
        EXPECT_EQ(ReadFile(dir / "in.shp"), c.bytes) << c.name;
    }
}

TEST(ConvertShapefile, HeaderBoxOutsideTheArea)
{
    TempDir dir;
    // Gauss-Boaga East, the upper corner in Libya.
    const Box box = {2600000, 3500000, 2654870, 4555930};
    // The only point lies inside the area, so nothing but the header box can stop this file. The
    // code is accordingly kFileOutsideArea and not the kOutsideArea of a single vertex.
    WriteFile(dir / "in.shp", MainFile(kShapePoint, box, {PointContent(kShapePoint, {2654870, 4555930})}));
    const Result result = Convert(dir / "in.shp", dir / "out.shp", ConversionFrame(GbPanel(33), UtmPanel(33, kEd50)));
    EXPECT_FALSE(result.completed);
    EXPECT_EQ(result.stops, std::vector<int>{text::kFileOutsideArea});
    EXPECT_FALSE(std::filesystem::exists(dir / "out.shp"));
}

// A point the engine cannot convert is never written as a number: the
// conversion stops at its record, or before anything is written when it is a
// corner of the header box.
TEST(ConvertShapefile, PointThatCannotBeConvertedStops)
{
    // Geographic ROMA40 to UTM 34 ED50: the corrected branch (inside the area)
    // hands zone 34 to a Gauss-Boaga frame, which has zones 32 and 33 only.
    const ConversionFrame frame(GeoPanel(kRoma40), UtmPanel(34, kEd50));
    {
        // A point that holds no number, after one converted, inside a box whose corners convert.
        const ConversionFrame utm(UtmPanel(33, kEd50), GeoPanel(kEd50));
        TempDir dir;
        const Box box = {290000, 4600000, 300000, 4700000};
        // The first record converts, so the fault is met after output has begun. The second starts
        // at byte 128, behind the 100-byte header and one 28-byte record.
        WriteFile(dir / "in.shp", MainFile(kShapePoint, box,
                                           {PointContent(kShapePoint, {291000, 4640000}),
                                            PointContent(kShapePoint, {std::nan(""), 4640000})}));
        RecordingFrontEnd front_end;
        EXPECT_FALSE(ConvertShapefile(dir / "in.shp", dir / "out.shp", utm, front_end));
        ASSERT_EQ(front_end.file_errors.size(), 1u);
        EXPECT_NE(front_end.file_errors[0].find("in.shp: record 2 (byte 128): the pair nan 4640000 cannot be converted"),
                  std::string::npos)
            << front_end.file_errors[0];
        EXPECT_FALSE(std::filesystem::exists(dir / "out.shp"));
    }
    {
        TempDir dir;
        // The pair 18 40 in the expected message is this box's lower corner and not the point in
        // the record. The message names no record, since the stop comes from the header.
        const Box inside = {18, 40, 18.4, 40.5};
        WriteFile(dir / "in.shp", MainFile(kShapePoint, inside, {PointContent(kShapePoint, {18.2, 40.3})}));
        RecordingFrontEnd front_end;
        EXPECT_FALSE(ConvertShapefile(dir / "in.shp", dir / "out.shp", frame, front_end));
        ASSERT_EQ(front_end.file_errors.size(), 1u);
        EXPECT_NE(front_end.file_errors[0].find("in.shp: the pair 18 40 cannot be converted"), std::string::npos)
            << front_end.file_errors[0];
        EXPECT_FALSE(std::filesystem::exists(dir / "out.shp"));
    }
}

// No output file may be an input file (main, index or attribute table) under
// any name, nor another file of the output; nothing is created then.
TEST(ConvertShapefile, OutputOverInputIsRefused)
{
    TempDir dir;
    const std::string main = MainFile(kShapePoint, kBox, Samples()[0].input);
    WriteFile(dir / "in.shp", main);
    WriteFile(dir / "in.shx", "index");
    WriteFile(dir / "in.dbf", "table");
    // A hard link and a symbolic link give the input a second name, so comparing paths as text
    // would miss them.
    std::filesystem::create_hard_link(dir / "in.shp", dir / "hard.shp");
    std::filesystem::create_symlink(dir / "in.shp", dir / "soft.shp");
    std::filesystem::create_directory(dir / "links");
    // The output links/out.shp is itself harmless, but its companion out.dbf leads to the input's
    // table. The companions must therefore be checked along with the main output.
    std::filesystem::create_symlink(dir / "in.dbf", dir / "links/out.dbf");
    // The name in, without an extension, has the companions in.shx and in.dbf, which are input
    // files. For new.dbf and new.shx a companion would get the very name of the main output.
    const std::filesystem::path outputs[] = {dir / "in.shp",  dir / "./in.shp", dir / "hard.shp", dir / "soft.shp",
                                             dir / "in.dbf",  dir / "in.shx",   dir / "in",       dir / "links/out.shp",
                                             dir / "new.dbf", dir / "new.shx"};
    for (const auto& output : outputs) {
        EXPECT_THROW(Convert(dir / "in.shp", output), FileError) << output;
        // Checked after every refused output, since a single truncated or replaced input would
        // spoil the cases that follow.
        EXPECT_EQ(ReadFile(dir / "in.shp"), main) << output;
        EXPECT_EQ(ReadFile(dir / "in.shx"), "index") << output;
        EXPECT_EQ(ReadFile(dir / "in.dbf"), "table") << output;
    }
    EXPECT_FALSE(std::filesystem::exists(dir / "links/out.shp"));
    EXPECT_FALSE(std::filesystem::exists(dir / "new.dbf"));
}

// Companions follow the case of the main file's extension, as Windows tools write them.
TEST(CompanionName, ReplacesOrAddsTheExtensionInTheMainFilesCase)
{
    EXPECT_EQ(CompanionName("/a/roads.shp", "dbf"), "/a/roads.dbf");
    EXPECT_EQ(CompanionName("/a/ROADS.SHP", "shx"), "/a/ROADS.SHX");
    // A mixed-case extension gives a lower-case companion; the upper-case one above gives an
    // upper-case companion.
    EXPECT_EQ(CompanionName("/a/roads.Shp", "shx"), "/a/roads.shx");
    EXPECT_EQ(CompanionName("/a.b/roads", "dbf"), "/a.b/roads.dbf");  // a "." in a folder name does not count
    // Only the last extension is replaced; the earlier dot belongs to the name.
    EXPECT_EQ(CompanionName("roads.v2.shp", "shx"), "roads.v2.shx");
}

// GDAL reads back every converted file.
TEST(ConvertShapefile, OgrinfoReadsTheOutputs)
{
    // The shell looks the tool up and returns a nonzero status when it is absent; the test is then
    // skipped and not failed.
    if (std::system("command -v ogrinfo >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "ogrinfo (Debian package gdal-bin) is not installed: read-back by GDAL not checked";
    for (const Sample& s : Samples()) {
        TempDir dir;
        WriteFile(dir / "in.shp", MainFile(s.type, kBox, s.input));
        ASSERT_TRUE(Convert(dir / "in.shp", dir / "out.shp").completed);
        const std::string command =
            "ogrinfo -ro -al -q " + (dir / "out.shp").string() + " > " + (dir / "ogr.txt").string() + " 2>&1";
        EXPECT_EQ(std::system(command.c_str()), 0) << s.name << ReadFile(dir / "ogr.txt");
        const std::string report = ReadFile(dir / "ogr.txt");
        // The report is searched as well as the exit status, because the redirection puts error
        // lines into the same text.
        EXPECT_EQ(report.find("ERROR"), std::string::npos) << s.name << report;
        // Features are numbered from 0, so the last of three records is OGRFeature(out):2. Finding
        // it shows that the reader got to the end of the file.
        EXPECT_NE(report.find("OGRFeature(out):" + std::to_string(s.expected.size() - 1)), std::string::npos)
            << s.name << report;
    }
}

// Big files on several threads: the main file, its index (boxes included),
// the progress, the questions to stop and the first stop are those of one
// thread, wherever in the chunks the faults fall.
const ConversionFrame kGbToUtm(GbPanel(33), UtmPanel(33, kEd50));
// Encloses every ItalyPoint, whose X stays below 2800000 and Y below 4900000. The header box
// passes the area check, and stops come from single records.
const Box kItaly = {2600000, 4500000, 2800000, 4900000};

// Scatters points over kItaly by a fixed rule, so every run sees the same input. For i = 1 it
// gives 2607919.25 and 4604729.5; the fractions are exact in binary.
Pt ItalyPoint(long long i)
{
    return {2600000 + static_cast<double>((i * 7919) % 200000) + 0.25,
            4500000 + static_cast<double>((i * 104729) % 400000) + 0.5};
}

// About 2 MB of records of the type, null records and empty shapes among them.
std::vector<std::string> BigRecords(std::int32_t type)
{
    std::vector<std::string> records;
    // Point records take 28 bytes, so 70000 of them make 1.96 million. A polyline of 20 points and
    // two parts takes 380 bytes, and 5000 are enough.
    const int count = type == kShapePoint ? 70000 : 5000;
    for (long long i = 0; i < count; ++i) {
        // Puts a null record at indexes 5, 102, 199 and so on, so that they fall at scattered
        // places in the file.
        if (i % 97 == 5) {
            records.push_back(Little(kShapeNull));
            continue;
        }
        std::vector<Pt> points;
        // Where i leaves 3 on division by 41 the shape gets no points, and for a polyline no parts
        // either. Otherwise it takes its own run of 20, split by {0, 7} into parts of 7 and 13.
        for (long long k = 0; type != kShapePoint && k < (i % 41 == 3 ? 0 : 20); ++k)
            points.push_back(ItalyPoint(i * 20 + k));
        if (type == kShapePoint)
            records.push_back(PointContent(type, ItalyPoint(i)));
        else if (type == kShapeMultiPoint)
            records.push_back(MultiPointContent(kItaly, points));
        else if (points.empty())
            records.push_back(PolyContent(type, kItaly, {}, points));
        else
            records.push_back(PolyContent(type, kItaly, {0, 7}, points));
    }
    return records;
}

// Everything about a run that must not depend on the number of threads. When no output file
// exists, main and index stay empty.
struct ThreadedRun {
    bool completed = false;
    std::string main;
    std::string index;
    std::vector<std::string> texts;  // from the file name on, of the messages and the file error
    std::vector<int> positions;
    int stop_questions = 0;
};

// Converts the records in a new folder and gathers outputs, messages, progress and stop questions.
// Errors become data here instead of ending the test, so that failed runs can be compared as well.
// By default stop_after is so large that the front end lets the run finish.
ThreadedRun ConvertOnThreads(const std::vector<std::string>& records, std::int32_t type, unsigned threads,
                             int stop_after = std::numeric_limits<int>::max())
{
    TempDir dir;
    WriteFile(dir / "in.shp", MainFile(type, kItaly, records));
    RecordingFrontEnd front_end;
    front_end.stop_after = stop_after;
    ThreadedRun run;
    // Each run has a temporary folder of its own. Cutting the text before in.shp removes that
    // path, without which equal messages would compare as different.
    const auto from_name = [](const std::string& text) { return text.substr(text.find("in.shp")); };
    try {
        run.completed = ConvertShapefile(dir / "in.shp", dir / "out.shp", kGbToUtm, front_end, threads);
    } catch (const FileError& error) {
        run.texts.push_back(from_name(error.what()));
    } catch (const ConversionCancelled&) {
    }
    for (const std::string& text : front_end.file_errors)
        run.texts.push_back(from_name(text));
    // After a stop or an error there is no output, and ReadFile is not called for it.
    if (std::filesystem::exists(dir / "out.shp")) {
        run.main = ReadFile(dir / "out.shp");
        run.index = ReadFile(dir / "out.shx");
    }
    run.positions = front_end.positions;
    run.stop_questions = front_end.stop_questions;
    return run;
}

void ExpectSameRuns(const ThreadedRun& run, const ThreadedRun& one, const std::string& what)
{
    EXPECT_EQ(run.completed, one.completed) << what;
    // Compared through a bool, so that a difference does not print two files of about 2 MB.
    EXPECT_TRUE(run.main == one.main) << what;
    EXPECT_TRUE(run.index == one.index) << what;
    EXPECT_EQ(run.texts, one.texts) << what;
    EXPECT_EQ(run.positions, one.positions) << what;
    EXPECT_EQ(run.stop_questions, one.stop_questions) << what;
}

// Takes the run on one thread as the reference. That run is checked by itself first, since runs
// that all failed alike would also compare equal.
TEST(ConvertShapefile, ThreadsGiveTheOutputOfOneThread)
{
    for (const std::int32_t type : {kShapePoint, kShapeMultiPoint, kShapePolyLine}) {
        const std::vector<std::string> records = BigRecords(type);
        const ThreadedRun one = ConvertOnThreads(records, type, 1);
        ASSERT_TRUE(one.completed) << type;
        // Conversion changes coordinates in place and keeps every record's length, null and empty
        // ones included, so input and output have the same size.
        ASSERT_EQ(one.main.size(), MainFile(type, kItaly, records).size()) << type;
        // The header box encloses the converted points, not the input's box.
        EXPECT_NE(one.main.substr(36, 32), BoxBytes(kItaly)) << type;
        // Bytes 36 to 67 of both headers hold the box, which has to be gathered from all chunks
        // and be the same in the main file and the index.
        EXPECT_EQ(one.main.substr(36, 32), one.index.substr(36, 32)) << type;
        for (const unsigned threads : {2u, 3u})
            ExpectSameRuns(ConvertOnThreads(records, type, threads), one, std::to_string(threads) + " threads");
    }
}

TEST(ConvertShapefile, ThreadsStopAtTheFirstFaultInRecordOrder)
{
    const Pt libya = {2600000, 3500000};
    std::vector<Pt> line;
    for (long long k = 0; k < 20; ++k)
        line.push_back(ItalyPoint(k));
    std::vector<Pt> outside_line = line;
    // Index 2 is the vertex that the message counts as 3.
    outside_line[2] = libya;
    const std::string outside = PolyContent(kShapePolyLine, kItaly, {0}, outside_line);
    // A point record, which is valid in itself but foreign to the polyline files it is put into.
    const std::string foreign = PointContent(kShapePoint, {2654870, 4555930});
    const std::string damaged = Little(kShapePolyLine) + BoxBytes(kItaly) + Little(-1) + Little(0);
    struct Fault {
        // Faults replace a record and do not insert one, so the record numbers of the others stay
        // the same.
        std::size_t record;  // counted from 1
        std::string content;
    };
    struct Case {
        std::vector<Fault> faults;
        std::string text;  // where the message starts, after the file name
    };
    // The faults sit at the first record, far apart, next to each other and in the last two. The
    // kinds also change places, because a thread may meet the later fault first, and one kind must
    // not win over the other: the lower record number decides.
    const Case cases[] = {
        {{{1, outside}}, "in.shp: record 1 (byte 100): The coordinates are not in the Gauss-Boaga datum suitability "
                         "area: vertex 3 (2600000 3500000)"},
        {{{4000, outside}, {4500, foreign}}, "in.shp: record 4000 "},
        {{{4000, foreign}, {4500, outside}}, "in.shp: record 4000 "},
        {{{4000, outside}, {4001, damaged}}, "in.shp: record 4000 "},
        {{{4000, damaged}, {4001, outside}}, "in.shp: record 4000 "},
        {{{4999, outside}, {5000, foreign}}, "in.shp: record 4999 "},
    };
    for (const Case& c : cases) {
        // Built anew for each case, so that faults from the previous one do not remain.
        std::vector<std::string> records = BigRecords(kShapePolyLine);
        for (const Fault& fault : c.faults)
            records[fault.record - 1] = fault.content;
        const ThreadedRun one = ConvertOnThreads(records, kShapePolyLine, 1);
        EXPECT_FALSE(one.completed) << c.text;
        // One message only: the later fault must leave no trace, even if another thread has come
        // upon it.
        ASSERT_EQ(one.texts.size(), 1u) << c.text;
        EXPECT_TRUE(one.texts[0].starts_with(c.text)) << one.texts[0];
        // Although thousands of good records may precede the fault, no output file may appear.
        EXPECT_EQ(one.main, "") << c.text;
        for (const unsigned threads : {2u, 3u})
            ExpectSameRuns(ConvertOnThreads(records, kShapePolyLine, threads), one, c.text);
    }
}

TEST(ConvertShapefile, ThreadsStopWhenAsked)
{
    const std::vector<std::string> records = BigRecords(kShapePoint);
    const ThreadedRun one = ConvertOnThreads(records, kShapePoint, 1, 30000);
    EXPECT_FALSE(one.completed);
    // One more than stop_after: the run ends at the first question past the limit. With two
    // threads the count must be the same, so the questions cannot depend on how the work is
    // divided.
    EXPECT_EQ(one.stop_questions, 30001);
    EXPECT_EQ(one.main, "");
    ExpectSameRuns(ConvertOnThreads(records, kShapePoint, 2, 30000), one, "2 threads");
}

}  // namespace
}  // namespace orvalis::files
