#pragma once

#include <array>
#include <initializer_list>
#include <string>
#include <utility>

#include "engine/engine.h"

namespace orvalis::engine::testing_support {

// One side of a convcoord call.
struct CallFrame {
    int sys;
    int zone;
    int unit;
    int datum;
    std::array<double, 15> parm{};
};

struct Result {
    double x;
    double y;
    int err;
};

struct Reports {
    int err_mode = -1;
    std::string err_file = "errors.log";
    int parm_mode = -1;
    std::string parm_file = "coord.log";
};

// Output preset to a sentinel so that tests see whether it was written.
inline constexpr double kUnwritten = -12345.0;

inline Result convert(Engine& engine, double x, double y, const CallFrame& in, const CallFrame& out,
                      const Reports& reports = {})
{
    const std::array<double, 2> in_coord{x, y};
    std::array<double, 2> out_coord{kUnwritten, kUnwritten};
    int in_unit = in.unit, out_unit = out.unit, err = -1;
    engine.convcoord(in_coord, in.sys, in.zone, in.parm, in_unit, in.datum, reports.err_mode, reports.err_file,
                     reports.parm_mode, reports.parm_file, out_coord, out.sys, out.zone, out.parm, out_unit, out.datum,
                     "", "", err);
    return {out_coord[0], out_coord[1], err};
}

// A projected frame in metres; slots given as {index, value}, angles packed DMS.
constexpr CallFrame Projected(int sys, int datum, std::initializer_list<std::pair<int, double>> slots)
{
    CallFrame f{sys, 0, 2, datum};
    for (auto [slot, value] : slots)
        f.parm[slot] = value;
    return f;
}

constexpr CallFrame Geo(int datum)
{
    return {0, 0, 4, datum};
}
constexpr CallFrame Utm(int zone, int datum)
{
    return {1, zone, 2, datum};
}
constexpr CallFrame GaussBoaga(int zone)
{
    return {31, zone, 2, 20};
}

}  // namespace orvalis::engine::testing_support
