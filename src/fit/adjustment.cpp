#include "fit/adjustment.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "text/messages.h"

namespace orvalis::fit {
namespace {

// Radians per arc second.
constexpr double kArcSecond = std::numbers::pi / (180.0 * 3600.0);
// Points closer together than this fix no rotation, scale or axis.
constexpr double kSmallestSpread = 1.0;
// A point's standard deviation is never taken below 1 mm, the precision that
// surveyed coordinates carry: with exact synthetic data the estimate would
// otherwise be the rounding noise, and any point a gross error.
constexpr double kSmallestDeviation = 0.001;

struct PlanePoint {
    double east;
    double north;
};

// One least-squares solution on the points flagged in `used`.
struct Solution {
    convert::LocalCoefficients coefficients;
    std::vector<double> leverage;  // of each used point, in its order; 0 for the others
    std::optional<int> degenerate;  // the message refusing the points' geometry
};

Solution Solve(LocalModel model, std::span<const PlanePoint> source, std::span<const PlanePoint> target,
               const std::vector<bool>& used)
{
    Solution solution;
    convert::LocalCoefficients& c = solution.coefficients;
    double n = 0, target_east = 0, target_north = 0;
    for (std::size_t i = 0; i < source.size(); ++i) {
        if (!used[i])
            continue;
        n += 1;
        c.centroidEast += source[i].east;
        c.centroidNorth += source[i].north;
        target_east += target[i].east;
        target_north += target[i].north;
    }
    c.centroidEast /= n;
    c.centroidNorth /= n;
    c.toEast = target_east / n;
    c.toNorth = target_north / n;
    // Sums over the reduced coordinates: u, v from the source's centroid,
    // u2, v2 from the target's.
    double uu = 0, uv = 0, vv = 0, uu2 = 0, uv2 = 0, vu2 = 0, vv2 = 0, farthest = 0;
    for (std::size_t i = 0; i < source.size(); ++i) {
        if (!used[i])
            continue;
        const double u = source[i].east - c.centroidEast, v = source[i].north - c.centroidNorth;
        const double u2 = target[i].east - c.toEast, v2 = target[i].north - c.toNorth;
        uu += u * u;
        uv += u * v;
        vv += v * v;
        uu2 += u * u2;
        uv2 += u * v2;
        vu2 += v * u2;
        vv2 += v * v2;
        farthest = std::max(farthest, std::hypot(u, v));
    }
    if (model != LocalModel::Shift && farthest < kSmallestSpread) {
        solution.degenerate = text::kPointsTogether;
        return solution;
    }
    // Smaller eigenvalue of the scatter matrix [uu uv; uv vv]: the points'
    // spread across their best-fitting line, squared, times n.
    const double across = 0.5 * (uu + vv - std::hypot(uu - vv, 2 * uv));
    if (model == LocalModel::Affine && std::sqrt(std::max(across, 0.0) / n) < kSmallestSpread) {
        solution.degenerate = text::kPointsInLine;
        return solution;
    }
    const double determinant = uu * vv - uv * uv;
    switch (model) {
        case LocalModel::Shift:
            break;
        case LocalModel::Helmert: {
            const double a = (uu2 + vv2) / (uu + vv);
            const double b = (uv2 - vu2) / (uu + vv);
            c.m11 = a;
            c.m12 = -b;
            c.m21 = b;
            c.m22 = a;
            break;
        }
        case LocalModel::Affine:
            // Each output coordinate on (u, v): the normal equations
            // [uu uv; uv vv] m = sums, solved by Cramer's rule.
            c.m11 = (vv * uu2 - uv * vu2) / determinant;
            c.m12 = (uu * vu2 - uv * uu2) / determinant;
            c.m21 = (vv * uv2 - uv * vv2) / determinant;
            c.m22 = (uu * vv2 - uv * uv2) / determinant;
            break;
    }
    solution.leverage.assign(source.size(), 0.0);
    for (std::size_t i = 0; i < source.size(); ++i) {
        if (!used[i])
            continue;
        const double u = source[i].east - c.centroidEast, v = source[i].north - c.centroidNorth;
        double h = 1.0 / n;
        if (model == LocalModel::Helmert)
            h += (u * u + v * v) / (uu + vv);
        else if (model == LocalModel::Affine)
            h += (vv * u * u - 2 * uv * u * v + uu * v * v) / determinant;
        solution.leverage[i] = h;
    }
    return solution;
}

}  // namespace

std::string_view ModelName(LocalModel model)
{
    switch (model) {
        case LocalModel::Shift:
            return "shift";
        case LocalModel::Helmert:
            return "helmert";
        case LocalModel::Affine:
            break;
    }
    return "affine";
}

std::optional<LocalModel> ModelNamed(std::string_view name)
{
    for (const LocalModel model : {LocalModel::Shift, LocalModel::Helmert, LocalModel::Affine})
        if (ModelName(model) == name)
            return model;
    return std::nullopt;
}

int ParameterCount(LocalModel model)
{
    switch (model) {
        case LocalModel::Shift:
            return 2;
        case LocalModel::Helmert:
            return 4;
        case LocalModel::Affine:
            break;
    }
    return 6;
}

int MinimumPoints(LocalModel model)
{
    return ParameterCount(model) / 2;
}

FitOutcome FitControlPoints(std::span<const ControlPoint> points, const convert::System& from,
                            const convert::System& to, LocalModel model, bool keep_all,
                            const std::filesystem::path& path)
{
    const auto refuse = [&](const ControlPoint* point, int what, std::vector<std::string> values) {
        return FitOutcome{std::nullopt,
                          files::FileMessage{.path = path,
                                             .place = point ? files::FileMessage::Place::Line
                                                            : files::FileMessage::Place::File,
                                             .number = point ? point->line : 0,
                                             .what = what,
                                             .values = std::move(values)}};
    };
    if (std::cmp_less(points.size(), MinimumPoints(model)))
        return refuse(nullptr, text::kTooFewPoints,
                      {std::string(ModelName(model)), std::to_string(points.size()),
                       std::to_string(MinimumPoints(model))});

    // Orvalis's own conversion of each point's A coordinates.
    const convert::Conversion conversion(from, to);
    std::vector<PlanePoint> converted(points.size());
    double lon_sum = 0, lat_sum = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        double x = points[i].x_a, y = points[i].y_a;
        if (conversion.Convert(x, y) != convert::PointStatus::Converted)
            return refuse(&points[i], text::kControlPointNotConverted, {points[i].id});
        converted[i] = {x, y};
        lon_sum += x;
        lat_sum += y;
    }
    Fit fit{.model = model};
    if (to.system == convert::kGeographic)
        fit.frame = convert::LocalFrame(to.datum, lon_sum / static_cast<double>(points.size()),
                                        lat_sum / static_cast<double>(points.size()));
    std::vector<PlanePoint> source(points.size()), target(points.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        fit.frame.ToPlane(converted[i].east, converted[i].north, source[i].east, source[i].north);
        fit.frame.ToPlane(points[i].x_b, points[i].y_b, target[i].east, target[i].north);
        fit.residuals.push_back({.id = points[i].id, .line = points[i].line});
    }

