/*
 * Reads and writes a shapefile's main file record by record, and builds its index from the
 * finished main file. In reading mode the constructor checks the header; the caller then repeats
 * IsEOF, ReadRecordHeader and the Read method for the record's type. In writing mode the
 * constructor puts down a provisional header, the Write methods append records, and Close fills in
 * the real header and writes the index. The file's own shape type, not the record's, decides
 * whether Z and M values are read or written. Damage found while reading is thrown as a FileError
 * naming the record.
 */
#include "files/shapefile.h"

#include <bit>
#include <cerrno>
#include <cstring>
#include <string>

#include "files/file_error.h"
#include "text/messages.h"

namespace orvalis::files {
namespace {

// Coordinates and counts are little-endian in the file and are read into the
// record buffers as they lie.
static_assert(std::endian::native == std::endian::little, "the record buffers hold the file's byte order");
// Point arrays are read and written as one block of 16 bytes per point, so the struct must have no
// padding.
static_assert(sizeof(CShpPoint) == 16);

constexpr std::size_t kHeaderSize = 100;
constexpr std::size_t kCopyBlock = 32768;
// The one version accepted when reading.
constexpr std::int32_t kVersion = 1000;

// Each byte is widened to unsigned before its shift, so a top byte above 127 does not shift into a
// sign bit. The bytes 00 00 27 0A give 9994.
std::int32_t Big32(const unsigned char* p)
{
    return static_cast<std::int32_t>(std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 |
                                     std::uint32_t{p[3]});
}

// Copied with memcpy because the fields need not be aligned: the header's first double lies at
// byte 36.
std::int32_t Little32(const unsigned char* p)
{
    std::int32_t value;
    std::memcpy(&value, p, 4);
    return value;
}

double LittleDouble(const unsigned char* p)
{
    double value;
    std::memcpy(&value, p, 8);
    return value;
}

// The inverse of Big32: 50 is written as 00 00 00 32.
void PutBig32(char* p, std::int32_t value)
{
    const auto v = static_cast<std::uint32_t>(value);
    p[0] = static_cast<char>(v >> 24);
    p[1] = static_cast<char>(v >> 16);
    p[2] = static_cast<char>(v >> 8);
    p[3] = static_cast<char>(v);
}

void PutLittle32(char* p, std::int32_t value)
{
    std::memcpy(p, &value, 4);
}

void PutLittleDouble(char* p, double value)
{
    std::memcpy(p, &value, 8);
}

// The view borrows the vector's memory, so it must be used before the vector changes or goes.
template <typename T>
std::string_view BytesOf(const std::vector<T>& values)
{
    return {reinterpret_cast<const char*>(values.data()), values.size() * sizeof(T)};
}

}  // namespace

bool HasZ(std::int32_t type)
{
    return type == kShapePointZ || type == kShapePolyLineZ || type == kShapePolygonZ || type == kShapeMultiPointZ;
}

// Types without Z, the null shape among them, come back unchanged.
std::int32_t FlatType(std::int32_t type)
{
    // The format numbers each Z type ten above its 2D type.
    return HasZ(type) ? type - 10 : type;
}

CShapeFile::CShapeFile(const std::filesystem::path& path) : m_nMode(1)
{
    // The length is taken before the header is read, since the header's length field and later
    // every record are checked against it.
    own_file_.emplace(path);
    file_ = &*own_file_;
    length_ = file_->Length();
    reader_.emplace(*file_);
    ReadHeader();
    if (m_nVersion != kVersion)
        RaiseDamaged(text::kShapefileVersion, {std::to_string(m_nVersion)});
    // The field counts 16-bit words: a file of the 100-byte header alone must say 50. The division
    // rounds down, so one odd byte at the end passes this test.
    if (static_cast<std::uint64_t>(m_nFileLength) != length_ / 2 || m_nFileLength < 0) {
        const FileMessage message{.path = path,
                                  .what = text::kDamagedShapefile,
                                  .detail = text::kShapefileLengthField,
                                  .values = {std::to_string(m_nFileLength), std::to_string(length_)}};
        throw FileError(FileError::Cause::BadSeek, message);
    }
}

// Both files stay the caller's and must outlive this object. The header written here has length 0
// and only reserves the first 100 bytes; UpdateHeader overwrites it.
CShapeFile::CShapeFile(BinaryFile& main, BinaryFile& index, std::int32_t shape_type)
    : m_nShapeType(shape_type), m_nMode(2), file_(&main), index_(&index)
{
    writer_.emplace(main);
    WriteHeader(*writer_, 0);
}

bool CShapeFile::IsEOF()
{
    // Without this skip, unread content of the last record would look like another record.
    SkipToRecordEnd();
    return reader_->AtEnd();
}

std::uint64_t CShapeFile::GetPosition() const
{
    return reader_->Position();
}

// The format mixes byte orders: the file code, the unused fields and the length are big-endian,
// everything from the version on is little-endian.
void CShapeFile::ReadHeader()
{
    unsigned char h[kHeaderSize];
    if (!reader_->ReadExact(h, kHeaderSize))
        RaiseDamaged(text::kShapefileShortHeader, {});
    m_nFileCode = Big32(h);
    for (std::size_t i = 0; i < m_aUnused.size(); ++i)
        m_aUnused[i] = Big32(h + 4 + 4 * i);
    m_nFileLength = Big32(h + 24);
    m_nVersion = Little32(h + 28);
    m_nShapeType = Little32(h + 32);
    m_dXmin = LittleDouble(h + 36);
    m_dYmin = LittleDouble(h + 44);
    m_dXmax = LittleDouble(h + 52);
    m_dYmax = LittleDouble(h + 60);
    for (std::size_t i = 0; i < m_aZMRange.size(); ++i)
        m_aZMRange[i] = LittleDouble(h + 68 + 8 * i);
}

// Shared by the main file and the index, whose headers differ only in the length. The other fields
// are written as they stand at the time of the call.
void CShapeFile::WriteHeader(BufferedWriter& out, std::int32_t file_length_words) const
{
    char h[kHeaderSize] = {};
    PutBig32(h, m_nFileCode);
    for (std::size_t i = 0; i < m_aUnused.size(); ++i)
        PutBig32(h + 4 + 4 * i, m_aUnused[i]);
    PutBig32(h + 24, file_length_words);
    PutLittle32(h + 28, m_nVersion);
    PutLittle32(h + 32, m_nShapeType);
    PutLittleDouble(h + 36, m_dXmin);
    PutLittleDouble(h + 44, m_dYmin);
    PutLittleDouble(h + 52, m_dXmax);
    PutLittleDouble(h + 60, m_dYmax);
    for (std::size_t i = 0; i < m_aZMRange.size(); ++i)
        PutLittleDouble(h + 68 + 8 * i, m_aZMRange[i]);
    out.Write({h, kHeaderSize});
}

void CShapeFile::RaiseDamaged(int detail, std::vector<std::string> values) const
{
    FileMessage message{.path = Path(), .what = text::kDamagedShapefile, .detail = detail, .values = std::move(values)};
    // Header errors come before any record and carry no record place. The number is the count of
    // records read, not the number stored in the record.
    if (records_read_ > 0) {
        message.place = FileMessage::Place::Record;
        message.number = records_read_;
        message.offset = record_offset_;
    }
    throw FileError(FileError::Cause::InvalidFile, std::move(message));
}

void CShapeFile::SkipToRecordEnd()
{
    // Whatever of the record's declared content was not read: padding, a
    // null shape's content, a record of a foreign type.
    if (reader_->Position() < record_end_)
        reader_->Skip(record_end_ - reader_->Position());
}

// Starts the next record and returns its type. It first leaves the previous record, so a caller
// may skip a body it does not want. Afterwards content_bytes_ and record_end_ bound what the body
// methods may read.
std::int32_t CShapeFile::ReadRecordHeader()
{
    SkipToRecordEnd();
    // Counted before the header is read, so that an error in the header already names this record.
    ++records_read_;
    record_offset_ = reader_->Position();
    unsigned char h[8];
    const std::uint64_t left = length_ - record_offset_;
    if (!reader_->ReadExact(h, sizeof h))
        RaiseDamaged(text::kRecordPastEnd, {"8", std::to_string(left)});
    m_nRecNumber = Big32(h);
    m_nRecLength = Big32(h + 4);
    // Widened before doubling, so a large length cannot overflow. A stored length of 10 means 20
    // bytes, the content of a 2D point. Negative lengths fall to the next test, which asks for
    // room for the type.
    const std::int64_t content = 2 * std::int64_t{m_nRecLength};
    if (content < 4)
        RaiseDamaged(text::kRecordTooShort, {std::to_string(content), "4"});
    content_bytes_ = static_cast<std::uint64_t>(content);
    // The 8 header bytes were read, so left is at least 8 and the subtraction cannot wrap.
    if (content_bytes_ > left - 8)
        RaiseDamaged(text::kRecordPastEnd, {std::to_string(content), std::to_string(left - 8)});
    record_end_ = record_offset_ + 8 + content_bytes_;
    // The type is part of the content, which is why the sizes 20, 40 and 44 checked later include
    // these 4 bytes.
    unsigned char type[4];
    ReadBody(type, sizeof type);
    return Little32(type);
}

void CShapeFile::ReadBody(void* data, std::size_t size)
{
    // Checked against the declared content first, which lies inside the file.
    if (!reader_->ReadExact(data, size))
        RaiseDamaged(text::kRecordPastEnd, {std::to_string(content_bytes_), std::to_string(length_ - record_offset_)});
}

// Looks at the declared content only, from its start and not from the current position: callers
// pass the total needed so far.
void CShapeFile::NeedContent(std::uint64_t size)
{
    if (size > content_bytes_)
        RaiseDamaged(text::kRecordTooShort, {std::to_string(content_bytes_), std::to_string(size)});
}

// The value is as the file gives it and may be negative or huge; CheckCounts must pass it before
// it sizes a vector.
std::int32_t CShapeFile::ReadCount()
{
    unsigned char c[4];
    ReadBody(c, sizeof c);
    return Little32(c);
}

// Keeps a damaged count from causing a huge allocation or a read into the next record. The sum is
// done in 64 bits, so it cannot overflow. A 2D polygon of 1 part and 5 points needs 44 + 4 + 80 =
// 128 bytes.
void CShapeFile::CheckCounts(std::int32_t parts, std::int32_t points, std::uint64_t head_size)
{
    // A Z type's records hold the Z range and a Z per point too; the measures may be left out.
    const bool z = HasZ(m_nShapeType);
    const bool fit = parts >= 0 && points >= 0 &&
                     head_size + (z ? 16 : 0) + 4 * static_cast<std::uint64_t>(parts) +
                             (z ? 24 : 16) * static_cast<std::uint64_t>(points) <=
                         content_bytes_;
    if (!fit)
        RaiseDamaged(text::kCountsDoNotFit,
                     {std::to_string(parts), std::to_string(points), std::to_string(content_bytes_)});
}

// Reads the Z values and, if the content has room for them, the measures. `read_so_far` is the
// content already consumed, type included. For a PolygonZ of 1 part and 5 points it is 128 and
// each block takes 16 + 40 = 56 bytes: Z needs 184 bytes of content, and measures are read from
// 240 on.
void CShapeFile::ReadZM(CShpZM& zm, std::size_t points, std::uint64_t read_so_far)
{
    // A PointZ holds its Z and M alone; the other types a range before each array.
    const std::uint64_t range = m_nShapeType == kShapePointZ ? 0 : 16;
    const std::uint64_t part = range + 8 * static_cast<std::uint64_t>(points);
    NeedContent(read_so_far + part);
    zm.z.resize(points);
    if (range != 0)
        ReadBody(zm.z_range.data(), sizeof zm.z_range);
    ReadBody(zm.z.data(), 8 * points);
    zm.has_m = content_bytes_ >= read_so_far + 2 * part;
    zm.m_range = {};
    // Emptied when there are no measures, so a reused buffer keeps none from the record before.
    zm.m.resize(zm.has_m ? points : 0);
    if (!zm.has_m)
        return;
    if (range != 0)
        ReadBody(zm.m_range.data(), sizeof zm.m_range);
    ReadBody(zm.m.data(), 8 * points);
}

// In a file of a Z type `zm` must not be null; in a 2D file it is not touched.
void CShapeFile::ReadPoint(CShpPoint& point, CShpZM* zm)
{
    NeedContent(20);
    ReadBody(&point, sizeof point);
    if (HasZ(m_nShapeType))
        ReadZM(*zm, 1, 20);
}

void CShapeFile::ReadMultiPoint(CShpMultiPoint& multipoint)
{
    NeedContent(40);
    ReadBody(multipoint.box.data(), sizeof multipoint.box);
    const std::int32_t points = ReadCount();
    // A multipoint has no part array, hence 0 parts; 40 is type, box and count.
    CheckCounts(0, points, 40);
    multipoint.points.resize(static_cast<std::size_t>(points));
    ReadBody(multipoint.points.data(), 16 * multipoint.points.size());
    if (HasZ(m_nShapeType))
        ReadZM(multipoint.zm, multipoint.points.size(), 40 + 16 * multipoint.points.size());
}

void CShapeFile::ReadPoly(CShpPoly& poly)
{
    NeedContent(44);
    ReadBody(poly.box.data(), sizeof poly.box);
    const std::int32_t parts = ReadCount();
    const std::int32_t points = ReadCount();
    // Must come before the resizes below; 44 is type, box and the two counts.
    CheckCounts(parts, points, 44);
    poly.parts.resize(static_cast<std::size_t>(parts));
    poly.points.resize(static_cast<std::size_t>(points));
    ReadBody(poly.parts.data(), 4 * poly.parts.size());
    ReadBody(poly.points.data(), 16 * poly.points.size());
    if (HasZ(m_nShapeType))
        ReadZM(poly.zm, poly.points.size(), 44 + 4 * poly.parts.size() + 16 * poly.points.size());
    // Each part starts after the one before it, the first at point 0: other
    // indices make no shape, and GDAL refuses them in the output.
    for (std::size_t i = 0; i < poly.parts.size(); ++i) {
        const std::int32_t start = poly.parts[i];
        // With 10 points, the starts 0, 5 pass, while 0, 5, 5 fail at part 3, as the message
        // counts from 1.
        const bool valid = i == 0 ? start == 0 : start > poly.parts[i - 1] && start < points;
        if (!valid)
            RaiseDamaged(text::kPartIndexBad, {std::to_string(i + 1), std::to_string(start), std::to_string(points)});
    }
}

// The length must be exactly what the caller then writes: WriteIndex walks the file by these
// lengths. It is stored in 16-bit words, so 128 bytes become 64.
void CShapeFile::WriteRecordHeader(std::int32_t content_bytes)
{
    ++m_nRecNumber;
    m_nRecLength = content_bytes / 2;
    char h[8];
    PutBig32(h, m_nRecNumber);
    PutBig32(h + 4, m_nRecLength);
    writer_->Write({h, sizeof h});
}

// Must agree with WriteZM byte for byte, as it goes into the record's length. Five points in a
// PolygonZ give 56 bytes, or 112 with measures.
std::int32_t CShapeFile::ZMBytes(const CShpZM& zm) const
{
    if (!HasZ(m_nShapeType))
        return 0;
    const std::size_t range = m_nShapeType == kShapePointZ ? 0 : 16;
    return static_cast<std::int32_t>(range + 8 * zm.z.size() + (zm.has_m ? range + 8 * zm.m.size() : 0));
}

void CShapeFile::WriteZM(const CShpZM& zm)
{
    if (!HasZ(m_nShapeType))
        return;
    const bool ranges = m_nShapeType != kShapePointZ;
    if (ranges)
        writer_->Write({reinterpret_cast<const char*>(zm.z_range.data()), sizeof zm.z_range});
    writer_->Write(BytesOf(zm.z));
    if (!zm.has_m)
        return;
    if (ranges)
        writer_->Write({reinterpret_cast<const char*>(zm.m_range.data()), sizeof zm.m_range});
    writer_->Write(BytesOf(zm.m));
}

// In a 2D file `zm` adds nothing even when given, because ZMBytes and WriteZM both test the file's
// type.
void CShapeFile::WritePoint(const CShpPoint& point, const CShpZM* zm)
{
    WriteRecordHeader(20 + (zm != nullptr ? ZMBytes(*zm) : 0));
    char body[20];
    PutLittle32(body, m_nShapeType);
    PutLittleDouble(body + 4, point.x);
    PutLittleDouble(body + 12, point.y);
    writer_->Write({body, sizeof body});
    if (zm != nullptr)
        WriteZM(*zm);
}

void CShapeFile::WriteMultiPoint(const CShpMultiPoint& multipoint)
{
    const auto points = static_cast<std::int32_t>(multipoint.points.size());
    // Three 2D points give 40 + 48 = 88 bytes.
    WriteRecordHeader(40 + 16 * points + ZMBytes(multipoint.zm));
    char head[40];
    PutLittle32(head, m_nShapeType);
    std::memcpy(head + 4, multipoint.box.data(), 32);
    PutLittle32(head + 36, points);
    writer_->Write({head, sizeof head});
    writer_->Write(BytesOf(multipoint.points));
    WriteZM(multipoint.zm);
}

// The parts and points go out unchecked and the box is taken from the caller, not worked out from
// the points.
void CShapeFile::WritePoly(const CShpPoly& poly)
{
    const auto parts = static_cast<std::int32_t>(poly.parts.size());
    const auto points = static_cast<std::int32_t>(poly.points.size());
    WriteRecordHeader(44 + 4 * parts + 16 * points + ZMBytes(poly.zm));
    char head[44];
    PutLittle32(head, m_nShapeType);
    std::memcpy(head + 4, poly.box.data(), 32);
    PutLittle32(head + 36, parts);
    PutLittle32(head + 40, points);
    writer_->Write({head, sizeof head});
    writer_->Write(BytesOf(poly.parts));
    writer_->Write(BytesOf(poly.points));
    WriteZM(poly.zm);
}

// The content is the type alone, 4 bytes; the record still takes a number and gets an index entry.
void CShapeFile::WriteNullRecord()
{
    WriteRecordHeader(4);
    char body[4];
    PutLittle32(body, kShapeNull);
    writer_->Write({body, sizeof body});
}

void CShapeFile::UpdateHeader()
{
    // Taken before the seek, while the writer still stands at the end of the last record.
    m_nFileLength = static_cast<std::int32_t>(writer_->Position() / 2);
    writer_->Seek(0);
    WriteHeader(*writer_, m_nFileLength);
    writer_->Flush();
}

// Finds the records by reading the main file back, so UpdateHeader must have flushed it first.
// Each entry is a record's offset and content length, both in words: a first record of 20 content
// bytes gives offset 50, and the next begins at byte 128, so 64.
void CShapeFile::WriteIndex()
{
    BufferedWriter out(*index_);
    WriteHeader(out, m_nFileLength);

    BufferedReader main(*file_);
    main.Seek(kHeaderSize);
    while (!main.AtEnd()) {
        const std::uint64_t offset = main.Position();
        unsigned char h[8];
        // A record that cannot be read back whole counts as a failed write, since this object
        // wrote it.
        if (!main.ReadExact(h, sizeof h) || !main.Skip(2 * static_cast<std::uint64_t>(Big32(h + 4))))
            throw FileError::FromErrno(EIO, Path(), text::kWriteFailed);
        char entry[8];
        PutBig32(entry, static_cast<std::int32_t>(offset / 2));
        // The length is copied as it lies, already big-endian.
        std::memcpy(entry + 4, h + 4, 4);
        out.Write({entry, sizeof entry});
    }
    const auto index_words = static_cast<std::int32_t>(out.Position() / 2);
    // The header went out with the main file's length; only this field, at byte 24, is replaced.
    // Three records make 100 + 24 = 124 bytes, so 62 words.
    out.Seek(24);
    char length[4];
    PutBig32(length, index_words);
    out.Write({length, sizeof length});
    out.Flush();
}

// When writing, this completes both files' contents but does not close them. UpdateHeader comes
// first because WriteIndex uses its length and its flushed records.
void CShapeFile::Close()
{
    if (m_nMode == 2) {
        UpdateHeader();
        WriteIndex();
        return;
    }
    own_file_->Close();
}

void CopyWholeFile(const std::filesystem::path& source, BinaryFile& target)
{
    BinaryFile in(source);
    std::vector<char> block(kCopyBlock);
    for (;;) {
        // A short read is fine, as only the n bytes received are written; 0 ends the copy, at once
        // for an empty source.
        const std::size_t n = in.Read(block.data(), block.size());
        if (n == 0)
            break;
        target.Write(block.data(), n);
    }
    in.Close();
}

}  // namespace orvalis::files
