#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/controls.h"
#include "app/convmask.h"
#include "app/dialog.h"
#include "app/files_presenter.h"
#include "app/grids_presenter.h"
#include "app/language.h"
#include "app/points_presenter.h"
#include "convert/conversion.h"
#include "convert/punto.h"
#include "entry/geographic_range.h"
#include "files/convert_file.h"
#include "files/csv_layout.h"
#include "files/panel.h"

namespace orvalis::app {

// The main dialog: input and output parameter panels, the Points, File and
// Info tabs, the language flag, Convert and Close.
class COrvalDlg : public Dialog, private FileTabHost {
public:
    // Tabs of the tab control.
    static constexpr int kPointsTab = 0;
    static constexpr int kFileTab = 1;
    static constexpr int kInfoTab = 2;
    static constexpr int kGridsTab = 3;
    // The key of the grid files' paths among the stored settings.
    static constexpr std::string_view kGridFilesKey = GridsPresenter::kGridFilesKey;
    // The key of the decimals choice: "auto" or a number of decimals.
    static constexpr std::string_view kDecimalsKey = PointsPresenter::kDecimalsKey;
    // The key of the File tab's columns: the text of the field.
    static constexpr std::string_view kColumnsKey = FilesPresenter::kColumnsKey;

    COrvalDlg();
    ~COrvalDlg() override;

    // The Info tab's text in a language of the string table.
    static std::string InfoText(Language language);

    bool OnInitDialog() override;
    // Escape, Close and the close box end the dialog, or stop a file
    // conversion while one runs.
    void OnCancel() override;
    void OnButtonClose() { OnCancel(); }
    void OnSelchangeTab();

    // Interface language.
    const std::string& LoadText(std::string& buffer, int id) const;
    DialogResult ShowMessage(int id);
    void ApplyLanguage(Language language);
    void InitLanguage();
    void OnLangEn();
    void OnLangIt();

    // Selectors and the controls of each system and tab.
    // reset: the zone list starts at its default (the user's pick of a system),
    // or keeps the zone chosen (a tab switch, copy to input).
    void OnSelchangeInSystem(bool reset);
    void OnSelchangeOutSystem(bool reset);
    // The user's pick of a zone or datum, on either side.
    void OnSelchangeZoneOrDatum();
    // A side's controls for one of its systems (ShowSystem).
    void ShowInGaussBoaga(bool reset);
    void ShowInGeographic();
    void ShowInUtm(bool reset);
    void ShowOutGaussBoaga(bool reset);
    void ShowOutGeographic();
    void ShowOutUtm(bool reset);
    // A tab's controls (ShowTab).
    void ShowPointsTab();
    void ShowFileTab();
    void ShowInfoTab();
    int GetInZone(int systemIndex) const;

    // Point entry: range checks of geographic input, the two forms of an
    // angle kept in step, the clipboard.
    bool CheckInLon();
    bool CheckInLat();
    bool CheckInLonDms();
    bool CheckInLatDms();
    bool ValidateGeoInput();
    bool OnKillfocusInX();
    bool OnKillfocusInY();
    void OnKillfocusInLonDeg();
    void OnKillfocusInLonMin();
    void OnKillfocusInLonSec();
    void OnKillfocusInLatDeg();
    void OnKillfocusInLatMin();
    void OnKillfocusInLatSec();
    bool CopyPairToClipboard(int fieldA, int fieldB);
    // None when pasted, else the message that says why not.
    std::optional<int> PastePairFromClipboard(int fieldA, int fieldB);
    void OnPaste();
    void OnCopyInput();
    void OnCopyOutput();
    void OnCopyToInput();

    // Convert: the point of the Points tab, or the files of the File tab;
    // while a file conversion runs, the button reads Cancel and stops it.
    void OnConvert();
    void ConvertPoint();
    // pHeight: the point's height, converted in place (NaN: not converted);
    // none for a point without one.
    void ConvertToOutputSystem(const convert::CPunto& point, double* pOutX, double* pOutY, bool bRound,
                               double* pHeight = nullptr);

    // The File tab. ConvertFile tells how the command ended: after a file
    // error the fields stay as they are. The conversion runs in the
    // background; the window answers meanwhile.
    void OnBrowseInput();
    void OnBrowseOutput();
    // An input file chosen or typed that declares one of the program's
    // systems sets the input panel to it, and a message says so.
    void TakeDeclaredSystem();
    files::ConversionResult ConvertFile();


    // The dialog's values as its template and the code tables name them;
    // everything else it holds is its own.
    bool m_bTabSwitching = false;
    Language m_nLangOffset = Language::Italian();
    files::DatumCodeTable m_aDatumCode{};    // per datum list entry
    files::SystemCodeTable m_aSystemCode{};  // per system list entry
    double m_dInX = 654851.0;
    double m_dInY = 4555903.0;
    double m_dOutX = 0;
    double m_dOutY = 0;
    double m_dInLatDeg = 0;
    double m_dInLatMin = 0;
    double m_dInLatSec = 0;
    double m_dInLonDeg = 0;
    double m_dInLonMin = 0;
    double m_dInLonSec = 0;
    double m_dOutLatDeg = 0;
    double m_dOutLatMin = 0;
    double m_dOutLatSec = 0;
    double m_dOutLonDeg = 0;
    double m_dOutLonMin = 0;
    double m_dOutLonSec = 0;
    std::string m_strInFile;
    std::string m_strOutFile;
    // The input file whose declared system the panel was last set from.
    std::string m_strDeclaredFile;
    std::uint8_t m_nCheckMask = 0;  // point fields checked when the user leaves them

protected:
    // One file fills the input path; several are converted into a folder.
    void OnDropFiles(const std::vector<std::string>& paths) override;
    void ExchangeValues(DataExchange& exchange) override;
    std::string NumberRequiredText() const override;
    bool ReadsDecimalComma() const override;

private:

