/*
 * Runs the main window: binds its fields to members, converts a typed point and serves the
 * presenters of points, files and grids. A conversion takes the fields into members with
 * ReadFields, works on the members and shows them with WriteFields. Decimal degrees and degrees,
 * minutes and seconds are two forms of one input angle, and the form just left rewrites the other.
 * m_nCheckMask and m_bTabSwitching quiet the focus checks while the code itself moves the focus or
 * hides fields. OnInitDialog builds presenters, groups and texts in an order that later steps
 * depend on.
 */
#include "app/orvaldlg.h"

#include <cctype>
#include <cmath>
#include <functional>
#include <limits>
#include <utility>
#include <vector>

#include "app/grids_presenter.h"
#include "app/orvaldlg_template.h"
#include "app/resource.h"
#include "convert/method.h"
#include "convert/zona.h"
#include "entry/dms.h"
#include "entry/number_text.h"
#include "files/conversion_frame.h"
#include "files/declared_system.h"
#include "files/file_error.h"
#include "options/conversion_options.h"
#include "systems/names.h"
#include "text/captions.h"
#include "text/messages.h"
#include "text/string_table.h"
#include "text/text_error.h"

namespace orvalis::app {
namespace {

constexpr int kEveryTab = CCtrlMask::kEveryTab;
constexpr int kPointsTab = COrvalDlg::kPointsTab;

namespace caption = text::caption;
using files::EntryOf;
using files::GbZone;
using files::PanelDatum;
using files::PanelSystem;


// Default UTM zones: 33 on the input side, 32 on the output side.
constexpr int kDefaultInUtmZoneEntry = files::EntryOfUtmZone(33);
constexpr int kDefaultOutUtmZoneEntry = files::EntryOfUtmZone(32);

// " 1" .. " 9", "10" .. "60".
std::string UtmZoneText(int zone)
{
    return (zone < 10 ? " " : "") + std::to_string(zone);
}

// Input fields checked when the user leaves them, with their bits in m_nCheckMask.
constexpr std::uint8_t kCheckEveryField = 0xFF;
// The eight bits are distinct and together fill the byte, so kCheckEveryField is exactly their
// union. A ninth checked field would need a wider mask type.
constexpr std::pair<int, std::uint8_t> kCheckBits[] = {
    {id::kInX, 0x01},      {id::kInY, 0x02},      {id::kInLonDeg, 0x04}, {id::kInLonMin, 0x08},
    {id::kInLonSec, 0x10}, {id::kInLatDeg, 0x20}, {id::kInLatMin, 0x40}, {id::kInLatSec, 0x80},
};

// A field outside the table gets 0, and 0 tested against the mask is false whatever the mask
// holds: such a field is not checked.
std::uint8_t CheckBit(int field)
{
    for (const auto& [id, bit] : kCheckBits)
        if (id == field)
            return bit;
    return 0;
}

bool IsLonDmsField(int field)
{
    return field == id::kInLonDeg || field == id::kInLonMin || field == id::kInLonSec;
}

bool IsLatDmsField(int field)
{
    return field == id::kInLatDeg || field == id::kInLatMin || field == id::kInLatSec;
}

// The caption that names the angle of an input field in messages.
int AngleCaption(int field)
{
    // Whatever is not a longitude field counts as latitude, so this is meant for the eight checked
    // input fields alone.
    return field == id::kInX || IsLonDmsField(field) ? caption::kLongitude : caption::kLatitude;
}

// "Latitudine: inserire un numero ...": the message after the name, its first letter lowered.
std::string NamedMessage(std::string_view name, std::string_view message)
{
    std::string text = std::string(name) + ": " + std::string(message);
    // The 2 skips the ": " put between name and message. With "Latitudine", 10 characters long,
    // the message starts at index 12, and the "I" of "Inserire" there becomes "i". An empty
    // message ends the text at that index, which the test below allows for.
    const std::size_t first = name.size() + 2;
    if (first < text.size())
        text[first] = static_cast<char>(std::tolower(static_cast<unsigned char>(text[first])));
    // The cast to unsigned char in the step above is needed because std::tolower is undefined for
    // negative values, which a plain char can hold for accented letters.
    return text;
}

void SetDms(const entry::Dms& dms, double& degrees, double& minutes, double& seconds)
{
    degrees = dms.degrees;
    minutes = dms.minutes;
    seconds = dms.seconds;
}

// Beyond either end of the range: a grid coordinate left in a field that now
// takes an angle. A value that is no number is not beyond.
bool IsBeyond(double value, const entry::ValueRange& range)
{
    // A value equal to either end already counts as beyond. Both comparisons are false for NaN,
    // which gives the result promised above.
    return value <= range.lower || value >= range.upper;
}

}  // namespace

// The presenters do not exist yet while the handlers are registered: OnInitDialog creates them.
// The lambdas capture the dialog and follow m_pFiles, m_pPoints and m_pGrids only when a
// notification arrives.
COrvalDlg::COrvalDlg() : Dialog(kMainDialogTemplate), m_hIcon(res::kAppIcon)
{
    // Close and Convert (then Cancel) stop a running file conversion; no other handler runs meanwhile.
    Handle(Notification::Clicked, id::kClose, [this] { OnButtonClose(); }, WhileBusy::Runs);
    Handle(Notification::SelectionChanged, id::kTabs, [this] { OnSelchangeTab(); });
    // The user's own pick of a system starts its zone list at the default, as on the output side.
    Handle(Notification::SelectionChanged, id::kInSystem, [this] { OnSelchangeInSystem(true); });
    Handle(Notification::SelectionChanged, id::kOutSystem, [this] { OnSelchangeOutSystem(true); });
    for (int list : {id::kInGbZone, id::kInUtmZone, id::kInDatum, id::kOutGbZone, id::kOutUtmZone, id::kOutDatum})
        Handle(Notification::SelectionChanged, list, [this] { OnSelchangeZoneOrDatum(); });
    Handle(Notification::Clicked, id::kLangEn, [this] { OnLangEn(); });
    Handle(Notification::Clicked, id::kLangIt, [this] { OnLangIt(); });

    Handle(Notification::Clicked, id::kConvert, [this] { OnConvert(); }, WhileBusy::Runs);
    Handle(Notification::Clicked, id::kCopyToInput, [this] { OnCopyToInput(); });
    Handle(Notification::Clicked, id::kPaste, [this] { OnPaste(); });
    Handle(Notification::Clicked, id::kCopyInput, [this] { OnCopyInput(); });
    Handle(Notification::Clicked, id::kCopyOutput, [this] { OnCopyOutput(); });
    Handle(Notification::Clicked, id::kBrowseInput, [this] { OnBrowseInput(); });
    Handle(Notification::Clicked, id::kBrowseOutput, [this] { OnBrowseOutput(); });
    Handle(Notification::Clicked, id::kAddGrid, [this] { m_pGrids->OnAddGrid(); });
    Handle(Notification::Clicked, id::kRemoveGrid, [this] { m_pGrids->OnRemoveGrid(); });
    Handle(Notification::SelectionChanged, id::kDecimals, [this] { m_pPoints->OnSelchangeDecimals(); });
    Handle(Notification::Clicked, id::kLoadLocal, [this] { m_pGrids->OnLoadLocal(); });
    Handle(Notification::SelectionChanged, id::kLocalChoice, [this] { m_pGrids->OnSelchangeLocal(); });
    Handle(Notification::Clicked, id::kControlPoints,
           [this] { m_pGrids->OnControlPoints(InputPanel(), OutputPanel()); });
    Handle(Notification::Clicked, id::kLoadGeoid, [this] { m_pGrids->OnLoadGeoid(); });
    Handle(Notification::SelectionChanged, id::kGeoidChoice, [this] { m_pGrids->OnSelchangeGeoid(); });
    Handle(Notification::Clicked, id::kKeepHeights, [this] { m_pGrids->OnKeepHeights(); });

    Handle(Notification::FocusLost, id::kInX, [this] { OnKillfocusInX(); });
    Handle(Notification::FocusLost, id::kInY, [this] { OnKillfocusInY(); });
    Handle(Notification::FocusLost, id::kInLatDeg, [this] { OnKillfocusInLatDeg(); });
    Handle(Notification::FocusLost, id::kInLatMin, [this] { OnKillfocusInLatMin(); });
    Handle(Notification::FocusLost, id::kInLatSec, [this] { OnKillfocusInLatSec(); });
    Handle(Notification::FocusLost, id::kInLonDeg, [this] { OnKillfocusInLonDeg(); });
    Handle(Notification::FocusLost, id::kInLonMin, [this] { OnKillfocusInLonMin(); });
    Handle(Notification::FocusLost, id::kInLonSec, [this] { OnKillfocusInLonSec(); });
    Handle(Notification::FocusLost, id::kColumns, [this] { m_pFiles->OnKillfocusColumns(); });
    // Only this field's text is taken, without an exchange of all the values, because
    // InputFileChosen works from m_strInFile alone.
    Handle(Notification::FocusLost, id::kInFile, [this] {
        m_strInFile = Item(id::kInFile).GetText();
        InputFileChosen();
    });
}

// The groups were built around m_tabCtrl and the dialog's controls. Resetting them in the
// destructor's body releases them before any member of the dialog is destroyed, whatever order the
// members are declared in.
COrvalDlg::~COrvalDlg()
{
    for (std::unique_ptr<CCtrlMask>* mask :
         {&m_pMaskInGB, &m_pMaskInUTM, &m_pMaskInGeo, &m_pMaskInItaly, &m_pMaskOutGB, &m_pMaskOutUTM, &m_pMaskOutGeo,
          &m_pMaskOutItaly, &m_pMaskPoints, &m_pMaskFile, &m_pMaskInfo, &m_pMaskGrids})
        mask->reset();
}

// Uses m_pPoints and m_pFiles without a test, so both have to exist before the first exchange of
// values. A new field needs its line here, or its member and the text on screen drift apart.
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

