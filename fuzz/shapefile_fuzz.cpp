// libFuzzer target: the shapefile reader, and the writer on what it read. A
// damaged file must end with a FileError: no crash, no allocation beyond the
// file's size (run with -malloc_limit_mb).
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "files/companions.h"
#include "files/file_error.h"
#include "files/replacing_file.h"
#include "files/shapefile.h"

namespace {

// The folder is made once, on the first call, and later inputs reuse it. The process number in its
// name keeps fuzzers running side by side from overwriting each other's files.
const std::filesystem::path& Folder()
{
    static const std::filesystem::path folder = [] {
        std::filesystem::path p =
            std::filesystem::temp_directory_path() / ("shapefile-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(p);
        return p;
    }();
    return folder;
}

void ReadAndWrite(const std::filesystem::path& input, const std::filesystem::path& output)
{
    using namespace orvalis::files;
    CShapeFile in(input);
    ReplacingFile main(output);
    ReplacingFile index(CompanionName(output, "shx"));
    CShapeFile out(main.File(), index.File(), in.GetShapeType());
    CShpPoint point;
    CShpZM point_zm;
    CShpMultiPoint multipoint;
    CShpPoly poly;
    const std::int32_t type = in.GetShapeType();
    // The flat type only picks the reading and writing methods; each record's own type is compared
    // with the full type of the file.
    const std::int32_t flat = FlatType(type);
    while (!in.IsEOF()) {
        const std::int32_t record_type = in.ReadRecordHeader();
        // Tested before the mismatch below, because a null record may stand in a file of any shape
        // type.
        if (record_type == kShapeNull) {
            out.WriteNullRecord();
        } else if (record_type != type) {
            // Not an error here: the records copied so far are still closed, committed and read
            // back.
            break;
        } else if (flat == kShapePoint) {
            in.ReadPoint(point, &point_zm);
            out.WritePoint(point, &point_zm);
        } else if (flat == kShapeMultiPoint) {
            in.ReadMultiPoint(multipoint);
            out.WriteMultiPoint(multipoint);
        } else if (flat == kShapePolyLine || flat == kShapePolygon) {
            in.ReadPoly(poly);
            out.WritePoly(poly);
        } else {
            break;
        }
    }
    // The writer finishes first, then both files are committed together; the check below opens the
    // output path, so it must come after the commit.
    out.Close();
    ReplacingFile* const files[] = {&main, &index};
    ReplacingFile::CommitAll(files);
    // The written file reads back.
    CShapeFile check(output);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::filesystem::path input = Folder() / "in.shp";
    const std::filesystem::path output = Folder() / "out.shp";
    // Mode "wb" empties the file left by the previous input, so a shorter input has no old bytes
    // behind it.
    std::FILE* file = std::fopen(input.c_str(), "wb");
    std::fwrite(data, 1, size, file);
    std::fclose(file);
    try {
        // Only FileError counts as a proper refusal; another exception escapes and libFuzzer
        // reports it as a crash.
        ReadAndWrite(input, output);
    } catch (const orvalis::files::FileError&) {
    }
    return 0;
}
