#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "convert/conversion.h"

namespace orvalis::convert {

// The accuracy to expect of a converted point, in metres: the figures the
// README documents with their sources. None where no figure is known (a
// grid whose file records none).
std::optional<double> ExpectedAccuracy(const PointMethod& method);

// How a point was converted and the accuracy to expect, in a language of the
// string table, as every front end shows it: "correzioni locali (regione 5):
// ±5 m", "grid roma40.gsb: ±0.05 m", "projection on the same datum: exact
// (< 1 mm)". Empty for a method of no point (MethodKind::None).
std::string DescribeMethod(const PointMethod& method, int language);

// The same without the accuracy, for a summary that states it once per method.
std::string MethodName(const PointMethod& method, int language);
// The accuracy alone: "±5 m", "esatta (< 1 mm)".
std::string AccuracyText(const PointMethod& method, int language);

// The methods of conversion and the accuracy to expect of each, as the
// front ends' Info tables list them; the grids' row only where grids can be
// loaded.
struct AccuracyRow {
    std::string method;
    std::string accuracy;
};
std::vector<AccuracyRow> AccuracyTable(int language, bool grids);

// A tally's methods in words, most points first (ties by name), as every
// front end lists them.
struct TallyLine {
    MethodKind kind;
    std::uint64_t count;
    std::string method;    // MethodName
    std::string accuracy;  // AccuracyText
};
std::vector<TallyLine> TallyLines(const MethodTally& tally, int language);

// The points of a tally per method with the accuracy of each, one line a
// method, most points first: "correzioni locali: 1.204 punti, ±5 m". Empty
// for an empty tally.
std::string TallyText(const MethodTally& tally, int language);

}  // namespace orvalis::convert
