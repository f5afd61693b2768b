#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cerrno>
#include <exception>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "files/chunk_pipeline.h"
#include "files/companions.h"
#include "files/converters.h"
#include "files/declared_system.h"
#include "files/file_error.h"
#include "files/replacing_file.h"
#include "files/shapefile.h"
#include "systems/esri_wkt.h"
#include "text/messages.h"

namespace orvalis::files {
namespace {

// No two files of the output may be one.
void RefuseCoincidingCompanions(const std::vector<std::filesystem::path>& outputs,
                                const std::filesystem::path& output)
{
    for (std::size_t i = 0; i < outputs.size(); ++i) {
        const auto identity = IdentityOf(outputs[i]);
        for (std::size_t j = 0; j < i; ++j) {
            if (outputs[i] == outputs[j] || (identity && identity == IdentityOf(outputs[j])))
                throw FileError(FileError::Cause::SharingViolation,
                                {.path = output, .what = text::kCannotOpenOutput, .detail = text::kOutputNotShp, .values = {}});
        }
    }
}

// True when the file exists; a failure other than its absence is a file error.
bool Exists(const std::filesystem::path& path)
{
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0)
        return true;
    if (errno != ENOENT)
        throw FileError::FromErrno(errno, path, text::kCannotOpenInput);
    return false;
}

// The record count in a .dbf header (bytes 4 to 7, little-endian); none for
// a file that does not start as a dBASE table (a version byte GDAL and the
// dBASE family write, a 32-byte header).
std::optional<std::uint32_t> DbfRecordCount(const std::filesystem::path& dbf)
{
    BinaryFile file(dbf);
    unsigned char header[32];
    if (file.Read(reinterpret_cast<char*>(header), sizeof header) != sizeof header)
        return std::nullopt;
    constexpr unsigned char kVersions[] = {0x02, 0x03, 0x04, 0x05, 0x30, 0x31, 0x32, 0x83, 0x8B, 0x8E, 0xF5};
    if (std::find(std::begin(kVersions), std::end(kVersions), header[0]) == std::end(kVersions))
        return std::nullopt;
    return std::uint32_t{header[4]} | std::uint32_t{header[5]} << 8 | std::uint32_t{header[6]} << 16 |
           std::uint32_t{header[7]} << 24;
}

// Smallest box around the points: Xmin, Ymin, Xmax, Ymax.
class Bounds {
public:
    void Add(const CShpPoint& p)
    {
        box_ = {std::min(box_[0], p.x), std::min(box_[1], p.y), std::max(box_[2], p.x), std::max(box_[3], p.y)};
    }
    // The same as adding the points the box was made of, in their order.
    void Add(const std::array<double, 4>& box)
    {
        Add(CShpPoint{box[0], box[1]});
        Add(CShpPoint{box[2], box[3]});
    }
    // All zero when no point was added, as for a file without shapes.
    std::array<double, 4> Box() const { return box_[0] <= box_[2] ? box_ : std::array<double, 4>{}; }

private:
    static constexpr double kInf = std::numeric_limits<double>::infinity();
    std::array<double, 4> box_ = {kInf, kInf, -kInf, -kInf};
};

std::array<double, 4> BoxOf(std::span<const CShpPoint> points)
{
    Bounds bounds;
    for (const CShpPoint& p : points)
        bounds.Add(p);
    return bounds.Box();
}

// Records converted as one chunk: a few milliseconds of work.
constexpr std::size_t kChunkRecords = 2048;
constexpr std::size_t kChunkPoints = 32768;

// A record as read, then converted in place.
struct ShapeRecord {
    std::int32_t type = kShapeNull;  // as read: null, the file's type or a foreign one
    std::uint64_t number = 0;        // from 1
    std::uint64_t offset = 0;
    std::uint64_t position = 0;  // the read position after it: the progress it makes
    CShpPoint point;
    CShpZM point_zm;  // a PointZ's
    CShpMultiPoint multipoint;
    CShpPoly poly;

