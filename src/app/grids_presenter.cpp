/*
 * Runs the controls that decide how coordinates and heights are corrected: the list of NTv2 grids,
 * a local transformation, a geoid and the box that keeps heights. A file is opened first; then
 * either its refusal is shown, or it is taken over and its path stored under a key of the window.
 * The grid list and m_aGrids hold the same grids at the same indexes, while the local and geoid
 * lists have "none" at entry 0 and the loaded file at entry 1. Options reads these selections at
 * each call and turns them into conversion options.
 */
#include "app/grids_presenter.h"

#include <algorithm>
#include <utility>

#include "app/control_points_dlg.h"
#include "app/file_filter.h"
#include "app/resource.h"
#include "convert/local_transformation.h"
#include "files/conversion_frame.h"
#include "files/grid_file.h"
#include "fit/report.h"
#include "systems/names.h"
#include "text/captions.h"
#include "text/string_table.h"

namespace orvalis::app {

namespace caption = text::caption;

GridsPresenter::GridsPresenter(Window& window, const Language& language, std::function<void()> changed)
    : m_window(window),
      m_language(language),
      m_changed(std::move(changed)),
      m_cmbGridFiles(window, id::kGridFiles),
      m_cmbLocalChoice(window, id::kLocalChoice),
      m_cmbGeoid(window, id::kGeoidChoice),
      m_keepHeights(window, id::kKeepHeights)
{
}

std::optional<std::string> GridsPresenter::ChooseFile(const FileChooserRequest& request) const
{
    // No choice comes back as an empty optional and is passed on as it is; only a chosen path is
    // given the request's default extension.
    std::optional<std::string> path = m_window.ChooseFile(request);
    if (path)
        *path = AddDefaultExtension(*path, request.defaultExtension);
    return path;
}

void GridsPresenter::ShowRefusal(const files::FileMessage& refusal) const
{
    m_window.MessageBox(refusal.Text(m_language), MessageBoxStyle::Ok);
}

void GridsPresenter::LoadStored()
{
    const std::vector<std::string> stored = m_window.StoredList(kGridFilesKey);
    for (const std::string& path : stored) {
        const files::GridFile file = files::OpenGridFile(path);
        // A refused path is reported and skipped while the others still load, so one unusable file
        // does not cost the user the rest of the list.
        if (file.refusal) {
            ShowRefusal(*file.refusal);
            continue;
        }
        m_aGrids.push_back(file.grid);
        m_cmbGridFiles.AddItem(file.grid->path().string());
    }
    m_cmbGridFiles.Select(m_aGrids.empty() ? -1 : 0);
    // A file that can no longer be used is not offered again.
    if (m_aGrids.size() != stored.size())
        StoreGrids();

    m_cmbLocalChoice.DeleteAllItems();
    m_cmbLocalChoice.AddItem(m_language.Text(caption::kNoLocal));
    m_cmbLocalChoice.Select(0);
    const std::vector<std::string> local = m_window.StoredList(kLocalKey);
    // LoadLocal stores the entry again when it succeeds; a refusal empties the key, so the same
    // message does not return at the next start. {"a.json", "1"} selects entry 1; {"a.json"} alone
    // loads the file but leaves entry 0 selected.
    if (!local.empty() && !LoadLocal(local[0], local.size() > 1 && local[1] == "1"))
        m_window.StoreList(kLocalKey, {});
    ShowLocalSummary();

    m_cmbGeoid.DeleteAllItems();
    m_cmbGeoid.AddItem(m_language.Text(caption::kNoGeoid));
    m_cmbGeoid.Select(0);
    const std::vector<std::string> keep = m_window.StoredList(kKeepHeightsKey);
    // The tick is restored before the geoid, because LoadGeoid ends in OnSelchangeGeoid, which
    // runs m_changed: a listener that asks KeepsHeights from there has to find the stored state.
    m_keepHeights.SetCheck(keep.size() == 1 && keep[0] == "1");
    const std::vector<std::string> geoid = m_window.StoredList(kGeoidKey);
    if (!geoid.empty() && !LoadGeoid(geoid[0], geoid.size() > 1 && geoid[1] == "1"))
        m_window.StoreList(kGeoidKey, {});
    m_keepHeights.Enable(!GeoidInUse());
}

void GridsPresenter::ApplyLanguage()
{
    ShowLocalSummary();
    // The dialog applies its language once before LoadStored has filled this list; with nothing
    // selected, entry 0 is not touched.
    if (m_cmbGeoid.Selection() >= 0) {
        const int selected = m_cmbGeoid.Selection();
        m_cmbGeoid.SetItemText(0, m_language.Text(caption::kNoGeoid));
        m_cmbGeoid.Select(selected);
    }
}

// NTv2 grids ------------------------------------------------------------------

void GridsPresenter::StoreGrids()
{
    std::vector<std::string> paths;
    for (const std::shared_ptr<const grids::Grid>& grid : m_aGrids)
        paths.push_back(grid->path().string());
    m_window.StoreList(kGridFilesKey, paths);
}

void GridsPresenter::OnAddGrid()
{
    const std::optional<std::string> path = ChooseFile({FileChooserRequest::Purpose::Open,
                                                        std::string(m_language.Text(caption::kAddGrid)),
                                                        "NTv2 (*.gsb)|*.gsb||", "gsb"});
    if (!path)
        return;
    const files::GridFile file = files::OpenGridFile(*path);
    if (file.refusal) {
        ShowRefusal(*file.refusal);
        return;
    }
    for (std::size_t i = 0; i < m_aGrids.size(); ++i) {
        // A grid already listed is selected instead of being added twice. The paths compared are
        // those the opened grids report, not the text that was chosen.
        if (m_aGrids[i]->path() == file.grid->path()) {
            m_cmbGridFiles.Select(static_cast<int>(i));
            return;
        }
    }
    m_aGrids.push_back(file.grid);
    m_cmbGridFiles.AddItem(file.grid->path().string());
    m_cmbGridFiles.Select(static_cast<int>(m_aGrids.size()) - 1);
    StoreGrids();
}

void GridsPresenter::OnRemoveGrid()
{
    const int selected = m_cmbGridFiles.Selection();
    if (selected < 0 || selected >= static_cast<int>(m_aGrids.size()))
        return;
    m_aGrids.erase(m_aGrids.begin() + selected);
    m_cmbGridFiles.DeleteItem(selected);
    // The entry that moved into the gap is selected, or else the new last one. Removing entry 2 of
    // three gives min(2, 1) = 1; removing the only entry gives min(0, -1) = -1, no selection.
    m_cmbGridFiles.Select(std::min(selected, static_cast<int>(m_aGrids.size()) - 1));
    StoreGrids();
}

// The local transformation ------------------------------------------------------

bool GridsPresenter::LoadLocal(const std::string& path, bool inUse)
{
    // The file is opened into a local variable and no member changes until a refusal is ruled out,
    // so after a refused file the earlier transformation, its list and its stored entry stay.
    fit::LocalFile file = fit::OpenLocalFile(path);
    if (file.refusal) {
        ShowRefusal(*file.refusal);
        return false;
    }
    m_localFile = std::move(file);
    m_strLocalPath = path;
    m_cmbLocalChoice.DeleteAllItems();
    m_cmbLocalChoice.AddItem(m_language.Text(caption::kNoLocal));
    m_cmbLocalChoice.AddItem(m_localFile->transformation->Name());
    // The selection has to be set before StoreLocal, which writes it as the "1" or "0" beside the
    // path.
    m_cmbLocalChoice.Select(inUse ? 1 : 0);
    ShowLocalSummary();
    StoreLocal();
    return true;
}

void GridsPresenter::StoreLocal()
{
    if (m_localFile)
        m_window.StoreList(kLocalKey, {m_strLocalPath, m_cmbLocalChoice.Selection() == 1 ? "1" : "0"});
}

// "from gb:33 to utm:33:rdn2008, helmert, 7 points, RMS 0.012 m, within 5313 m".
void GridsPresenter::ShowLocalSummary()
{
    std::string summary;
    if (m_localFile) {
        const convert::LocalTransformation& local = *m_localFile->transformation;
        // Counts the points marked as used, which can be fewer than the residuals the file holds.
        int used = 0;
        for (const fit::Residual& residual : m_localFile->residuals)
            used += residual.used ? 1 : 0;
        const std::string values[] = {systems::SystemName(m_localFile->from), systems::SystemName(m_localFile->to),
                                      std::string(fit::ModelName(local.Model())), std::to_string(used),
                                      fit::Decimal(local.Rms(), 3, m_language),
                                      fit::Decimal(local.Radius(), 0, m_language)};
        summary = text::Format(m_language.Text(caption::kLocalSummary), values);
    }
    // With no transformation loaded the summary is empty, and setting it clears the earlier text.
    m_window.SetText(id::kLocalSummary, summary);
    if (m_cmbLocalChoice.Selection() >= 0)
        m_cmbLocalChoice.SetItemText(0, m_language.Text(caption::kNoLocal));
}

void GridsPresenter::OnLoadLocal()
{
    const std::optional<std::string> path = ChooseFile({FileChooserRequest::Purpose::Open,
                                                        std::string(m_language.Text(caption::kLoadLocal)),
                                                        "JSON (*.json)|*.json||", "json"});
    if (path)
        LoadLocal(*path, true);
}

void GridsPresenter::OnSelchangeLocal()
{
    StoreLocal();
}

void GridsPresenter::OnControlPoints(const files::PanelSelection& input, const files::PanelSelection& output)
{
    CControlPointsDlg dialog(input, output, m_language);
    m_window.RunChild(dialog);
    // What the dialog fitted reaches this class through the saved file, by the same loader and the
    // same refusals as a file the user picks.
    if (dialog.Saved())
        LoadLocal(*dialog.Saved(), true);
}

// The geoid ------------------------------------------------------------------

bool GridsPresenter::LoadGeoid(const std::string& path, bool inUse)
{
    files::GeoidFile file = files::OpenGeoidFile(path);
    if (file.refusal) {
        ShowRefusal(*file.refusal);
        return false;
    }
    m_geoid = std::move(file.geoid);
    m_strGeoidPath = path;
    m_cmbGeoid.DeleteAllItems();
    m_cmbGeoid.AddItem(m_language.Text(caption::kNoGeoid));
    m_cmbGeoid.AddItem(path);
    m_cmbGeoid.Select(inUse ? 1 : 0);
    // The handler is called directly, after the selection is set: it stores the path with that
    // selection, disables the box when the geoid is in use and runs m_changed.
    OnSelchangeGeoid();
    return true;
}

void GridsPresenter::StoreGeoid()
{
    // With no geoid loaded there is no path to keep, and the key is left as it stands.
    if (m_geoid)
        m_window.StoreList(kGeoidKey, {m_strGeoidPath, m_cmbGeoid.Selection() == 1 ? "1" : "0"});
}

void GridsPresenter::OnLoadGeoid()
{
    const std::optional<std::string> path = ChooseFile({FileChooserRequest::Purpose::Open,
                                                        std::string(m_language.Text(caption::kChooseGeoid)),
                                                        "GTX, GeoTIFF (*.gtx;*.tif;*.tiff)|*.gtx;*.tif;*.tiff||", ""});
    if (path)
        LoadGeoid(*path, true);
}

void GridsPresenter::OnSelchangeGeoid()
{
    StoreGeoid();
    m_keepHeights.Enable(!GeoidInUse());
    m_changed();
}

void GridsPresenter::OnKeepHeights()
{
    m_window.StoreList(kKeepHeightsKey, {m_keepHeights.IsChecked() ? "1" : "0"});
    m_changed();
}

// The options -----------------------------------------------------------------

convert::ConversionOptions GridsPresenter::Options(const files::PanelSelection& input,
                                                   const files::PanelSelection& output,
                                                   std::optional<std::uint8_t> decimals) const
{
    convert::ConversionOptions options{.grids = m_aGrids, .gridFallback = true, .decimals = decimals};
    // The structure is replaced as a whole: grids and fallback return to their defaults and the
    // decimals have to be given again. Geoid and heights are set afterwards, or the replacement
    // would drop them. A selected transformation that does not serve these two systems is passed
    // over, and the grids apply.
    if (m_localFile && m_cmbLocalChoice.Selection() == 1 &&
        m_localFile->transformation->Serves(files::SystemOf(input), files::SystemOf(output)))
        options = {.decimals = decimals, .local = m_localFile->transformation};
    options.geoid = GeoidInUse();
    options.keepHeights = KeepsHeights();
    return options;
}

std::shared_ptr<const grids::Geoid> GridsPresenter::GeoidInUse() const
{
    // A geoid that is loaded but not selected gives null too; m_geoid keeps it, so selecting entry
    // 1 brings it back without opening the file again.
    return m_cmbGeoid.Selection() == 1 ? m_geoid : nullptr;
}

// The box serves only where no geoid is in use: it is disabled then.
bool GridsPresenter::KeepsHeights() const
{
    // A tick left in the disabled box does not count, yet it takes effect again once the geoid is
    // deselected.
    return !GeoidInUse() && m_keepHeights.IsChecked();
}

}  // namespace orvalis::app