    // The output fields only show results: reading them back could only stop
    // the reading of the user's fields at a point the engine could not convert (NaN).
    exchange.Number(id::kInX, m_dInX);
    exchange.Number(id::kInY, m_dInY);
    // With the decimals the result was rounded to.
    const std::optional<int> decimals = m_pPoints->ShownDecimals();
    exchange.ReadOnlyNumber(id::kOutX, m_dOutX, decimals);
    exchange.ReadOnlyNumber(id::kOutY, m_dOutY, decimals);
    exchange.Number(id::kInLatDeg, m_dInLatDeg);
    exchange.Number(id::kInLatMin, m_dInLatMin);
    exchange.Number(id::kInLatSec, m_dInLatSec);
    exchange.Number(id::kInLonDeg, m_dInLonDeg);
    exchange.Number(id::kInLonMin, m_dInLonMin);
    exchange.Number(id::kInLonSec, m_dInLonSec);
    exchange.ReadOnlyNumber(id::kOutLatDeg, m_dOutLatDeg);
    exchange.ReadOnlyNumber(id::kOutLatMin, m_dOutLatMin);
    exchange.ReadOnlyNumber(id::kOutLatSec, m_dOutLatSec);
    exchange.ReadOnlyNumber(id::kOutLonDeg, m_dOutLonDeg);
    exchange.ReadOnlyNumber(id::kOutLonMin, m_dOutLonMin);
    exchange.ReadOnlyNumber(id::kOutLonSec, m_dOutLonSec);
    exchange.Text(id::kInFile, m_strInFile);
    exchange.Text(id::kOutFile, m_strOutFile);
    m_pFiles->ExchangeColumns(exchange);
    // The height may be missing, unlike the coordinates: with no value in m_dInH, ConvertPoint
    // converts the position alone.
    exchange.OptionalNumber(id::kInHeight, m_dInH);
    exchange.ReadOnlyOptionalNumber(id::kOutHeight, m_dOutH, decimals);
}

bool COrvalDlg::ReadsDecimalComma() const
{
    return !m_nLangOffset.IsEnglish();
}

std::string COrvalDlg::NumberRequiredText() const
{
    std::string text;
    // LoadText returns a reference to the local buffer; the return by value copies the text before
    // the buffer goes.
    return LoadText(text, m_nLangOffset.Id(text::kNumberRequired));
}

// During a file conversion, cancelling only asks it to stop and leaves the dialog open. The dialog
// closes by a cancel that comes when nothing is running.
void COrvalDlg::OnCancel()
{
    if (Busy())
        m_pFiles->RequestStop();
    else
        Dialog::OnCancel();
}

// The order matters: file and points presenters, base initialization, tabs and lists, grids
// presenter, groups, language, selections, and last the stored settings. Each step uses what
// earlier ones made; the comments below name the ties that are easy to break.
bool COrvalDlg::OnInitDialog()
{
    FileTabHost& host = *this;
    m_pFiles = std::make_unique<FilesPresenter>(GetWindow(), m_nLangOffset, host, m_strInFile, m_strOutFile);
    // The presenter gets the output fields' IDs with the addresses of the dialog's members, so the
    // members have to outlive it. The frame is passed as a callback because the panels change
    // after this point.
    m_pPoints = std::make_unique<PointsPresenter>(
        GetWindow(), m_nLangOffset,
        PointsPresenter::OutputValues{std::pair{id::kOutX, &m_dOutX},
                                      {id::kOutY, &m_dOutY},
                                      {id::kOutLonDeg, &m_dOutLonDeg},
                                      {id::kOutLonMin, &m_dOutLonMin},
                                      {id::kOutLonSec, &m_dOutLonSec},
                                      {id::kOutLatDeg, &m_dOutLatDeg},
                                      {id::kOutLatMin, &m_dOutLatMin},
                                      {id::kOutLatSec, &m_dOutLatSec}},
        m_dOutH, [this] { return CurrentOutputFrame(); });
    // Comes after the two presenters above, which ExchangeValues follows without testing them for
    // null.
    Dialog::OnInitDialog();
    GetWindow().SetIcon(m_hIcon);
    convert::BuildAreas();

    // The tabs' positions have to agree with the kPointsTab to kGridsTab constants, because
    // ShowTab uses a tab's number as an index. ApplyLanguage later renames Points and Grids; the
    // names "File" and "Info" serve both languages.
    m_tabCtrl.DeleteAllItems();
    m_tabCtrl.InsertItem(kPointsTab, "Punti");
    m_tabCtrl.InsertItem(kFileTab, "File");
    m_tabCtrl.InsertItem(kInfoTab, "Info");
    m_tabCtrl.InsertItem(kGridsTab, "Griglie");

    // Filled once for both sides: zone numbers read the same in both languages, so ApplyLanguage
    // does not rebuild these lists as it does the Gauss-Boaga ones.
    for (ComboBox* list : {&m_cmbInUtmZone, &m_cmbOutUtmZone})
        for (int entry = 0; entry < 60; ++entry)
            list->AddItem(UtmZoneText(files::UtmZoneAt(entry)));
    m_pPoints->FillDecimals();

    m_aDatumCode = files::kDatumCode;
    m_aSystemCode = files::kSystemCode;

    m_btnLangIt = Item<BitmapButton>(id::kLangIt);
    m_btnLangIt.AutoLoad();
    m_btnLangEn = Item<BitmapButton>(id::kLangEn);
    m_btnLangEn.AutoLoad();

    GetWindow().SetCaption("Orvalis 1.1");
    // Has to exist before InitLanguage, because ApplyLanguage calls into it. Its callback follows
    // m_pPoints, which was created above.
    m_pGrids = std::make_unique<GridsPresenter>(GetWindow(), m_nLangOffset, [this] { m_pPoints->ClearStale(); });
    CreateMasks();
    m_nCheckMask = 0xFF;
    // Fills the Gauss-Boaga zone lists and renames entries of the system lists, so it comes before
    // the selections below, which need those entries in place.
    InitLanguage();

    m_tabCtrl.Select(kPointsTab);
    m_cmbInSystem.Select(EntryOf(PanelSystem::Utm));
    m_cmbOutSystem.Select(EntryOf(PanelSystem::Geographic));
    m_cmbInDatum.Select(EntryOf(PanelDatum::Ed50));
    m_cmbOutDatum.Select(EntryOf(PanelDatum::Ed50));

    // The selections above are followed by direct calls of the handlers, which show each system's
    // group. With true, both sides start at their default zones, UTM 33 for input and 32 for
    // output.
    OnSelchangeOutSystem(true);
    OnSelchangeInSystem(true);
    ShowPointsTab();
    // The stored settings come last: the lists take their first entries in the current language,
    // and loading a geoid runs the callback, which needs the panels already selected.
    m_pGrids->LoadStored();
    m_pPoints->LoadStoredDecimals();
    m_pFiles->LoadStoredColumns();
    return true;
}

