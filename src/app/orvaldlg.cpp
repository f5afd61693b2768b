#include "app/orvaldlg.h"

#include "app/orvaldlg_template.h"
#include "app/resource.h"
#include "convert/zona.h"
#include "files/string_table.h"

namespace orvalis::app {
namespace {

constexpr int kEveryTab = CCtrlMask::kEveryTab;
constexpr int kPointsTab = COrvalDlg::kPointsTab;

// Default zone entries: Gauss-Boaga West, UTM 33 on the input side and 32 on the output side.
constexpr int kDefaultGbZoneEntry = 0;
constexpr int kDefaultInUtmZoneEntry = 32;
constexpr int kDefaultOutUtmZoneEntry = 31;
constexpr int kRoma40Entry = 1;
constexpr int kEd50Entry = 0;

// " 1" .. " 9", "10" .. "60".
std::string UtmZoneText(int zone)
{
    return (zone < 10 ? " " : "") + std::to_string(zone);
}

}  // namespace

COrvalDlg::COrvalDlg() : Dialog(kMainDialogTemplate), m_hIcon(res::kAppIcon)
{
    Handle(Notification::Clicked, id::kClose, [this] { OnButtonClose(); });
    Handle(Notification::SelectionChanged, id::kTabs, [this] { OnSelchangeTab(); });
    // The user's own pick of a system starts its zone list at the default, as on the output side.
    Handle(Notification::SelectionChanged, id::kInSystem, [this] { OnSelchangeInSystem(true); });
    Handle(Notification::SelectionChanged, id::kOutSystem, [this] { OnSelchangeOutSystem(); });
    Handle(Notification::Clicked, id::kLangEn, [this] { OnLangEn(); });
    Handle(Notification::Clicked, id::kLangIt, [this] { OnLangIt(); });
}

COrvalDlg::~COrvalDlg()
{
    for (std::unique_ptr<CCtrlMask>* mask : {&m_pMaskInGB, &m_pMaskInUTM, &m_pMaskInGeo, &m_pMaskOutGB, &m_pMaskOutUTM,
                                             &m_pMaskOutGeo, &m_pMaskPoints, &m_pMaskFile, &m_pMaskInfo})
        mask->reset();
}

void COrvalDlg::ExchangeValues(DataExchange& exchange)
{
    exchange.Bind(id::kInSystem, m_cmbInSystem);
    exchange.Bind(id::kInGbZone, m_cmbInGbZone);
    exchange.Bind(id::kInUtmZone, m_cmbInUtmZone);
    exchange.Bind(id::kInDatum, m_cmbInDatum);
    exchange.Bind(id::kOutSystem, m_cmbOutSystem);
    exchange.Bind(id::kOutGbZone, m_cmbOutGbZone);
    exchange.Bind(id::kOutUtmZone, m_cmbOutUtmZone);
    exchange.Bind(id::kOutDatum, m_cmbOutDatum);
    exchange.Bind(id::kTabs, m_tabCtrl);
    exchange.Bind(id::kProgress, m_progress);

    exchange.Number(id::kInX, m_dInX);
    exchange.Number(id::kInY, m_dInY);
    exchange.Number(id::kOutX, m_dOutX);
    exchange.Number(id::kOutY, m_dOutY);
    exchange.Number(id::kInLatDeg, m_dInLatDeg);
    exchange.Number(id::kInLatMin, m_dInLatMin);
    exchange.Number(id::kInLatSec, m_dInLatSec);
    exchange.Number(id::kInLonDeg, m_dInLonDeg);
    exchange.Number(id::kInLonMin, m_dInLonMin);
    exchange.Number(id::kInLonSec, m_dInLonSec);
    exchange.Number(id::kOutLatDeg, m_dOutLatDeg);
    exchange.Number(id::kOutLatMin, m_dOutLatMin);
    exchange.Number(id::kOutLatSec, m_dOutLatSec);
    exchange.Number(id::kOutLonDeg, m_dOutLonDeg);
    exchange.Number(id::kOutLonMin, m_dOutLonMin);
    exchange.Number(id::kOutLonSec, m_dOutLonSec);
    exchange.Text(id::kInFile, m_strInFile);
    exchange.Text(id::kOutFile, m_strOutFile);
}

bool COrvalDlg::OnInitDialog()
{
    Dialog::OnInitDialog();
    GetWindow().SetIcon(m_hIcon);
    convert::BuildAreas();

    m_tabCtrl.DeleteAllItems();
    m_tabCtrl.InsertItem(0, "Punti");
    m_tabCtrl.InsertItem(1, "File");
    m_tabCtrl.InsertItem(2, "Info");

    for (ComboBox* list : {&m_cmbInUtmZone, &m_cmbOutUtmZone})
        for (int zone = 1; zone <= 60; ++zone)
            list->AddItem(UtmZoneText(zone));

    m_aDatumCode = {4, 20, 12};
    m_aSystemCode = {31, 0, 1};

    m_btnLangIt = Item<BitmapButton>(id::kLangIt);
    m_btnLangIt.AutoLoad();
    m_btnLangEn = Item<BitmapButton>(id::kLangEn);
    m_btnLangEn.AutoLoad();

    GetWindow().SetCaption("Orvalis 1.1");
    CreateMasks();
    m_nCheckMask = 0xFF;
    InitLanguage();

    m_tabCtrl.Select(kPointsTab);
    m_cmbInSystem.Select(kUtmEntry);
    m_cmbOutSystem.Select(kGeographicEntry);
    m_cmbInDatum.Select(kEd50Entry);
    m_cmbOutDatum.Select(kEd50Entry);

    OnSelchangeOutSystem();
    OnSelchangeInSystem(true);
    ShowPointsTab();
    return true;
}

void COrvalDlg::CreateMasks()
{
    const auto group = [this] { return std::make_unique<CCtrlMask>(m_tabCtrl); };
    m_pMaskInGB = group();
    m_pMaskInGB->AddLabel(Item(id::kInGbEastLabel), kPointsTab);
    m_pMaskInGB->AddLabel(Item(id::kInGbNorthLabel), kPointsTab);
    m_pMaskInGB->AddLabel(Item(id::kInZoneLabel), kEveryTab);
    m_pMaskInGB->AddCombo(Item(id::kInGbZone), kEveryTab);

    m_pMaskInUTM = group();
    m_pMaskInUTM->AddLabel(Item(id::kInUtmEastLabel), kPointsTab);
    m_pMaskInUTM->AddLabel(Item(id::kInUtmNorthLabel), kPointsTab);
    m_pMaskInUTM->AddLabel(Item(id::kInZoneLabel), kEveryTab);
    m_pMaskInUTM->AddCombo(Item(id::kInUtmZone), kEveryTab);

    m_pMaskInGeo = group();
    for (int label : {id::kInLonLabel, id::kInLatLabel, id::kInDegHead, id::kInMinHead, id::kInSecHead})
        m_pMaskInGeo->AddLabel(Item(label), kPointsTab);
    for (int edit : {id::kInLonDeg, id::kInLonMin, id::kInLonSec, id::kInLatDeg, id::kInLatMin, id::kInLatSec})
        m_pMaskInGeo->AddEdit(Item(edit), kPointsTab);

    m_pMaskOutGB = group();
    m_pMaskOutGB->AddLabel(Item(id::kOutGbEastLabel), kPointsTab);
    m_pMaskOutGB->AddLabel(Item(id::kOutGbNorthLabel), kPointsTab);
    m_pMaskOutGB->AddLabel(Item(id::kOutZoneLabel), kEveryTab);
    m_pMaskOutGB->AddCombo(Item(id::kOutGbZone), kEveryTab);

    m_pMaskOutUTM = group();
    m_pMaskOutUTM->AddLabel(Item(id::kOutUtmEastLabel), kPointsTab);
    m_pMaskOutUTM->AddLabel(Item(id::kOutUtmNorthLabel), kPointsTab);
    m_pMaskOutUTM->AddLabel(Item(id::kOutZoneLabel), kEveryTab);
    m_pMaskOutUTM->AddCombo(Item(id::kOutUtmZone), kEveryTab);

    m_pMaskOutGeo = group();
    for (int label : {id::kOutLonLabel, id::kOutLatLabel, id::kOutDegHead, id::kOutMinHead, id::kOutSecHead})
        m_pMaskOutGeo->AddLabel(Item(label), kPointsTab);
    for (int edit : {id::kOutLonDeg, id::kOutLonMin, id::kOutLonSec, id::kOutLatDeg, id::kOutLatMin, id::kOutLatSec})
        m_pMaskOutGeo->AddEdit(Item(edit), kPointsTab);

    m_pMaskPoints = group();
    for (int edit : {id::kInX, id::kInY, id::kOutX, id::kOutY})
        m_pMaskPoints->AddEdit(Item(edit), kEveryTab);
    for (int button :
         {id::kInPoint, id::kOutPoint, id::kConvert, id::kCopyToInput, id::kPaste, id::kCopyInput, id::kCopyOutput})
        m_pMaskPoints->AddButton(Item(button), kEveryTab);

    m_pMaskFile = group();
    m_pMaskFile->AddLabel(Item(id::kInFileLabel), kEveryTab);
    m_pMaskFile->AddLabel(Item(id::kOutFileLabel), kEveryTab);
    m_pMaskFile->AddEdit(Item(id::kInFile), kEveryTab);
    m_pMaskFile->AddEdit(Item(id::kOutFile), kEveryTab);
    for (int button : {id::kConvert, id::kBrowseInput, id::kBrowseOutput})
        m_pMaskFile->AddButton(Item(button), kEveryTab);
    m_pMaskFile->AddOther(Item(id::kProgress), kEveryTab);

    m_pMaskInfo = group();
    m_pMaskInfo->AddLabel(Item(id::kLogo), kEveryTab);
}

void COrvalDlg::OnSelchangeTab()
{
    m_bTabSwitching = true;
    OnSelchangeOutSystem();
    OnSelchangeInSystem(true);
    switch (m_tabCtrl.Selection()) {
        case kPointsTab:
            ShowPointsTab();
            break;
        case kFileTab:
            ShowFileTab();
            m_progress.SetPosition(0);
            break;
        case kInfoTab:
            ShowInfoTab();
            break;
    }
    m_bTabSwitching = false;
}

// Interface language ----------------------------------------------------------

const std::string& COrvalDlg::LoadText(std::string& buffer, int id) const
{
    buffer = text::LoadString(id);
    return buffer;
}

DialogResult COrvalDlg::ShowMessage(int id)
{
    std::string text;
    return MessageBox(LoadText(text, id + m_nLangOffset), MessageBoxStyle::Ok);
}

void COrvalDlg::ApplyLanguage(int offset)
{
    m_nLangOffset = offset;
    std::string buffer;
    const auto text = [&](int id) -> const std::string& { return LoadText(buffer, id + offset); };
    const auto label = [&](int control, int id) { Item(control).SetText(text(id)); };

    label(id::kPaste, 501);
    label(id::kCopyInput, 502);
    label(id::kCopyOutput, 502);
    label(id::kCopyToInput, 503);
    label(id::kConvert, 504);
    label(id::kInPoint, 505);
    label(id::kOutPoint, 506);
    label(id::kClose, 507);

    m_tabCtrl.SetItemText(0, text(509));

    label(id::kInZoneLabel, 518);
    label(id::kInGbEastLabel, 514);
    label(id::kInGbNorthLabel, 515);
    label(id::kInUtmEastLabel, 512);
    label(id::kInUtmNorthLabel, 513);
    label(id::kInLonLabel, 510);
    label(id::kInLatLabel, 511);

    label(id::kOutZoneLabel, 518);
    label(id::kOutGbEastLabel, 514);
    label(id::kOutGbNorthLabel, 515);
    label(id::kOutUtmEastLabel, 512);
    label(id::kOutUtmNorthLabel, 513);
    label(id::kOutLonLabel, 510);
    label(id::kOutLatLabel, 511);

    label(id::kConvertFromLabel, 516);
    label(id::kConvertToLabel, 517);
    label(id::kInFileLabel, 519);
    label(id::kOutFileLabel, 520);
    label(id::kInDegHead, 521);
    label(id::kOutDegHead, 521);

    for (ComboBox* list : {&m_cmbInSystem, &m_cmbOutSystem}) {
        const int selected = list->Selection();
        list->DeleteItem(kGeographicEntry);
        list->InsertItem(kGeographicEntry, text(522));
        list->Select(selected);
    }
    for (ComboBox* list : {&m_cmbInGbZone, &m_cmbOutGbZone}) {
        const int selected = list->Selection();
        list->DeleteAllItems();
        list->AddItem(text(523));
        list->AddItem(text(524));
        list->Select(selected);
    }

    label(id::kInParameters, 525);
    label(id::kOutParameters, 526);
}

void COrvalDlg::InitLanguage()
{
    m_btnLangIt.Show(false);
    m_btnLangEn.Show(true);
    ApplyLanguage(text::kItalian);
}

void COrvalDlg::OnLangEn()
{
    m_btnLangEn.Show(false);
    m_btnLangIt.Show(true);
    ApplyLanguage(text::kEnglish);
    GetWindow().Redraw();
}

void COrvalDlg::OnLangIt()
{
    m_btnLangIt.Show(false);
    m_btnLangEn.Show(true);
    ApplyLanguage(text::kItalian);
    GetWindow().Redraw();
}

// Selectors -------------------------------------------------------------------

// Every side hides the groups of the other systems before showing its own:
// the zone captions belong to two groups each and must end visible.

void COrvalDlg::OnSelchangeInSystem(bool reset)
{
    switch (m_cmbInSystem.Selection()) {
        case kGaussBoagaEntry:
            ShowInGaussBoaga(reset);
            break;
        case kGeographicEntry:
            // Grid coordinates left in the fields become 0 rather than an angle out of range.
            if (!m_bTabSwitching) {
                if (m_dInX <= -180 || m_dInX >= 360) {
                    ReadFields();
                    ResetInputField(id::kInX, m_dInX);
                }
                if (m_dInY <= -90 || m_dInY >= 90)
                    ResetInputField(id::kInY, m_dInY);
            }
            ShowInGeographic();
            break;
        case kUtmEntry:
            ShowInUtm(reset);
            break;
    }
}

void COrvalDlg::ResetInputField(int id, double& value)
{
    Edit field = Item<Edit>(id);
    field.SetFocus();
    field.SelectAll();
    field.ReplaceSelection("0");
    value = 0;
}

void COrvalDlg::OnSelchangeOutSystem()
{
    switch (m_cmbOutSystem.Selection()) {
        case kGaussBoagaEntry:
            ShowOutGaussBoaga();
            break;
        case kGeographicEntry:
            ShowOutGeographic();
            break;
        case kUtmEntry:
            ShowOutUtm();
            break;
    }
}

void COrvalDlg::ShowInGaussBoaga(bool reset)
{
    m_pMaskInGeo->Hide();
    m_pMaskInUTM->Hide();
    m_pMaskInGB->Show();
    if (reset)
        m_cmbInGbZone.Select(kDefaultGbZoneEntry);
    m_cmbInDatum.Select(kRoma40Entry);
    m_cmbInDatum.Enable(false);
}

void COrvalDlg::ShowInGeographic()
{
    m_pMaskInUTM->Hide();
    m_pMaskInGB->Hide();
    m_pMaskInGeo->Show();
    m_cmbInDatum.Enable(true);
}

void COrvalDlg::ShowInUtm(bool reset)
{
    m_pMaskInGeo->Hide();
    m_pMaskInGB->Hide();
    m_pMaskInUTM->Show();
    if (reset)
        m_cmbInUtmZone.Select(kDefaultInUtmZoneEntry);
    m_cmbInDatum.Enable(true);
}

void COrvalDlg::ShowOutGaussBoaga()
{
    m_pMaskOutGeo->Hide();
    m_pMaskOutUTM->Hide();
    m_pMaskOutGB->Show();
    m_cmbOutGbZone.Select(kDefaultGbZoneEntry);
    m_cmbOutDatum.Select(kRoma40Entry);
    m_cmbOutDatum.Enable(false);
}

void COrvalDlg::ShowOutGeographic()
{
    m_pMaskOutUTM->Hide();
    m_pMaskOutGB->Hide();
    m_pMaskOutGeo->Show();
    m_cmbOutDatum.Enable(true);
}

void COrvalDlg::ShowOutUtm()
{
    m_pMaskOutGeo->Hide();
    m_pMaskOutGB->Hide();
    m_pMaskOutUTM->Show();
    m_cmbOutUtmZone.Select(kDefaultOutUtmZoneEntry);
    m_cmbOutDatum.Enable(true);
}

// Convert belongs to both the Points and the File group: hiding comes first.

void COrvalDlg::ShowPointsTab()
{
    m_pMaskInfo->Hide();
    m_pMaskFile->Hide();
    m_pMaskPoints->Show();
}

void COrvalDlg::ShowFileTab()
{
    m_pMaskInfo->Hide();
    m_pMaskPoints->Hide();
    m_pMaskFile->Show();
}

void COrvalDlg::ShowInfoTab()
{
    m_pMaskFile->Hide();
    m_pMaskPoints->Hide();
    m_pMaskInfo->Show();
}

int COrvalDlg::GetInZone(int systemIndex) const
{
    switch (systemIndex) {
        case kGaussBoagaEntry:
            return m_cmbInGbZone.Selection() + 32;
        case kUtmEntry:
            return m_cmbInUtmZone.Selection() + 1;
        default:
            return 0;
    }
}

}  // namespace orvalis::app
