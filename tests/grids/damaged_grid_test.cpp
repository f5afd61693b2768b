/*
 * Opens broken, missing and unreadable grid files and expects each to end in a GridError with the
 * right fault, path and text. Most cases start from one sound grid built in memory, kSample, which
 * is cut short or has a few bytes overwritten at a computed offset; kDamaged pairs the result with
 * its fault. A test writes the bytes to a temporary folder and passes the path to ExpectGridError,
 * which opens it and checks the error. kSample, kShiftsEnd and kDamaged are initialised at
 * start-up in the order they are defined, and each needs the ones before it.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>

#include "grids/grid.h"
#include "support/ntv2_writer.h"
#include "support/temp_files.h"

namespace orvalis::grids {
namespace {

using test_files::TempDir;
using test_files::WriteFile;
using test_ntv2::kNtv2HeaderBytes;
using test_ntv2::kNtv2RecordBytes;

// Where a value sits in the sample: header record `index` (0-based) of the
// overview, or of the first sub-grid's header that follows it.
std::size_t OverviewValue(int index)
{
    // A record is an 8-byte key and then an 8-byte value, so the 8 skips the key: index 2,
    // NUM_FILE, gives 2 * 16 + 8 = 40.
    return index * kNtv2RecordBytes + 8;
}
std::size_t SubGridValue(int index)
{
    // The overview takes 176 bytes, so index 4, S_LAT, is at 176 + 72 = 248.
    return kNtv2HeaderBytes + OverviewValue(index);
}

// Overwrites exactly as many bytes as `value` holds, so the length and all later offsets stay the
// same. A 4-byte integer leaves the zero padding of its record alone. An offset past the end makes
// replace throw.
std::string Patched(std::string bytes, std::size_t offset, const std::string& value)
{
    return bytes.replace(offset, value.size(), value);
}

std::string LittleEndian32(std::uint32_t value)
{
    // Built from a list of characters rather than a C string, so zero bytes are kept: 60000, or
    // 0xEA60, becomes 60 EA 00 00.
    return {static_cast<char>(value), static_cast<char>(value >> 8), static_cast<char>(value >> 16),
            static_cast<char>(value >> 24)};
}

std::string LittleEndianDouble(double value)
{
    const auto bits = std::bit_cast<std::uint64_t>(value);
    // The low half goes first, which makes the eight bytes little-endian as a whole.
    return LittleEndian32(static_cast<std::uint32_t>(bits)) + LittleEndian32(static_cast<std::uint32_t>(bits >> 32));
}

std::string LittleEndianFloat(float value)
{
    return LittleEndian32(std::bit_cast<std::uint32_t>(value));
}

// Bytes that follow no format, the same on every run.
std::string Garbage(std::size_t size)
{
    std::string bytes;
    std::uint32_t state = 12345;
    for (std::size_t i = 0; i < size; ++i) {
        // Unsigned arithmetic wraps at 2^32, as this kind of generator needs. The byte is taken
        // from the top because the low bits of the state repeat after a few steps.
        state = state * 1103515245u + 12345u;
        bytes += static_cast<char>(state >> 24);
    }
    return bytes;
}

const std::string kSample = test_ntv2::Ntv2Bytes(test_ntv2::ItalySample());
// The sample ends with the END record; before it, the last node's 16 bytes.
const std::size_t kShiftsEnd = kSample.size() - kNtv2RecordBytes;

struct DamagedCase {
    const char* what;
    std::string bytes;
    GridFault fault;
};

// Data that ends too early, or counts that promise more than the sample's 512 bytes hold, give
// Truncated; values that are there but contradict each other or make no sense give Damaged, like a
// GS_COUNT of 8 for 3 x 3 nodes. In a node the latitude shift comes first and the longitude shift
// 4 bytes later, hence kShiftsEnd - 16 and - 12 for the last node.
const DamagedCase kDamaged[] = {
    {"empty", "", GridFault::NotNtv2},
    {"a text file", "lon;lat\n12.5;41.9\n", GridFault::NotNtv2},
    {"garbage", Garbage(4096), GridFault::NotNtv2},
    {"record count in no byte order", "NUM_OREC" + std::string(8, '\xff'), GridFault::NotNtv2},
    {"cut in the overview header", kSample.substr(0, 100), GridFault::Truncated},
    {"only the overview header", kSample.substr(0, kNtv2HeaderBytes), GridFault::Truncated},
    {"cut in the sub-grid header", kSample.substr(0, kNtv2HeaderBytes + 50), GridFault::Truncated},
    {"cut in the first node", kSample.substr(0, 2 * kNtv2HeaderBytes + 5), GridFault::Truncated},
    {"last node one byte short", kSample.substr(0, kShiftsEnd - 1), GridFault::Truncated},
    {"NUM_FILE far beyond the grids there are", Patched(kSample, OverviewValue(2), LittleEndian32(0x7fffffff)),
     GridFault::Truncated},
    {"NUM_SREC far beyond the records there are", Patched(kSample, OverviewValue(1), LittleEndian32(60000)),
     GridFault::Truncated},
    {"NUM_FILE zero", Patched(kSample, OverviewValue(2), LittleEndian32(0)), GridFault::Damaged},
    {"NUM_FILE negative", Patched(kSample, OverviewValue(2), LittleEndian32(0xffffffff)), GridFault::Damaged},
    {"GS_COUNT not rows x columns", Patched(kSample, SubGridValue(10), LittleEndian32(8)), GridFault::Damaged},
    {"GS_COUNT negative", Patched(kSample, SubGridValue(10), LittleEndian32(0x80000000)), GridFault::Damaged},
    {"LAT_INC zero", Patched(kSample, SubGridValue(8), std::string(8, '\0')), GridFault::Damaged},
    {"N_LAT not a number", Patched(kSample, SubGridValue(5), std::string(8, '\xff')), GridFault::Damaged},
    {"S_LAT above N_LAT", Patched(kSample, SubGridValue(4), LittleEndianDouble(50 * 3600.0)), GridFault::Damaged},
    {"no SYSTEM_F record", Patched(kSample, 5 * kNtv2RecordBytes, "SYSTEM_X"), GridFault::Damaged},
    {"no sub-grid at the top", Patched(kSample, SubGridValue(1), "ITALIA  "), GridFault::Damaged},
    {"shifts in minutes", Patched(kSample, OverviewValue(3), "MINUTES "), GridFault::Unsupported},
    // A node's latitude and longitude shifts are 4-byte reals in arc seconds.
    {"latitude shift of 1e30 seconds", Patched(kSample, kShiftsEnd - 16, LittleEndianFloat(1e30f)),
     GridFault::Damaged},
    {"longitude shift of 50 degrees", Patched(kSample, kShiftsEnd - 12, LittleEndianFloat(50 * 3600.0f)),
     GridFault::Damaged},
    {"infinite shift", Patched(kSample, 2 * kNtv2HeaderBytes + 4, LittleEndianFloat(INFINITY)), GridFault::Damaged},
    {"shift not a number", Patched(kSample, 2 * kNtv2HeaderBytes, LittleEndianFloat(NAN)), GridFault::Damaged},
};

void ExpectGridError(const std::filesystem::path& path, GridFault fault, const std::string& what)
{
    try {
        // The constructor alone has to find the fault, since nothing is asked of the grid
        // afterwards. An exception of another type is not caught below and fails the calling test.
        const Grid grid(path);
        ADD_FAILURE() << what << ": opened";
    } catch (const GridError& error) {
        EXPECT_EQ(error.fault(), fault) << what << ": " << error.what();
        // path() must be absolute, while the message need only contain the path as it was given.
        EXPECT_EQ(error.path(), std::filesystem::absolute(path)) << what;
        EXPECT_NE(std::string(error.what()).find(path.string()), std::string::npos) << what << ": " << error.what();
        EXPECT_FALSE(error.detail().empty()) << what;
    }
}

TEST(DamagedGrid, EndsWithAnErrorNamingTheFile)
{
    TempDir dir;
    WriteFile(dir / "sample.gsb", kSample);
    // The damaged copies prove something only if the untouched sample opens, so a failure here
    // ends the test.
    ASSERT_NO_THROW(GridShifter{Grid(dir / "sample.gsb")}) << "the sample itself";
    for (const DamagedCase& c : kDamaged) {
        const std::filesystem::path path = dir / "damaged.gsb";
        WriteFile(path, c.bytes);
        ExpectGridError(path, c.fault, c.what);
    }
}

TEST(DamagedGrid, TruncatedCopyOfARealGrid)
{
    TempDir dir;
    const std::filesystem::path path = dir / "BETA2007.gsb";
    const std::string bytes = test_files::ReadFile(std::filesystem::path(ORVALIS_PROJ_GRIDS) / "BETA2007.gsb");
    // Half of more than 1000 bytes is at least 500, past the 352 bytes of the two leading headers,
    // so the cut comes after them.
    ASSERT_GT(bytes.size(), 1000u);
    WriteFile(path, bytes.substr(0, bytes.size() / 2));
    ExpectGridError(path, GridFault::Truncated, "half of BETA2007.gsb");
}

TEST(DamagedGrid, NothingToReadAtThePath)
{
    TempDir dir;
    const std::filesystem::path fifo = dir / "pipe.gsb";
    // Opening a pipe for reading normally blocks until a writer appears, and none does here, so a
    // plain open would hang the test.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::filesystem::path unreadable = dir / "unreadable.gsb";
    WriteFile(unreadable, kSample);
    std::filesystem::permissions(unreadable, std::filesystem::perms::none);

    ExpectGridError(dir / "missing.gsb", GridFault::CannotOpen, "a missing file");
    ExpectGridError(dir.path(), GridFault::CannotOpen, "a folder");
    ExpectGridError(fifo, GridFault::CannotOpen, "a pipe, which must not be waited on");
    if (::geteuid() != 0)  // root reads it all the same
        ExpectGridError(unreadable, GridFault::CannotOpen, "an unreadable file");
}

// PROJ takes its grids as a comma-separated list, so this path would be split in two, at "a" and
// "b/italia.gsb". The file itself is sound: only the path can be the cause of the error.
TEST(DamagedGrid, CommaInThePathIsRefusedNotMisread)
{
    TempDir dir;
    const std::filesystem::path folder = dir / "a,b";
    std::filesystem::create_directory(folder);
    WriteFile(folder / "italia.gsb", kSample);
    ExpectGridError(folder / "italia.gsb", GridFault::Unsupported, "a comma in the path");
}

}  // namespace
}  // namespace orvalis::grids
