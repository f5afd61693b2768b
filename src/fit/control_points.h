#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "files/file_message.h"

namespace orvalis::fit {

// A point the surveyor knows in both systems: its coordinates in the input
// system A (x_a, y_a) and in the output system B (x_b, y_b), easting then
// northing or longitude then latitude, and the line of the file it is on.
struct ControlPoint {
    std::string id;
    double x_a = 0;
    double y_a = 0;
    double x_b = 0;
    double y_b = 0;
    std::uint64_t line = 0;
};

// The control points of a file, or the message refusing it.
struct ControlPoints {
    std::vector<ControlPoint> points;
    std::optional<files::FileMessage> refusal;
};

// A pairs file: one control point a line, "ID, X_A, Y_A, X_B, Y_B", the fields
// separated by a semicolon, a tab, a comma or blanks; with any separator but
// the comma a number may have a decimal comma ("2312000,125"). A first line
// that is not a control point is a header; blank lines are skipped. Refused,
// naming the line: a line that is not five fields with four numbers, an ID
// given twice; and a file without control points.
ControlPoints ReadControlPoints(const std::filesystem::path& path);
// The same from the file's text; `path` names it in the messages.
ControlPoints ParseControlPoints(std::string_view text, const std::filesystem::path& path);

}  // namespace orvalis::fit
