#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "files/converters.h"
#include "files/esri_wkt.h"
#include "files/file_error.h"
#include "files/replacing_file.h"
#include "files/shapefile.h"
#include "text/messages.h"

namespace orvalis::files {
namespace {

// Creating the output must not touch an input file, under any name, and no
// two files of the output may be one.
void RefuseOverlap(const std::filesystem::path& input, const std::filesystem::path& output)
{
    const auto inputs = ShapefileSet(input);
    const auto outputs = ShapefileSet(output);
    for (std::size_t i = 0; i < outputs.size(); ++i) {
        const auto identity = IdentityOf(outputs[i]);
        for (const auto& in : inputs) {
            if (identity && identity == IdentityOf(in))
                throw FileError(FileError::Cause::SharingViolation, {.path = outputs[i],
                                                                     .what = text::kCannotOpenOutput,
                                                                     .detail = text::kOutputIsInput,
                                                                     .values = {in.string()}});
        }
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

// Smallest box around the points: Xmin, Ymin, Xmax, Ymax.
class Bounds {
public:
    void Add(const CShpPoint& p)
    {
        box_ = {std::min(box_[0], p.x), std::min(box_[1], p.y), std::max(box_[2], p.x), std::max(box_[3], p.y)};
    }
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

class RecordConverter {
public:
    RecordConverter(CShapeFile& in, const ConversionFrame& frame, ConversionFrontEnd& front_end)
        : in_(in), frame_(frame), front_end_(front_end)
    {
    }

    // Converts the points in place; false, with the message shown, at the
    // first that cannot be converted or lies outside the area of validity.
    bool ConvertPoints(std::span<CShpPoint> points)
    {
        for (std::size_t i = 0; i < points.size(); ++i) {
            const CShpPoint read = points[i];
            CShpPoint& p = points[i];
            const convert::PointStatus status = frame_.Convert(p.x, p.y);
            if (status == convert::PointStatus::NotConvertible) {
                Stop(text::kCannotConvertPair, 0, {NumberText(read.x), NumberText(read.y)});
                return false;
            }
            if (status == convert::PointStatus::OutsideArea || status == convert::PointStatus::OutsideGrids) {
                Stop(status == convert::PointStatus::OutsideArea ? text::kOutsideArea : text::kOutsideGrids,
                     text::kVertexAt, {std::to_string(i + 1), NumberText(read.x), NumberText(read.y)});
                return false;
            }
            bounds_.Add(p);
        }
        return true;
    }

    // The box of a record's converted points.
    static std::array<double, 4> BoxOf(std::span<const CShpPoint> points)
    {
        Bounds bounds;
        for (const CShpPoint& p : points)
            bounds.Add(p);
        return bounds.Box();
    }

    void Stop(int what, int detail, std::vector<std::string> values)
    {
        front_end_.ShowFileMessage({.path = in_.Path(),
                                    .place = FileMessage::Place::Record,
                                    .number = in_.RecordIndex(),
                                    .offset = in_.RecordOffset(),
                                    .what = what,
                                    .detail = detail,
                                    .values = std::move(values)});
    }

    std::array<double, 4> FileBox() const { return bounds_.Box(); }

private:
    CShapeFile& in_;
    const ConversionFrame& frame_;
    ConversionFrontEnd& front_end_;
    Bounds bounds_;
};

// Reads, converts and writes the records; false when it stopped with a message.
// A null shape is copied as a null shape, so that every record keeps its row of
// the attribute table; a record of any other foreign type stops the conversion.
// Every box is made anew from the converted points: the corners of a box do
// not bound the shape once a non-linear conversion has moved it.
bool ConvertRecords(CShapeFile& in, CShapeFile& out, const ConversionFrame& frame, Progress& progress,
                    ConversionFrontEnd& front_end)
{
    const std::int32_t type = in.GetShapeType();
    RecordConverter converter(in, frame, front_end);
    CShpPoint point;
    CShpMultiPoint multipoint;
    CShpPoly poly;
    while (!in.IsEOF()) {
        const std::int32_t record_type = in.ReadRecordHeader();
        if (record_type == kShapeNull) {
            out.WriteNullRecord();
        } else if (record_type != type) {
            converter.Stop(text::kUnsupportedShape, text::kShapeTypeIs, {std::to_string(record_type)});
            return false;
        } else if (type == kShapePoint) {
            in.ReadPoint(point);
            if (!converter.ConvertPoints({&point, 1}))
                return false;
            out.WritePoint(point);
        } else if (type == kShapeMultiPoint) {
            in.ReadMultiPoint(multipoint);
            if (!converter.ConvertPoints(multipoint.points))
                return false;
            multipoint.box = RecordConverter::BoxOf(multipoint.points);
            out.WriteMultiPoint(multipoint);
        } else {
            in.ReadPoly(poly);
            if (!converter.ConvertPoints(poly.points))
                return false;
            poly.box = RecordConverter::BoxOf(poly.points);
            out.WritePoly(poly);
        }
        progress.Update(in.GetPosition());
    }
    const std::array<double, 4> box = converter.FileBox();
    out.m_dXmin = box[0];
    out.m_dYmin = box[1];
    out.m_dXmax = box[2];
    out.m_dYmax = box[3];
    return true;
}

bool IsConverted(std::int32_t type)
{
    return type == kShapePoint || type == kShapeMultiPoint || type == kShapePolyLine || type == kShapePolygon;
}

void ShowFileStop(ConversionFrontEnd& front_end, const std::filesystem::path& input, int what, int detail,
                  std::vector<std::string> values)
{
    front_end.ShowFileMessage({.path = input, .what = what, .detail = detail, .values = std::move(values)});
}

}  // namespace

std::array<std::filesystem::path, 5> ShapefileSet(const std::filesystem::path& main_file)
{
    return {main_file, MakeCompanionName(main_file, "shx"), MakeCompanionName(main_file, "dbf"),
            MakeCompanionName(main_file, "prj"), MakeCompanionName(main_file, "cpg")};
}

bool ConvertShapefile(const std::filesystem::path& input, const std::filesystem::path& output,
                      const ConversionFrame& frame, ConversionFrontEnd& front_end)
{
    CShapeFile in(input);
    if (!IsConverted(in.GetShapeType())) {
        ShowFileStop(front_end, input, text::kUnsupportedShape, text::kShapeTypeIs,
                     {std::to_string(in.GetShapeType())});
        return false;
    }
    // The area test of the header box; a file without records has no box to
    // test. Grids cover what they cover point by point: their points are tested
    // one by one, and a box corner never counts as a point the corrections took.
    if (in.GetLength() > 100 && !frame.UsesGrids()) {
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
    }

    RefuseOverlap(input, output);
    const auto inputs = ShapefileSet(input);
    const auto outputs = ShapefileSet(output);
    ReplacingFile main(outputs[0]);
    ReplacingFile index(outputs[1]);
    std::vector<ReplacingFile*> written = {&main, &index};
    std::vector<std::filesystem::path> stale;

    // The attribute table and its encoding are copied as they are; an input
    // without them leaves none of an older output beside the new one.
    std::optional<ReplacingFile> dbf;
    if (Exists(inputs[2])) {
        dbf.emplace(outputs[2]);
        CopyWholeFile(inputs[2], dbf->File());
        written.push_back(&*dbf);
    } else {
        front_end.ShowMessage(text::kDbfNotFound);
        stale.push_back(outputs[2]);
    }
    std::optional<ReplacingFile> cpg;
    if (Exists(inputs[4])) {
        cpg.emplace(outputs[4]);
        CopyWholeFile(inputs[4], cpg->File());
        written.push_back(&*cpg);
    } else {
        stale.push_back(outputs[4]);
    }
    std::optional<ReplacingFile> prj;
    if (const std::string wkt = EsriWkt(frame.Output()); !wkt.empty()) {
        prj.emplace(outputs[3]);
        prj->File().Write(wkt.data(), wkt.size());
        written.push_back(&*prj);
    } else {
        stale.push_back(outputs[3]);
    }

    CShapeFile out(main.File(), index.File(), in.GetShapeType());
    Progress progress(front_end, in.GetLength());
    if (!ConvertRecords(in, out, frame, progress, front_end))
        return false;
    out.Close();
    in.Close();
    ReplacingFile::CommitAll(written, stale);
    return true;
}

}  // namespace orvalis::files
