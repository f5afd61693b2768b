#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/controls.h"
#include "app/data_exchange.h"
#include "app/dialog_template.h"
#include "app/window.h"

namespace orvalis::app {

// A modal dialog: the logic behind a window built from a template. Derived
// dialogs bind their controls and values in ExchangeValues, register their
// handlers in their constructor and initialise in OnInitDialog.
class Dialog {
public:
    explicit Dialog(const DialogTemplate& dialogTemplate) : m_template(dialogTemplate) {}
    virtual ~Dialog() = default;
    Dialog(const Dialog&) = delete;
    Dialog& operator=(const Dialog&) = delete;

    const DialogTemplate& Template() const { return m_template; }

    // Shows the dialog and returns when it has ended.
    DialogResult DoModal(WindowSystem& system) { return system.RunModal(*this); }

    // The window system's side. Attach(nullptr) detaches.
    void Attach(Window* window) { m_pWindow = window; }
    // Binds the controls and writes the values into their fields; true puts
    // the focus on the first control in tab order that can take it.
    virtual bool OnInitDialog();
    // Escape, the close box: ends the dialog with Cancel.
    virtual void OnCancel() { EndDialog(DialogResult::Cancel); }
    void Notify(Notification what, int id);
    // Files dropped on the window, by their full paths; a dialog that takes
    // none leaves them.
    virtual void OnDropFiles(const std::vector<std::string>& /*paths*/) {}

protected:
    virtual void ExchangeValues(DataExchange&) {}
    // The message when a number field holds no number, in the dialog's
    // language: Italian unless the dialog speaks another.
    virtual std::string NumberRequiredText() const;
    // Whether number fields take a decimal comma: in an Italian dialog.
    virtual bool ReadsDecimalComma() const { return true; }
    // Reads every field into its value; false when a number field held no number.
    bool ReadFields();
    void WriteFields();

    void Handle(Notification what, int id, std::function<void()> handler);
    void EndDialog(DialogResult result) { GetWindow().End(result); }
    DialogResult MessageBox(std::string_view text, MessageBoxStyle style)
    {
        return GetWindow().MessageBox(text, style);
    }
    // The chooser's answer with the request's default extension added to a
    // name typed without one.
    std::optional<std::string> ChooseFile(const FileChooserRequest& request);

    Window& GetWindow() const;
    template <class C = Control>
    C Item(int id) const
    {
        return C(GetWindow(), id);
    }

private:
    struct Handler {
        Notification what;
        int id;
        std::function<void()> run;
    };

    const DialogTemplate& m_template;
    Window* m_pWindow = nullptr;
    std::vector<Handler> m_aHandlers;
};

}  // namespace orvalis::app