// The unit labels beside a side's two coordinate fields, shown with the system's group.
void COrvalDlg::AddUnits(CCtrlMask& mask, int xUnit, int yUnit)
{
    mask.AddLabel(Item(xUnit), kPointsTab);
    mask.AddLabel(Item(yUnit), kPointsTab);
}

// One control may belong to several groups: id::kInXMetres is in the Gauss-Boaga, UTM and Italy
// groups of the input side, and id::kConvert in those of Points and File. Whoever shows a group
// therefore hides the others first. Labels of one system are tied to the Points tab, while zone
// labels and lists use kEveryTab, as the zone matters to files too.
void COrvalDlg::CreateMasks()
{
    const auto group = [this] { return std::make_unique<CCtrlMask>(m_tabCtrl); };
    m_pMaskInGB = group();
    m_pMaskInGB->AddLabel(Item(id::kInGbEastLabel), kPointsTab);
    m_pMaskInGB->AddLabel(Item(id::kInGbNorthLabel), kPointsTab);
    AddUnits(*m_pMaskInGB, id::kInXMetres, id::kInYMetres);
    m_pMaskInGB->AddLabel(Item(id::kInZoneLabel), kEveryTab);
    m_pMaskInGB->AddCombo(Item(id::kInGbZone), kEveryTab);

    m_pMaskInUTM = group();
    m_pMaskInUTM->AddLabel(Item(id::kInUtmEastLabel), kPointsTab);
    m_pMaskInUTM->AddLabel(Item(id::kInUtmNorthLabel), kPointsTab);
    AddUnits(*m_pMaskInUTM, id::kInXMetres, id::kInYMetres);
    m_pMaskInUTM->AddLabel(Item(id::kInZoneLabel), kEveryTab);
    m_pMaskInUTM->AddCombo(Item(id::kInUtmZone), kEveryTab);

    m_pMaskInGeo = group();
    for (int label : {id::kInLonLabel, id::kInLatLabel, id::kInDegHead, id::kInMinHead, id::kInSecHead})
        m_pMaskInGeo->AddLabel(Item(label), kPointsTab);
    AddUnits(*m_pMaskInGeo, id::kInXDegrees, id::kInYDegrees);
    for (int edit : {id::kInLonDeg, id::kInLonMin, id::kInLonSec, id::kInLatDeg, id::kInLatMin, id::kInLatSec})
        m_pMaskInGeo->AddEdit(Item(edit), kPointsTab);

    m_pMaskInItaly = group();
    m_pMaskInItaly->AddLabel(Item(id::kInItalyEastLabel), kPointsTab);
    m_pMaskInItaly->AddLabel(Item(id::kInItalyNorthLabel), kPointsTab);
    AddUnits(*m_pMaskInItaly, id::kInXMetres, id::kInYMetres);

    m_pMaskOutGB = group();
    m_pMaskOutGB->AddLabel(Item(id::kOutGbEastLabel), kPointsTab);
    m_pMaskOutGB->AddLabel(Item(id::kOutGbNorthLabel), kPointsTab);
    AddUnits(*m_pMaskOutGB, id::kOutXMetres, id::kOutYMetres);
    m_pMaskOutGB->AddLabel(Item(id::kOutZoneLabel), kEveryTab);
    m_pMaskOutGB->AddCombo(Item(id::kOutGbZone), kEveryTab);

    m_pMaskOutUTM = group();
    m_pMaskOutUTM->AddLabel(Item(id::kOutUtmEastLabel), kPointsTab);
    m_pMaskOutUTM->AddLabel(Item(id::kOutUtmNorthLabel), kPointsTab);
    AddUnits(*m_pMaskOutUTM, id::kOutXMetres, id::kOutYMetres);
    m_pMaskOutUTM->AddLabel(Item(id::kOutZoneLabel), kEveryTab);
    m_pMaskOutUTM->AddCombo(Item(id::kOutUtmZone), kEveryTab);

    m_pMaskOutGeo = group();
    for (int label : {id::kOutLonLabel, id::kOutLatLabel, id::kOutDegHead, id::kOutMinHead, id::kOutSecHead})
        m_pMaskOutGeo->AddLabel(Item(label), kPointsTab);
    AddUnits(*m_pMaskOutGeo, id::kOutXDegrees, id::kOutYDegrees);
    for (int edit : {id::kOutLonDeg, id::kOutLonMin, id::kOutLonSec, id::kOutLatDeg, id::kOutLatMin, id::kOutLatSec})
        m_pMaskOutGeo->AddEdit(Item(edit), kPointsTab);

    m_pMaskOutItaly = group();
    m_pMaskOutItaly->AddLabel(Item(id::kOutItalyEastLabel), kPointsTab);
    m_pMaskOutItaly->AddLabel(Item(id::kOutItalyNorthLabel), kPointsTab);
    AddUnits(*m_pMaskOutItaly, id::kOutXMetres, id::kOutYMetres);

    // The decimal coordinate and height fields belong to the tab's group, not to a system's,
    // because every system uses them; only the labels, units and angle fields around them change
    // with the system.
    m_pMaskPoints = group();
    for (int edit : {id::kInX, id::kInY, id::kOutX, id::kOutY, id::kInHeight, id::kOutHeight})
        m_pMaskPoints->AddEdit(Item(edit), kEveryTab);
    for (int label : {id::kInHeightLabel, id::kInHeightMetres, id::kOutHeightLabel, id::kOutHeightMetres})
        m_pMaskPoints->AddLabel(Item(label), kEveryTab);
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
    m_pMaskFile->AddLabel(Item(id::kColumnsLabel), kEveryTab);
    m_pMaskFile->AddEdit(Item(id::kColumns), kEveryTab);
    m_pMaskFile->AddLabel(Item(id::kColumnsHint), kEveryTab);
    m_pMaskFile->AddLabel(Item(id::kSeveralFilesHint), kEveryTab);

    m_pMaskPoints->AddLabel(Item(id::kMethod), kEveryTab);
    // The decimals serve points and files alike.
    for (CCtrlMask* mask : {m_pMaskPoints.get(), m_pMaskFile.get()}) {
        mask->AddLabel(Item(id::kDecimalsLabel), kEveryTab);
        mask->AddCombo(Item(id::kDecimals), kEveryTab);
    }

    m_pMaskInfo = group();
    m_pMaskInfo->AddLabel(Item(id::kLogo), kEveryTab);
    m_pMaskInfo->AddLabel(Item(id::kInfoText), kEveryTab);

    m_pMaskGrids = group();
    m_pMaskGrids->AddLabel(Item(id::kGridFilesLabel), kEveryTab);
    m_pMaskGrids->AddCombo(Item(id::kGridFiles), kEveryTab);
    m_pMaskGrids->AddButton(Item(id::kAddGrid), kEveryTab);
    m_pMaskGrids->AddButton(Item(id::kRemoveGrid), kEveryTab);
    m_pMaskGrids->AddLabel(Item(id::kLocalLabel), kEveryTab);
    m_pMaskGrids->AddCombo(Item(id::kLocalChoice), kEveryTab);
    m_pMaskGrids->AddButton(Item(id::kLoadLocal), kEveryTab);
    m_pMaskGrids->AddButton(Item(id::kControlPoints), kEveryTab);
    m_pMaskGrids->AddLabel(Item(id::kLocalSummary), kEveryTab);
    m_pMaskGrids->AddLabel(Item(id::kGeoidLabel), kEveryTab);
    m_pMaskGrids->AddCombo(Item(id::kGeoidChoice), kEveryTab);
    m_pMaskGrids->AddButton(Item(id::kLoadGeoid), kEveryTab);
    m_pMaskGrids->AddButton(Item(id::kKeepHeights), kEveryTab);
}