    std::vector<bool> used(points.size(), true);
    Solution solution = Solve(model, source, target, used);
    if (solution.degenerate)
        return refuse(nullptr, *solution.degenerate, {});
    for (;;) {
        const convert::LocalTransformation map("", from, to, model, fit.frame, solution.coefficients, 0, 0);
        fit.used_points = static_cast<int>(std::count(used.begin(), used.end(), true));
        fit.redundancy = 2 * fit.used_points - ParameterCount(model);
        double squares = 0;
        for (std::size_t i = 0; i < points.size(); ++i) {
            double east = source[i].east, north = source[i].north;
            map.MapPlane(east, north);
            Residual& residual = fit.residuals[i];
            residual.east = target[i].east - east;
            residual.north = target[i].north - north;
            residual.length = std::hypot(residual.east, residual.north);
            residual.standardised.reset();
            if (used[i])
                squares += residual.length * residual.length;
        }
        // Each residual over its standard deviation sigma * sqrt(q), q = 1 -
        // leverage (the same for a point's east and north residual), with
        // sigma estimated from the fit without the point: the sum of squares
        // less the point's share |v|^2 / q, over the redundancy less its 2
        // observations. A point's standardised residual is the larger of its
        // two, each distributed as Student's t with redundancy - 2 degrees of
        // freedom when the point is sound.
        fit.searched = !keep_all && fit.redundancy >= 3;
        std::optional<std::size_t> worst;
        for (std::size_t i = 0; i < points.size() && fit.redundancy >= 3; ++i) {
            const double q = 1.0 - solution.leverage[i];
            if (!used[i] || q < 1e-9)
                continue;
            Residual& residual = fit.residuals[i];
            const double others = (squares - residual.length * residual.length / q) / (fit.redundancy - 2);
            const double deviation = std::max(std::sqrt(std::max(others, 0.0)), kSmallestDeviation);
            residual.standardised =
                std::max(std::abs(residual.east), std::abs(residual.north)) / (deviation * std::sqrt(q));
            if (!worst || *residual.standardised > *fit.residuals[*worst].standardised)
                worst = i;
        }
        fit.rms = std::sqrt(squares / fit.used_points);
        fit.coefficients = solution.coefficients;
        if (!fit.searched || !worst || *fit.residuals[*worst].standardised <= kOutlierThreshold)
            break;
        used[*worst] = false;
        Solution without = Solve(model, source, target, used);
        if (without.degenerate) {
            used[*worst] = true;  // the others alone would fix nothing: keep it
            break;
        }
        fit.residuals[*worst].used = false;
        fit.residuals[*worst].rejected_at = *fit.residuals[*worst].standardised;
        fit.left_out.push_back(*worst);
        solution = std::move(without);
    }
    double farthest = 0;
    for (std::size_t i = 0; i < points.size(); ++i)
        if (used[i])
            farthest = std::max(farthest, std::hypot(source[i].east - fit.coefficients.centroidEast,
                                                     source[i].north - fit.coefficients.centroidNorth));
    fit.radius = 2 * farthest;
    return {std::move(fit), std::nullopt};
}

