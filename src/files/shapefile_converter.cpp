#include <array>
#include <string>

#include "files/converters.h"
#include "files/file_error.h"
#include "files/shapefile.h"
#include "text/messages.h"

namespace orvalis::files {
namespace {

// The three files of a shapefile: main, index, attribute table.
std::array<std::filesystem::path, 3> FilesOf(const std::filesystem::path& main_file)
{
    return {main_file, MakeCompanionName(main_file, "shx"), MakeCompanionName(main_file, "dbf")};
}

// Creating an output file empties it: none may be an input file, under any
// name, or another file of the output.
void RefuseOverlap(const std::filesystem::path& input, const std::filesystem::path& output)
{
    const auto inputs = FilesOf(input);
    const auto outputs = FilesOf(output);
    for (std::size_t i = 0; i < outputs.size(); ++i) {
        const auto identity = IdentityOf(outputs[i]);
        for (const auto& in : inputs) {
            if (identity && identity == IdentityOf(in))
                throw FileError(FileError::Cause::SharingViolation, outputs[i],
                                "is the input file " + in.string() + "; the input is never overwritten");
        }
        for (std::size_t j = 0; j < i; ++j) {
            if (outputs[i] == outputs[j] || (identity && identity == IdentityOf(outputs[j])))
                throw FileError(FileError::Cause::SharingViolation, output,
                                "the main file would also be the index or attribute table; give it the extension .shp");
        }
    }
}

// Points in records are not held to the area of validity: one outside it is
// written as the outside-area marker (-1, -1).
bool ConvertPair(const ConversionFrame& frame, double& x, double& y)
{
    const convert::PointStatus status = frame.Convert(x, y);
    if (status == convert::PointStatus::OutsideArea)
        x = y = -1.0;
    return status != convert::PointStatus::NotConvertible;
}

bool ConvertPoint(const ConversionFrame& frame, CShpPoint& point)
{
    return ConvertPair(frame, point.x, point.y);
}

// A record box is converted as its two corners, not recomputed from the points.
bool ConvertBox(const ConversionFrame& frame, std::array<double, 4>& box)
{
    const bool first = ConvertPair(frame, box[0], box[1]);
    return ConvertPair(frame, box[2], box[3]) && first;
}

// Converts a record's box and points; false when one of them could not be converted.
template <typename Shape>
bool ConvertShape(const ConversionFrame& frame, Shape& shape)
{
    bool converted = ConvertBox(frame, shape.box);
    for (CShpPoint& p : shape.points)
        converted = ConvertPoint(frame, p) && converted;
    return converted;
}

std::string CannotConvert(const std::filesystem::path& input, std::string_view what)
{
    return input.string() + ": " + std::string(what) + " cannot be converted into the output system";
}

// Reads, converts and writes the records; false when it stopped with a message.
// A null shape is copied as a null shape, so that every record keeps its row of
// the attribute table; a record of any other foreign type stops the conversion.
bool ConvertRecords(CShapeFile& in, CShapeFile& out, const ConversionFrame& frame, Progress& progress,
                    ConversionFrontEnd& front_end)
{
    const std::int32_t type = in.GetShapeType();
    if (type != kShapePoint && type != kShapeMultiPoint && type != kShapePolyLine && type != kShapePolygon) {
        front_end.ShowMessage(text::kUnsupportedShape);
        return false;
    }
    CShpPoint point;
    CShpMultiPoint multipoint;
    CShpPoly poly;
    std::uint64_t record = 0;
    while (!in.IsEOF()) {
        const std::int32_t record_type = in.ReadRecordHeader();
        ++record;
        bool converted = true;
        if (record_type == kShapeNull) {
            out.WriteNullRecord();
        } else if (record_type != type) {
            front_end.ShowMessage(text::kUnsupportedShape);
            return false;
        } else if (type == kShapePoint) {
            in.ReadPoint(point);
            if ((converted = ConvertPoint(frame, point)))
                out.WritePoint(point);
        } else if (type == kShapeMultiPoint) {
            in.ReadMultiPoint(multipoint);
            if ((converted = ConvertShape(frame, multipoint)))
                out.WriteMultiPoint(multipoint);
        } else {
            in.ReadPoly(poly);
            if ((converted = ConvertShape(frame, poly)))
                out.WritePoly(poly);
        }
        if (!converted) {
            // Never written as numbers: the conversion stops at this record.
            front_end.ShowFileError(CannotConvert(in.Path(), "record " + std::to_string(record)));
            return false;
        }
        progress.Update(in.GetPosition());
    }
    return true;
}

}  // namespace

bool ConvertShapefile(const std::filesystem::path& input, const std::filesystem::path& output,
                      const ConversionFrame& frame, ConversionFrontEnd& front_end)
{
    CShapeFile in(input);
    double x1 = in.m_dXmin;
    double y1 = in.m_dYmin;
    double x2 = in.m_dXmax;
    double y2 = in.m_dYmax;
    const convert::PointStatus first = frame.Convert(x1, y1);
    const convert::PointStatus second = frame.Convert(x2, y2);
    if (first == convert::PointStatus::NotConvertible || second == convert::PointStatus::NotConvertible) {
        front_end.ShowFileError(CannotConvert(input, "the bounding box"));
        return false;
    }
    if (first == convert::PointStatus::OutsideArea || second == convert::PointStatus::OutsideArea) {
        front_end.ShowMessage(text::kFileOutsideArea);
        return false;
    }

    RefuseOverlap(input, output);
    CShapeFile out(output, in.GetShapeType());
    Progress progress(front_end, in.GetLength());
    try {
        out.CopyDbf(in);
    } catch (const FileError&) {
        front_end.ShowMessage(text::kDbfNotFound);
    }
    const bool completed = ConvertRecords(in, out, frame, progress, front_end);
    if (completed) {
        // The output's box is the converted pair of the input's corners.
        out.m_dXmin = x1;
        out.m_dYmin = y1;
        out.m_dXmax = x2;
        out.m_dYmax = y2;
    }
    out.Close();
    in.Close();
    return completed;
}

}  // namespace orvalis::files