void COrvalDlg::OnSelchangeTab()
{
    // A degrees, minutes or seconds field that holds the focus is about to be
    // hidden: it is left now, while a refusal can still put the focus back
    // into a visible field, and what was typed there is not lost.
    LeaveFocusedDmsField();
    // Hiding a field can take the focus from it. While this flag is set, ChecksDecimalField and
    // LeaveDmsField turn the checks away, and OnSelchangeInSystem neither resets coordinates nor
    // recomputes angles.
    m_bTabSwitching = true;
    // The systems are applied again; the zones the user chose stay.
    OnSelchangeOutSystem(false);
    OnSelchangeInSystem(false);
    const int tab = m_tabCtrl.Selection();
    // ShowTab uses the number as an array index without testing it, so a selection outside the
    // four tabs, such as none at all, is kept out here.
    if (tab >= kPointsTab && tab <= kGridsTab)
        ShowTab(tab);
    if (tab == kFileTab)
        m_progress.SetPosition(0);
    // The focus has left the point fields: a refusal's mask has no focus
    // move left to quiet, and kept it would skip the checks of other fields.
    m_nCheckMask = kCheckEveryField;
    m_bTabSwitching = false;
}

// Interface language ----------------------------------------------------------

const std::string& COrvalDlg::LoadText(std::string& buffer, int id) const
{
    // The result is the caller's buffer itself, so a second call with the same buffer overwrites
    // the text the first one returned. Two texts needed together take two buffers, as in
    // CheckField.
    buffer = text::LoadString(id);
    return buffer;
}

DialogResult COrvalDlg::ShowMessage(int id)
{
    std::string text;
    // The ID passed in is the base one and the language is added here. LoadText, by contrast,
    // expects an ID with the language already in it, so adding it in the caller as well would pick
    // a wrong text.
    return MessageBox(LoadText(text, m_nLangOffset.Id(id)), MessageBoxStyle::Ok);
}

// The version, the accuracy to expect of each method, where the manual is.
std::string COrvalDlg::InfoText(Language language)
{
    // ORVALIS_VERSION has to be a string literal: it joins its neighbours as adjacent literals
    // before the + with std::string is evaluated.
    std::string info =
        "Orvalis " ORVALIS_VERSION " - " + std::string(language.Text(caption::kInfoAccuracy)) + "\n";
    for (const convert::AccuracyRow& row : convert::AccuracyTable(language, true))
        info += row.method + ": " + row.accuracy + "\n";
    info += std::string(language.Text(caption::kInfoHeights)) + "\n";
    const std::string values[] = {ORVALIS_MANUAL};
    return info + text::Format(language.Text(caption::kInfoManual), values);
}

void COrvalDlg::ApplyLanguage(Language language)
{
    // Set before anything else, because the presenters hold a reference to this member: their own
    // ApplyLanguage, called further down, reads the new language through it.
    m_nLangOffset = language;
    std::string buffer;
    // Every call fills the same buffer, so a text has to be used before the next one is fetched.
    const auto text = [&](int id) -> const std::string& { return LoadText(buffer, language.Id(id)); };
    const auto label = [&](int control, int id) { Item(control).SetText(text(id)); };

    label(id::kPaste, caption::kPaste);
    label(id::kCopyInput, caption::kCopy);
    label(id::kCopyOutput, caption::kCopy);
    label(id::kCopyToInput, caption::kCopyToInput);
    label(id::kConvert, caption::kConvert);
    label(id::kInPoint, caption::kInputCoordinates);
    label(id::kOutPoint, caption::kOutputCoordinates);
    label(id::kClose, caption::kClose);

    m_tabCtrl.SetItemText(kPointsTab, text(caption::kPointsTab));
    m_tabCtrl.SetItemText(kGridsTab, text(caption::kGridsTab));
    label(id::kGridFilesLabel, caption::kGridFiles);
    label(id::kAddGrid, caption::kAddGrid);
    label(id::kRemoveGrid, caption::kRemoveGrid);
    label(id::kDecimalsLabel, caption::kDecimals);
    Item(id::kInfoText).SetText(InfoText(language));
    label(id::kLocalLabel, caption::kLocalTransformation);
    label(id::kLoadLocal, caption::kLoadLocal);
    label(id::kControlPoints, caption::kControlPointsButton);
    m_pGrids->ApplyLanguage();
    m_pPoints->ApplyLanguage();

    label(id::kInZoneLabel, caption::kZone);
    label(id::kInGbEastLabel, caption::kGbEast);
    label(id::kInGbNorthLabel, caption::kGbNorth);
    label(id::kInUtmEastLabel, caption::kUtmEast);
    label(id::kInUtmNorthLabel, caption::kUtmNorth);
    label(id::kInLonLabel, caption::kLongitude);
    label(id::kInLatLabel, caption::kLatitude);

    label(id::kOutZoneLabel, caption::kZone);
    label(id::kOutGbEastLabel, caption::kGbEast);
    label(id::kOutGbNorthLabel, caption::kGbNorth);
    label(id::kOutUtmEastLabel, caption::kUtmEast);
    label(id::kOutUtmNorthLabel, caption::kUtmNorth);
    label(id::kOutLonLabel, caption::kLongitude);
    label(id::kOutLatLabel, caption::kLatitude);
    for (const int east : {id::kInItalyEastLabel, id::kOutItalyEastLabel})
        label(east, caption::kEast);
    for (const int north : {id::kInItalyNorthLabel, id::kOutItalyNorthLabel})
        label(north, caption::kNorth);

    label(id::kConvertFromLabel, caption::kConvertFrom);
    label(id::kConvertToLabel, caption::kConvertTo);
    label(id::kInFileLabel, caption::kInputFile);
    label(id::kOutFileLabel, caption::kOutputFile);
    label(id::kColumnsLabel, caption::kColumns);
    label(id::kColumnsHint, caption::kColumnsHint);
    label(id::kSeveralFilesHint, caption::kSeveralFilesHint);
    label(id::kInHeightLabel, caption::kHeight);
    label(id::kOutHeightLabel, caption::kHeight);
    label(id::kGeoidLabel, caption::kGeoid);
    label(id::kLoadGeoid, caption::kLoadGeoid);
    label(id::kKeepHeights, caption::kKeepHeights);
    label(id::kInDegHead, caption::kDegreesHead);
    label(id::kOutDegHead, caption::kDegreesHead);

    // Only these two systems have names that depend on the language. Each is deleted and put back
    // at its own entry before the next is touched, so the entries keep matching EntryOf. The
    // selection is read first and restored, since the selected entry may be one of those deleted.
    for (ComboBox* list : {&m_cmbInSystem, &m_cmbOutSystem}) {
        const int selected = list->Selection();
        for (const auto& [system, name] : {std::pair{PanelSystem::Geographic, caption::kGeographic},
                                          std::pair{PanelSystem::ItalyZone, caption::kItalyZone}}) {
            list->DeleteItem(EntryOf(system));
            list->InsertItem(EntryOf(system), text(name));
        }
        list->Select(selected);
    }
    // West is added before East, the order in which the rest of the code reads this list through
    // GbZoneAt and EntryOf. At the first call nothing is selected yet; OnInitDialog chooses the
    // zones afterwards.
    for (ComboBox* list : {&m_cmbInGbZone, &m_cmbOutGbZone}) {
        const int selected = list->Selection();
        list->DeleteAllItems();
        list->AddItem(text(caption::kWestZone));
        list->AddItem(text(caption::kEastZone));
        list->Select(selected);
    }

    label(id::kInParameters, caption::kInputParameters);
    label(id::kOutParameters, caption::kOutputParameters);

    GetWindow().SetLanguage({std::string(language.Code()), text(caption::kYes), text(caption::kNo)});
}

