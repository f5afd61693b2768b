#include "grids/system_names.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>

namespace orvalis::grids {

namespace {

// The names found in the 8 characters of NTv2 headers, reduced to upper-case
// letters and digits. MONTEMAR is "Monte Mario", the origin of ROMA40, cut to
// 8 characters.
constexpr std::array<std::pair<std::string_view, GridDatum>, 19> kSystemNames{{
    {"ROMA40", GridDatum::Roma40},     {"ROMA1940", GridDatum::Roma40}, {"MONTEMAR", GridDatum::Roma40},
    {"MONTEMARIO", GridDatum::Roma40}, {"MMARIO", GridDatum::Roma40},   {"ED50", GridDatum::Ed50},
    {"ED1950", GridDatum::Ed50},       {"RDN2008", GridDatum::Etrs89},  {"RDN08", GridDatum::Etrs89},
    {"ETRF2000", GridDatum::Etrs89},   {"ETRF00", GridDatum::Etrs89},   {"ETRS89", GridDatum::Etrs89},
    {"ETRS1989", GridDatum::Etrs89},   {"ETRF89", GridDatum::Etrs89},   {"ETRF1989", GridDatum::Etrs89},
    {"IGM95", GridDatum::Etrs89},      {"IGM1995", GridDatum::Etrs89},  {"WGS84", GridDatum::Etrs89},
    {"WGS1984", GridDatum::Etrs89},
}};

}  // namespace

std::optional<GridDatum> DatumOfSystemName(std::string_view name)
{
    std::string reduced;
    // ASCII only, whatever the locale.
    for (const char c : name) {
        if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z'))
            reduced += c;
        else if (c >= 'a' && c <= 'z')
            reduced += static_cast<char>(c - 'a' + 'A');
    }
    const auto found = std::ranges::find(kSystemNames, reduced, &std::pair<std::string_view, GridDatum>::first);
    if (found == kSystemNames.end())
        return std::nullopt;
    return found->second;
}

}  // namespace orvalis::grids