    std::span<CShpPoint> Points(std::int32_t file_type)
    {
        if (type != file_type)
            return {};
        if (FlatType(type) == kShapePoint)
            return {&point, 1};
        return FlatType(type) == kShapeMultiPoint ? std::span(multipoint.points) : std::span(poly.points);
    }
    // The Z and M parts of a record of the file's Z type; none otherwise.
    CShpZM* ZM(std::int32_t file_type)
    {
        if (type != file_type || !HasZ(type))
            return nullptr;
        if (type == kShapePointZ)
            return &point_zm;
        return type == kShapeMultiPointZ ? &multipoint.zm : &poly.zm;
    }
};

// The point that stops the conversion: its record in the chunk, its index
// in the record, its values as read and what became of it.
struct PointStop {
    std::size_t record = 0;
    std::size_t vertex = 0;
    CShpPoint read;
    convert::PointStatus status = convert::PointStatus::Converted;
    int message = 0;  // what refuses it (convert::RefusalMessage)
};

struct ShapeChunk {
    std::vector<ShapeRecord> records;  // records[0 .. count) hold this chunk; the rest is kept for reuse
    std::size_t count = 0;
    // Damage found while reading the record after the last one: raised when
    // its turn comes, as a one-thread run raises it.
    std::exception_ptr read_error;
    // Nothing after the chunk is read: it ends with damage or a record of a
    // foreign type, where the conversion stops.
    bool ends_input = false;

    std::optional<PointStop> stop;
    // Reused between chunks.
    std::vector<double> x;
    std::vector<double> y;
    std::vector<double> z;  // empty for a 2D type: a 2D conversion
    std::vector<convert::PointStatus> status;
};

// Reads records up to the chunk's size, the end of the file, a damaged
// record or a record of a foreign type; false when there was none left.
bool ReadChunk(CShapeFile& in, ShapeChunk& chunk)
{
    chunk.count = 0;
    chunk.read_error = nullptr;
    chunk.ends_input = false;
    const std::int32_t type = in.GetShapeType();
    std::size_t points = 0;
    try {
        while (chunk.count < kChunkRecords && points < kChunkPoints && !in.IsEOF()) {
            if (chunk.count == chunk.records.size())
                chunk.records.emplace_back();
            ShapeRecord& record = chunk.records[chunk.count];
            record.type = in.ReadRecordHeader();
            record.number = in.RecordIndex();
            record.offset = in.RecordOffset();
            if (record.type == type && FlatType(type) == kShapePoint)
                in.ReadPoint(record.point, &record.point_zm);
            else if (record.type == type && FlatType(type) == kShapeMultiPoint)
                in.ReadMultiPoint(record.multipoint);
            else if (record.type == type)
                in.ReadPoly(record.poly);
            record.position = in.GetPosition();
            ++chunk.count;
            points += record.Points(type).size();
            if (record.type != kShapeNull && record.type != type) {
                chunk.ends_input = true;
                break;
            }
        }
    } catch (const FileError&) {
        chunk.read_error = std::current_exception();
        chunk.ends_input = true;
    }
    return chunk.count > 0 || chunk.read_error;
}

// The range of some heights.
std::array<double, 2> RangeOf(std::span<const double> values)
{
    const auto [low, high] = std::minmax_element(values.begin(), values.end());
    return {*low, *high};
}

// Converts the chunk's points as arrays, with their heights for a Z type, up
// to the first that is not converted, and makes every box anew from the
// converted points: the corners of a box do not bound the shape once a
// non-linear conversion has moved it. The Z ranges are made anew alike; the
// measures stay as read.
void ConvertChunk(ShapeChunk& chunk, std::int32_t type, const ConversionFrame& frame)
{
    chunk.stop.reset();
    chunk.x.clear();
    chunk.y.clear();
    chunk.z.clear();
    for (std::size_t r = 0; r < chunk.count; ++r) {
        ShapeRecord& record = chunk.records[r];
        for (const CShpPoint& p : record.Points(type)) {
            chunk.x.push_back(p.x);
            chunk.y.push_back(p.y);
        }
        if (const CShpZM* zm = record.ZM(type))
            chunk.z.insert(chunk.z.end(), zm->z.begin(), zm->z.end());
    }
    chunk.status.resize(chunk.x.size());
    frame.Convert(chunk.x, chunk.y, chunk.z, chunk.status);
    std::size_t i = 0;
    for (std::size_t r = 0; r < chunk.count; ++r) {
        ShapeRecord& record = chunk.records[r];
        const std::span<CShpPoint> points = record.Points(type);
        CShpZM* zm = record.ZM(type);
        for (std::size_t v = 0; v < points.size(); ++v, ++i) {
            if (chunk.status[i] != convert::PointStatus::Converted) {
                chunk.stop = PointStop{r, v, points[v], chunk.status[i],
                                       convert::RefusalMessage(chunk.status[i], frame.From())};
                return;
            }
            points[v] = {chunk.x[i], chunk.y[i]};
            if (zm != nullptr)
                zm->z[v] = chunk.z[i];
        }
        if (record.type != type || FlatType(type) == kShapePoint)
            continue;
        if (FlatType(type) == kShapeMultiPoint)
            record.multipoint.box = BoxOf(points);
        else
            record.poly.box = BoxOf(points);
        // A record without points keeps the range it had.
        if (zm != nullptr && !zm->z.empty())
            zm->z_range = RangeOf(zm->z);
    }
}

// Writes the converted records in order, copying a null shape as a null shape
// so that every record keeps its row of the attribute table; false, with the
// message shown, at the record that stops the conversion: a point not
// converted or a record of a foreign type.
class RecordWriter {
public:
    RecordWriter(CShapeFile& in, CShapeFile& out, Progress& progress, ConversionFrontEnd& front_end,
                 const ConversionFrame& frame)
        : in_(in), out_(out), progress_(progress), front_end_(front_end), frame_(frame)
    {
    }