ReadableParameters Readable(LocalModel model, const convert::LocalCoefficients& c)
{
    ReadableParameters parameters{.shift_east = c.toEast - c.centroidEast, .shift_north = c.toNorth - c.centroidNorth};
    if (model == LocalModel::Shift)
        return parameters;
    // The east axis goes to (m11, m21), the north axis to (m12, m22).
    parameters.rotation = std::atan2(c.m21, c.m11) / kArcSecond;
    parameters.scale = (std::hypot(c.m11, c.m21) - 1.0) * 1e6;
    if (model == LocalModel::Affine) {
        parameters.rotation_north = std::atan2(-c.m12, c.m22) / kArcSecond;
        parameters.scale_north = (std::hypot(c.m12, c.m22) - 1.0) * 1e6;
    }
    return parameters;
}

convert::LocalCoefficients CoefficientsOf(LocalModel model, double centroid_east, double centroid_north,
                                          const ReadableParameters& parameters)
{
    convert::LocalCoefficients c{.centroidEast = centroid_east,
                                 .centroidNorth = centroid_north,
                                 .toEast = centroid_east + parameters.shift_east,
                                 .toNorth = centroid_north + parameters.shift_north};
    if (model == LocalModel::Shift)
        return c;
    const double scale = 1.0 + parameters.scale * 1e-6;
    const double rotation = parameters.rotation * kArcSecond;
    c.m11 = scale * std::cos(rotation);
    c.m21 = scale * std::sin(rotation);
    const double scale_north = model == LocalModel::Affine ? 1.0 + parameters.scale_north * 1e-6 : scale;
    const double rotation_north = model == LocalModel::Affine ? parameters.rotation_north * kArcSecond : rotation;
    c.m12 = -scale_north * std::sin(rotation_north);
    c.m22 = scale_north * std::cos(rotation_north);
    return c;
}

}  // namespace orvalis::fit
