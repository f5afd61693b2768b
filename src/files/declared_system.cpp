/*
 * Works out which coordinate system an input file declares, and turns that into either a usable
 * input system or a message for the user. DeclaredSystemOf picks the reader by file type: a
 * shapefile's .prj is read here and handed to DeclaredByWkt, other GIS formats go to
 * DeclaredByGisFile. InputSystemOf builds on that result when the system is to come from the file,
 * while ContradictionOf checks a declaration the caller already has against the system chosen.
 */
#include "files/declared_system.h"

#include <algorithm>

#include "files/binary_file.h"
#include "files/companions.h"
#include "files/file_error.h"
#include "files/file_type.h"
#include "systems/names.h"
#include "systems/wkt.h"
#include "text/messages.h"
#include "text/string_table.h"

namespace orvalis::files {
namespace {

// Far beyond any system's WKT; a bigger .prj is no system's.
constexpr std::size_t kLongestPrj = 1 << 20;

DeclaredSystem DeclaredByPrj(const std::filesystem::path& input)
{
    const std::filesystem::path prj = FindCompanion(input, "prj");
    std::error_code error;
    // The overload with an error code returns false on failure instead of throwing, so a path
    // without a regular file counts as nothing declared.
    if (!std::filesystem::is_regular_file(prj, error))
        return {};
    BinaryFile file(prj);
    // One byte beyond the limit, so that a file of exactly 1048576 bytes is still accepted while a
    // longer one fills the buffer and shows itself as too big.
    std::string text(kLongestPrj + 1, '\0');
    std::size_t size = 0;
    // A read may give fewer bytes than asked, so reading goes on until it returns 0 or the buffer
    // is full.
    while (size < text.size()) {
        const std::size_t read = file.Read(text.data() + size, text.size() - size);
        if (read == 0)
            break;
        size += read;
    }
    if (size > kLongestPrj)
        return {.kind = DeclaredSystem::Kind::Unrecognised, .name = prj.filename().string()};
    text.resize(size);
    // An empty .prj, as some programs leave for "unknown", declares nothing.
    if (text.find_first_not_of(" \t\r\n") == std::string::npos)
        return {};
    return DeclaredByWkt(text, prj);
}

// A system's name in the message's two languages.
void AddTitle(FileMessage& message, const PanelSelection& system)
{
    // Both lists grow together, so the same index means the same system in either language.
    message.values.push_back(systems::SystemTitle(system, text::kItalian));
    message.english_values.push_back(systems::SystemTitle(system, text::kEnglish));
}

// Whether two selections are one system: zone and datum included, a system
// on a datum of its own on it whatever the datum list holds.
bool SameSystem(const PanelSelection& a, const PanelSelection& b)
{
    // The systems are already known to be equal here, so describing `a` alone is enough.
    return a.system == b.system && GetZone(a) == GetZone(b) &&
           (systems::Describe(a.system)->datum != PanelDatum::None || a.datum == b.datum);
}

}  // namespace

DeclaredSystem DeclaredByWkt(std::string_view wkt, const std::filesystem::path& source)
{
    const systems::WktSystem recognised = systems::RecogniseWkt(wkt);
    if (recognised.system)
        return {.kind = DeclaredSystem::Kind::Recognised, .system = *recognised.system, .name = recognised.name};
    return {.kind = DeclaredSystem::Kind::Unrecognised,
            .name = recognised.name.empty() ? source.filename().string() : recognised.name};
}

DeclaredSystem DeclaredSystemOf(const std::filesystem::path& input)
{
    const FileType type = GetFileType(input.native());
    // Must come before the test below: shapefiles have a row in the vector format table too, and
    // would otherwise go to DeclaredByGisFile.
    if (type == FileType::Shapefile)
        return DeclaredByPrj(input);
    if (VectorFormatOf(type) != nullptr)
        return DeclaredByGisFile(input);
    return {};
}

std::optional<FileMessage> ContradictionOf(const DeclaredSystem& declared, const PanelSelection& from,
                                           const std::filesystem::path& input)
{
    if (declared.kind != DeclaredSystem::Kind::Recognised || declared.by_format ||
        from.system == PanelSystem::None || SameSystem(declared.system, from))
        return std::nullopt;
    FileMessage message{.path = input, .what = text::kDeclaresOtherSystem, .values = {}};
    // The order of these two calls is the order in which the titles fill the message: declared
    // system first, chosen one second.
    AddTitle(message, declared.system);
    AddTitle(message, from);
    return message;
}

bool NamesDeclaredSystem(std::string_view name)
{
    // The size is tested first because std::equal takes its length from `name`: an empty name
    // would match and a longer one would read past "auto".
    return name.size() == 4 && std::equal(name.begin(), name.end(), "auto", [](char given, char lower) {
               return given == lower || given == lower - 'a' + 'A';
           });
}

SystemFromFile InputSystemOf(const std::filesystem::path& input)
{
    const DeclaredSystem declared = DeclaredSystemOf(input);
    switch (declared.kind) {
        // by_format is not looked at here: a system that merely follows from the format is
        // accepted as input, though ContradictionOf ignores it.
        case DeclaredSystem::Kind::Recognised:
            return {.system = declared.system, .refusal = std::nullopt};
        case DeclaredSystem::Kind::None:
            return {.system = std::nullopt, .refusal = FileMessage{.path = input, .what = text::kDeclaresNoSystem, .values = {}}};
        case DeclaredSystem::Kind::Unrecognised:
            return {.system = std::nullopt,
                    .refusal = FileMessage{.path = input, .what = text::kDeclaresUnknownSystem, .values = {declared.name}}};
        case DeclaredSystem::Kind::Several:
            break;
    }
    return {.system = std::nullopt,
            .refusal = FileMessage{
                .path = input, .what = text::kDeclaresSeveralSystems, .values = {std::to_string(declared.count)}}};
}

}  // namespace orvalis::files
