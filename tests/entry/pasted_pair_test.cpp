#include <gtest/gtest.h>

#include <optional>
#include <string_view>

#include "entry/pasted_pair.h"

namespace orvalis::entry {
namespace {

struct PasteCase {
    std::string_view text;
    std::optional<PastedPair> pair;  // none: not a pair
};

// Degrees, minutes and seconds typed out: 41°54'10.5" = 41 + 54/60 + 10.5/3600.
constexpr double kLat = 41.90291667;
constexpr double kLon = 12.49166667;

// Pairs as they come from spreadsheets, text and other programs; the D/M/S
// values worked by hand, to the 8 decimals the window keeps.
const PasteCase kCases[] = {
    {"12.5,41.5", PastedPair{12.5, 41.5, false}},
    {"654851,4555903 m", PastedPair{654851, 4555903, false}},
    {"-3.25,7\r\n8,9", PastedPair{-3.25, 7, false}},
    {"12.5, 41.5", PastedPair{12.5, 41.5, false}},
    {"12.5;41.5", PastedPair{12.5, 41.5, false}},
    // A row of an Italian spreadsheet: a tab and decimal commas.
    {"2316000,5\t4644000,5", PastedPair{2316000.5, 4644000.5, false}},
    {"2316000,5\t4644000,5\t12\r\n", PastedPair{2316000.5, 4644000.5, false}},
    {"2316000,5;4644000,5", PastedPair{2316000.5, 4644000.5, false}},
    {"2316000,5 4644000,5", PastedPair{2316000.5, 4644000.5, false}},
    {"  2316000.5   4644000.5  ", PastedPair{2316000.5, 4644000.5, false}},
    {"41°54'10.5\"N 12°29'30\"E", PastedPair{kLon, kLat, true}},
    {"12°29'30\"E, 41°54'10,5\"N", PastedPair{kLon, kLat, true}},
    {"12°29'30\" 41°54'10.5\"", PastedPair{kLon, kLat, true}},
    {"41°54'10.5\" N 3°30' O", PastedPair{-3.5, kLat, true}},
    // Refused: no pair, or one that cannot be told apart.
    {"12,5, 41,5", std::nullopt},
    {"1.234,5;6", std::nullopt},
    {"ab", std::nullopt},
    {"1,", std::nullopt},
    {"", std::nullopt},
    {"41°54'N 12°30'S", std::nullopt},
    {"41°75'N 12°30'E", std::nullopt},
    {"41°54'", std::nullopt},
};

TEST(PastedPair, EachCaseReadsOrIsRefused)
{
    for (const PasteCase& c : kCases) {
        SCOPED_TRACE(c.text);
        const std::optional<PastedPair> pair = ReadPastedPair(c.text);
        ASSERT_EQ(pair.has_value(), c.pair.has_value());
        if (!pair)
            continue;
        EXPECT_NEAR(pair->x, c.pair->x, 5e-9);
        EXPECT_NEAR(pair->y, c.pair->y, 5e-9);
        EXPECT_EQ(pair->dms, c.pair->dms);
    }
}

}  // namespace
}  // namespace orvalis::entry