// Only one language button shows at a time, the one for the language not in use. Starting in
// Italian therefore shows the English button, and OnLangEn and OnLangIt swap the two.
void COrvalDlg::InitLanguage()
{
    m_btnLangIt.Show(false);
    m_btnLangEn.Show(true);
    ApplyLanguage(Language::Italian());
}

void COrvalDlg::OnLangEn()
{
    m_btnLangEn.Show(false);
    m_btnLangIt.Show(true);
    ApplyLanguage(Language::English());
    GetWindow().Redraw();
}

void COrvalDlg::OnLangIt()
{
    m_btnLangIt.Show(false);
    m_btnLangEn.Show(true);
    ApplyLanguage(Language::Italian());
    GetWindow().Redraw();
}

// Selectors -------------------------------------------------------------------

void COrvalDlg::OnSelchangeInSystem(bool reset)
{
    const PanelSystem system = InSystem();
    // With nothing selected there is no group to show and no range to check against; only the
    // displayed result is brought up to date.
    if (system == PanelSystem::None) {
        m_pPoints->ClearStale();
        return;
    }
    // Grid coordinates left in the fields become 0 rather than an angle out of range.
    if (system == PanelSystem::Geographic && !m_bTabSwitching) {
        // An easting such as 500000 lies beyond the longitudes and becomes 0, while a value that
        // can pass for an angle is kept. X and Y are judged separately, so one can be reset and
        // the other kept.
        if (IsBeyond(m_dInX, entry::kLongitudeRange)) {
            ReadFields();
            ResetInputField(id::kInX, m_dInX);
        }
        if (IsBeyond(m_dInY, entry::kLatitudeRange))
            ResetInputField(id::kInY, m_dInY);
    }
    ShowSystem(Side::Input, system, reset);
    // The angle fields have just appeared and are filled from the decimal values as if the user
    // had left those fields. A refusal of X stops the chain, so Y does not raise a second message
    // on top of the first.
    if (system == PanelSystem::Geographic && !m_bTabSwitching && OnKillfocusInX())
        OnKillfocusInY();
    m_pPoints->ClearStale();
}

void COrvalDlg::ResetInputField(int id, double& value)
{
    // Focus, selection and replacement leave the user in the field with "0" in it. Setting the
    // member as well keeps field and member equal without a full exchange. The focus move can set
    // off the focus handlers, which is why CheckField narrows m_nCheckMask beforehand.
    Edit field = Item<Edit>(id);
    field.SetFocus();
    field.SelectAll();
    field.ReplaceSelection("0");
    value = 0;
}

void COrvalDlg::OnSelchangeOutSystem(bool reset)
{
    if (OutSystem() != PanelSystem::None)
        ShowSystem(Side::Output, OutSystem(), reset);
    m_pPoints->ClearStale();
}

void COrvalDlg::OnSelchangeZoneOrDatum()
{
    m_pPoints->ClearStale();
}

PointsPresenter::Frame COrvalDlg::CurrentOutputFrame() const
{
    // Gathers the codes of both panels together with the geoid and the choice of keeping heights.
    // It is built from the controls at each call, so PointsPresenter sees the panels as they stand
    // when it asks.
    const files::PanelSelection input = InputPanel();
    const files::PanelSelection output = OutputPanel();
    return {files::GetSystemCode(input),
            files::GetZone(input),
            files::GetDatumCode(input),
            files::GetSystemCode(output),
            files::GetZone(output),
            files::GetDatumCode(output),
            std::nullopt,
            m_pGrids->GeoidInUse().get(),
            m_pGrids->KeepsHeights()};
}

// What each system shows on a side, by the system lists' entries: its group,
// its zone list with the entry a new choice of the system starts at, and the
// datum it fixes (Gauss-Boaga is on ROMA40 alone).
std::array<COrvalDlg::SystemControls, 4> COrvalDlg::SystemTable(Side side)
{
    const bool in = side == Side::Input;
    std::array<SystemControls, 4> table{};
    // The table is indexed by EntryOf, so the four systems' entries have to be 0 to 3. A fifth
    // system needs a larger array here, in ShowSystem and in the return type.
    table[EntryOf(PanelSystem::GaussBoaga)] = {in ? m_pMaskInGB.get() : m_pMaskOutGB.get(),
                                               in ? &m_cmbInGbZone : &m_cmbOutGbZone, EntryOf(GbZone::West),
                                               PanelDatum::Roma40};
    // A null zone list marks a system without zones: ShowSystem tests for it before it uses the
    // default entry, and the 0 beside it is not read. Without a fixed datum the datum list stays
    // open to the user.
    table[EntryOf(PanelSystem::Geographic)] = {in ? m_pMaskInGeo.get() : m_pMaskOutGeo.get(), nullptr, 0,
                                               std::nullopt};
    table[EntryOf(PanelSystem::Utm)] = {in ? m_pMaskInUTM.get() : m_pMaskOutUTM.get(),
                                        in ? &m_cmbInUtmZone : &m_cmbOutUtmZone,
                                        in ? kDefaultInUtmZoneEntry : kDefaultOutUtmZoneEntry, std::nullopt};
    table[EntryOf(PanelSystem::ItalyZone)] = {in ? m_pMaskInItaly.get() : m_pMaskOutItaly.get(), nullptr, 0,
                                              std::nullopt};
    return table;
}

// The groups of the other systems are hidden before the system's own shows:
// the zone captions belong to two groups each and must end visible.
void COrvalDlg::ShowSystem(Side side, PanelSystem system, bool reset)
{
    const std::array<SystemControls, 4> table = SystemTable(side);
    const int own = EntryOf(system);
    for (int entry = 0; entry < static_cast<int>(table.size()); ++entry)
        if (entry != own)
            table[entry].mask->Hide();
    const SystemControls& shown = table[own];
    shown.mask->Show();
    // Only a system picked by the user, or the start of the dialog, resets the zone. A tab switch,
    // a copy from the output and a system read from a file pass false and keep the zone that is
    // selected.
    if (reset && shown.zones != nullptr)
        shown.zones->Select(shown.defaultZone);
    ComboBox& datum = side == Side::Input ? m_cmbInDatum : m_cmbOutDatum;
    // Choosing Gauss-Boaga selects ROMA40 and disables the list. Going to another system enables
    // the list again but leaves ROMA40 selected until the user or other code changes it.
    if (shown.lockedDatum)
        datum.Select(EntryOf(*shown.lockedDatum));
    datum.Enable(!shown.lockedDatum);
}

