#pragma once

#include <array>
#include <bit>
#include <cstdint>

#include "engine/units.h"

namespace orvalis::engine {

inline constexpr int kProjectionCount = 32;

// Projection codes the program itself uses.
inline constexpr int kGeographic = 0;
inline constexpr int kUtm = 1;
inline constexpr int kStatePlane = 2;
inline constexpr int kTransverseMercator = 9;
inline constexpr int kGaussBoaga = 31;

// How a frame of the Transverse Mercator family is projected: Snyder's
// series near the central meridian and Krüger's beyond (the Italian grids as
// defined), or Krüger's throughout (the systems defined by the exact
// projection, such as the Italy zone and UTM on ETRS89 realisations).
enum class TransverseMercatorForm : std::uint8_t { Specified, Exact };

// One side of an engine conversion: projection code, zone, unit, datum code
// and the 15 parameters. Immutable: what can be checked without a point is
// checked once, when it is made, and every conversion reads the result.
class Frame {
public:
    constexpr Frame(int system, int zone, int unit, int datum, const std::array<double, 15>& parameters = {},
                    TransverseMercatorForm form = TransverseMercatorForm::Specified)
        : system_(system),
          zone_(zone),
          unit_(unit),
          datum_(datum),
          form_(form),
          parameters_(parameters),
          unset_parameters_(all_zero_bits(parameters)),
          resolved_unit_(resolve_unit(system, unit, zone, datum)),
          engine_unit_(system == kGeographic ? kRadians : kMetres),
          to_engine_(factor(resolved_unit_, engine_unit_)),
          from_engine_(factor(engine_unit_, resolved_unit_))
    {
    }

    constexpr int system() const { return system_; }
    constexpr int zone() const { return zone_; }
    constexpr int unit() const { return unit_; }
    constexpr int datum() const { return datum_; }
    constexpr TransverseMercatorForm form() const { return form_; }
    constexpr const std::array<double, 15>& parameters() const { return parameters_; }
    // Whether the 13 parameters a set-up reads are all +0.0, bit for bit, as
    // for most frames: two such frames need no comparison of the slots.
    constexpr bool unset_parameters() const { return unset_parameters_; }

    // Whether the projection code is one of the engine's 0..31.
    constexpr bool known_system() const { return system_ >= 0 && system_ < kProjectionCount; }
    // The unit the frame's numbers are in: for a state-plane frame, unit 6
    // means the zone's own (US feet with datum 0, the zone's unit with datum 8).
    constexpr int resolved_unit() const { return resolved_unit_; }
    // The engine's unit on this side: radians for geographic, metres else.
    constexpr int engine_unit() const { return engine_unit_; }
    // Factors between the frame's unit and the engine's; 0 when they cannot
    // be converted (the engine then reports why, at the first point).
    constexpr double to_engine() const { return to_engine_; }
    constexpr double from_engine() const { return from_engine_; }

private:
    static constexpr int resolve_unit(int system, int unit, int zone, int datum)
    {
        // Unit of a NAD 83 state-plane zone, by zone / 100; 0 beyond index 53.
        constexpr std::array<int, 134> kStatePlaneUnit = {
            1, 5, 1, 1, 5, 1, 1, 1, 1, 2, 1, 1, 1, 2, 1, 1, 2, 2, 1, 1, 5, 2, 1, 2, 5, 1, 2,
            2, 2, 1, 1, 1, 5, 2, 1, 5, 2, 2, 5, 2, 1, 1, 5, 2, 2, 1, 2, 1, 2, 2, 1, 2, 2, 2,
        };
        if (system != kStatePlane || unit != kStatePlaneZoneUnit)
            return unit;
        if (datum == 0)
            return kUsFeet;
        if (datum == 8 && zone >= 0 && zone / 100 < static_cast<int>(kStatePlaneUnit.size()))
            return kStatePlaneUnit[zone / 100];
        return unit;
    }
    static constexpr bool all_zero_bits(const std::array<double, 15>& parameters)
    {
        for (int i = 0; i < 13; ++i) {
            if (std::bit_cast<std::uint64_t>(parameters[i]) != 0)
                return false;
        }
        return true;
    }
    static constexpr double factor(int source, int target)
    {
        if (source < 0 || source > 5 || target < 0 || target > 5)
            return 0.0;
        return kUnitFactor[source][target];
    }

    int system_;
    int zone_;
    int unit_;
    int datum_;
    TransverseMercatorForm form_;
    std::array<double, 15> parameters_;
    bool unset_parameters_;
    int resolved_unit_;
    int engine_unit_;
    double to_engine_;
    double from_engine_;
};

}  // namespace orvalis::engine
