#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "convert/local_transformation.h"
#include "files/file_message.h"
#include "files/panel.h"
#include "fit/adjustment.h"

namespace orvalis::fit {

// The local-transformation file: JSON with the format's name and version, the
// systems A and B, the model, its parameters, the extent (centroid and
// radius), the RMS and redundancy, and each control point's ID and residual.
inline constexpr int kLocalFileVersion = 1;

// A local transformation as its file holds it.
struct LocalFile {
    // Named after the file.
    std::shared_ptr<const convert::LocalTransformation> transformation;
    files::PanelSelection from;
    files::PanelSelection to;
    int redundancy = 0;
    // Each control point's ID, residual and whether it was used (standardised
    // residuals are not kept).
    std::vector<Residual> residuals;
    // Set instead of the rest when the file cannot be used.
    std::optional<files::FileMessage> refusal;
};

// Writes the fit as a local-transformation file, replacing `path` only when it
// is complete; a files::FileError when it cannot be written.
void SaveLocalFile(const std::filesystem::path& path, const Fit& fit, const files::PanelSelection& from,
                   const files::PanelSelection& to);

// Reads a local-transformation file. A file that cannot be read, is not JSON,
// is not a local transformation, has another format version, or lacks a field
// or holds one that is not valid, is refused naming the cause.
LocalFile OpenLocalFile(const std::filesystem::path& path);

// The same, for a conversion between `from` and `to`: a file for other systems
// is refused.
LocalFile OpenLocalFileFor(const std::filesystem::path& path, const files::PanelSelection& from,
                           const files::PanelSelection& to);

}  // namespace orvalis::fit
