#include "grids/ntv2_header.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <string_view>
#include <system_error>
#include <utility>

#include "grids/grid_error.h"

namespace orvalis::grids {

namespace {

// Every header record is an 8-byte name and an 8-byte value: a 32-bit integer
// and 4 bytes of padding, a double, or 8 characters.
constexpr std::uint64_t kRecordSize = 16;
constexpr std::size_t kKeySize = 8;
// NTv2 keeps angles in seconds of arc, longitudes positive west.
constexpr double kSecondsPerDegree = 3600.0;
// Header record counts are 11 in every published grid; anything far above
// this is a value read in the wrong byte order.
constexpr std::int64_t kMaxHeaderRecords = 0xFFFF;

using Record = std::array<unsigned char, kRecordSize>;

// Characters without the padding of spaces or NULs.
std::string_view Trimmed(const unsigned char* bytes, std::size_t size)
{
    std::string_view text(reinterpret_cast<const char*>(bytes), size);
    const std::size_t end = text.find_last_not_of(std::string_view(" \0", 2));
    return end == std::string_view::npos ? std::string_view() : text.substr(0, end + 1);
}

std::string_view KeyOf(const Record& record)
{
    return Trimmed(record.data(), kKeySize);
}

char AsciiUpper(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b)
{
    return std::ranges::equal(a, b, [](char x, char y) { return AsciiUpper(x) == AsciiUpper(y); });
}

std::uint64_t Unsigned(const unsigned char* bytes, std::size_t size, std::endian order)
{
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < size; ++i)
        value = (value << 8) | bytes[order == std::endian::little ? size - 1 - i : i];
    return value;
}

std::int32_t Integer32(const Record& record, std::endian order)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(Unsigned(record.data() + kKeySize, 4, order)));
}

// The file, read in whole records, each read checked against its length.
class RecordFile {
public:
    explicit RecordFile(const std::filesystem::path& path) : path_(path)
    {
        // Only a regular file: opening a pipe or a device could wait forever.
        std::error_code error;
        if (!std::filesystem::is_regular_file(path, error))
            throw GridError(path, GridFault::CannotOpen,
                            error                                  ? error.message()
                            : std::filesystem::exists(path, error) ? "not a regular file"
                                                                   : "no such file");
        size_ = std::filesystem::file_size(path, error);
        if (error)
            throw GridError(path, GridFault::CannotOpen, error.message());
        in_.open(path, std::ios::binary);
        if (!in_)
            throw GridError(path, GridFault::CannotOpen, std::strerror(errno));
    }

    std::uint64_t size() const { return size_; }
    const std::filesystem::path& path() const { return path_; }

    // `count` records from `offset`; Truncated, naming `what`, when the file
    // holds fewer.
    std::vector<Record> Read(std::uint64_t offset, std::uint64_t count, const std::string& what)
    {
        const std::uint64_t remaining = offset < size_ ? size_ - offset : 0;
        if (count > remaining / kRecordSize)
            throw GridError(path_, GridFault::Truncated,
                            what + " needs " + std::to_string(count * kRecordSize) + " bytes, " +
                                std::to_string(remaining) + " remain");
        std::vector<Record> records(count);
        in_.seekg(static_cast<std::streamoff>(offset));
        in_.read(reinterpret_cast<char*>(records.data()), static_cast<std::streamsize>(count * kRecordSize));
        if (!in_)
            throw GridError(path_, GridFault::CannotOpen, "read error in " + what);
        return records;
    }

private:
    std::filesystem::path path_;
    std::ifstream in_;
    std::uint64_t size_ = 0;
};

// One header's records, looked up by name.
class Header {
public:
    Header(std::vector<Record> records, std::endian order, const std::filesystem::path& path, std::string name)
        : records_(std::move(records)), order_(order), path_(path), name_(std::move(name))
    {
    }

    std::int32_t Integer(std::string_view key) const { return Integer32(Find(key), order_); }

    double Real(std::string_view key) const
    {
        const double value = std::bit_cast<double>(Unsigned(Find(key).data() + kKeySize, 8, order_));
        if (!std::isfinite(value))
            throw GridError(path_, GridFault::Damaged, std::string(key) + " of " + name_ + " is not a number");
        return value;
    }

