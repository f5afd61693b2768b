#pragma once

#include <optional>
#include <string>

#include "app/dialog.h"
#include "app/language.h"
#include "files/panel.h"
#include "fit/adjustment.h"

namespace orvalis::app {

// The "Punti doppi" dialog: a pairs file of control points known in the
// input and the output system, the model, the fit's report with its residual
// table (points left out marked), and the local transformation saved.
class CControlPointsDlg : public Dialog {
public:
    // The systems of the main dialog's panels, in the main dialog's language.
    CControlPointsDlg(const files::PanelSelection& from, const files::PanelSelection& to, Language language);

    bool OnInitDialog() override;

    void OnBrowse();
    void OnOptionChanged();  // the model or the keep-all box: refits the loaded points
    void OnFit();
    void OnSave();

    // The local-transformation file saved last; none when nothing was saved.
    const std::optional<std::string>& Saved() const { return m_strSaved; }

private:
    std::string Text(int id) const;

    files::PanelSelection m_from;
    files::PanelSelection m_to;
    Language m_language;
    std::string m_strPairs;
    std::optional<fit::Fit> m_fit;
    std::optional<std::string> m_strSaved;
};

}  // namespace orvalis::app