void COrvalDlg::ShowInGaussBoaga(bool reset)
{
    ShowSystem(Side::Input, PanelSystem::GaussBoaga, reset);
}

void COrvalDlg::ShowInGeographic()
{
    // The reset argument makes no difference for the geographic system, which has no zone list.
    ShowSystem(Side::Input, PanelSystem::Geographic, false);
}

void COrvalDlg::ShowInUtm(bool reset)
{
    ShowSystem(Side::Input, PanelSystem::Utm, reset);
}

void COrvalDlg::ShowOutGaussBoaga(bool reset)
{
    ShowSystem(Side::Output, PanelSystem::GaussBoaga, reset);
}

void COrvalDlg::ShowOutGeographic()
{
    ShowSystem(Side::Output, PanelSystem::Geographic, false);
}

void COrvalDlg::ShowOutUtm(bool reset)
{
    ShowSystem(Side::Output, PanelSystem::Utm, reset);
}

// Each tab's group, by tab; Convert belongs to both the Points and the File
// group: the others are hidden first.
void COrvalDlg::ShowTab(int tab)
{
    // The order has to match the tab constants, since `tab` indexes this array directly. Callers
    // pass one of the four tabs; OnSelchangeTab tests its selection before it calls.
    const std::array<CCtrlMask*, 4> groups = {m_pMaskPoints.get(), m_pMaskFile.get(), m_pMaskInfo.get(),
                                              m_pMaskGrids.get()};
    for (int other = 0; other < static_cast<int>(groups.size()); ++other)
        if (other != tab)
            groups[other]->Hide();
    groups[tab]->Show();
}

void COrvalDlg::ShowPointsTab()
{
    ShowTab(kPointsTab);
}

void COrvalDlg::ShowFileTab()
{
    ShowTab(kFileTab);
}

void COrvalDlg::ShowInfoTab()
{
    ShowTab(kInfoTab);
}

int COrvalDlg::GetInZone(int systemIndex) const
{
    // Works on a copy of the panel with the system replaced, so the zone comes from the list that
    // belongs to the given system, even if another one is selected.
    files::PanelSelection panel = InputPanel();
    panel.system = files::SystemAt(systemIndex);
    return files::GetZone(panel);
}

files::PanelSelection COrvalDlg::InputPanel() const
{
    // Both zones are carried, the Gauss-Boaga one and the UTM one, whichever system is selected;
    // files::GetZone then picks the one the system uses.
    return {InSystem(), files::GbZoneAt(m_cmbInGbZone.Selection()), files::UtmZoneAt(m_cmbInUtmZone.Selection()),
            files::DatumAt(m_cmbInDatum.Selection())};
}

files::PanelSelection COrvalDlg::OutputPanel() const
{
    return {OutSystem(), files::GbZoneAt(m_cmbOutGbZone.Selection()), files::UtmZoneAt(m_cmbOutUtmZone.Selection()),
            files::DatumAt(m_cmbOutDatum.Selection())};
}

// Point entry -----------------------------------------------------------------

bool COrvalDlg::CheckField(int id, double& value, const entry::ValueRange& range)
{
    // A passing check also ends an earlier refusal, by opening the mask to every field again.
    // `value` is a reference to the dialog's member, so the 0 written below on a refusal is what
    // later conversions see.
    if (range.Contains(value)) {
        m_nCheckMask = kCheckEveryField;
        return true;
    }
    // Only this field is checked until a check passes again: the focus moves
    // that the refusal causes raise no checks of other fields.
    m_nCheckMask = CheckBit(id);
    std::string name;
    std::string message;
    MessageBox(NamedMessage(LoadText(name, m_nLangOffset.Id(AngleCaption(id))),
                            LoadText(message, m_nLangOffset.Id(range.message))),
               MessageBoxStyle::Ok);
    // The order counts: the member is zeroed first because KeepFormsInStep computes the other form
    // from it and writes all fields, and ResetInputField comes last so that the focus ends in the
    // refused field.
    value = 0;
    KeepFormsInStep(id);
    ResetInputField(id, value);
    return false;
}

// The refused field itself is rewritten after this, with its own "0".
void COrvalDlg::KeepFormsInStep(int id)
{
    // A decimal field rewrites its degrees, minutes and seconds; one of those rewrites its decimal
    // field. With 12, 75 and 30 as a longitude, the refused minutes become 0 and m_dInX becomes 12
    // + 0/60 + 30/3600, about 12.00833.
    if (id == id::kInX)
        SetDms(entry::DegToDms(m_dInX), m_dInLonDeg, m_dInLonMin, m_dInLonSec);
    else if (id == id::kInY)
        SetDms(entry::DegToDms(m_dInY), m_dInLatDeg, m_dInLatMin, m_dInLatSec);
    else if (IsLonDmsField(id))
        m_dInX = entry::DmsToDeg(m_dInLonDeg, m_dInLonMin, m_dInLonSec);
    else
        m_dInY = entry::DmsToDeg(m_dInLatDeg, m_dInLatMin, m_dInLatSec);
    WriteFields();
}

bool COrvalDlg::CheckInLon()
{
    return CheckField(id::kInX, m_dInX, entry::kLongitudeRange);
}

bool COrvalDlg::CheckInLat()
{
    return CheckField(id::kInY, m_dInY, entry::kLatitudeRange);
}

bool COrvalDlg::CheckInLonDms()
{
    // Stops at the first field refused, so the user gets one message and one focus move at a time.
    // Minutes and seconds share a range, both being sixtieths of the unit before them.
    return CheckField(id::kInLonDeg, m_dInLonDeg, entry::kLongitudeRange) &&
           CheckField(id::kInLonMin, m_dInLonMin, entry::kMinutesRange) &&
           CheckField(id::kInLonSec, m_dInLonSec, entry::kMinutesRange);
}

bool COrvalDlg::CheckInLatDms()
{
    return CheckField(id::kInLatDeg, m_dInLatDeg, entry::kLatitudeRange) &&
           CheckField(id::kInLatMin, m_dInLatMin, entry::kMinutesRange) &&
           CheckField(id::kInLatSec, m_dInLatSec, entry::kMinutesRange);
}

bool COrvalDlg::ValidateGeoInput()
{
    if (InSystem() != PanelSystem::Geographic)
        return true;
    // The focused field goes first: the user may start the conversion without leaving it, and
    // OnKillfocusInX would rewrite the angle fields from the old decimal value. With 12 0 0
    // changed to 12 30 0, LeaveFocusedDmsField first makes m_dInX 12.5, and the next step gives 12
    // 30 0 back. The chain ends at the first refusal.
    return LeaveFocusedDmsField() && OnKillfocusInX() && OnKillfocusInY() && CheckInLonDms() && CheckInLatDms();
}

bool COrvalDlg::ChecksDecimalField(int id) const
{
    // All three conditions are needed: the field's bit survives a pending refusal, the value is an
    // angle and not metres, and the focus was not lost through a tab switch.
    return (m_nCheckMask & CheckBit(id)) != 0 && InSystem() == PanelSystem::Geographic && !m_bTabSwitching;
}

// A field whose text is not a number keeps its value: the check is skipped
// and the degrees, minutes and seconds follow the value kept.