    std::string_view Text(std::string_view key) const { return Trimmed(Find(key).data() + kKeySize, 8); }

private:
    const Record& Find(std::string_view key) const
    {
        const auto found = std::ranges::find_if(records_, [&](const Record& r) { return KeyOf(r) == key; });
        if (found == records_.end())
            throw GridError(path_, GridFault::Damaged, name_ + " has no " + std::string(key) + " record");
        return *found;
    }

    std::vector<Record> records_;
    std::endian order_;
    const std::filesystem::path& path_;
    std::string name_;
};

// The largest accuracy the nodes from `offset` record, merged into `largest`.
// Read in blocks: a sub-grid can hold millions of nodes.
void ReadAccuracies(RecordFile& file, std::uint64_t offset, std::uint64_t nodes, std::endian order, const std::string& name,
                    std::optional<double>& largest)
{
    constexpr std::uint64_t kBlock = 65536;
    for (std::uint64_t done = 0; done < nodes; done += kBlock) {
        const std::uint64_t count = std::min(kBlock, nodes - done);
        for (const Record& node : file.Read(offset + done * kRecordSize, count, "the shifts of " + name)) {
            for (const std::size_t at : {std::size_t{8}, std::size_t{12}}) {
                const float value = std::bit_cast<float>(static_cast<std::uint32_t>(Unsigned(node.data() + at, 4, order)));
                if (std::isfinite(value) && value > 0 && (!largest || value > *largest))
                    largest = value;
            }
        }
    }
}

// A header count, in the file's byte order, that must lie in 1..kMaxHeaderRecords.
std::int64_t RecordCount(const Header& header, std::string_view key, const std::filesystem::path& path)
{
    const std::int64_t count = header.Integer(key);
    if (count < 1 || count > kMaxHeaderRecords)
        throw GridError(path, GridFault::Damaged, std::string(key) + " is " + std::to_string(count));
    return count;
}

// Shortest form: the value may be far beyond any integer type.
std::string NumberText(double value)
{
    // Fixed, never scientific (see files::NumberText).
    std::array<char, 400> text{};
    const auto result = std::to_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
    return std::string(text.data(), result.ptr);
}

// A system name as a person can read it: bytes outside printable ASCII become '?'.
std::string Printable(std::string_view text)
{
    std::string printable(text);
    std::ranges::replace_if(
        printable, [](char c) { return c < 0x20 || c > 0x7e; }, '?');
    return printable;
}

// Every node's latitude and longitude shift (the first two of its four
// 4-byte reals, in arc seconds) must be a number and a datum shift: PROJ
// would apply 1e30 seconds as readily as 2, and report an infinite one as a
// point outside the grid. Datum shifts stay within seconds; a degree (3600)
// bounds every grid published.
void CheckShifts(RecordFile& file, std::uint64_t offset, std::uint64_t nodes, std::endian order,
                 const std::string& name)
{
    constexpr double kMostSeconds = 3600;
    constexpr std::uint64_t kBlock = 65536;
    for (std::uint64_t first = 0; first < nodes; first += kBlock) {
        const std::uint64_t count = std::min(kBlock, nodes - first);
        const std::vector<Record> records = file.Read(offset + first * kRecordSize, count, "the shifts of " + name);
        for (std::uint64_t i = 0; i < count; ++i) {
            for (int k = 0; k < 2; ++k) {
                const auto bits = static_cast<std::uint32_t>(Unsigned(records[i].data() + 4 * k, 4, order));
                const double shift = std::bit_cast<float>(bits);
                if (!(std::abs(shift) <= kMostSeconds))
                    throw GridError(file.path(), GridFault::Damaged,
                                    name + " node " + std::to_string(first + i + 1) + " has a " +
                                        (k == 0 ? "latitude" : "longitude") + " shift of " + NumberText(shift) +
                                        " arc seconds, beyond any datum shift");
            }
        }
    }
}

}  // namespace

