/*
 * Checks how DatumOfSystemName turns the system names of NTv2 headers into one of three datums, or
 * into nothing. Each row of kNames is looked up on its own, with no state between rows.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string_view>

#include "grids/system_names.h"

namespace orvalis::grids {
namespace {

// An empty datum means the name must not be recognised. The rows show that case, spaces, hyphens
// and dots do not matter, but the whole name does: "ROMA" and "ROMA40X" are both refused.
struct NameCase {
    std::string_view name;
    std::optional<GridDatum> datum;
};

// Spellings met in NTv2 headers (8 characters, padded or not) and names of
// systems that are none of ours.
constexpr NameCase kNames[] = {
    {"ROMA40", GridDatum::Roma40},
    {"ROMA 40", GridDatum::Roma40},
    {"Roma40", GridDatum::Roma40},
    {"ROMA40  ", GridDatum::Roma40},
    {"MONTEMAR", GridDatum::Roma40},
    {"M.MARIO", GridDatum::Roma40},
    {"ROMA1940", GridDatum::Roma40},
    {"ED50", GridDatum::Ed50},
    {"ED 50", GridDatum::Ed50},
    {"ED-50", GridDatum::Ed50},
    {"ed50", GridDatum::Ed50},
    {"ED1950", GridDatum::Ed50},
    {"RDN2008", GridDatum::Etrs89},
    {"RDN 2008", GridDatum::Etrs89},
    {"ETRF2000", GridDatum::Etrs89},
    {"ETRS89", GridDatum::Etrs89},
    {"ETRS 89", GridDatum::Etrs89},
    {"ETRF89", GridDatum::Etrs89},
    {"IGM95", GridDatum::Etrs89},
    {"WGS84", GridDatum::Etrs89},
    {"WGS 84", GridDatum::Etrs89},
    {"DHDN90", std::nullopt},
    {"NTF", std::nullopt},
    {"RGF93", std::nullopt},
    {"NAD27", std::nullopt},
    {"ROMA", std::nullopt},
    {"ED", std::nullopt},
    {"ROMA40X", std::nullopt},
    {"", std::nullopt},
    {"        ", std::nullopt},
};

TEST(SystemNames, HeaderSpellingsMapToTheirDatum)
{
    // The quotes make blank and padded names visible in a failure message.
    for (const NameCase& c : kNames)
        EXPECT_EQ(DatumOfSystemName(c.name), c.datum) << '"' << c.name << '"';
}

}  // namespace
}  // namespace orvalis::grids