bool COrvalDlg::OnKillfocusInX()
{
    // True means that the caller may go on, also when nothing was checked; false comes only after
    // a refusal has been shown. The callers that chain X and Y with && rely on this.
    if (!ChecksDecimalField(id::kInX))
        return true;
    if (ReadFields() && !CheckInLon())
        return false;
    SetDms(entry::DegToDms(m_dInX), m_dInLonDeg, m_dInLonMin, m_dInLonSec);
    WriteFields();
    return true;
}

bool COrvalDlg::OnKillfocusInY()
{
    if (!ChecksDecimalField(id::kInY))
        return true;
    if (ReadFields() && !CheckInLat())
        return false;
    // The three fields are recomputed even if the value did not change, so they agree with the
    // decimal field after each pass.
    SetDms(entry::DegToDms(m_dInY), m_dInLatDeg, m_dInLatMin, m_dInLatSec);
    WriteFields();
    return true;
}

// The degrees, minutes and seconds fields show only with geographic input on
// the Points tab; a tab switch hides them and checks nothing.
bool COrvalDlg::LeaveDmsField(int id)
{
    if ((m_nCheckMask & CheckBit(id)) == 0 || m_bTabSwitching)
        return true;
    // The result is not tested: a field whose text is no number keeps its earlier value, and the
    // checks below run on the values kept.
    ReadFields();
    // All three fields of the angle are checked, not just the one left, because the decimal value
    // is made from all of them: 12, 30 and 0 give 12.5.
    if (IsLonDmsField(id)) {
        if (!CheckInLonDms())
            return false;
        m_dInX = entry::DmsToDeg(m_dInLonDeg, m_dInLonMin, m_dInLonSec);
    } else {
        if (!CheckInLatDms())
            return false;
        m_dInY = entry::DmsToDeg(m_dInLatDeg, m_dInLatMin, m_dInLatSec);
    }
    WriteFields();
    return true;
}

bool COrvalDlg::LeaveFocusedDmsField()
{
    const int focus = GetWindow().GetFocus();
    // A focus outside the six angle fields counts as success, so callers can use the result as
    // "nothing was refused".
    return !(IsLonDmsField(focus) || IsLatDmsField(focus)) || LeaveDmsField(focus);
}

void COrvalDlg::OnKillfocusInLonDeg()
{
    LeaveDmsField(id::kInLonDeg);
}

void COrvalDlg::OnKillfocusInLonMin()
{
    LeaveDmsField(id::kInLonMin);
}

void COrvalDlg::OnKillfocusInLonSec()
{
    LeaveDmsField(id::kInLonSec);
}

void COrvalDlg::OnKillfocusInLatDeg()
{
    LeaveDmsField(id::kInLatDeg);
}

void COrvalDlg::OnKillfocusInLatMin()
{
    LeaveDmsField(id::kInLatMin);
}

void COrvalDlg::OnKillfocusInLatSec()
{
    LeaveDmsField(id::kInLatSec);
}

// Clipboard -------------------------------------------------------------------

// The pair as the fields show it, joined by "," with no blank and no line end.
bool COrvalDlg::CopyPairToClipboard(int fieldA, int fieldB)
{
    return m_pPoints->CopyPair(fieldA, fieldB);
}

// Angles in degrees, minutes and seconds go only into a geographic input.
std::optional<int> COrvalDlg::PastePairFromClipboard(int fieldA, int fieldB)
{
    return m_pPoints->PastePair(fieldA, fieldB, InSystem() == PanelSystem::Geographic);
}

// A pasted geographic point fills the degrees, minutes and seconds at once,
// as leaving the two fields does.
void COrvalDlg::OnPaste()
{
    // A value here is the base ID of the message that explains the refusal; no value means that
    // the pair was pasted.
    if (const std::optional<int> refusal = PastePairFromClipboard(id::kInX, id::kInY)) {
        ShowMessage(*refusal);
        return;
    }
    // The earlier result belonged to the point that has just been replaced. For a grid system the
    // two calls below return at once, since metres have no angle form to fill.
    m_pPoints->Clear();
    if (OnKillfocusInX())
        OnKillfocusInY();
}

void COrvalDlg::OnCopyInput()
{
    if (!CopyPairToClipboard(id::kInX, id::kInY))
        ShowMessage(text::kCannotCopy);
}

void COrvalDlg::OnCopyOutput()
{
    if (!CopyPairToClipboard(id::kOutX, id::kOutY))
        ShowMessage(text::kCannotCopy);
}

void COrvalDlg::OnCopyToInput()
{
    // WriteFields below rewrites all the fields, so what the user has typed elsewhere, such as the
    // file paths or the columns, is taken into the members first.
    ReadFields();
    m_dInX = m_dOutX;
    m_dInY = m_dOutY;
    m_dInH = m_dOutH;
    // The zone lists of both systems are copied, not just the one in use, so the input side
    // mirrors the output side completely.
    m_cmbInSystem.Select(m_cmbOutSystem.Selection());
    m_cmbInGbZone.Select(m_cmbOutGbZone.Selection());
    m_cmbInUtmZone.Select(m_cmbOutUtmZone.Selection());
    m_cmbInDatum.Select(m_cmbOutDatum.Selection());
    // Input and output are now one point in one system: the result still stands.
    m_pPoints->KeepShown();
    WriteFields();
    // Comes after WriteFields because, for a geographic system, it ends in OnKillfocusInX, which
    // reads the fields again: before the write it would bring back the old coordinates. The false
    // keeps the zone just copied; true would turn a copied UTM zone 32 into the default 33.
    OnSelchangeInSystem(false);
}

// Convert ---------------------------------------------------------------------

void COrvalDlg::OnConvert()
{
    // One button has two roles: during a file conversion it is captioned Cancel, and its click
    // only asks the conversion to stop. Nothing is read from the fields in that case.
    if (Busy()) {
        m_pFiles->RequestStop();
        return;
    }
    ReadFields();
    switch (m_tabCtrl.Selection()) {
        case kPointsTab:
            // A refused input converts nothing, and the WriteFields at the end shows the members
            // as the check left them. The Info and Grids tabs have no case here, since Convert is
            // not in their groups.
            if (ValidateGeoInput())
                ConvertPoint();
            break;
        case kFileTab:
            // A file error ends the command where it stood: the fields are not rewritten.
            if (ConvertFile() == files::ConversionResult::FileError)
                return;
            break;
    }
    WriteFields();
}

void COrvalDlg::ConvertPoint()
{
    const int system = m_cmbInSystem.Selection();
    const convert::CPunto point(m_dInX, m_dInY, files::CodeAt(m_aSystemCode, system), GetInZone(system),
                                files::CodeAt(m_aDatumCode, m_cmbInDatum.Selection()));
    // NaN stands for "no height" on both ways: it is the start value when the user gave none, and
    // a NaN left by the conversion becomes an empty output field.
    double height = m_dInH.value_or(std::numeric_limits<double>::quiet_NaN());
    // The heights are checked before the position is converted, so a refusal leaves the former
    // output members as they were. The options are rounded like those of the conversion below, so
    // that the check looks at the same conversion.
    if (m_dInH) {
        convert::ConversionOptions options = GridOptions();
        options.round = true;
        if (!HeightsCanConvert(convert::Conversion(files::SystemOf(InputPanel()), files::SystemOf(OutputPanel()), options)))
            return;
    }
    // A null pointer tells the conversion that there is no height to carry, which also covers a
    // point for which the check above was skipped.
    ConvertToOutputSystem(point, &m_dOutX, &m_dOutY, true, m_dInH ? &height : nullptr);
    m_dOutH = std::isnan(height) ? std::nullopt : std::optional<double>(height);
    // With a grid system as output the angle fields are hidden, and their members keep the earlier
    // values until the next geographic result.
    if (OutSystem() == PanelSystem::Geographic) {
        SetDms(entry::DegToDms(m_dOutX), m_dOutLonDeg, m_dOutLonMin, m_dOutLonSec);
        SetDms(entry::DegToDms(m_dOutY), m_dOutLatDeg, m_dOutLatMin, m_dOutLatSec);
    }
}