Ntv2Header ReadNtv2Header(const std::filesystem::path& path)
{
    RecordFile file(path);
    if (file.size() < kRecordSize)
        throw GridError(path, GridFault::NotNtv2, "shorter than one header record");
    const Record first = file.Read(0, 1, "the first record").front();
    if (KeyOf(first) != "NUM_OREC")
        throw GridError(path, GridFault::NotNtv2, "it does not begin with a NUM_OREC record");

    // Both byte orders are in use; the record count tells which one this is.
    std::endian order = std::endian::little;
    std::int64_t overview_count = Integer32(first, std::endian::little);
    if (overview_count < 1 || overview_count > kMaxHeaderRecords) {
        order = std::endian::big;
        overview_count = Integer32(first, std::endian::big);
    }
    if (overview_count < 1 || overview_count > kMaxHeaderRecords)
        throw GridError(path, GridFault::NotNtv2, "NUM_OREC is not a record count in either byte order");

    const Header overview(file.Read(0, overview_count, "the overview header"), order, path, "the overview header");
    const std::int64_t subgrid_record_count = RecordCount(overview, "NUM_SREC", path);
    const std::int32_t subgrid_count = overview.Integer("NUM_FILE");
    if (subgrid_count < 1)
        throw GridError(path, GridFault::Damaged, "NUM_FILE is " + std::to_string(subgrid_count));
    if (!EqualsIgnoringCase(overview.Text("GS_TYPE"), "SECONDS"))
        throw GridError(path, GridFault::Unsupported,
                        "shifts in " + Printable(overview.Text("GS_TYPE")) + ", only SECONDS are read");

    Ntv2Header header{Printable(overview.Text("SYSTEM_F")), Printable(overview.Text("SYSTEM_T")), {}, {}};
    std::uint64_t offset = static_cast<std::uint64_t>(overview_count) * kRecordSize;
    for (std::int32_t index = 0; index < subgrid_count; ++index) {
        const std::string name = "sub-grid " + std::to_string(index + 1);
        const Header subgrid(file.Read(offset, subgrid_record_count, "the header of " + name), order, path,
                             "the header of " + name);
        offset += static_cast<std::uint64_t>(subgrid_record_count) * kRecordSize;

        const double south = subgrid.Real("S_LAT");
        const double north = subgrid.Real("N_LAT");
        const double east_positive_west = subgrid.Real("E_LONG");
        const double west_positive_west = subgrid.Real("W_LONG");
        const double lat_increment = subgrid.Real("LAT_INC");
        const double lon_increment = subgrid.Real("LONG_INC");
        if (!(lat_increment > 0 && lon_increment > 0))
            throw GridError(path, GridFault::Damaged, name + " has an increment that is not positive");
        if (!(north > south && west_positive_west > east_positive_west))
            throw GridError(path, GridFault::Damaged, name + " has limits that enclose nothing");

        // The node count the limits call for must be the one the file holds.
        const double rows = std::floor((north - south) / lat_increment + 0.5) + 1;
        const double columns = std::floor((west_positive_west - east_positive_west) / lon_increment + 0.5) + 1;
        const std::int32_t node_count = subgrid.Integer("GS_COUNT");
        if (rows * columns != node_count)
            throw GridError(path, GridFault::Damaged,
                            name + " has GS_COUNT " + std::to_string(node_count) + " for limits of " +
                                NumberText(rows) + " x " + NumberText(columns) + " nodes");
        const std::uint64_t shift_bytes = static_cast<std::uint64_t>(node_count) * kRecordSize;
        if (shift_bytes > file.size() - offset)
            throw GridError(path, GridFault::Truncated,
                            name + " needs " + std::to_string(shift_bytes) + " bytes of shifts, " +
                                std::to_string(file.size() - offset) + " remain");
        CheckShifts(file, offset, static_cast<std::uint64_t>(node_count), order, name);
        ReadAccuracies(file, offset, static_cast<std::uint64_t>(node_count), order, name, header.accuracy_seconds);
        offset += shift_bytes;

        if (EqualsIgnoringCase(subgrid.Text("PARENT"), "NONE"))
            header.parent_areas.push_back({-west_positive_west / kSecondsPerDegree, south / kSecondsPerDegree,
                                           -east_positive_west / kSecondsPerDegree, north / kSecondsPerDegree});
    }
    if (header.parent_areas.empty())
        throw GridError(path, GridFault::Damaged, "no sub-grid has PARENT NONE");
    return header;
}

}  // namespace orvalis::grids