    enum class Side { Input, Output };
    // What a system shows on a side: its group, its zone list (none for a
    // system without zones) with the entry a new choice of the system
    // selects, and the datum it fixes (the datum list is then disabled).
    struct SystemControls {
        CCtrlMask* mask;
        ComboBox* zones;
        int defaultZone;
        std::optional<files::PanelDatum> lockedDatum;
    };
    // By the system lists' entries.
    std::array<SystemControls, 4> SystemTable(Side side);
    // The side's controls of `system`; `reset` starts its zone list at the default.
    void ShowSystem(Side side, files::PanelSystem system, bool reset);
    void ShowTab(int tab);
    void CreateMasks();
    void AddUnits(CCtrlMask& mask, int xUnit, int yUnit);
    // The options of the Grids tab for the panels' systems and the decimals chosen.
    convert::ConversionOptions GridOptions() const;
    // Selects whole text of an input field, replaces it with "0" and sets its value to 0.
    void ResetInputField(int id, double& value);
    // Accepts the value of an input field, or refuses it: message, focus back,
    // field reset to 0 and the other form of its angle with it.
    bool CheckField(int id, double& value, const entry::ValueRange& range);
    // After a refusal: the other form of the refused field's angle follows its values.
    void KeepFormsInStep(int id);
    // Whether leaving a decimal field checks it: geographic input, outside a tab switch, field in the mask.
    bool ChecksDecimalField(int id) const;
    // Leaving a degrees, minutes or seconds field: check the triplet, then the decimal value from it.
    bool LeaveDmsField(int id);
    // Takes what was typed into a degrees, minutes or seconds field that still
    // holds the focus, as leaving it does; false when the check refused it.
    bool LeaveFocusedDmsField();
    files::PanelSystem InSystem() const { return files::SystemAt(m_cmbInSystem.Selection()); }
    files::PanelSystem OutSystem() const { return files::SystemAt(m_cmbOutSystem.Selection()); }
    files::PanelSelection InputPanel() const;
    files::PanelSelection OutputPanel() const;
    // The frame of the panels and the Grids tab's options as they are now.
    PointsPresenter::Frame CurrentOutputFrame() const;
    // A file conversion runs: Convert reads Cancel, what would change the conversion is disabled.
    void ShowConversionRunning(bool running);
    // FileTabHost.
    bool ReadValues() override;
    void WriteValues() override;
    files::ConversionFrame Frame() const override;
    bool HeightsCanConvert(const convert::Conversion& conversion) override;
    void RunConversion(const std::function<void(WindowThread&)>& work) override;
    void InputFileChosen() override;

    BitmapButton m_btnLangIt;
    BitmapButton m_btnLangEn;
    std::unique_ptr<CCtrlMask> m_pMaskInGB;
    std::unique_ptr<CCtrlMask> m_pMaskInUTM;
    std::unique_ptr<CCtrlMask> m_pMaskInGeo;
    std::unique_ptr<CCtrlMask> m_pMaskInItaly;
    std::unique_ptr<CCtrlMask> m_pMaskOutGB;
    std::unique_ptr<CCtrlMask> m_pMaskOutUTM;
    std::unique_ptr<CCtrlMask> m_pMaskOutGeo;
    std::unique_ptr<CCtrlMask> m_pMaskOutItaly;
    std::unique_ptr<CCtrlMask> m_pMaskPoints;
    std::unique_ptr<CCtrlMask> m_pMaskFile;
    std::unique_ptr<CCtrlMask> m_pMaskInfo;
    std::unique_ptr<CCtrlMask> m_pMaskGrids;
    ComboBox m_cmbInSystem;
    ComboBox m_cmbInGbZone;
    ComboBox m_cmbInUtmZone;
    ComboBox m_cmbInDatum;
    ComboBox m_cmbOutSystem;
    ComboBox m_cmbOutGbZone;
    ComboBox m_cmbOutUtmZone;
    ComboBox m_cmbOutDatum;
    TabCtrl m_tabCtrl;
    ProgressBar m_progress;
    std::optional<double> m_dInH;   // none: a point without height
    std::optional<double> m_dOutH;  // none: no height converted
    std::string_view m_hIcon;
    std::unique_ptr<GridsPresenter> m_pGrids;  // from the initialisation on
    std::unique_ptr<FilesPresenter> m_pFiles;  // from the initialisation on
    std::unique_ptr<PointsPresenter> m_pPoints;  // from the initialisation on
};

}  // namespace orvalis::app
