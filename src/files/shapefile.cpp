#include "files/shapefile.h"

#include <bit>
#include <cstring>
#include <string>

#include "files/file_error.h"

namespace orvalis::files {
namespace {

// Coordinates and counts are little-endian in the file and are read into the
// record buffers as they lie.
static_assert(std::endian::native == std::endian::little, "the record buffers hold the file's byte order");
static_assert(sizeof(CShpPoint) == 16);

constexpr std::size_t kHeaderSize = 100;
constexpr std::size_t kCopyBlock = 32768;
constexpr std::int32_t kVersion = 1000;

std::int32_t Big32(const unsigned char* p)
{
    return static_cast<std::int32_t>(std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 |
                                     std::uint32_t{p[3]});
}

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

template <typename T>
std::string_view BytesOf(const std::vector<T>& values)
{
    return {reinterpret_cast<const char*>(values.data()), values.size() * sizeof(T)};
}

}  // namespace

std::filesystem::path MakeCompanionName(const std::filesystem::path& main_file, std::string_view extension)
{
    std::filesystem::path companion = main_file;
    companion.replace_extension(extension);
    return companion;
}

CShapeFile::CShapeFile(const std::filesystem::path& path) : m_nMode(1), file_(path, BinaryFile::Mode::Read)
{
    length_ = file_.Length();
    reader_.emplace(file_);
    ReadHeader();
    if (m_nVersion != kVersion)
        throw FileError(FileError::Cause::InvalidFile, path,
                        "not a shapefile: version " + std::to_string(m_nVersion) + " instead of 1000");
    if (static_cast<std::uint64_t>(m_nFileLength) != length_ / 2 || m_nFileLength < 0)
        throw FileError(FileError::Cause::BadSeek, path,
                        "the header gives a length of " + std::to_string(m_nFileLength) + " words, the file holds " +
                            std::to_string(length_) + " bytes");
}

CShapeFile::CShapeFile(const std::filesystem::path& path, std::int32_t shape_type)
    : m_nShapeType(shape_type), m_nMode(2), file_(path, BinaryFile::Mode::Create)
{
    writer_.emplace(file_);
    WriteHeader(*writer_, 0);
}

CShapeFile::~CShapeFile()
{
    if (m_nMode != 2 || closed_)
        return;
    try {
        Complete();
    } catch (const std::exception&) {
    }
}

bool CShapeFile::IsEOF()
{
    return reader_->AtEnd();
}

std::uint64_t CShapeFile::GetPosition() const
{
    return reader_->Position();
}

void CShapeFile::ReadHeader()
{
    unsigned char h[kHeaderSize];
    if (!reader_->ReadExact(h, kHeaderSize))
        throw FileError(FileError::Cause::InvalidFile, Path(), "not a shapefile: shorter than a shapefile header");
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

std::string CShapeFile::RecordName() const
{
    return "record " + std::to_string(records_read_) + " (at byte " + std::to_string(record_offset_) + ")";
}

void CShapeFile::RaiseCutShort() const
{
    throw FileError(FileError::Cause::EndOfFile, Path(), RecordName() + " is cut short: the file ends inside it");
}

std::int32_t CShapeFile::ReadRecordHeader()
{
    ++records_read_;
    record_offset_ = reader_->Position();
    unsigned char h[12];
    if (!reader_->ReadExact(h, sizeof h))
        RaiseCutShort();
    m_nRecNumber = Big32(h);
    m_nRecLength = Big32(h + 4);
    return Little32(h + 8);
}

void CShapeFile::ReadBody(void* data, std::size_t size)
{
    if (!reader_->ReadExact(data, size))
        RaiseCutShort();
}

void CShapeFile::NeedBytes(std::uint64_t size, std::string_view what)
{
    const std::uint64_t left = length_ - reader_->Position();
    if (size > left)
        throw FileError(FileError::Cause::InvalidFile, Path(),
                        RecordName() + ": its " + std::string(what) + " need " + std::to_string(size) +
                            " bytes, the file holds only " + std::to_string(left) + " more");
}

std::int32_t CShapeFile::ReadCount(std::string_view what)
{
    unsigned char c[4];
    ReadBody(c, sizeof c);
    const std::int32_t count = Little32(c);
    if (count < 0)
        throw FileError(
            FileError::Cause::InvalidFile, Path(),
            RecordName() + ": negative number of " + std::string(what) + " (" + std::to_string(count) + ")");
    return count;
}

void CShapeFile::ReadPoint(CShpPoint& point)
{
    ReadBody(&point, sizeof point);
}

void CShapeFile::ReadMultiPoint(CShpMultiPoint& multipoint)
{
    ReadBody(multipoint.box.data(), sizeof multipoint.box);
    const std::int32_t points = ReadCount("points");
    NeedBytes(std::uint64_t{16} * static_cast<std::uint64_t>(points), "points");
    multipoint.points.resize(static_cast<std::size_t>(points));
    ReadBody(multipoint.points.data(), 16 * multipoint.points.size());
}

void CShapeFile::ReadPoly(CShpPoly& poly)
{
    ReadBody(poly.box.data(), sizeof poly.box);
    const std::int32_t parts = ReadCount("parts");
    const std::int32_t points = ReadCount("points");
    NeedBytes(
        std::uint64_t{4} * static_cast<std::uint64_t>(parts) + std::uint64_t{16} * static_cast<std::uint64_t>(points),
        "parts and points");
    poly.parts.resize(static_cast<std::size_t>(parts));
    poly.points.resize(static_cast<std::size_t>(points));
    ReadBody(poly.parts.data(), 4 * poly.parts.size());
    ReadBody(poly.points.data(), 16 * poly.points.size());
}

void CShapeFile::WriteRecordHeader(std::int32_t content_bytes)
{
    ++m_nRecNumber;
    m_nRecLength = content_bytes / 2;
    char h[8];
    PutBig32(h, m_nRecNumber);
    PutBig32(h + 4, m_nRecLength);
    writer_->Write({h, sizeof h});
}

void CShapeFile::WritePoint(const CShpPoint& point)
{
    WriteRecordHeader(20);
    char body[20];
    PutLittle32(body, m_nShapeType);
    PutLittleDouble(body + 4, point.x);
    PutLittleDouble(body + 12, point.y);
    writer_->Write({body, sizeof body});
}

void CShapeFile::WriteMultiPoint(const CShpMultiPoint& multipoint)
{
    const auto points = static_cast<std::int32_t>(multipoint.points.size());
    WriteRecordHeader(40 + 16 * points);
    char head[40];
    PutLittle32(head, m_nShapeType);
    std::memcpy(head + 4, multipoint.box.data(), 32);
    PutLittle32(head + 36, points);
    writer_->Write({head, sizeof head});
    writer_->Write(BytesOf(multipoint.points));
}

void CShapeFile::WritePoly(const CShpPoly& poly)
{
    const auto parts = static_cast<std::int32_t>(poly.parts.size());
    const auto points = static_cast<std::int32_t>(poly.points.size());
    WriteRecordHeader(44 + 4 * parts + 16 * points);
    char head[44];
    PutLittle32(head, m_nShapeType);
    std::memcpy(head + 4, poly.box.data(), 32);
    PutLittle32(head + 36, parts);
    PutLittle32(head + 40, points);
    writer_->Write({head, sizeof head});
    writer_->Write(BytesOf(poly.parts));
    writer_->Write(BytesOf(poly.points));
}

void CShapeFile::WriteNullRecord()
{
    WriteRecordHeader(4);
    char body[4];
    PutLittle32(body, kShapeNull);
    writer_->Write({body, sizeof body});
}

void CShapeFile::CopyDbf(const CShapeFile& source)
{
    CopyWholeFile(MakeCompanionName(source.Path(), "dbf"), MakeCompanionName(Path(), "dbf"));
}

void CShapeFile::UpdateHeader()
{
    m_nFileLength = static_cast<std::int32_t>(writer_->Position() / 2);
    writer_->Seek(0);
    WriteHeader(*writer_, m_nFileLength);
    writer_->Flush();
}

void CShapeFile::WriteIndex()
{
    const std::filesystem::path index_path = MakeCompanionName(Path(), "shx");
    BinaryFile index(index_path, BinaryFile::Mode::Create);
    BufferedWriter out(index);
    WriteHeader(out, m_nFileLength);

    BufferedReader main(file_);
    main.Seek(kHeaderSize);
    while (!main.AtEnd()) {
        const std::uint64_t offset = main.Position();
        unsigned char h[8];
        if (!main.ReadExact(h, sizeof h) || !main.Skip(2 * static_cast<std::uint64_t>(Big32(h + 4))))
            throw FileError(FileError::Cause::BadSeek, Path(),
                            "the record at byte " + std::to_string(offset) + " runs past the end of the file");
        char entry[8];
        PutBig32(entry, static_cast<std::int32_t>(offset / 2));
        std::memcpy(entry + 4, h + 4, 4);
        out.Write({entry, sizeof entry});
    }
    const auto index_words = static_cast<std::int32_t>(out.Position() / 2);
    out.Seek(24);
    char length[4];
    PutBig32(length, index_words);
    out.Write({length, sizeof length});
    out.Flush();
    index.Close();
}

void CShapeFile::Complete()
{
    closed_ = true;
    UpdateHeader();
    WriteIndex();
    file_.Close();
}

void CShapeFile::Close()
{
    if (m_nMode == 2) {
        Complete();
        return;
    }
    closed_ = true;
    file_.Close();
}

void CopyWholeFile(const std::filesystem::path& source, const std::filesystem::path& target)
{
    BinaryFile in(source, BinaryFile::Mode::Read);
    const std::uint64_t size = in.Length();
    BinaryFile out(target, BinaryFile::Mode::Create);
    std::vector<char> block(kCopyBlock);
    for (std::uint64_t copied = 0; copied < size;) {
        const std::size_t n = in.Read(block.data(), block.size());
        if (n == 0)
            break;
        out.Write(block.data(), n);
        copied += n;
    }
    out.Close();
    in.Close();
}

}  // namespace orvalis::files
