#pragma once

#include <optional>
#include <string_view>

namespace orvalis::entry {

// A coordinate pair as people paste it: east and north, or longitude and
// latitude.
struct PastedPair {
    double x;
    double y;
    // Given as degrees, minutes and seconds: an angle, whatever the input system.
    bool dms;
};

// Reads the first line of a pasted text as two numbers separated by a tab, a
// semicolon, blanks or a comma, with decimal commas where the separator is
// not a comma (a row of an Italian spreadsheet: "2316000,5<TAB>4644000,5");
// anything after the second number and a blank is ignored ("654851,4555903
// m"). Or as two angles in degrees, minutes and seconds (41°54'10.5"N
// 12°29'30"E), in the order given or, with hemisphere letters (N, S, E, W or
// O), longitude first; S, W and O are negative. None when the line is neither.
std::optional<PastedPair> ReadPastedPair(std::string_view text);

}  // namespace orvalis::entry
