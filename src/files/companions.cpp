/*
 * Works out which files on disk belong with a main data file, so that a set can be found, replaced
 * or protected as a whole. CompanionName spells a sibling's name and CaseVariants looks for its
 * other spellings in the folder. ExistingSet joins the two with the lists per file type, and
 * RefuseInputFiles builds on it to compare files to be touched with the input's set. The two
 * Refuse functions return normally or throw a sharing violation. No state is kept between calls:
 * the answers come from the disk at that moment.
 */
#include "files/companions.h"

#include <sys/stat.h>

#include <algorithm>
#include <optional>
#include <cctype>
#include <string>
#include <system_error>

#include "files/binary_file.h"
#include "files/file_error.h"
#include "text/messages.h"

namespace orvalis::files {
namespace {

std::string Lower(std::string text)
{
    // The cast matters: std::tolower is undefined for negative values, which bytes above 127
    // become where char is signed.
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

std::string Upper(std::string_view text)
{
    std::string upper(text);
    for (char& c : upper)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return upper;
}

bool IsUpperCase(std::string_view text)
{
    // At least one capital and no small letter: ".SHP" passes, ".Shp" fails, and so does an empty
    // extension.
    return std::any_of(text.begin(), text.end(), [](char c) { return std::isupper(static_cast<unsigned char>(c)); }) &&
           std::none_of(text.begin(), text.end(), [](char c) { return std::islower(static_cast<unsigned char>(c)); });
}

bool Exists(const std::filesystem::path& path)
{
    // lstat does not follow links, so a link whose target is gone still counts as existing.
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

// Companions that a reader takes for the main file's, beyond those written.
std::vector<std::string_view> ExtraCompanions(FileType type)
{
    switch (type) {
        case FileType::Shapefile:
            return {"qix", "sbn", "sbx"};
        case FileType::Gml:
            return {"gfs"};
        default:
            return {};
    }
}

}  // namespace

std::vector<std::filesystem::path> CaseVariants(const std::filesystem::path& path)
{
    // A bare name is looked up in ".", yet the results are built on path.parent_path(), so
    // "roads.shp" comes back without "./" and still compares equal to the caller's path.
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
    const std::string name = Lower(path.filename().string());
    std::vector<std::filesystem::path> variants;
    std::error_code error;
    // The error_code overloads do not throw on a file system error: a folder that cannot be listed
    // gives an empty result.
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        if (Lower(it->path().filename().string()) == name)
            variants.push_back(path.parent_path() / it->path().filename());
    }
    // Directory order is unspecified; sorting makes the variant that FindCompanion picks
    // repeatable.
    std::sort(variants.begin(), variants.end());
    return variants;
}

std::filesystem::path CompanionName(const std::filesystem::path& main_file, std::string_view extension)
{
    std::filesystem::path companion = main_file;
    const std::string main_extension = main_file.extension().string();
    // "ROADS.SHP" with "shx" gives "ROADS.SHX"; "roads.Shp" gives "roads.shx".
    companion.replace_extension(IsUpperCase(main_extension) ? Upper(extension) : std::string(extension));
    return companion;
}

std::filesystem::path FindCompanion(const std::filesystem::path& main_file, std::string_view extension)
{
    const std::filesystem::path named = CompanionName(main_file, extension);
    if (Exists(named))
        return named;
    const std::vector<std::filesystem::path> variants = CaseVariants(named);
    // With no variant either, the result is a name that does not exist, so the caller must still
    // handle a missing file.
    return variants.empty() ? named : variants.front();
}

std::filesystem::path ResolvedOutput(const std::filesystem::path& output)
{
    std::error_code error;
    // Only a link in the last component triggers resolving; a linked parent folder alone leaves
    // the path as given.
    if (!std::filesystem::is_symlink(output, error))
        return output;
    const std::filesystem::path resolved = std::filesystem::weakly_canonical(output, error);
    return error ? output : resolved;
}

std::vector<std::filesystem::path> WrittenFiles(FileType type, const std::filesystem::path& output)
{
    // The main file must stay first in each list, since ExistingSet skips the first element to get
    // the companions.
    if (type == FileType::Shapefile)
        return {output, CompanionName(output, "shx"), CompanionName(output, "dbf"), CompanionName(output, "prj"),
                CompanionName(output, "cpg")};
    // GDAL names the schema itself, in lower case; the .gml refers to it by that name.
    if (type == FileType::Gml)
        return {output, std::filesystem::path(output).replace_extension(".xsd")};
    return {output};
}

std::vector<std::filesystem::path> ExistingSet(FileType type, const std::filesystem::path& path,
                                               const std::vector<std::filesystem::path>& except)
{
    const std::vector<std::filesystem::path> written = WrittenFiles(type, path);
    // The main file by its own name only: "roads.SHP" and "roads.shp" are two files.
    std::vector<std::filesystem::path> set;
    if (Exists(path))
        set.push_back(path);
    std::vector<std::filesystem::path> companions(written.begin() + 1, written.end());
    for (std::string_view extension : ExtraCompanions(type))
        companions.push_back(CompanionName(path, extension));
    if (type == FileType::GeoPackage) {
        // These suffixes follow the whole name, as in "a.gpkg-wal", so CompanionName, which
        // replaces the extension, does not fit.
        for (const char* suffix : {"-wal", "-shm", "-journal"})
            companions.push_back(path.string() + suffix);
    }
    for (const std::filesystem::path& companion : companions) {
        for (const std::filesystem::path& variant : CaseVariants(companion)) {
            // Keeps a file from being listed twice, as when the main path itself ends in a
            // companion's extension.
            if (std::find(set.begin(), set.end(), variant) == set.end())
                set.push_back(variant);
        }
    }
    std::erase_if(set, [&](const std::filesystem::path& file) {
        // Compares paths as spelled, not file identities, so `except` must use the same folder
        // prefix as `path`.
        return std::find(except.begin(), except.end(), file) != except.end();
    });
    return set;
}

void RefuseInputFiles(FileType type, const std::filesystem::path& input,
                      const std::vector<std::filesystem::path>& touched)
{
    std::vector<std::filesystem::path> inputs = ExistingSet(type, input);
    // A missing input is absent from its set, but its name must still be protected.
    if (inputs.empty() || inputs.front() != input)
        inputs.insert(inputs.begin(), input);
    for (const std::filesystem::path& file : touched) {
        const std::optional<FileIdentity> identity = IdentityOf(file);
        for (const std::filesystem::path& in : inputs) {
            // Identity catches links and other spellings of one file; the path comparison covers
            // files that cannot be looked up. Testing `identity` first keeps two failed lookups
            // from comparing equal.
            if ((identity && identity == IdentityOf(in)) || file == in)
                throw FileError(FileError::Cause::SharingViolation, {.path = file,
                                                                     .what = text::kCannotOpenOutput,
                                                                     .detail = text::kOutputIsInput,
                                                                     .values = {in.string()}});
        }
    }
}

void RefuseOutputInUse(FileType type, const std::filesystem::path& output)
{
    if (type != FileType::GeoPackage)
        return;
    for (const char* suffix : {"-wal", "-journal"}) {
        for (const std::filesystem::path& journal : CaseVariants(output.string() + suffix)) {
            struct stat st {};
            // An empty or missing journal lets the output pass.
            if (::stat(journal.c_str(), &st) == 0 && st.st_size > 0)
                throw FileError(FileError::Cause::SharingViolation, {.path = output,
                                                                     .what = text::kCannotOpenOutput,
                                                                     .detail = text::kFileInUse,
                                                                     .values = {journal.string()}});
        }
    }
}

}  // namespace orvalis::files
