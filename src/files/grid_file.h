#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "files/file_message.h"
#include "grids/geoid.h"
#include "grids/grid.h"

namespace orvalis::files {

// An NTv2 grid file opened for the conversions, or the message that refuses it.
struct GridFile {
    std::shared_ptr<const grids::Grid> grid;  // null when refused
    std::optional<FileMessage> refusal;       // names the file and the cause
};

// Opens a grid file: its pair from the header's names, or the pair given. A
// file that cannot be used, or whose names are not known when no pair is
// given, is refused.
GridFile OpenGridFile(const std::filesystem::path& path, const std::optional<grids::DatumPair>& pair = std::nullopt);

// The message for a grid file that cannot be used, naming it.
FileMessage GridErrorMessage(const grids::GridError& error);

// A grid file as the user names it: FILE, or FILE:FROM:TO when FROM and TO
// are datum keys (systems::DatumNamed: ed50, roma40, ..., any case), stating the pair the grid serves where its
// header's names are not known; otherwise the whole text is the file.
struct GridArgument {
    std::string path;
    std::optional<grids::DatumPair> pair;
};
// Throws text::TextError ("OPTION: 'TEXT' names the same datum twice", with
// the option as the front end spells it) when FROM and TO are one datum for
// the grids.
GridArgument ParseGridArgument(std::string_view text, std::string_view option);

// Grid files opened once each, in the order given: the grids, or the message
// refusing the first that cannot be used.
struct GridFiles {
    std::vector<std::shared_ptr<const grids::Grid>> grids;
    std::optional<FileMessage> refusal;
};
// Throws as ParseGridArgument does.
GridFiles OpenGridArguments(std::span<const std::string> arguments, std::string_view option);

// A geoid grid opened for the conversions, or the message that refuses it.
struct GeoidFile {
    std::shared_ptr<const grids::Geoid> geoid;  // null when refused
    std::optional<FileMessage> refusal;         // names the file and the cause
};
GeoidFile OpenGeoidFile(const std::filesystem::path& path);

}  // namespace orvalis::files