    bool Write(ShapeChunk& chunk)
    {
        const std::int32_t type = out_.GetShapeType();
        for (std::size_t r = 0; r < chunk.count; ++r) {
            ShapeRecord& record = chunk.records[r];
            if (chunk.stop && chunk.stop->record == r)
                return StopAtPoint(record, *chunk.stop);
            if (record.type == kShapeNull) {
                out_.WriteNullRecord();
            } else if (record.type != type) {
                Stop(record, text::kUnsupportedShape, text::kShapeTypeIs, {std::to_string(record.type)});
                return false;
            } else if (FlatType(type) == kShapePoint) {
                out_.WritePoint(record.point, &record.point_zm);
                bounds_.Add(record.point);
            } else if (FlatType(type) == kShapeMultiPoint) {
                out_.WriteMultiPoint(record.multipoint);
                AddBox(record.multipoint.box, record.multipoint.points.size());
            } else {
                out_.WritePoly(record.poly);
                AddBox(record.poly.box, record.poly.points.size());
            }
            if (const CShpZM* zm = record.ZM(type)) {
                for (const double z : zm->z)
                    heights_.Add(CShpPoint{z, z});
            }
            progress_.Update(record.position);
        }
        if (chunk.read_error)
            std::rethrow_exception(chunk.read_error);
        return true;
    }

    // The box of every point written.
    std::array<double, 4> FileBox() const { return bounds_.Box(); }
    // The range of every height written; zeros for none.
    std::array<double, 2> FileZRange() const { return {heights_.Box()[0], heights_.Box()[2]}; }

private:
    void AddBox(const std::array<double, 4>& box, std::size_t points)
    {
        if (points > 0)
            bounds_.Add(box);
    }

    bool StopAtPoint(const ShapeRecord& record, const PointStop& stop)
    {
        std::vector<std::string> vertex{std::to_string(stop.vertex + 1), NumberText(stop.read.x),
                                        NumberText(stop.read.y)};
        if (stop.status == convert::PointStatus::NotConvertible)
            Stop(record, text::kCannotConvertPair, 0, {NumberText(stop.read.x), NumberText(stop.read.y)});
        else if (stop.status == convert::PointStatus::OutsideGeoid)
            Stop(record, text::kOutsideGeoid, text::kVertexAt,
                 {frame_.Options().geoid->name(), std::to_string(stop.vertex + 1), NumberText(stop.read.x),
                  NumberText(stop.read.y)});
        else if (stop.status == convert::PointStatus::OutsideLocal)
            Stop(record, text::kOutsideLocal, text::kVertexAt, OutsideLocalValues(frame_, std::move(vertex)));
        else
            Stop(record, stop.message, text::kVertexAt, std::move(vertex));
        return false;
    }

