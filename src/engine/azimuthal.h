#pragma once

#include "engine/projection.h"

namespace orvalis::engine {

// The spherical azimuthal projections (Snyder, chapters 20 to 25): codes 10
// stereographic, 11 Lambert azimuthal equal-area, 12 azimuthal equidistant,
// 13 gnomonic, 14 orthographic and 15 general vertical near-side perspective.
// They differ only in the radial scale of a point at angular distance c from
// the centre and in the points they refuse.
class Azimuthal final : public Projection {
public:
    enum class Variant { Stereographic, LambertEqualArea, Equidistant, Gnomonic, Orthographic, Perspective };

    explicit Azimuthal(Variant variant) : variant_(variant) {}

    int setup(const SetupContext& ctx) override;
    int forward(double lon, double lat, double& x, double& y) const override;
    int inverse(double x, double y, double& lon, double& lat) const override;

    // height: of the perspective point above the sphere, metres (perspective only).
    int init(const Report& report, double radius, double center_lon, double center_lat, double fe, double fn,
             double height = 0.0);

private:
    // Radial scale factor k' for cos c, or the failure code.
    int scale(double cos_c, double& k) const;
    // Angular distance c of a point rho metres from the centre, or the failure code.
    int distance(double rho, double& sin_c, double& cos_c) const;

    Variant variant_;
    const Report* report_ = nullptr;
    double r_ = 0;
    double lon_center_ = 0, lat_center_ = 0;
    double sin_p_ = 0, cos_p_ = 0;
    double fe_ = 0, fn_ = 0;
    double p_ = 0;  // perspective: distance of the point of view from the centre of the sphere, in radii
};

}  // namespace orvalis::engine
