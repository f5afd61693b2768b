/*
 * Fits a local transformation to pairs of points read from a file, shows the report and saves the
 * result. The constructor ties the controls to handlers, and OnInitDialog fills in the captions
 * and the model list. A new file, model or keep-all setting leads to OnFit, which reads the file
 * afresh and leaves either a fit in m_fit or a refusal in the report's place. OnSave writes what
 * m_fit holds, so the Save button follows its state.
 */
#include "app/control_points_dlg.h"

#include <array>

#include "app/resource.h"
#include "systems/names.h"
#include "files/conversion_frame.h"
#include "files/file_error.h"
#include "files/replacing_file.h"
#include "fit/control_points.h"
#include "fit/local_file.h"
#include "fit/report.h"
#include "text/captions.h"
#include "text/messages.h"
#include "text/string_table.h"

namespace orvalis::app {
namespace {

using K = ControlKind;

// The model list's entries, in order.
constexpr std::array kModels = {fit::LocalModel::Helmert, fit::LocalModel::Shift, fit::LocalModel::Affine};

// OnInitDialog replaces the captions given here with those of the dialog's language, except the
// "..." of the browse button.
constexpr auto kControls = std::to_array<ControlTemplate>({
    {id::kPairsFile, K::Edit, "", {85, 10, 280, 12}, kReadOnly},
    {id::kBrowsePairs, K::PushButton, "...", {370, 9, 20, 14}},
    {id::kModel, K::DropDownList, "", {85, 27, 190, 60}},
    {id::kKeepAll, K::CheckBox, "Tieni tutti i punti", {283, 28, 82, 10}},
    {id::kFit, K::DefaultPushButton, "Calcola", {370, 26, 60, 14}},
    {id::kReport, K::Edit, "", {10, 46, 420, 240}, kReadOnly | kMultiLine},
    {id::kSaveLocal, K::PushButton, "Salva...", {305, 292, 60, 15}},
    {id::kClose, K::PushButton, "Chiudi", {370, 292, 60, 15}},
    {id::kPairsFileLabel, K::Label, "File dei punti doppi:", {10, 12, 73, 8}},
    {id::kModelLabel, K::Label, "Modello:", {10, 29, 73, 8}},
});

}  // namespace

// A constexpr object at namespace scope has internal linkage by default; extern lets other source
// files refer to the template.
extern constexpr DialogTemplate kControlPointsTemplate = {"Punti doppi", 440, 314, kControls};

// The handlers capture this, so the dialog must stay at the same address for as long as they can
// be called.
CControlPointsDlg::CControlPointsDlg(const files::PanelSelection& from, const files::PanelSelection& to,
                                     Language language)
    : Dialog(kControlPointsTemplate), m_from(from), m_to(to), m_language(language)
{
    Handle(Notification::Clicked, id::kBrowsePairs, [this] { OnBrowse(); });
    Handle(Notification::SelectionChanged, id::kModel, [this] { OnOptionChanged(); });
    Handle(Notification::Clicked, id::kKeepAll, [this] { OnOptionChanged(); });
    Handle(Notification::Clicked, id::kFit, [this] { OnFit(); });
    Handle(Notification::Clicked, id::kSaveLocal, [this] { OnSave(); });
    Handle(Notification::Clicked, id::kClose, [this] { EndDialog(DialogResult::Ok); });
}

std::string CControlPointsDlg::Text(int id) const
{
    return std::string(m_language.Text(id));
}

bool CControlPointsDlg::OnInitDialog()
{
    Dialog::OnInitDialog();
    const std::string systems[] = {systems::SystemName(m_from), systems::SystemName(m_to)};
    GetWindow().SetCaption(text::Format(Text(text::caption::kControlPointsTitle), systems));
    Item(id::kPairsFileLabel).SetText(Text(text::caption::kPairsFile));
    Item(id::kModelLabel).SetText(Text(text::caption::kModel));
    Item(id::kKeepAll).SetText(Text(text::caption::kKeepAll));
    Item(id::kFit).SetText(Text(text::caption::kFitButton));
    Item(id::kSaveLocal).SetText(Text(text::caption::kSaveLocal));
    Item(id::kClose).SetText(Text(text::caption::kClose));
    ComboBox models = Item<ComboBox>(id::kModel);
    // Entries go in by the order of kModels, since OnFit uses the selected index directly as an
    // index into that array.
    for (const fit::LocalModel model : kModels)
        models.AddItem(fit::ModelText(model, m_language));
    models.Select(0);
    Item(id::kFit).Enable(false);
    Item(id::kSaveLocal).Enable(false);
    return true;
}

void CControlPointsDlg::OnBrowse()
{
    const std::optional<std::string> path =
        ChooseFile({FileChooserRequest::Purpose::Open, Text(text::caption::kPairsFile),
                    "CSV, TXT (*.csv;*.txt)|*.csv;*.txt|* (*.*)|*.*||", ""});
    if (!path)
        return;
    m_strPairs = *path;
    Item(id::kPairsFile).SetText(m_strPairs);
    // Stays enabled even if the points are refused, so the user can correct the file and fit it
    // again.
    Item(id::kFit).Enable(true);
    OnFit();
}

void CControlPointsDlg::OnOptionChanged()
{
    // Before a file is chosen there is nothing to fit; the options wait in their controls, where
    // the first OnFit reads them.
    if (!m_strPairs.empty())
        OnFit();
}

// The report, or the message refusing the points, in the report's place.
void CControlPointsDlg::OnFit()
{
    // Dropped before anything is read, so that both early returns below leave no fit of earlier
    // points or options to be saved.
    m_fit.reset();
    Item(id::kSaveLocal).Enable(false);
    const int selected = Item<ComboBox>(id::kModel).Selection();
    // A negative selection falls back to entry 0, Helmert; index 2, for example, gives Affine.
    const fit::LocalModel model = kModels[static_cast<std::size_t>(selected < 0 ? 0 : selected)];
    const fit::ControlPoints points = fit::ReadControlPoints(m_strPairs);
    if (points.refusal) {
        Item(id::kReport).SetText(points.refusal->Text(m_language));
        return;
    }
    fit::FitOutcome outcome = fit::FitControlPoints(points.points, files::SystemOf(m_from), files::SystemOf(m_to),
                                                    model, Item<CheckBox>(id::kKeepAll).IsChecked(), m_strPairs);
    if (outcome.refusal) {
        Item(id::kReport).SetText(outcome.refusal->Text(m_language));
        return;
    }
    m_fit = std::move(outcome.fit);
    Item(id::kReport).SetText(fit::FitReport(*m_fit, systems::SystemName(m_from), systems::SystemName(m_to),
                                             std::filesystem::path(m_strPairs).filename().string(), m_language));
    Item(id::kSaveLocal).Enable(true);
}

void CControlPointsDlg::OnSave()
{
    if (!m_fit)
        return;
    const std::optional<std::string> path = ChooseFile(
        {FileChooserRequest::Purpose::Save, Text(text::caption::kSaveLocal), "JSON (*.json)|*.json||", "json"});
    if (!path)
        return;
    try {
        if (files::ReplacingFile::TargetExists(*path)) {
            // An existing file may be replaced only if it opens as a local file. The check comes
            // before the overwrite question, so picking some other JSON file ends with a message
            // and leaves it untouched.
            if (fit::OpenLocalFile(*path).refusal) {
                MessageBox(files::FileMessage{.path = *path, .what = text::kNotALocalToReplace, .values = {}}.Text(
                               m_language),
                           MessageBoxStyle::Ok);
                return;
            }
            if (MessageBox(Text(text::kAskOverwrite), MessageBoxStyle::YesNoExclamation) != DialogResult::Yes)
                return;
        }
        // Both systems go into the file with the fit, which was computed between them.
        fit::SaveLocalFile(*path, *m_fit, m_from, m_to);
    } catch (const files::FileError& error) {
        MessageBox(error.message().Text(m_language), MessageBoxStyle::Ok);
        return;
    }
    // Reached only after a successful save: a refusal, a No or a FileError leaves the path of the
    // previous save in place.
    m_strSaved = *path;
    const std::string values[] = {*path};
    MessageBox(text::Format(Text(text::kLocalSaved), values), MessageBoxStyle::Ok);
}

}  // namespace orvalis::app
