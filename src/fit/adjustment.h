#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "convert/conversion.h"
#include "convert/local_transformation.h"
#include "files/file_message.h"
#include "fit/control_points.h"

namespace orvalis::fit {

using convert::LocalModel;

// A point whose standardised residual exceeds this is taken for a gross error.
inline constexpr double kOutlierThreshold = 3.0;

// The model's name in files and on the command line: shift, helmert, affine;
// and back (none for another name).
std::string_view ModelName(LocalModel model);
std::optional<LocalModel> ModelNamed(std::string_view name);
// How many parameters the model has, and how many points fix them.
int ParameterCount(LocalModel model);
int MinimumPoints(LocalModel model);

// A control point's residual: its given B coordinates less the fitted ones,
// in metres in the fit's plane (the output system's, or the tangent plane of a
// geographic output).
struct Residual {
    std::string id;
    std::uint64_t line = 0;
    double east = 0;
    double north = 0;
    double length = 0;
    // The larger of dE and dN over its standard deviation, the deviation
    // estimated from the other points (none where the redundancy is too small
    // for it, or for a point the fit passes through by construction).
    std::optional<double> standardised = {};
    // In the final fit; false: left out as a gross error.
    bool used = true;
    // What left it out: its standardised residual in the fit it was left out of.
    double rejected_at = 0;
};

// A least-squares fit of the model on the control points.
struct Fit {
    LocalModel model = LocalModel::Helmert;
    convert::LocalFrame frame = {};
    convert::LocalCoefficients coefficients = {};
    // Every control point, in the file's order.
    std::vector<Residual> residuals = {};
    // The points left out, as indices into `residuals`, in the order they were.
    std::vector<std::size_t> left_out = {};
    int used_points = 0;
    // Observations less parameters: 2 * used_points - ParameterCount.
    int redundancy = 0;
    // Root mean square of the used points' residual lengths, m.
    double rms = 0;
    // Twice the farthest used point's distance from the centroid, m.
    double radius = 0;
    // Whether gross errors were looked for: not with keep_all, nor where the
    // redundancy is below 3 (the deviation of a point is then estimated from
    // the others with no degree of freedom left).
    bool searched = false;
};

struct FitOutcome {
    std::optional<Fit> fit;
    std::optional<files::FileMessage> refusal;  // names `path` and, where it is one point's, its line
};

// Converts the control points' A coordinates from `from` into `to` by the
// conversion without grids, and fits the model that maps them onto their B
// coordinates, by least squares around their centroid. Unless `keep_all`, the
// point with the largest standardised residual above kOutlierThreshold is
// left out and the fit repeated, until none exceeds it. Refused: too few
// points for the model, points all within 1 m of their centroid (helmert,
// affine), points on a line (affine), a point that cannot be converted.
FitOutcome FitControlPoints(std::span<const ControlPoint> points, const convert::System& from,
                            const convert::System& to, LocalModel model, bool keep_all,
                            const std::filesystem::path& path);

// The parameters as a surveyor reads them: the shift at the centroid (m), the
// rotation (arc seconds, anticlockwise) and scale (ppm, scale - 1 in
// millionths). Helmert has one rotation and scale; affine one per axis
// (rotation of the east and of the north axis, scale along each); a shift none.
struct ReadableParameters {
    double shift_east = 0;
    double shift_north = 0;
    double rotation = 0;
    double scale = 0;
    double rotation_north = 0;
    double scale_north = 0;
};
ReadableParameters Readable(LocalModel model, const convert::LocalCoefficients& coefficients);
// The coefficients from the parameters and the centroid.
convert::LocalCoefficients CoefficientsOf(LocalModel model, double centroid_east, double centroid_north,
                                          const ReadableParameters& parameters);

}  // namespace orvalis::fit
