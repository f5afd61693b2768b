#pragma once

#include <array>
#include <memory>
#include <span>
#include <string_view>

#include "engine/projection.h"
#include "engine/report.h"

namespace orvalis::engine {

inline constexpr int kProjectionCount = 32;

// Projection codes the program itself uses.
inline constexpr int kGeographic = 0;
inline constexpr int kUtm = 1;
inline constexpr int kGaussBoaga = 31;

// The projection engine: set-up caches, every projection's constants and the
// report settings. One object serves one thread; independent objects can run
// side by side.
class Engine {
public:
    Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // Converts one pair: unproject the input to radians, shift the datum when
    // the codes differ, project again, scale into the output unit. err_flag is
    // 0 on success, else the code of the first error; out_coord is not written
    // on the early failures.
    void convcoord(std::span<const double, 2> in_coord, int in_sys, int in_zone, Parameters in_parm, int& in_unit,
                   int in_datum, int err_mode, std::string_view err_file, int parm_mode, std::string_view parm_file,
                   std::span<double, 2> out_coord, int out_sys, int out_zone, Parameters out_parm, int& out_unit,
                   int out_datum, std::string_view nad27_file, std::string_view nad83_file, int& err_flag);

private:
    // Set-up cache entry of one code: code 0 means never set up.
    struct CacheEntry {
        int code = 0;
        int zone = 0;
        int datum = 0;
        std::array<double, 15> parm{};
    };
    struct Side {
        Direction direction;
        std::array<CacheEntry, kProjectionCount> cache{};
        std::array<std::unique_ptr<Projection>, kProjectionCount> projections;
    };

    static bool needs_setup(const Side& side, int code, int zone, int datum, Parameters parm);
    int invinit(int code, int zone, Parameters parm, int datum, std::string_view nad27_file,
                std::string_view nad83_file);
    int forinit(int code, int zone, Parameters parm, int datum, std::string_view nad27_file,
                std::string_view nad83_file);
    int init(Side& side, int code, int zone, Parameters parm, int datum, std::string_view nad27_file,
             std::string_view nad83_file);
    int unit_of(int sys, int unit, int zone, int datum) const;

    Report report_;
    Side input_{Direction::Inverse, {}, {}};
    Side output_{Direction::Forward, {}, {}};
};

// The calling thread's own engine: each thread keeps its own set-up caches,
// and threads never share one.
inline Engine& thread_engine()
{
    thread_local Engine engine;
    return engine;
}

// The engine's single entry, on the calling thread's own engine.
void convcoord(std::span<const double, 2> in_coord, int in_sys, int in_zone, Parameters in_parm, int& in_unit,
               int in_datum, int err_mode, std::string_view err_file, int parm_mode, std::string_view parm_file,
               std::span<double, 2> out_coord, int out_sys, int out_zone, Parameters out_parm, int& out_unit,
               int out_datum, std::string_view nad27_file, std::string_view nad83_file, int& err_flag);

// Builds the projection of a code 1..31; nullptr for code 0 (geographic).
std::unique_ptr<Projection> make_projection(int code);

}  // namespace orvalis::engine
