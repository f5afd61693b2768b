#pragma once

#include <array>

#include "engine/exact_transverse_mercator.h"
#include "engine/helpers.h"
#include "engine/projection.h"

namespace orvalis::engine {

// Transverse Mercator family (Snyder, chapter 8): UTM (code 1), Gauss-Boaga
// (code 31, the Italian grid, zones 32 West and 33 East) and the general
// Transverse Mercator (code 9) share one algorithm and differ only in how the
// set-up fixes central meridian, scale factor and false origin.
//
// Snyder's series drifts away from the exact projection with the distance
// from the central meridian: 13 cm at 9.5° forward, metres on the way back.
// Beyond 2.4° from the meridian, where it still agrees with Krüger's series
// within 0.1 mm both ways, the family projects by Krüger's. Both keep their own meridian arc: Snyder's, in e^2 to e^6, lies
// 0.1 mm (36.5°N) to 0.3 mm (47°N) off the exact one all across a zone.
// A frame that asks for the exact projection throughout (the systems beyond
// the Italian grids) gets Krüger's everywhere.
class TransverseMercator final : public Projection {
public:
    enum class Variant { Utm, GaussBoaga, General };

    explicit TransverseMercator(Variant variant) : variant_(variant) {}

    int setup(const SetupContext& ctx) override;
    int forward(double lon, double lat, double& x, double& y) const override;
    int inverse(double x, double y, double& lon, double& lat) const override;

    // Set-ups with decoded values; 0, or 11 for an illegal zone (nothing stored).
    int utmforint(const Report& report, double a, double b, double k0, int zone);
    int utminvint(const Report& report, double a, double b, double k0, int zone);
    int gaussboagaforint(const Report& report, double a, double b, double k0, int zone);
    int gaussboagainvint(const Report& report, double a, double b, double k0, int zone);
    int tmforint(const Report& report, double a, double b, double k0, double lon0, double lat0, double fe, double fn);
    int tminvint(const Report& report, double a, double b, double k0, double lon0, double lat0, double fe, double fn);

private:
    int init_utm(const Report& report, double a, double b, double k0, int zone, const char* tag);
    int init_gauss_boaga(const Report& report, double a, double b, double k0, int zone);
    void init(const Report& report, double a, double b, double k0, double lon0, double lat0, double fe, double fn);
    // The footpoint latitude less mu, from sin 2mu and cos 2mu.
    double footpoint_offset(double sin2mu, double cos2mu) const;
    void exact_forward(double dlon, double lat, double& x, double& y) const;
    void exact_inverse(double x, double y, double& lon, double& lat) const;

    Variant variant_;
    const Report* report_ = nullptr;
    double a_ = 0, b_ = 0, k0_ = 0;
    double lon0_ = 0, lat0_ = 0;
    double fe_ = 0, fn_ = 0;
    double es_ = 0, e_ = 0, esp_ = 0;
    MeridianSeries series_{};
    // The footpoint latitude of the series' own meridian arc: phi = mu + sum
    // h_j sin(2j mu), mu = M / (a e0).
    std::array<double, 5> footpoint_{};
    double ml0_ = 0;
    // Reciprocals the inverse multiplies by: 1 / (a k0), M0 / a, 1 / e0 and
    // 1 / (1 - e^2).
    double inv_a_k0_ = 0, ml0_over_a_ = 0, inv_e0_ = 0, inv_one_minus_es_ = 0;
    bool spherical_ = false;
    // Krüger's series everywhere, not only beyond the switch.
    bool exact_everywhere_ = false;
    ExactTransverseMercator exact_;
};

}  // namespace orvalis::engine
