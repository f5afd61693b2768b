#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/controls.h"
#include "app/language.h"
#include "app/window.h"
#include "convert/conversion.h"
#include "files/panel.h"
#include "fit/local_file.h"
#include "grids/geoid.h"
#include "grids/grid.h"

namespace orvalis::app {

// The Grids tab: NTv2 grid files added and removed, tried in the list's
// order; a local transformation loaded from its file or fitted in the
// control-point dialog, used or not; a geoid, used or not; the box that passes
// heights unchanged between kinds where no geoid is in use. All of them are
// kept between sessions, and make the options of the window's conversions.
class GridsPresenter {
public:
    static constexpr std::string_view kGridFilesKey = "gridFiles";  // the grid files' paths
    static constexpr std::string_view kLocalKey = "localTransformation";  // its path, then "1" in use or "0"
    static constexpr std::string_view kGeoidKey = "geoid";                // its path, then "1" in use or "0"
    static constexpr std::string_view kKeepHeightsKey = "keepHeights";    // "1" or "0"

    // `changed` runs when what the conversions use has changed.
    GridsPresenter(Window& window, const Language& language, std::function<void()> changed);

    // What the last session kept; a file that can no longer be used is named and forgotten.
    void LoadStored();
    // The texts that follow the language.
    void ApplyLanguage();

    void OnAddGrid();
    void OnRemoveGrid();
    void OnLoadLocal();
    void OnSelchangeLocal();
    // The control-point dialog for the panels' systems; what it saves is loaded, in use.
    void OnControlPoints(const files::PanelSelection& input, const files::PanelSelection& output);
    void OnLoadGeoid();
    void OnSelchangeGeoid();
    void OnKeepHeights();

    // The grids, or the local transformation when one is in use for the
    // panels' systems (it was fitted without grids); the geoid in use, or
    // heights kept.
    convert::ConversionOptions Options(const files::PanelSelection& input, const files::PanelSelection& output,
                                       std::optional<std::uint8_t> decimals) const;
    // The geoid selected; null for none.
    std::shared_ptr<const grids::Geoid> GeoidInUse() const;
    bool KeepsHeights() const;

private:
    std::optional<std::string> ChooseFile(const FileChooserRequest& request) const;
    void ShowRefusal(const files::FileMessage& refusal) const;
    void StoreGrids();
    // Loads the file as the local transformation or the geoid, in use or not;
    // false after a message refusing it.
    bool LoadLocal(const std::string& path, bool inUse);
    bool LoadGeoid(const std::string& path, bool inUse);
    void StoreLocal();
    void StoreGeoid();
    void ShowLocalSummary();

    Window& m_window;
    const Language& m_language;
    std::function<void()> m_changed;
    ComboBox m_cmbGridFiles;
    ComboBox m_cmbLocalChoice;
    ComboBox m_cmbGeoid;
    CheckBox m_keepHeights;
    // The grids, in the order of the grid list: tried in that order.
    std::vector<std::shared_ptr<const grids::Grid>> m_aGrids;
    // The local transformation loaded, with its file's path; none before one is.
    std::optional<fit::LocalFile> m_localFile;
    std::string m_strLocalPath;
    // The geoid loaded, with its file's path; none before one is.
    std::shared_ptr<const grids::Geoid> m_geoid;
    std::string m_strGeoidPath;
};

}  // namespace orvalis::app
