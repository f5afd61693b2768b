#include "grids/geoid.h"

#include <atomic>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <mutex>
#include <thread>

#include "grids/proj_operation.h"

namespace orvalis::grids {
namespace {

// vgridshift adds multiplier x the grid's value to the height: with 1 and a
// height of 0 it gives N itself, whatever PROJ's default sign.
constexpr std::string_view kMethod = "vgridshift";
constexpr std::string_view kMultiplier = "multiplier=1";

std::atomic<std::uint64_t> g_nextGeoidId{1};

}  // namespace

// Each thread's operation on the file. Never-reused ids keep a thread's
// cached operation of a geoid that has gone from passing for another's.
struct Geoid::Threads {
    std::uint64_t id = g_nextGeoidId.fetch_add(1);
    std::mutex mutex;
    std::map<std::thread::id, std::unique_ptr<ProjOperation>> operations;

    ProjOperation& Current(const std::filesystem::path& path)
    {
        thread_local std::uint64_t tl_id = 0;
        thread_local ProjOperation* tl_operation = nullptr;
        if (tl_id == id)
            return *tl_operation;
        const std::lock_guard lock(mutex);
        std::unique_ptr<ProjOperation>& operation = operations[std::this_thread::get_id()];
        if (!operation)
            operation = OpenProjOperation(path, kMethod, kMultiplier);
        tl_id = id;
        tl_operation = operation.get();
        return *operation;
    }
};

Geoid::Geoid(const std::filesystem::path& path)
    : path_(AbsoluteGridPath(path)), threads_(std::make_unique<Threads>())
{
    std::error_code error;
    if (!std::filesystem::is_regular_file(path_, error))
        throw GridError(path_, GridFault::CannotOpen, error ? error.message() : "not a regular file");
    threads_->Current(path_);
}

Geoid::~Geoid() = default;

ShiftStatus Geoid::Undulation(LonLat point, double& undulation) const
{
    ProjOperation* operation = nullptr;
    try {
        operation = &threads_->Current(path_);
    } catch (const GridError&) {
        // Opened once already: only a file gone since fails here.
        undulation = std::numeric_limits<double>::quiet_NaN();
        return ShiftStatus::Failed;
    }
    undulation = 0;
    return Transform(*operation, Direction::Forward, point.lon, point.lat, undulation);
}

}  // namespace orvalis::grids
