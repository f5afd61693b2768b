#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "files/binary_file.h"

namespace orvalis::files {

// Shape types of the ESRI Shapefile Technical Description that are converted.
inline constexpr std::int32_t kShapeNull = 0;
inline constexpr std::int32_t kShapePoint = 1;
inline constexpr std::int32_t kShapePolyLine = 3;
inline constexpr std::int32_t kShapePolygon = 5;
inline constexpr std::int32_t kShapeMultiPoint = 8;
// The same with a height per point (and, optionally, a measure).
inline constexpr std::int32_t kShapePointZ = 11;
inline constexpr std::int32_t kShapePolyLineZ = 13;
inline constexpr std::int32_t kShapePolygonZ = 15;
inline constexpr std::int32_t kShapeMultiPointZ = 18;

// True for the types with a height per point.
bool HasZ(std::int32_t type);
// The two-dimensional type whose X/Y part a type has: 11 -> 1, 13 -> 3, ...
std::int32_t FlatType(std::int32_t type);

// Record buffers. A read sizes the arrays to the record's counts.
struct CShpPoint {
    double x = 0.0;
    double y = 0.0;
};

// The part after the points in a record of a Z type: the Z range and a Z per
// point, then, where the record is long enough to hold them, the M range and
// an M per point (writers may leave the measures out). A PointZ record holds
// its Z and M alone, without ranges.
struct CShpZM {
    std::array<double, 2> z_range{};  // Zmin, Zmax
    std::vector<double> z;
    bool has_m = false;
    std::array<double, 2> m_range{};  // Mmin, Mmax
    std::vector<double> m;
};

struct CShpMultiPoint {
    std::array<double, 4> box{};  // Xmin, Ymin, Xmax, Ymax
    std::vector<CShpPoint> points;
    CShpZM zm;  // a MultiPointZ's
};

struct CShpPoly {
    std::array<double, 4> box{};      // Xmin, Ymin, Xmax, Ymax
    std::vector<std::int32_t> parts;  // index of the first point of each part
    std::vector<CShpPoint> points;
    CShpZM zm;  // a PolyLineZ's or PolygonZ's
};

// The main file (.shp) of a shapefile, read record by record or written record
// by record; the index file (.shx) is written from the main file when a
// written file is closed.
//
// Reading follows each record's content length: the next record starts where
// it says, padding inside a record is skipped, and every count is checked
// against the record's declared content (and that against the bytes that
// remain) before an array is sized, so a damaged file ends with a FileError
// that names the record and its offset, never with a large allocation.
class CShapeFile {
public:
    // Reading: opens the main file and checks its header (version 1000, file
    // length field equal to the file's length in words).
    explicit CShapeFile(const std::filesystem::path& path);
    // Writing: an empty header of this shape type into the open main file;
    // the index goes to `index` on Close. Both stay open: their owner commits
    // or discards them.
    CShapeFile(BinaryFile& main, BinaryFile& index, std::int32_t shape_type);
    CShapeFile(const CShapeFile&) = delete;
    CShapeFile& operator=(const CShapeFile&) = delete;

    std::int32_t GetShapeType() const { return m_nShapeType; }
    // Reading: true when no record follows the current one.
    bool IsEOF();
    // Reading: bytes read so far.
    std::uint64_t GetPosition() const;
    std::uint64_t GetLength() const { return length_; }
    FileIdentity Identity() const { return file_->Identity(); }
    const std::filesystem::path& Path() const { return file_->Path(); }
    // Reading: the number (from 1) and byte offset of the record read last.
    std::uint64_t RecordIndex() const { return records_read_; }
    std::uint64_t RecordOffset() const { return record_offset_; }

    // Header box, read from the file or to be written.
    double m_dXmin = 0.0;
    double m_dYmin = 0.0;
    double m_dXmax = 0.0;
    double m_dYmax = 0.0;
    // Zmin, Zmax, Mmin, Mmax of the header, read or to be written.
    std::array<double, 4> m_aZMRange{};

    // Reading. ReadRecordHeader reads the next record's number, content length
    // and shape type and gives the shape type; the body is then read with the
    // operation of that type, or skipped by the next IsEOF or ReadRecordHeader.
    // A file of a Z type reads its records' Z and M parts too: a point's into
    // `zm`, which it then needs, the others' into their own.
    std::int32_t ReadRecordHeader();
    void ReadPoint(CShpPoint& point, CShpZM* zm = nullptr);
    void ReadMultiPoint(CShpMultiPoint& multipoint);
    void ReadPoly(CShpPoly& poly);

    // Writing: appends one record, numbered one more than the last; a file of
    // a Z type writes the Z and M parts too (a value per point), a point's from
    // `zm`, which it then needs.
    void WritePoint(const CShpPoint& point, const CShpZM* zm = nullptr);
    void WriteMultiPoint(const CShpMultiPoint& multipoint);
    void WritePoly(const CShpPoly& poly);
    // A null shape: a record of shape type 0 without content.
    void WriteNullRecord();

    // Writing: completes the header (file length, box) and writes the index
    // file. Reading: closes.
    void Close();

private:
    void ReadHeader();
    void WriteHeader(BufferedWriter& out, std::int32_t file_length_words) const;
    void UpdateHeader();
    void WriteRecordHeader(std::int32_t content_bytes);
    void WriteIndex();
    void SkipToRecordEnd();
    void ReadBody(void* data, std::size_t size);
    std::int32_t ReadCount();
    void NeedContent(std::uint64_t size);
    void CheckCounts(std::int32_t parts, std::int32_t points, std::uint64_t head_size);
    void ReadZM(CShpZM& zm, std::size_t points, std::uint64_t read_so_far);
    void WriteZM(const CShpZM& zm);
    // The bytes of a record's Z and M parts as written: none for a 2D type.
    std::int32_t ZMBytes(const CShpZM& zm) const;
    [[noreturn]] void RaiseDamaged(int detail, std::vector<std::string> values) const;

    std::int32_t m_nFileCode = 9994;
    std::array<std::int32_t, 5> m_aUnused{};
    std::int32_t m_nFileLength = 0;  // words
    std::int32_t m_nVersion = 1000;
    std::int32_t m_nShapeType = 0;
    std::int32_t m_nRecNumber = 0;
    std::int32_t m_nRecLength = 0;  // words
    int m_nMode = 0;                // 1 reading, 2 writing

    std::optional<BinaryFile> own_file_;  // reading
    BinaryFile* file_ = nullptr;
    BinaryFile* index_ = nullptr;  // writing
    std::uint64_t length_ = 0;     // reading: the file's length in bytes
    std::uint64_t records_read_ = 0;
    std::uint64_t record_offset_ = 0;   // of the record being read
    std::uint64_t content_bytes_ = 0;   // its declared content length
    std::uint64_t record_end_ = 100;    // where the next record starts
    std::optional<BufferedReader> reader_;
    std::optional<BufferedWriter> writer_;
};

// Copies a whole file into an open one in blocks of 32,768 bytes; a FileError
// on failure.
void CopyWholeFile(const std::filesystem::path& source, BinaryFile& target);

}  // namespace orvalis::files