// The window converts a point that no grid covers by the local corrections,
// and tells on the method line which did.
convert::ConversionOptions COrvalDlg::GridOptions() const
{
    return m_pGrids->Options(InputPanel(), OutputPanel(), m_pPoints->Decimals());
}

bool COrvalDlg::HeightsCanConvert(const convert::Conversion& conversion)
{
    // The window names only what the message of heights speaks of.
    const options::OptionNames names{.grid = {},
                                     .grid_fallback = {},
                                     .local = {},
                                     .geoid = m_nLangOffset.Text(caption::kGeoidOfGridsTab),
                                     .keep_heights = m_nLangOffset.Text(caption::kKeepHeightsBox)};
    try {
        // CheckHeights reports a refusal by throwing; it becomes a message and false here, so
        // ConvertPoint and the File tab can share the check without handling exceptions.
        options::CheckHeights(conversion, names);
    } catch (const text::TextError& error) {
        MessageBox(error.Text(m_nLangOffset), MessageBoxStyle::Ok);
        return false;
    }
    return true;
}

void COrvalDlg::ConvertToOutputSystem(const convert::CPunto& point, double* pOutX, double* pOutY, bool bRound,
                                      double* pHeight)
{
    convert::ConversionOptions options = GridOptions();
    options.round = bRound;
    const files::PointResult result =
        files::ConvertToOutputSystem(point, OutputPanel(), *pOutX, *pOutY, options, pHeight);
    // The method is passed on whatever the status is, before the branches below replace
    // coordinates or show a message.
    m_pPoints->Shown(result.method);
    // Input its system cannot hold is refused with what to check; the
    // outside-area marker speaks for itself.
    if (result.status == convert::PointStatus::OutsideLocal) {
        // Outside the local transformation's area: the marker, and why.
        *pOutX = *pOutY = -1.0;
        // The conversion is built again from the point's own codes only to supply the values that
        // the message names.
        const convert::Conversion conversion(convert::System{point.GetSystem(), point.GetZone(), point.GetDatum()},
                                             files::SystemOf(OutputPanel()), options);
        MessageBox(text::Format(m_nLangOffset.Text(text::kOutsideLocal),
                                files::OutsideLocalValues(conversion, {})),
                   MessageBoxStyle::Ok);
    } else if (result.status == convert::PointStatus::OutsideGeoid) {
        *pOutX = *pOutY = 0;
        // The name is read through options.geoid, so this branch depends on the status arising
        // only with a geoid in use.
        const std::string values[] = {options.geoid->name()};
        MessageBox(text::Format(m_nLangOffset.Text(text::kOutsideGeoid), values), MessageBoxStyle::Ok);
    } else if (result.status != convert::PointStatus::Converted && result.status != convert::PointStatus::OutsideArea &&
               result.status != convert::PointStatus::NotConvertible) {
        *pOutX = *pOutY = 0;
        ShowMessage(convert::RefusalMessage(result.status, {point.GetSystem(), point.GetZone(), point.GetDatum()}));
    }
}

// The File tab ----------------------------------------------------------------

void COrvalDlg::OnBrowseInput()
{
    m_pFiles->OnBrowseInput();
}

void COrvalDlg::OnBrowseOutput()
{
    m_pFiles->OnBrowseOutput();
}

files::ConversionResult COrvalDlg::ConvertFile()
{
    return m_pFiles->ConvertFile();
}

void COrvalDlg::OnDropFiles(const std::vector<std::string>& paths)
{
    if (paths.empty())
        return;
    if (m_tabCtrl.Selection() != kFileTab) {
        // Selecting the tab from code is followed by the handler that shows its group, so the
        // paths arrive with the File tab's fields visible.
        m_tabCtrl.Select(kFileTab);
        OnSelchangeTab();
    }
    m_pFiles->TakeFiles(paths);
}

bool COrvalDlg::ReadValues()
{
    return ReadFields();
}

void COrvalDlg::WriteValues()
{
    WriteFields();
}

files::ConversionFrame COrvalDlg::Frame() const
{
    // Built from the controls at each call; a caller that needs one consistent set of choices has
    // to keep the frame it was given.
    return files::ConversionFrame(InputPanel(), OutputPanel(), GridOptions());
}

void COrvalDlg::RunConversion(const std::function<void(WindowThread&)>& work)
{
    ShowConversionRunning(true);
    // The destructor enables the controls again on every way out of this method, also when
    // RunInBackground throws. Without it an exception would leave the window locked with the
    // button captioned Cancel.
    struct Running {
        COrvalDlg& dlg;
        ~Running() { dlg.ShowConversionRunning(false); }
    } running{*this};
    RunInBackground(work);
}

void COrvalDlg::InputFileChosen()
{
    // Once per file: a panel changed by hand afterwards stays as chosen.
    if (m_strInFile == std::exchange(m_strDeclaredFile, m_strInFile))
        return;
    files::DeclaredSystem declared;
    try {
        declared = files::DeclaredSystemOf(m_strInFile);
    } catch (const files::FileError&) {
        return;  // the conversion names the file and the cause
    }
    // Anything but a recognised system, and one flagged by_format, leaves the panel untouched and
    // shows no message.
    if (declared.kind != files::DeclaredSystem::Kind::Recognised || declared.by_format)
        return;
    const files::PanelSelection& system = declared.system;
    m_cmbInSystem.Select(files::EntryOf(system.system));
    m_cmbInGbZone.Select(files::EntryOf(system.gb_zone));
    m_cmbInUtmZone.Select(files::EntryOfUtmZone(system.utm_zone));
    // A declaration without a datum leaves the list on the user's choice.
    if (system.datum != files::PanelDatum::None)
        m_cmbInDatum.Select(files::EntryOf(system.datum));
    // False keeps the zone the file declared. The call also shows the system's group and, for
    // Gauss-Boaga, fixes the datum; the message follows once the panel shows what it announces.
    OnSelchangeInSystem(false);
    const std::string values[] = {systems::SystemTitle(system, m_nLangOffset)};
    MessageBox(text::Format(m_nLangOffset.Text(text::kInputSystemFromFile), values), MessageBoxStyle::Ok);
}

void COrvalDlg::ShowConversionRunning(bool running)
{
    // With the tabs disabled the user cannot reach the other pages, so the controls of the Grids
    // tab need no entry here. Convert and Close are left out because both can stop the conversion.
    for (int id : {id::kInSystem, id::kInGbZone, id::kInUtmZone, id::kOutSystem, id::kOutGbZone, id::kOutUtmZone,
                   id::kTabs, id::kInFile, id::kOutFile, id::kBrowseInput, id::kBrowseOutput, id::kLangIt, id::kLangEn,
                   id::kDecimals, id::kColumns})
        Item(id).Enable(!running);
    // Gauss-Boaga keeps its datum list disabled.
    m_cmbInDatum.Enable(!running && InSystem() != PanelSystem::GaussBoaga);
    m_cmbOutDatum.Enable(!running && OutSystem() != PanelSystem::GaussBoaga);
    std::string text;
    // Only the caption changes. The button keeps its ID and handler, and OnConvert tells its two
    // roles apart by Busy().
    Item(id::kConvert).SetText(LoadText(text, m_nLangOffset.Id(running ? caption::kCancel : caption::kConvert)));
}

}  // namespace orvalis::app
