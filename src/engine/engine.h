#pragma once

#include <array>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "engine/datum.h"
#include "engine/frame.h"
#include "engine/projection.h"
#include "engine/report.h"

namespace orvalis::engine {

// The projection engine: set-up caches, every projection's constants and the
// report settings. One object serves one thread; independent objects can run
// side by side.
class Engine {
public:
    Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // Where error lines and parameter reports go (0 screen, 1 file, 2 both,
    // anything else nowhere): set once, kept for every conversion. 0, or 6
    // when a mode asks for a file and its name is empty.
    int set_reports(int err_mode, std::string_view err_file, int parm_mode, std::string_view parm_file);
    // The state-plane parameter files for NAD 27 and NAD 83 zones.
    void set_state_plane_files(std::string_view nad27_file, std::string_view nad83_file);

    // Converts one point in place from frame `from` to frame `to`: unproject
    // to radians, shift the datum when the codes differ, project again, scale
    // into the output unit. Returns 0, or the code of the first error; on an
    // error x and y are left as they were, except that an output unit that
    // cannot be converted leaves them NaN.
    int Convert(const Frame& from, const Frame& to, double& x, double& y);
    // The same for arrays of equal length, with a code per point.
    void Convert(const Frame& from, const Frame& to, std::span<double> x, std::span<double> y,
                 std::span<int> errors);

    // The engine's specified entry, over Convert: applies the four report
    // arguments and the state-plane files, then converts in_coord into
    // out_coord. err_flag is 0 on success, else the code of the first error;
    // out_coord is not written on the early failures. A state-plane unit 6
    // is written back resolved.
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
        TransverseMercatorForm form = TransverseMercatorForm::Specified;
        std::array<double, 15> parm{};
        bool unset_parm = true;
    };
    struct Side {
        Direction direction;
        std::array<CacheEntry, kProjectionCount> cache{};
        std::array<std::unique_ptr<Projection>, kProjectionCount> projections;
    };

    static bool needs_setup(const Side& side, const Frame& frame);
    // The input and the output side's set-up; forinit takes the parameters
    // with the point that chooses a UTM zone 0.
    int invinit(const Frame& frame);
    int forinit(const Frame& frame, Parameters parm);
    int setup(Side& side, const Frame& frame, Parameters parm);
    // Convert, telling whether the output values were written.
    int convert(const Frame& from, const Frame& to, double& x_io, double& y_io, bool& written);

    Report report_;
    DatumShift shift_;
    int shift_from_ = -1;  // the datum codes of shift_; -1 none yet
    int shift_to_ = -1;
    std::string nad27_file_;
    std::string nad83_file_;
    Side input_{Direction::Inverse, {}, {}};
    Side output_{Direction::Forward, {}, {}};
};

// The calling thread's own engine, reports off: each thread keeps its own
// set-up caches, and threads never share one.
inline Engine& thread_engine()
{
    thread_local Engine engine;
    return engine;
}

// The engine's specified entry, on an engine of the calling thread's own
// (not thread_engine(), whose reports stay off).
void convcoord(std::span<const double, 2> in_coord, int in_sys, int in_zone, Parameters in_parm, int& in_unit,
               int in_datum, int err_mode, std::string_view err_file, int parm_mode, std::string_view parm_file,
               std::span<double, 2> out_coord, int out_sys, int out_zone, Parameters out_parm, int& out_unit,
               int out_datum, std::string_view nad27_file, std::string_view nad83_file, int& err_flag);

// Builds the projection of a code 1..31; nullptr for code 0 (geographic).
std::unique_ptr<Projection> make_projection(int code);

}  // namespace orvalis::engine
