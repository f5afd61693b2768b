#pragma once

#include <filesystem>
#include <string_view>
#include <vector>

#include "files/file_type.h"

namespace orvalis::files {

// The files that belong to a main file beside it, found and named the way
// GIS programs do: a companion has the main file's stem and its own
// extension, in any letter case (Windows tools write "ROADS.SHP" with
// "ROADS.DBF"); one that a conversion writes gets the case of the main
// file's extension.

// The files in `path`'s folder whose names equal its file name but for
// letter case, the exact one included; sorted. None when the folder cannot be read.
std::vector<std::filesystem::path> CaseVariants(const std::filesystem::path& path);

// `main_file` with `extension` (given in lower case), upper case when the
// main file's extension is all upper case: "ROADS.SHP" gives "ROADS.DBF".
std::filesystem::path CompanionName(const std::filesystem::path& main_file, std::string_view extension);

// An input's companion: CompanionName when that file exists, else the first
// case variant of it that does, else CompanionName.
std::filesystem::path FindCompanion(const std::filesystem::path& main_file, std::string_view extension);

// The output a conversion writes when `output` is a symbolic link: the file the
// link leads to, so that a set of files (a shapefile's) is replaced as a whole
// beside it. A link that leads nowhere resolvable (a loop) stays as it is and
// is itself replaced. Any other path as it is.
std::filesystem::path ResolvedOutput(const std::filesystem::path& output);

// The files that a conversion to `output` (already resolved) writes, by the
// names it gives them: the main file first.
std::vector<std::filesystem::path> WrittenFiles(FileType type, const std::filesystem::path& output);

// The files of the set of `path` that exist now, less those of `except`: the
// file itself, its companions in any letter case, and the files a reader
// would take for part of it: spatial indexes (.qix, .sbn, .sbx) and GML's
// .gfs, which describe the file they were made for, a GeoPackage's -wal,
// -shm and -journal. For an output, all of them are replaced or removed by a
// conversion (the overwrite question names them); for an input, none of
// them may be touched.
std::vector<std::filesystem::path> ExistingSet(FileType type, const std::filesystem::path& path,
                                               const std::vector<std::filesystem::path>& except = {});

// Refuses, before anything is created, an output whose files (`touched`:
// written or removed) include a file of the input's set, under any name or
// link: a FileError naming the output file and the input file.
void RefuseInputFiles(FileType type, const std::filesystem::path& input,
                      const std::vector<std::filesystem::path>& touched);

// Refuses a GeoPackage that another program holds open with changes not yet
// in the file (a -wal or -journal with content): replacing it would leave
// them to be applied to the new file.
void RefuseOutputInUse(FileType type, const std::filesystem::path& output);

}  // namespace orvalis::files
