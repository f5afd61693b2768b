#include "engine/engine.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/datum.h"
#include "engine/units.h"

namespace orvalis::engine {
namespace {

constexpr int kStatePlane = 2;

// Unit of a NAD 83 state-plane zone, by zone / 100; 0 beyond index 53.
constexpr std::array<int, 134> kStatePlaneUnit = {
    1, 5, 1, 1, 5, 1, 1, 1, 1, 2, 1, 1, 1, 2, 1, 1, 2, 2, 1, 1, 5, 2, 1, 2, 5, 1, 2,
    2, 2, 1, 1, 1, 5, 2, 1, 5, 2, 2, 5, 2, 1, 1, 5, 2, 2, 1, 2, 1, 2, 2, 1, 2, 2, 2,
};

}  // namespace

Engine::Engine()
{
    for (int code = 0; code < kProjectionCount; ++code) {
        input_.projections[code] = make_projection(code);
        output_.projections[code] = make_projection(code);
    }
}

void convcoord(std::span<const double, 2> in_coord, int in_sys, int in_zone, Parameters in_parm, int& in_unit,
               int in_datum, int err_mode, std::string_view err_file, int parm_mode, std::string_view parm_file,
               std::span<double, 2> out_coord, int out_sys, int out_zone, Parameters out_parm, int& out_unit,
               int out_datum, std::string_view nad27_file, std::string_view nad83_file, int& err_flag)
{
    thread_engine().convcoord(in_coord, in_sys, in_zone, in_parm, in_unit, in_datum, err_mode, err_file, parm_mode,
                              parm_file, out_coord, out_sys, out_zone, out_parm, out_unit, out_datum, nad27_file,
                              nad83_file, err_flag);
}

bool Engine::needs_setup(const Side& side, int code, int zone, int datum, Parameters parm)
{
    if (code == 0)
        return false;
    const CacheEntry& entry = side.cache[code];
    // Slots 13 and 14 are read by no set-up and do not count. Compared bytewise:
    // the same bits never need a new set-up.
    return code == kStatePlane || entry.code != code || entry.zone != zone || entry.datum != datum ||
           std::memcmp(parm.data(), entry.parm.data(), 13 * sizeof(double)) != 0;
}

int Engine::unit_of(int sys, int unit, int zone, int datum) const
{
    if (sys != kStatePlane || unit != kStatePlaneZoneUnit)
        return unit;
    if (datum == 0)
        return kUsFeet;
    if (datum == 8 && zone >= 0 && zone / 100 < static_cast<int>(kStatePlaneUnit.size()))
        return kStatePlaneUnit[zone / 100];
    return unit;
}

int Engine::invinit(int code, int zone, Parameters parm, int datum, std::string_view nad27_file,
                    std::string_view nad83_file)
{
    return init(input_, code, zone, parm, datum, nad27_file, nad83_file);
}

int Engine::forinit(int code, int zone, Parameters parm, int datum, std::string_view nad27_file,
                    std::string_view nad83_file)
{
    return init(output_, code, zone, parm, datum, nad27_file, nad83_file);
}

int Engine::init(Side& side, int code, int zone, Parameters parm, int datum, std::string_view nad27_file,
                 std::string_view nad83_file)
{
    // Code 0 is never set up, so every code that reaches here has a projection.
    Projection* projection = side.projections[code].get();
    double major, minor, radius;
    spheroidz(report_, datum, parm, major, minor, radius);
    const SetupContext ctx{side.direction, zone, datum, parm, major, minor, radius, nad27_file, nad83_file, report_};
    return projection->setup(ctx);
}

void Engine::convcoord(std::span<const double, 2> in_coord, int in_sys, int in_zone, Parameters in_parm, int& in_unit,
                       int in_datum, int err_mode, std::string_view err_file, int parm_mode, std::string_view parm_file,
                       std::span<double, 2> out_coord, int out_sys, int out_zone, Parameters out_parm, int& out_unit,
                       int out_datum, std::string_view nad27_file, std::string_view nad83_file, int& err_flag)
{
    err_flag = report_.rptinit(err_mode, parm_mode, err_file, parm_file);
    if (err_flag != 0)
        return;

    if (in_sys < 0 || in_sys >= kProjectionCount) {
        report_.rpterr("Insys is illegal", "CONVCOORD-INPUT");
        err_flag = 1;
        return;
    }
    if (out_sys < 0 || out_sys >= kProjectionCount) {
        report_.rpterr("Outsys is illegal", "CONVCOORD-OUTPUT");
        err_flag = 2;
        return;
    }

    const bool input_setup = needs_setup(input_, in_sys, in_zone, in_datum, in_parm);
    const bool output_setup = needs_setup(output_, out_sys, out_zone, out_datum, out_parm);

    // Input unit: to radians for geographic input, to metres for projected input.
    const int in_resolved = unit_of(in_sys, in_unit, in_zone, in_datum);
    if (in_sys == kStatePlane)
        in_unit = in_resolved;
    double factor = 0.0;
    err_flag = untfz(report_, in_resolved, in_sys == 0 ? kRadians : kMetres, factor);
    if (err_flag != 0)
        return;
    double x = in_coord[0] * factor;
    double y = in_coord[1] * factor;

    if (input_setup) {
        CacheEntry& entry = input_.cache[in_sys];
        entry = {in_sys, in_zone, in_datum, {}};
        std::copy(in_parm.begin(), in_parm.end(), entry.parm.begin());
        err_flag = invinit(in_sys, in_zone, in_parm, in_datum, nad27_file, nad83_file);
        if (err_flag != 0) {
            entry.code = 0;
            return;
        }
    }

    double lon = x, lat = y;
    if (in_sys != 0) {
        err_flag = input_.projections[in_sys]->inverse(x, y, lon, lat);
        if (err_flag != 0)
            return;
    }

    if (in_datum != out_datum)
        cnvdatum(report_, lat, lon, lat, lon, in_datum, in_parm, out_datum, out_parm);

    if (output_setup) {
        CacheEntry& entry = output_.cache[out_sys];
        entry = {out_sys, out_zone, out_datum, {}};
        std::copy(out_parm.begin(), out_parm.end(), entry.parm.begin());
        std::array<double, 15> parm;
        std::copy(out_parm.begin(), out_parm.end(), parm.begin());
        // UTM zone 0 without a point of the caller's: the zone of this point.
        if (out_sys == kUtm && parm[0] == 0.0) {
            parm[0] = rad2pakz(lon);
            parm[1] = rad2pakz(lat);
        }
        err_flag = forinit(out_sys, out_zone, parm, out_datum, nad27_file, nad83_file);
        if (err_flag != 0) {
            entry.code = 0;
            return;
        }
    }

    x = lon;
    y = lat;
    if (out_sys != 0) {
        err_flag = output_.projections[out_sys]->forward(lon, lat, x, y);
        if (err_flag != 0)
            return;
    }

    // Output unit. A code outside the table leaves the result unusable: it is
    // flagged and never returned as a plausible number.
    const int out_resolved = unit_of(out_sys, out_unit, out_zone, out_datum);
    if (out_sys == kStatePlane)
        out_unit = out_resolved;
    factor = std::nan("");
    err_flag = untfz(report_, out_sys == 0 ? kRadians : kMetres, out_resolved, factor);
    out_coord[0] = x * factor;
    out_coord[1] = y * factor;
}

}  // namespace orvalis::engine
