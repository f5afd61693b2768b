/*
 * Checks how a CSV line is cut when the coordinates sit in chosen columns, how the text naming
 * those columns is read, and when a first line counts as a header. The column numbers link the
 * three: a pair such as 2,3 picks the grammar that cuts a line and also decides which lines hold
 * coordinates. Tables of literal lines drive the cutting and header tests, and only the header
 * test touches the disk.
 */
#include "files/csv_layout.h"

#include <gtest/gtest.h>

#include <string>

#include "test_support.h"
#include "text/text_error.h"

namespace orvalis::files {
namespace {

using namespace test;

// How a line is cut by its columns, typed by hand from the line.
TEST(LineGrammar, PiecesByColumns)
{
    struct Case {
        std::string_view line;
        CoordinateColumns columns;
        std::string_view lead, first, separator, second, rest;
        bool decimal_comma;
    };
    // The five pieces joined give back the line. Columns are {x, y} counted from 1, but first is
    // whichever comes earlier: {3, 2} on "P1;20,5;10" puts y, 20,5, in first. Two tabs enclose an
    // empty column, so -1e3 is column 3, while a run of blanks separates once.
    const Case cases[] = {
        {"P1,10.5,20,x\r\n", {2, 3}, "P1,", "10.5", ",", "20", ",x\r\n", false},
        {"P1;20,5;10\n", {3, 2}, "P1;", "20,5", ";", "10", "\n", true},
        {"a\t\t-1e3\tb\t2", {3, 5}, "a\t\t", "-1e3", "\tb\t", "2", "", false},
        {"  a  1   2 ", {2, 3}, "  a  ", "1", "   ", "2", " ", false},
        {"\"a;b\";\" 1,5 \";2", {2, 3}, "\"a;b\";\" ", "1,5", " \";", "2", "", true},
        // Tried in turn: the comma gives no numbers, blanks do.
        {"P1 654851,5 4555903,25 Via Roma, 3\n", {2, 3}, "P1 ", "654851,5", " ", "4555903,25", " Via Roma, 3\n", true},
        {"P1, 1.5, 2\n", {2, 3}, "P1, ", "1.5", ", ", "2", "\n", false},
    };
    for (const Case& c : cases) {
        const LineGrammar grammar = GrammarFor(c.columns, c.line);
        const CsvLineParse parse = grammar.Parse(c.line, DecimalMark::Undecided);
        ASSERT_TRUE(parse.line) << c.line;
        EXPECT_EQ(parse.line->lead, c.lead) << c.line;
        EXPECT_EQ(parse.line->first, c.first) << c.line;
        EXPECT_EQ(parse.line->separator, c.separator) << c.line;
        EXPECT_EQ(parse.line->second, c.second) << c.line;
        EXPECT_EQ(parse.line->rest, c.rest) << c.line;
        EXPECT_EQ(parse.line->decimal_comma, c.decimal_comma) << c.line;
        EXPECT_EQ(parse.line->y_first, c.columns.y < c.columns.x) << c.line;
    }
}

TEST(ParseColumns, XAndYOrARefusal)
{
    EXPECT_EQ(ParseColumns("2,3"), (CoordinateColumns{2, 3}));
    EXPECT_EQ(ParseColumns(" 3 , 2 "), (CoordinateColumns{3, 2}));
    EXPECT_EQ(ColumnsText(ParseColumns("12,1")), "12,1");
    // Refused are a repeated column, column 0, and a number too large to hold.
    for (const char* text : {"", "2", "2,2", "0,1", "-1,2", "2,3,4", "2;3", "a,b", "2,", "1.5,2", "99999999999999999999,1"})
        EXPECT_THROW(ParseColumns(text), text::TextError) << text;
}

// The window's question: line 1 no coordinates, line 2 coordinates.
TEST(FirstLineLooksLikeHeader, OnlyBeforeALineOfCoordinates)
{
    // With no columns the pair must open the line, so "P1,1,2" counts as coordinates only under
    // id_first.
    const std::optional<CoordinateColumns> pair;
    const std::optional<CoordinateColumns> id_first = CoordinateColumns{2, 3};
    struct Case {
        std::string content;
        std::optional<CoordinateColumns> columns;
        bool header;
    };
    // The byte order mark is a separate literal because \xBF would otherwise take the following 1
    // as another hex digit.
    const Case cases[] = {
        {"E,N\n1,2\n", pair, true},
        {"E,N\r\n\r\n1,2", pair, true},
        {"1,2\n3,4\n", pair, false},
        {"\xEF\xBB\xBF" "1,2\n3,4\n", pair, false},
        {"E,N\nX,Y\n", pair, false},
        {"E,N\n", pair, false},
        {"", pair, false},
        {"ID,E,N\nP1,1,2\n", pair, false},
        {"ID,E,N\nP1,1,2\n", id_first, true},
        {"ID;E;N\nP1;1,5;2\n", id_first, true},
        {"P0,1,2\nP1,1,2\n", id_first, false},
    };
    TempDir dir;
    for (const Case& c : cases) {
        WriteFile(dir / "in.csv", c.content);
        EXPECT_EQ(FirstLineLooksLikeHeader(dir / "in.csv", c.columns), c.header) << c.content;
    }
    // A missing file answers false instead of throwing.
    EXPECT_FALSE(FirstLineLooksLikeHeader(dir / "missing.csv", pair));
}

}  // namespace
}  // namespace orvalis::files
