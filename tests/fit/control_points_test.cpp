/*
 * Runs ParseControlPoints over tables of texts, and ReadControlPoints over files on disk, and
 * compares what comes back with values typed beside each text. An accepted text is checked by its
 * first point, field by field, and by the number of points. A refused one is checked by its whole
 * English message and by having no points. The name pairs.csv handed to the parser shows up only
 * as the prefix of the messages.
 */
#include "fit/control_points.h"

#include <gtest/gtest.h>

#include "support/temp_files.h"
#include "text/string_table.h"

namespace orvalis::fit {
namespace {

// Only the first point is written out; where a text holds two, the second is checked by the count
// alone.
struct ReadCase {
    const char* what;
    const char* text;
    ControlPoint first;  // line included
    std::size_t count;
};

const ReadCase kReadCases[] = {
    {"commas", "P1,2312000.5,4640000.25,654851.1,4555903.2\n", {"P1", 2312000.5, 4640000.25, 654851.1, 4555903.2, 1}, 1},
    {"semicolons and decimal commas", "P1;2312000,5;4640000,25;654851,1;4555903,2\n",
     {"P1", 2312000.5, 4640000.25, 654851.1, 4555903.2, 1}, 1},
    {"tabs and decimal commas", "P1\t2312000,5\t4640000,25\t654851.1\t4555903\n",
     {"P1", 2312000.5, 4640000.25, 654851.1, 4555903, 1}, 1},
    {"blanks and decimal commas", "P1 2312000,5  4640000,25\t 654851,1 4555903,2\n",
     {"P1", 2312000.5, 4640000.25, 654851.1, 4555903.2, 1}, 1},
    {"blanks", "  P1   1 2 3 4  \nP2 5 6 7 8", {"P1", 1, 2, 3, 4, 1}, 2},
    {"a header, a BOM, CRLF and blank lines", "\xEF\xBB\xBFID;E;N;E_B;N_B\r\n\r\n  \r\nP1;1;2;3;4\r\n\r\nP2;5;6;7;8\r\n",
     {"P1", 1, 2, 3, 4, 4}, 2},
    {"a spreadsheet's trailing separators and quoted IDs", "\"P 1\";1;2;3;4;;\n", {"P 1", 1, 2, 3, 4, 1}, 1},
    {"negative numbers and exponents", "a,-1.5e3,2,-3,4e0\n", {"a", -1500, 2, -3, 4, 1}, 1},
};

TEST(ControlPoints, ReadsEverySeparator)
{
    for (const ReadCase& c : kReadCases) {
        const ControlPoints read = ParseControlPoints(c.text, "pairs.csv");
        // Fatal, because what follows needs a result; the refusal is dereferenced only when the
        // assertion fails, which is when it holds a value.
        ASSERT_FALSE(read.refusal) << c.what << ": " << read.refusal->Text(text::kEnglish);
        // Must hold before front() is called, which is undefined on an empty vector.
        ASSERT_EQ(read.points.size(), c.count) << c.what;
        const ControlPoint& p = read.points.front();
        EXPECT_EQ(p.id, c.first.id) << c.what;
        EXPECT_EQ(p.x_a, c.first.x_a) << c.what;
        EXPECT_EQ(p.y_a, c.first.y_a) << c.what;
        EXPECT_EQ(p.x_b, c.first.x_b) << c.what;
        EXPECT_EQ(p.y_b, c.first.y_b) << c.what;
        EXPECT_EQ(p.line, c.first.line) << c.what;
    }
}

struct RefusalCase {
    const char* text;
    const char* message;
};

const RefusalCase kRefusals[] = {
    {"P1,1,2,3,4\nP2,1,2,3\n",
     "pairs.csv: line 2: not a control point: expected ID, X_A, Y_A, X_B, Y_B: 4 fields instead of 5"},
    {"P1,1,2,3,4\n\nP2,1,2,abc,4\n", "pairs.csv: line 3: not a control point: expected ID, X_A, Y_A, X_B, Y_B: "
                                      "\"abc\" is not a number"},
    {"P1 1,5 2,5 x 4,5\nP2 1,5 2,5 x 4,5\n", "pairs.csv: line 2: not a control point: expected ID, X_A, Y_A, X_B, "
                                              "Y_B: \"x\" is not a number"},
    // A decimal comma is no decimal where the comma separates.
    {"P1;1;2;3;4\nP2;1.5;2,5.1;3;4\n", "pairs.csv: line 2: not a control point: expected ID, X_A, Y_A, X_B, Y_B: "
                                        "\"2,5.1\" is not a number"},
    {"ID;X;Y;X;Y\n;1;2;3;4\n", "pairs.csv: line 2: not a control point: expected ID, X_A, Y_A, X_B, Y_B: empty ID"},
    {"P1;1;2;3;4\nP2;1;2;3;4\nP1;5;6;7;8\n", "pairs.csv: line 3: the ID \"P1\" is already on line 1"},
    {"", "pairs.csv: no control points in the file"},
    {"ID X Y X Y\n\n", "pairs.csv: no control points in the file"},
};

TEST(ControlPoints, RefusesBadLinesNamingThem)
{
    for (const RefusalCase& c : kRefusals) {
        const ControlPoints read = ParseControlPoints(c.text, "pairs.csv");
        ASSERT_TRUE(read.refusal) << c.text;
        EXPECT_EQ(read.refusal->Text(text::kEnglish), c.message);
        EXPECT_TRUE(read.points.empty());
    }
}

TEST(ControlPoints, FileThatCannotBeReadIsNamed)
{
    const test_files::TempDir dir;
    const ControlPoints missing = ReadControlPoints(dir / "none.csv");
    ASSERT_TRUE(missing.refusal);
    EXPECT_EQ(missing.refusal->Text(text::kEnglish), (dir / "none.csv").string() + ": read failed: No such file or directory");
    const ControlPoints folder = ReadControlPoints(dir.path());
    // On Linux a directory can be opened for reading and fails only when read, so this is another
    // failure than the missing file.
    ASSERT_TRUE(folder.refusal);
    // Only the program's own words follow the language; the system's reason stays as the system
    // gives it.
    EXPECT_EQ(folder.refusal->Text(text::kItalian), dir.path().string() + ": lettura non riuscita: Is a directory");
    test_files::WriteFile(dir / "p.txt", "P1 1 2 3 4\n");
    EXPECT_EQ(ReadControlPoints(dir / "p.txt").points.size(), 1u);
}

}  // namespace
}  // namespace orvalis::fit