    void Stop(const ShapeRecord& record, int what, int detail, std::vector<std::string> values)
    {
        front_end_.ShowFileMessage({.path = in_.Path(),
                                    .place = FileMessage::Place::Record,
                                    .number = record.number,
                                    .offset = record.offset,
                                    .what = what,
                                    .detail = detail,
                                    .values = std::move(values)});
    }

    CShapeFile& in_;
    CShapeFile& out_;
    Progress& progress_;
    ConversionFrontEnd& front_end_;
    const ConversionFrame& frame_;
    Bounds bounds_;
    Bounds heights_;  // of (Z, Z)
};

// Reads, converts and writes the records in chunks, on `threads` threads;
// false when it stopped with a message.
bool ConvertRecords(CShapeFile& in, CShapeFile& out, const ConversionFrame& frame, Progress& progress,
                    ConversionFrontEnd& front_end, unsigned threads)
{
    const std::int32_t type = in.GetShapeType();
    RecordWriter writer(in, out, progress, front_end, frame);
    bool input_ended = false;
    const auto read = [&](ShapeChunk& chunk) {
        if (input_ended)
            return false;
        const bool any = ReadChunk(in, chunk);
        input_ended = chunk.ends_input;
        return any;
    };
    const auto work = [&](ShapeChunk& chunk) { ConvertChunk(chunk, type, frame); };
    const auto write = [&](ShapeChunk& chunk) { return writer.Write(chunk); };
    if (!ConvertInChunks<ShapeChunk>(ConversionThreads(threads, in.GetLength()), read, work, write))
        return false;
    const std::array<double, 4> box = writer.FileBox();
    out.m_dXmin = box[0];
    out.m_dYmin = box[1];
    out.m_dXmax = box[2];
    out.m_dYmax = box[3];
    // The Z range of the heights written; the M range as read, the measures being.
    if (HasZ(type)) {
        const std::array<double, 2> z = writer.FileZRange();
        out.m_aZMRange = {z[0], z[1], in.m_aZMRange[2], in.m_aZMRange[3]};
    }
    return true;
}

bool IsConverted(std::int32_t type)
{
    const std::int32_t flat = FlatType(type);
    return flat == kShapePoint || flat == kShapeMultiPoint || flat == kShapePolyLine || flat == kShapePolygon;
}

void ShowFileStop(ConversionFrontEnd& front_end, const std::filesystem::path& input, int what, int detail,
                  std::vector<std::string> values)
{
    front_end.ShowFileMessage({.path = input, .what = what, .detail = detail, .values = std::move(values)});
}

}  // namespace

