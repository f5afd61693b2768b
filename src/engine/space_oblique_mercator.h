#pragma once

#include "engine/projection.h"

namespace orvalis::engine {

// Space oblique Mercator (code 22), ellipsoid, Snyder chapter 27: a conformal map along the groundtrack of a satellite
// in a circular orbit under the rotating Earth. The transformed longitude runs along the orbit from the ascending node;
// one path is the revolution that starts at the Landsat ratio times pi, just past the northernmost point.
class SpaceObliqueMercator final : public Projection {
public:
    int setup(const SetupContext& ctx) override;
    // 214 when the transformed longitude needs more than 50 passes.
    int forward(double lon, double lat, double& x, double& y) const override;
    // 214 when the transformed longitude needs more than 50 passes.
    int inverse(double x, double y, double& lon, double& lat) const override;

    // Set-up from the orbit: inclination and longitude of the ascending node
    // (radians), period of revolution in minutes, start flag (non-zero: a
    // point that the path passes at its start and at its end is taken at the end).
    int init(const Report& report, double a, double b, double inclination, double node_lon, double period_minutes,
             int start, double fe, double fn);
    // Set-up for a Landsat satellite (1 to 3, or 4 and above) and path.
    int init_landsat(const Report& report, double a, double b, int satellite, int path, double fe, double fn);

private:
    void init_orbit(const Report& report, double a, double b, double inclination, double node_lon, double period_ratio,
                    int start, double fe, double fn);
    void report_orbit(const Report& report, double inclination, double period_ratio, int start) const;
    // Snyder's S of a transformed longitude.
    double s_of(double sin_lon, double cos_lon) const;
    // Transformed longitude of a point on the current revolution, by fixed
    // point iteration from an estimate; false after 50 passes.
    bool transformed_longitude(double dlon, double tan_lat, double& lon2) const;

    const Report* report_ = nullptr;
    double a_ = 0, es_ = 0;
    double sin_i_ = 0, cos_i_ = 0;
    double node_lon_ = 0, p21_ = 0;
    double fe_ = 0, fn_ = 0;
    int start_ = 0;
    double q_ = 0, t_ = 0, w_ = 0, j_ = 0;
    // Snyder's Fourier coefficients B, A2, A4, C1, C3.
    double series_b_ = 0, series_a2_ = 0, series_a4_ = 0, series_c1_ = 0, series_c3_ = 0;
};

}  // namespace orvalis::engine
