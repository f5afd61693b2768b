#pragma once

#include <optional>
#include <string_view>

namespace orvalis::grids {

// The datums a grid can shift between, as far as the conversions are concerned.
enum class GridDatum {
    Roma40,
    Ed50,
    // ETRS89 and the frames taken equal to it in Italy: its realisations
    // ETRF89 (IGM95) and ETRF2000 (RDN2008), and WGS84.
    Etrs89,
};

// What a grid shifts from and to.
struct DatumPair {
    GridDatum from;
    GridDatum to;
    bool operator==(const DatumPair&) const = default;
};

// The datum an NTv2 SYSTEM_F or SYSTEM_T name stands for, ignoring case,
// spaces and punctuation ("ROMA 40", "Roma40", "ED-50"); none for a name we do
// not know.
std::optional<GridDatum> DatumOfSystemName(std::string_view name);

}  // namespace orvalis::grids
