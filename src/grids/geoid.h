#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "grids/grid.h"

namespace orvalis::grids {

// A geoid model in a vertical grid file PROJ reads (GTX, GeoTIFF): the
// undulation N, the geoid's height above the ellipsoid, at a point. Opened
// once, then shared by every thread.
class Geoid {
public:
    // Has PROJ open the file once, so that a file it would refuse fails here
    // rather than at the first point. Throws GridError.
    explicit Geoid(const std::filesystem::path& path);
    ~Geoid();
    Geoid(const Geoid&) = delete;
    Geoid& operator=(const Geoid&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // The model as messages and method lines name it: the file's name.
    std::string name() const { return path_.filename().string(); }

    // N in metres at a point in degrees on the model's ellipsoid, through
    // PROJ's vgridshift; NaN unless Shifted. Any thread may call it: each
    // samples on a PROJ operation of its own, opened at its first point.
    [[nodiscard]] ShiftStatus Undulation(LonLat point, double& undulation) const;

private:
    struct Threads;

    std::filesystem::path path_;
    std::unique_ptr<Threads> threads_;
};

}  // namespace orvalis::grids