bool ConvertShapefile(const std::filesystem::path& input, const std::filesystem::path& output,
                      const ConversionFrame& frame, ConversionFrontEnd& front_end, unsigned threads)
{
    CShapeFile in(input);
    if (!IsConverted(in.GetShapeType())) {
        ShowFileStop(front_end, input, text::kUnsupportedShape, text::kShapeTypeIs,
                     {std::to_string(in.GetShapeType())});
        return false;
    }
    if (const std::optional<FileMessage> refusal = ContradictionOf(DeclaredSystemOf(input), frame.Input(), input)) {
        front_end.ShowFileMessage(*refusal);
        return false;
    }
    // The area test of the header box; a file without records has no box to
    // test. Grids cover what they cover point by point: their points are tested
    // one by one, and a box corner never counts as a point the corrections took.
    // A box that cannot be one (not finite, inverted, all zero as some writers
    // leave it) tells nothing: the records are tested one by one anyway.
    const bool box_possible = std::isfinite(in.m_dXmin) && std::isfinite(in.m_dYmin) && std::isfinite(in.m_dXmax) &&
                              std::isfinite(in.m_dYmax) && in.m_dXmin <= in.m_dXmax && in.m_dYmin <= in.m_dYmax &&
                              !(in.m_dXmin == 0 && in.m_dYmin == 0 && in.m_dXmax == 0 && in.m_dYmax == 0);
    if (in.GetLength() > 100 && !frame.UsesGrids() && box_possible) {
        double x1 = in.m_dXmin;
        double y1 = in.m_dYmin;
        double x2 = in.m_dXmax;
        double y2 = in.m_dYmax;
        const convert::PointStatus low = frame.Convert(x1, y1);
        const convert::PointStatus high = frame.Convert(x2, y2);
        if (low == convert::PointStatus::NotConvertible || high == convert::PointStatus::NotConvertible) {
            const bool low_failed = low == convert::PointStatus::NotConvertible;
            ShowFileStop(front_end, input, text::kCannotConvertPair, 0,
                         {NumberText(low_failed ? in.m_dXmin : in.m_dXmax),
                          NumberText(low_failed ? in.m_dYmin : in.m_dYmax)});
            return false;
        }
        if (low == convert::PointStatus::OutsideArea || high == convert::PointStatus::OutsideArea) {
            ShowFileStop(front_end, input, text::kFileOutsideArea, 0, {});
            return false;
        }
        // A box corner its system cannot hold: the points are not of that system either.
        if (low != convert::PointStatus::Converted || high != convert::PointStatus::Converted) {
            const bool low_refused = low != convert::PointStatus::Converted;
            ShowFileStop(front_end, input, convert::RefusalMessage(low_refused ? low : high, frame.From()), 0,
                         {NumberText(low_refused ? in.m_dXmin : in.m_dXmax) + " " +
                          NumberText(low_refused ? in.m_dYmin : in.m_dYmax)});
            return false;
        }
    }

    // Every file written or removed is checked against the input's, and every
    // old companion or index that the new set does not write goes with the commit.
    const std::vector<std::filesystem::path> outputs = WrittenFiles(FileType::Shapefile, output);
    RefuseCoincidingCompanions(outputs, output);
    std::vector<std::filesystem::path> touched = outputs;
    for (const std::filesystem::path& old : ExistingSet(FileType::Shapefile, output, outputs))
        touched.push_back(old);
    RefuseInputFiles(FileType::Shapefile, input, touched);
    const std::filesystem::path input_dbf = FindCompanion(input, "dbf");
    const std::filesystem::path input_cpg = FindCompanion(input, "cpg");
    ReplacingFile main(outputs[0]);
    ReplacingFile index(outputs[1]);
    std::vector<ReplacingFile*> written = {&main, &index};

    // The attribute table and its encoding are copied as they are; an input
    // without them leaves none of an older output beside the new one.
    std::optional<ReplacingFile> dbf;
    if (Exists(input_dbf)) {
        dbf.emplace(outputs[2]);
        CopyWholeFile(input_dbf, dbf->File());
        written.push_back(&*dbf);
    } else {
        front_end.ShowMessage(text::kDbfNotFound);
    }
    std::optional<ReplacingFile> cpg;
    if (Exists(input_cpg)) {
        cpg.emplace(outputs[4]);
        CopyWholeFile(input_cpg, cpg->File());
        written.push_back(&*cpg);
    }
    std::optional<ReplacingFile> prj;
    if (const std::string wkt = EsriWkt(frame.Output()); !wkt.empty()) {
        prj.emplace(outputs[3]);
        prj->File().Write(wkt.data(), wkt.size());
        written.push_back(&*prj);
    }

    CShapeFile out(main.File(), index.File(), in.GetShapeType());
    Progress progress(front_end, in.GetLength());
    if (!ConvertRecords(in, out, frame, progress, front_end, threads))
        return false;
    // Rows and shapes pair by position: a table of another length would give
    // every shape after the first missing row the attributes of another.
    if (dbf) {
        const std::optional<std::uint32_t> rows = DbfRecordCount(input_dbf);
        if (rows && *rows != in.RecordIndex())
            throw FileError(FileError::Cause::InvalidFile,
                            {.path = input_dbf,
                             .what = text::kDamagedShapefile,
                             .detail = text::kDbfCountDiffers,
                             .values = {std::to_string(*rows), std::to_string(in.RecordIndex())}});
    }
    out.Close();
    in.Close();
    std::vector<std::filesystem::path> written_names = {outputs[0], outputs[1]};
    for (std::size_t i : {2, 3, 4}) {
        if ((i == 2 && dbf) || (i == 3 && prj) || (i == 4 && cpg))
            written_names.push_back(outputs[i]);
    }
    ReplacingFile::CommitAll(written, ExistingSet(FileType::Shapefile, output, written_names));
    return true;
}

}  // namespace orvalis::files
