#pragma once

#include "systems/descriptors.h"

namespace orvalis::grids {

// The datums as the grids see them (a row's `grid` in systems/descriptors.h).
using systems::GridDatum;

// What a grid shifts from and to.
struct DatumPair {
    GridDatum from;
    GridDatum to;
    bool operator==(const DatumPair&) const = default;
};

}  // namespace orvalis::grids
