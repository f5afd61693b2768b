#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "files/file_message.h"
#include "files/panel.h"

namespace orvalis::files {

// The coordinate system an input file declares: a shapefile's .prj, the
// layers of a GIS file. Text files declare none.
struct DeclaredSystem {
    enum class Kind {
        None,          // nothing declared
        Recognised,    // `system`, one of the program's
        Unrecognised,  // `name`, a system the program does not know (or text it cannot read)
        Several,       // the layers declare `count` different systems
    };
    Kind kind = Kind::None;
    PanelSelection system = {};
    std::string name = {};
    std::uint32_t count = 0;
    // The WGS84 of a format that holds nothing else (GeoJSON, KML, GPX): what
    // GDAL reports for any such file, whatever its coordinates are.
    bool by_format = false;
};

// The system the well-known text `wkt` declares; `source` names the
// declaration (the .prj) where the text gives no name of its own.
DeclaredSystem DeclaredByWkt(std::string_view wkt, const std::filesystem::path& source);

// The system `input` declares, by its type: a shapefile's .prj (its
// companion in any letter case), the layers of a GIS file as GDAL reads them
// (a format of WGS84 only declares it by_format), none for any other. A declaration that
// cannot be read raises a FileError.
DeclaredSystem DeclaredSystemOf(const std::filesystem::path& input);
// The part of DeclaredSystemOf for GIS files: with GDAL (gdal_converter.cpp).
DeclaredSystem DeclaredByGisFile(const std::filesystem::path& input);

// The refusal of a conversion of `input` from `from` when the input declares
// a system of the program's that is not `from`, zone and datum included:
// the message names both. None when it declares `from`, none, a system not
// recognised, or only what its format holds by definition.
std::optional<FileMessage> ContradictionOf(const DeclaredSystem& declared, const PanelSelection& from,
                                           const std::filesystem::path& input);

// Whether a system's name asks for the system the input declares: "auto",
// in any case.
bool NamesDeclaredSystem(std::string_view name);

// The input system taken from what `input` declares; otherwise, the refusal
// saying it declares none, an unknown one or several.
struct SystemFromFile {
    std::optional<PanelSelection> system;
    std::optional<FileMessage> refusal;
};
SystemFromFile InputSystemOf(const std::filesystem::path& input);

}  // namespace orvalis::files
