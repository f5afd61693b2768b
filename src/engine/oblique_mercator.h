#pragma once

#include "engine/projection.h"

namespace orvalis::engine {

// Hotine Oblique Mercator, ellipsoidal (Snyder, chapter 9), code 20; the state
// plane drives its azimuth form too. u is measured from the natural origin,
// where the centre line crosses the equator of the aposphere.
class ObliqueMercator final : public Projection {
public:
    int setup(const SetupContext& ctx) override;
    int forward(double lon, double lat, double& x, double& y) const override;
    int inverse(double x, double y, double& lon, double& lat) const override;

    // Centre line through the origin with the given azimuth; 0, or 201 (nothing stored).
    int init_azimuth(const Report& report, double a, double b, double k0, double azimuth, double lon_origin,
                     double lat_origin, double fe, double fn);
    // Centre line through two points; 0, or 202 (nothing stored).
    int init_two_point(const Report& report, double a, double b, double k0, double lon1, double lat1, double lon2,
                       double lat2, double lat_origin, double fe, double fn);

private:
    // B, A, E, D and F of Snyder (chapter 9) for the latitude of origin.
    void init_common(const Report& report, double a, double b, double k0, double lat_origin, double fe, double fn);
    void report_common(double a, double b, double k0, double lat_origin) const;

    const Report* report_ = nullptr;
    double e_ = 0;
    double fe_ = 0, fn_ = 0;
    double bl_ = 0, al_ = 0, el_ = 0, d_ = 0, f_ = 0;
    double lon_origin_ = 0;  // lambda0 of Snyder, where the centre line crosses the aposphere's equator
    double sin_gamma_ = 0, cos_gamma_ = 0;
    double sin_alpha_ = 0, cos_alpha_ = 0;
};

}  // namespace orvalis::engine
