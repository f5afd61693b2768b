/*
 * Tests the control point fit by building target coordinates from a known map and checking that
 * FitControlPoints finds that map again. An outcome is read either through its fit or through its
 * refusal, so each test asserts the one it expects before dereferencing it. Readable turns the
 * fitted coefficients into shifts, rotations in arc seconds and scales in ppm, and CoefficientsOf
 * turns them back. Further tests cover the search for gross errors and the inputs that must be
 * refused.
 */
#include "fit/adjustment.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "text/string_table.h"

namespace orvalis::fit {
namespace {

// UTM into itself: the fit meets the map typed here and the conversion's
// round trip through geographic coordinates, some 10 micrometres.
constexpr convert::System kUtm33{convert::kUtm, 33, convert::kWgs84};

constexpr double kArcSecond = std::numbers::pi / (180.0 * 3600.0);

// Points spread over a few kilometres, with millimetres of noise to add.
struct Spot {
    // The noise goes on the target coordinates only, so the source side stays exact.
    const char* id;
    double east, north;
    double noise_east, noise_north;
};
constexpr Spot kSpots[] = {
    {"A", 650000, 4550000, 0.002, -0.001}, {"B", 652500, 4550400, -0.003, 0.002},
    {"C", 651200, 4552800, 0.001, 0.003},  {"D", 648700, 4553100, -0.002, -0.002},
    {"E", 649300, 4548600, 0.002, 0.001},  {"F", 653100, 4548200, -0.001, 0.001},
    {"G", 650800, 4551500, 0.000, 0.002},  {"H", 647900, 4550900, 0.002, 0.000},
};

// A similarity typed here: 10 arc seconds anticlockwise, 25 ppm, around
// (650000, 4550000), then a shift of (1.5, -2.25) m.
std::vector<ControlPoint> Similarity(bool noise)
{
    const double scale = 1 + 25e-6;
    const double angle = 10 * kArcSecond;
    std::vector<ControlPoint> points;
    std::uint64_t line = 1;
    for (const Spot& s : kSpots) {
        // Offsets from the typed origin. B has u = 2500 and v = 400, so without noise its east
        // becomes 652500 + 1.5 + 0.0625 (scale) - 0.0194 (rotation), about 652501.543.
        const double u = s.east - 650000, v = s.north - 4550000;
        const double east = 650000 + 1.5 + scale * (std::cos(angle) * u - std::sin(angle) * v);
        const double north = 4550000 - 2.25 + scale * (std::sin(angle) * u + std::cos(angle) * v);
        points.push_back({s.id, s.east, s.north, east + (noise ? s.noise_east : 0), north + (noise ? s.noise_north : 0),
                          line++});
    }
    return points;
}

TEST(Fit, HelmertRecoversATypedSimilarity)
{
    const FitOutcome outcome = FitControlPoints(Similarity(false), kUtm33, kUtm33, LocalModel::Helmert, false, "p");
    ASSERT_TRUE(outcome.fit) << outcome.refusal->Text(text::kEnglish);
    const Fit& fit = *outcome.fit;
    const ReadableParameters p = Readable(fit.model, fit.coefficients);
    EXPECT_NEAR(p.rotation, 10, 1e-4);
    EXPECT_NEAR(p.scale, 25, 1e-3);
    // The shift at the centroid: the typed shift, and the rotation and scale
    // of the centroid's offset from the typed origin.
    const double u = fit.coefficients.centroidEast - 650000, v = fit.coefficients.centroidNorth - 4550000;
    // With the mean of the eight spots as centroid, u = 437.5 and v = 687.5. The expected east
    // shift is then 1.5 + 0.0109 - 0.0333, about 1.4776, far enough from 1.5 to fail the 1e-4
    // tolerance if the centroid were ignored.
    const double a = (1 + 25e-6) * std::cos(10 * kArcSecond), b = (1 + 25e-6) * std::sin(10 * kArcSecond);
    EXPECT_NEAR(p.shift_east, 1.5 + (a - 1) * u - b * v, 1e-4);
    EXPECT_NEAR(p.shift_north, -2.25 + b * u + (a - 1) * v, 1e-4);
    EXPECT_EQ(fit.used_points, 8);
    // Two equations a point less the model's parameters: 2 * 8 - 4 = 12. The affine model has six
    // parameters and leaves 10, the shift has two and leaves 14.
    EXPECT_EQ(fit.redundancy, 12);
    EXPECT_LT(fit.rms, 1e-4);
    EXPECT_TRUE(fit.searched);
    EXPECT_TRUE(fit.left_out.empty());
}

TEST(Fit, AffineRecoversATypedMapAndShiftAMeanOffset)
{
    // The same similarity is an affine map with equal axes.
    const FitOutcome affine = FitControlPoints(Similarity(false), kUtm33, kUtm33, LocalModel::Affine, false, "p");
    ASSERT_TRUE(affine.fit);
    const ReadableParameters p = Readable(LocalModel::Affine, affine.fit->coefficients);
    EXPECT_NEAR(p.rotation, 10, 1e-4);
    // The affine model has a rotation and a scale for each axis; a similarity must give both axes
    // the same values.
    EXPECT_NEAR(p.rotation_north, 10, 1e-4);
    EXPECT_NEAR(p.scale, 25, 1e-3);
    EXPECT_NEAR(p.scale_north, 25, 1e-3);
    EXPECT_EQ(affine.fit->redundancy, 10);

    // A pure shift plus noise: the shift is the mean offset.
    std::vector<ControlPoint> points;
    double sum_east = 0;
    for (const Spot& s : kSpots) {
        points.push_back({s.id, s.east, s.north, s.east + 0.75 + s.noise_east, s.north + s.noise_north, 1});
        sum_east += s.noise_east;
    }
    const FitOutcome shift = FitControlPoints(points, kUtm33, kUtm33, LocalModel::Shift, false, "p");
    ASSERT_TRUE(shift.fit);
    // The east noise sums to 0.001, so the expected shift is 0.750125. The tolerance is just tight
    // enough to tell this mean from the bare 0.75.
    EXPECT_NEAR(Readable(LocalModel::Shift, shift.fit->coefficients).shift_east, 0.75 + sum_east / 8, 1e-4);
    EXPECT_EQ(shift.fit->redundancy, 14);
}

TEST(Fit, GrossErrorIsLeftOutAndTheFitRepeated)
{
    std::vector<ControlPoint> points = Similarity(true);
    // Half a metre against millimetres of noise makes C, at index 2, the one clear outlier.
    points[2].x_b += 0.5;  // C
    const FitOutcome outcome = FitControlPoints(points, kUtm33, kUtm33, LocalModel::Helmert, false, "p");
    ASSERT_TRUE(outcome.fit);
    const Fit& fit = *outcome.fit;
    // left_out holds indices into the input points. A point left out keeps its place in residuals,
    // marked as not used.
    ASSERT_EQ(fit.left_out, std::vector<std::size_t>{2});
    EXPECT_FALSE(fit.residuals[2].used);
    EXPECT_GT(fit.residuals[2].rejected_at, 3);
    // C no longer pulls the fit towards itself, so its residual shows nearly the whole 0.5 m
    // added, with a positive sign for a given coordinate east of the fitted one.
    EXPECT_NEAR(fit.residuals[2].east, 0.5, 0.01);
    EXPECT_EQ(fit.used_points, 7);
    EXPECT_EQ(fit.redundancy, 10);
    EXPECT_LT(fit.rms, 0.005);
    for (const Residual& residual : fit.residuals) {
        if (residual.used) {
            EXPECT_LE(*residual.standardised, kOutlierThreshold) << residual.id;
        }
    }
    // The noise remains in the fit: 2 mm across 2.5 km is already about 0.16 arc seconds, hence
    // the wider tolerance than in the test without noise.
    EXPECT_NEAR(Readable(fit.model, fit.coefficients).rotation, 10, 1);

    // Kept when asked.
    const FitOutcome kept = FitControlPoints(points, kUtm33, kUtm33, LocalModel::Helmert, true, "p");
    ASSERT_TRUE(kept.fit);
    EXPECT_TRUE(kept.fit->left_out.empty());
    // Passing true for the fifth argument turns the search off, so the error stays in and raises
    // the rms.
    EXPECT_FALSE(kept.fit->searched);
    EXPECT_GT(kept.fit->rms, 0.1);
}

TEST(Fit, SmallRedundancyIsNotSearched)
{
    std::vector<ControlPoint> points = Similarity(true);
    // Three points give 2 * 3 - 4 = 2, too little for a search, so even a 0.5 m error is kept and
    // no standardised residual is set.
    points.resize(3);  // redundancy 2
    points[1].x_b += 0.5;
    const FitOutcome outcome = FitControlPoints(points, kUtm33, kUtm33, LocalModel::Helmert, false, "p");
    ASSERT_TRUE(outcome.fit);
    EXPECT_EQ(outcome.fit->redundancy, 2);
    EXPECT_FALSE(outcome.fit->searched);
    EXPECT_TRUE(outcome.fit->left_out.empty());
    EXPECT_FALSE(outcome.fit->residuals[1].standardised);
}

TEST(Fit, RefusesWhatFixesNoModel)
{
    const std::vector<ControlPoint> all = Similarity(true);
    const std::vector<ControlPoint> one(all.begin(), all.begin() + 1);
    // Four points within 1 m of their centroid; four on a line.
    std::vector<ControlPoint> together, in_line;
    for (int i = 0; i < 4; ++i) {
        // These lie at 0 to 1.2 m along one axis, at most 0.6 m from their centroid.
        together.push_back({std::to_string(i), 650000 + 0.4 * i, 4550000, 650001 + 0.4 * i, 4550000, 1});
        // The ends of this line are about 168 m from the centroid, so only the missing spread
        // across the line can cause the refusal.
        in_line.push_back({std::to_string(i), 650000 + 100.0 * i, 4550000 + 50.0 * i, 650001 + 100.0 * i,
                           4550000 + 50.0 * i, 1});
    }
    // A Gauss-Boaga point far outside Italy, on line 7.
    const std::vector<ControlPoint> outside{{"X", 2600000, 3500000, 0, 0, 7}, {"Y", 2600100, 3500000, 0, 0, 8}};
    struct Case {
        std::vector<ControlPoint> points;
        convert::System from;
        LocalModel model;
        const char* message;
    } const cases[] = {
        {one, kUtm33, LocalModel::Helmert, "p: too few control points for the helmert model: 1, it needs at least 2"},
        {{all.begin(), all.begin() + 2}, kUtm33, LocalModel::Affine,
         "p: too few control points for the affine model: 2, it needs at least 3"},
        {together, kUtm33, LocalModel::Helmert,
         "p: the control points all lie within 1 m of their centroid: they fix no rotation and scale"},
        {in_line, kUtm33, LocalModel::Affine,
         "p: the control points lie nearly on a line: the affine model needs them spread in both directions"},
        {outside, {convert::kGaussBoaga, 33, convert::kRoma40}, LocalModel::Helmert,
         "p: line 7: the control point \"X\" cannot be converted into the output system"},
    };
    for (const Case& c : cases) {
        const FitOutcome outcome = FitControlPoints(c.points, c.from, kUtm33, c.model, false, "p");
        ASSERT_TRUE(outcome.refusal) << c.message;
        // The whole text is compared, including the prefix, which is the last argument of
        // FitControlPoints.
        EXPECT_EQ(outcome.refusal->Text(text::kEnglish), c.message);
    }
    // One point fixes a shift, and helmert on points in a line is well posed.
    EXPECT_TRUE(FitControlPoints(one, kUtm33, kUtm33, LocalModel::Shift, false, "p").fit);
    EXPECT_TRUE(FitControlPoints(in_line, kUtm33, kUtm33, LocalModel::Helmert, false, "p").fit);
}

TEST(Fit, ReadableParametersGiveTheCoefficientsBack)
{
    // Here m11 differs from m22 and m12 from -m21, so no similarity could stand in for this map
    // and each axis needs its own rotation and scale.
    const convert::LocalCoefficients c{.centroidEast = 10, .centroidNorth = 20, .toEast = 11, .toNorth = 19,
                                       .m11 = 1.00002, .m12 = -0.00003, .m21 = 0.00001, .m22 = 0.99997};
    const convert::LocalCoefficients back = CoefficientsOf(LocalModel::Affine, 10, 20, Readable(LocalModel::Affine, c));
    EXPECT_NEAR(back.toEast, 11, 1e-12);
    EXPECT_NEAR(back.toNorth, 19, 1e-12);
    // The way back must be exact, not first order: a dropped product such as 2e-5 * 1e-5 = 2e-10
    // would far exceed 1e-15.
    EXPECT_NEAR(back.m11, c.m11, 1e-15);
    EXPECT_NEAR(back.m12, c.m12, 1e-15);
    EXPECT_NEAR(back.m21, c.m21, 1e-15);
    EXPECT_NEAR(back.m22, c.m22, 1e-15);
}

}  // namespace
}  // namespace orvalis::fit
