#pragma once

#include <array>

#include "engine/projection.h"

namespace orvalis::engine {

// A lobe of an interrupted projection: its central meridian (radians), its
// false easting (metres) and the longitudes it spans, west and east of the
// central meridian (radians).
struct Lobe {
    double lon0;
    double fe;
    double west;
    double east;
};

// Goode's homolosine (code 24): twelve lobes, sinusoidal between the parallels
// of +-40 44' 11.8" and Mollweide beyond them, moved down to meet the sinusoidal
// parts. No parameters: the sphere only.
class GoodeHomolosine final : public Projection {
public:
    int setup(const SetupContext& ctx) override;
    // 251 when the Mollweide angle does not converge in 51 passes.
    int forward(double lon, double lat, double& x, double& y) const override;
    // 252 for a point beyond the poles; -2, without a message, for a point in
    // an interruption or beyond the map's edge.
    int inverse(double x, double y, double& lon, double& lat) const override;

    // Set-up with the sphere radius; always 0.
    int init(const Report& report, double radius);

private:
    const Report* report_ = nullptr;
    double r_ = 0;
    std::array<Lobe, 12> lobes_{};
};

// Interrupted Mollweide (code 26): six Mollweide lobes, three in each
// hemisphere, placed by fixed false eastings. No parameters: the sphere only.
class InterruptedMollweide final : public Projection {
public:
    int setup(const SetupContext& ctx) override;
    int forward(double lon, double lat, double& x, double& y) const override;
    // -2, without a message, for a point in an interruption or beyond the
    // map's edge (the poles included).
    int inverse(double x, double y, double& lon, double& lat) const override;

    // Set-up with the sphere radius; always 0.
    int init(const Report& report, double radius);

private:
    int lobe_at(double x, double y) const;

    const Report* report_ = nullptr;
    double r_ = 0;
    std::array<Lobe, 6> lobes_{};
    // Where neighbouring lobes meet on the equator, west to east: lobes 0|1,
    // 1|2 in the north, 3|4, 4|5 in the south (metres).
    std::array<double, 4> seams_{};
};

}  // namespace orvalis::engine
