#pragma once

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "call.h"

namespace orvalis::engine::testing_support {

inline constexpr int kNad27 = 0;
inline constexpr int kNad83 = 8;

// One zone's record: projection id and the nine values p0..p8, angles in the
// two-digit packed form sign * (D*10000 + M*100 + S).
struct Record {
    int position;  // in the zone list of the file's datum
    std::int32_t id;
    double p[9];
};

inline constexpr double kGrs80Es = 0.0066943800229;
inline const double kClarke1866Es = 1.0 - std::pow(6356583.8 / 6378206.4, 2);

// Records at the positions of zones 101 (Transverse Mercator), 3900
// (Lambert) and 5001 (Hotine) in the NAD 83 list and 5400 (polyconic) in the
// NAD 27 list, with the constants of those zones.
inline const std::vector<Record> kNad83Records = {
    {0, 1, {6378137.0, kGrs80Es, -855000.0, 0.99996, 0, 0, 303000.0, 200000, 0}},
    {95, 2, {6378137.0, kGrs80Es, -810000.0, 0, 323000.0, 345000.0, 315000.0, 609600, 0}},
    {122, 4, {6378137.0, kGrs80Es, -1334000.0, 0.9999, 0, -365211.6315, 570000.0, 5000000, -5000000}},
};
inline const std::vector<Record> kNad27Records = {
    {133, 3, {6378206.4, kClarke1866Es, 1444455.50254, 132820.87887, 50000, 50000}},
};

// Writes 432-byte little-endian records; `records` records in all, so that a
// short file can be made too.
inline std::string WriteFile(const std::string& name, const std::vector<Record>& entries, int records = 134,
                             std::size_t extra_bytes = 0)
{
    std::vector<unsigned char> bytes(records * 432 + extra_bytes);
    auto put = [&](std::size_t at, std::uint64_t v, int size) {
        for (int i = 0; i < size && at + i < bytes.size(); ++i)
            bytes[at + i] = static_cast<unsigned char>(v >> (8 * i));
    };
    for (const Record& r : entries) {
        const std::size_t at = r.position * 432;
        for (int i = 0; i < 4 && at + i < bytes.size(); ++i)
            bytes[at + i] = 'Z';  // the name is never read
        put(at + 32, static_cast<std::uint32_t>(r.id), 4);
        for (int i = 0; i < 9; ++i)
            put(at + 36 + 8 * i, std::bit_cast<std::uint64_t>(r.p[i]), 8);
    }
    // Named after the test too: ctest may run the tests side by side.
    const std::string path = ::testing::TempDir() + "orvalis_" +
                             ::testing::UnitTest::GetInstance()->current_test_info()->name() + "_" + name;
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    return path;
}

// The NAD 27 and NAD 83 files with the records above, for the length of one test.
struct StatePlaneFiles {
    StatePlaneFiles() : nad27(WriteFile("nad27.dat", kNad27Records)), nad83(WriteFile("nad83.dat", kNad83Records)) {}
    ~StatePlaneFiles()
    {
        std::filesystem::remove(nad27);
        std::filesystem::remove(nad83);
    }
    StatePlaneFiles(const StatePlaneFiles&) = delete;
    StatePlaneFiles& operator=(const StatePlaneFiles&) = delete;

    const std::string nad27, nad83;
};

struct Call {
    Result result;
    int in_unit, out_unit;
};

// convert with the two state-plane file names; the units as written back.
inline Call ConvertWithFiles(Engine& engine, double x, double y, const CallFrame& in, const CallFrame& out,
                             const std::string& nad27, const std::string& nad83, const Reports& reports = {})
{
    const std::array<double, 2> in_coord{x, y};
    std::array<double, 2> out_coord{kUnwritten, kUnwritten};
    int in_unit = in.unit, out_unit = out.unit, err = -1;
    engine.convcoord(in_coord, in.sys, in.zone, in.parm, in_unit, in.datum, reports.err_mode, reports.err_file,
                     reports.parm_mode, reports.parm_file, out_coord, out.sys, out.zone, out.parm, out_unit, out.datum,
                     nad27, nad83, err);
    return {{out_coord[0], out_coord[1], err}, in_unit, out_unit};
}

inline CallFrame StatePlane(int zone, int datum, int unit = 2)
{
    return {2, zone, unit, datum};
}

}  // namespace orvalis::engine::testing_support
