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
    // Runs the handler of what a control tells; while work runs in the
    // background (RunInBackground), only a handler registered to run then.
    void Notify(Notification what, int id);
    // Files dropped on the window, by their full paths: OnDropFiles, unless
    // work runs in the background.
    void DropFiles(const std::vector<std::string>& paths);
    // Whether work runs in the background.
    bool Busy() const { return m_bBusy; }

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

    // Whether a handler runs while work runs in the background: the window
    // passes the user's actions on then, and a handler that changed what the
    // work uses would run inside it.
    enum class WhileBusy { Refused, Runs };
    void Handle(Notification what, int id, std::function<void()> handler, WhileBusy whileBusy = WhileBusy::Refused);
    // Window::RunInBackground, with every handler but those that run while
    // busy refused until the work has ended.
    void RunInBackground(const std::function<void(WindowThread&)>& work);
    // A dialog that takes files dropped on its window; by default none.
    virtual void OnDropFiles(const std::vector<std::string>& /*paths*/) {}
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
        WhileBusy whileBusy;
    };

    const DialogTemplate& m_template;
    Window* m_pWindow = nullptr;
    std::vector<Handler> m_aHandlers;
    bool m_bBusy = false;
};

}  // namespace orvalis::app
