#pragma once

#include <bit>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Writes small NTv2 grid files (.gsb) with chosen shifts, for tests.
namespace orvalis::test_ntv2 {

// The shift at one node, in seconds of arc, longitude positive east.
struct NodeShift {
    double lon_seconds;
    double lat_seconds;
};

// A rectangle of nodes. Degrees, longitudes east-positive.
struct SubGrid {
    std::string name = "ITALIA";
    std::string parent = "NONE";
    double west = 0;  // the south-west node
    double south = 0;
    double lon_step = 0;
    double lat_step = 0;
    int columns = 0;
    int rows = 0;
    // rows x columns shifts, row by row from south to north, each row from
    // west to east (the order a person reads a map in, not the file's).
    std::vector<NodeShift> shifts;
};

struct Ntv2File {
    std::string system_from = "ROMA40";
    std::string system_to = "RDN2008";
    std::vector<SubGrid> subgrids;
    std::endian byte_order = std::endian::little;
};

// Every header record is 16 bytes; both headers have 11 records.
inline constexpr std::size_t kNtv2RecordBytes = 16;
inline constexpr std::size_t kNtv2HeaderBytes = 11 * kNtv2RecordBytes;

namespace detail {

class RecordWriter {
public:
    explicit RecordWriter(std::endian order) : order_(order) {}

    void Integer(std::string_view key, std::int32_t value)
    {
        Key(key);
        Number(static_cast<std::uint32_t>(value), 4);
        bytes_.append(4, '\0');
    }
    void Real(std::string_view key, double value)
    {
        Key(key);
        Number(std::bit_cast<std::uint64_t>(value), 8);
    }
    void Text(std::string_view key, std::string_view value)
    {
        Key(key);
        Padded(value);
    }
    void Float(float value) { Number(std::bit_cast<std::uint32_t>(value), 4); }

    std::string& bytes() { return bytes_; }

private:
    void Key(std::string_view key) { Padded(key); }
    void Padded(std::string_view text)
    {
        std::string field(text.substr(0, 8));
        field.resize(8, ' ');
        bytes_ += field;
    }
    void Number(std::uint64_t value, int size)
    {
        for (int i = 0; i < size; ++i) {
            const int shift = 8 * (order_ == std::endian::little ? i : size - 1 - i);
            bytes_ += static_cast<char>((value >> shift) & 0xff);
        }
    }

    std::endian order_;
    std::string bytes_;
};

}  // namespace detail

// The file's bytes: overview header, each sub-grid's header and shifts, END.
inline std::string Ntv2Bytes(const Ntv2File& file)
{
    constexpr double kSeconds = 3600.0;
    detail::RecordWriter out(file.byte_order);
    out.Integer("NUM_OREC", 11);
    out.Integer("NUM_SREC", 11);
    out.Integer("NUM_FILE", static_cast<std::int32_t>(file.subgrids.size()));
    out.Text("GS_TYPE", "SECONDS");
    out.Text("VERSION", "NTv2.0");
    out.Text("SYSTEM_F", file.system_from);
    out.Text("SYSTEM_T", file.system_to);
    // International 1924 to GRS80; PROJ's shift does not read them.
    out.Real("MAJOR_F", 6378388.0);
    out.Real("MINOR_F", 6356911.946);
    out.Real("MAJOR_T", 6378137.0);
    out.Real("MINOR_T", 6356752.314);
    for (const SubGrid& grid : file.subgrids) {
        const double east = grid.west + (grid.columns - 1) * grid.lon_step;
        const double north = grid.south + (grid.rows - 1) * grid.lat_step;
        out.Text("SUB_NAME", grid.name);
        out.Text("PARENT", grid.parent);
        out.Text("CREATED", "20240101");
        out.Text("UPDATED", "20240101");
        out.Real("S_LAT", grid.south * kSeconds);
        out.Real("N_LAT", north * kSeconds);
        // NTv2 longitudes are positive west.
        out.Real("E_LONG", -east * kSeconds);
        out.Real("W_LONG", -grid.west * kSeconds);
        out.Real("LAT_INC", grid.lat_step * kSeconds);
        out.Real("LONG_INC", grid.lon_step * kSeconds);
        out.Integer("GS_COUNT", grid.rows * grid.columns);
        // South to north, each row from east to west; the longitude shift
        // positive west; then the two accuracies.
        for (int row = 0; row < grid.rows; ++row) {
            for (int column = grid.columns - 1; column >= 0; --column) {
                const NodeShift& shift = grid.shifts.at(static_cast<std::size_t>(row * grid.columns + column));
                out.Float(static_cast<float>(shift.lat_seconds));
                out.Float(static_cast<float>(-shift.lon_seconds));
                out.Float(0.01f);
                out.Float(0.01f);
            }
        }
    }
    out.Text("END", "");
    return out.bytes();
}

inline void WriteNtv2(const std::filesystem::path& path, const Ntv2File& file)
{
    std::ofstream(path, std::ios::binary) << Ntv2Bytes(file);
}

// A grid over central Italy: 3 x 3 nodes one degree apart, from 12°E 41°N to
// 14°E 43°N, with these shifts (seconds of arc, east and north):
//            12°E          13°E          14°E
//   43°N  (-1.0,  0.5)  ( 0.0, -0.5)  ( 2.5,  1.5)
//   42°N  ( 0.5,  1.0)  ( 1.25, 2.25) ( 3.0,  4.0)
//   41°N  ( 1.0,  2.0)  ( 1.5,  2.5)  ( 2.0,  3.5)
// All exact in single precision, the precision of the file.
inline Ntv2File ItalySample(std::string system_from = "ROMA40", std::string system_to = "RDN2008")
{
    SubGrid grid;
    grid.west = 12;
    grid.south = 41;
    grid.lon_step = 1;
    grid.lat_step = 1;
    grid.columns = 3;
    grid.rows = 3;
    grid.shifts = {
        {1.0, 2.0},  {1.5, 2.5},   {2.0, 3.5},  // 41°N
        {0.5, 1.0},  {1.25, 2.25}, {3.0, 4.0},  // 42°N
        {-1.0, 0.5}, {0.0, -0.5},  {2.5, 1.5},  // 43°N
    };
    return {std::move(system_from), std::move(system_to), {grid}};
}

}  // namespace orvalis::test_ntv2
