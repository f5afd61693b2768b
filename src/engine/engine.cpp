#include "engine/engine.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/datum.h"
#include "engine/units.h"

namespace orvalis::engine {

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
    // An engine of its own: the report settings of these calls never reach
    // the conversion layer's engine, whose reports stay off.
    thread_local Engine engine;
    engine.convcoord(in_coord, in_sys, in_zone, in_parm, in_unit, in_datum, err_mode, err_file, parm_mode, parm_file,
                     out_coord, out_sys, out_zone, out_parm, out_unit, out_datum, nad27_file, nad83_file, err_flag);
}

int Engine::set_reports(int err_mode, std::string_view err_file, int parm_mode, std::string_view parm_file)
{
    return report_.rptinit(err_mode, parm_mode, err_file, parm_file);
}

void Engine::set_state_plane_files(std::string_view nad27_file, std::string_view nad83_file)
{
    if (nad27_file_ != nad27_file)
        nad27_file_.assign(nad27_file);
    if (nad83_file_ != nad83_file)
        nad83_file_.assign(nad83_file);
}

bool Engine::needs_setup(const Side& side, const Frame& frame)
{
    const int code = frame.system();
    if (code == 0)
        return false;
    const CacheEntry& entry = side.cache[code];
    // Slots 13 and 14 are read by no set-up and do not count. Compared bytewise:
    // the same bits never need a new set-up.
    return code == kStatePlane || entry.code != code || entry.zone != frame.zone() || entry.datum != frame.datum() ||
           entry.form != frame.form() ||
           (!(entry.unset_parm && frame.unset_parameters()) &&
            std::memcmp(frame.parameters().data(), entry.parm.data(), 13 * sizeof(double)) != 0);
}

int Engine::invinit(const Frame& frame)
{
    return setup(input_, frame, frame.parameters());
}

int Engine::forinit(const Frame& frame, Parameters parm)
{
    return setup(output_, frame, parm);
}

int Engine::setup(Side& side, const Frame& frame, Parameters parm)
{
    // Code 0 is never set up, so every code that reaches here has a projection.
    CacheEntry& entry = side.cache[frame.system()];
    entry = {frame.system(), frame.zone(), frame.datum(), frame.form(), frame.parameters(), frame.unset_parameters()};
    double major, minor, radius;
    spheroidz(report_, frame.datum(), parm, major, minor, radius);
    const SetupContext ctx{side.direction, frame.zone(),  frame.datum(), parm,     major,
                           minor,          radius,        nad27_file_,   nad83_file_, report_,
                           frame.form() == TransverseMercatorForm::Exact};
    const int err = side.projections[frame.system()]->setup(ctx);
    // A failed set-up is never used: the next point sets up again and fails alike.
    if (err != 0)
        entry.code = 0;
    return err;
}

int Engine::Convert(const Frame& from, const Frame& to, double& x, double& y)
{
    bool written = false;
    return convert(from, to, x, y, written);
}

void Engine::Convert(const Frame& from, const Frame& to, std::span<double> x, std::span<double> y,
                     std::span<int> errors)
{
    const std::size_t count = std::min({x.size(), y.size(), errors.size()});
    for (std::size_t i = 0; i < count; ++i)
        errors[i] = Convert(from, to, x[i], y[i]);
}

int Engine::convert(const Frame& from, const Frame& to, double& x_io, double& y_io, bool& written)
{
    written = false;
    if (!from.known_system()) {
        report_.rpterr("Insys is illegal", "CONVCOORD-INPUT");
        return 1;
    }
    if (!to.known_system()) {
        report_.rpterr("Outsys is illegal", "CONVCOORD-OUTPUT");
        return 2;
    }

    // The unit's failure, found when the frame was made, is reported with the point.
    double factor = from.to_engine();
    if (factor == 0.0)
        return untfz(report_, from.resolved_unit(), from.engine_unit(), factor);
    double x = x_io * factor;
    double y = y_io * factor;

    if (needs_setup(input_, from)) {
        if (const int err = invinit(from))
            return err;
    }

    double lon = x, lat = y;
    if (from.system() != kGeographic) {
        if (const int err = input_.projections[from.system()]->inverse(x, y, lon, lat))
            return err;
    }

    if (from.datum() != to.datum()) {
        // The shift's constants are worked out once per pair of datums (their
        // codes alone choose them: a code that takes axes from the parameters
        // has no shift).
        if (shift_from_ != from.datum() || shift_to_ != to.datum()) {
            shift_ = DatumShift(from.datum(), from.parameters(), to.datum(), to.parameters());
            shift_from_ = from.datum();
            shift_to_ = to.datum();
        }
        shift_.apply(report_, lat, lon);
    }

    if (needs_setup(output_, to)) {
        std::array<double, 15> parm = to.parameters();
        // UTM zone 0 without a point of the caller's: the zone of this point.
        if (to.system() == kUtm && parm[0] == 0.0) {
            parm[0] = rad2pakz(lon);
            parm[1] = rad2pakz(lat);
        }
        if (const int err = forinit(to, parm))
            return err;
    }

    x = lon;
    y = lat;
    if (to.system() != kGeographic) {
        if (const int err = output_.projections[to.system()]->forward(lon, lat, x, y))
            return err;
    }

    // An output unit that cannot be converted leaves the result unusable: it
    // is flagged and never returned as a plausible number.
    written = true;
    factor = to.from_engine();
    if (factor == 0.0) {
        x_io = y_io = std::nan("");
        return untfz(report_, to.engine_unit(), to.resolved_unit(), factor);
    }
    x_io = x * factor;
    y_io = y * factor;
    return 0;
}

void Engine::convcoord(std::span<const double, 2> in_coord, int in_sys, int in_zone, Parameters in_parm, int& in_unit,
                       int in_datum, int err_mode, std::string_view err_file, int parm_mode, std::string_view parm_file,
                       std::span<double, 2> out_coord, int out_sys, int out_zone, Parameters out_parm, int& out_unit,
                       int out_datum, std::string_view nad27_file, std::string_view nad83_file, int& err_flag)
{
    err_flag = set_reports(err_mode, err_file, parm_mode, parm_file);
    if (err_flag != 0)
        return;
    set_state_plane_files(nad27_file, nad83_file);

    std::array<double, 15> in_copy, out_copy;
    std::copy(in_parm.begin(), in_parm.end(), in_copy.begin());
    std::copy(out_parm.begin(), out_parm.end(), out_copy.begin());
    const Frame from(in_sys, in_zone, in_unit, in_datum, in_copy);
    const Frame to(out_sys, out_zone, out_unit, out_datum, out_copy);
    if (from.known_system() && to.known_system() && in_sys == kStatePlane)
        in_unit = from.resolved_unit();

    double x = in_coord[0], y = in_coord[1];
    bool written = false;
    err_flag = convert(from, to, x, y, written);
    if (written) {
        out_coord[0] = x;
        out_coord[1] = y;
        if (out_sys == kStatePlane)
            out_unit = to.resolved_unit();
    }
}

}  // namespace orvalis::engine
