#pragma once

#include <QDialog>
#include <QMimeData>
#include <QStringList>
#include <QString>
#include <QTranslator>
#include <map>
#include <memory>

#include "app/dialog.h"
#include "app/dialog_template.h"
#include "app/window.h"

namespace orvalis::ui {

// A dialog's window in Qt Widgets: one widget per template control, placed at
// its rectangle in dialog units of the window's font.
class QtDialogWindow final : public QDialog, public app::Window {
public:
    explicit QtDialogWindow(app::Dialog& dialog);
    ~QtDialogWindow() override;

    // Attaches the window, runs the dialog's initialisation and centres the
    // window on the screen; the caller shows it.
    void Initialise();

    QWidget* Control(int id) const;
    const app::DialogUnits& Units() const { return m_units; }
    app::DialogResult Result() const { return m_result; }

    std::string GetText(int id) const override;
    void SetText(int id, std::string_view text) override;
    void Show(int id, bool visible) override;
    void Enable(int id, bool enabled) override;
    void SetFocus(int id) override;
    int GetFocus() const override;
    void SelectAll(int id) override;
    void ReplaceSelection(int id, std::string_view text) override;
    void MoveCaretToStart(int id) override;
    bool Copy(int id) override;
    void Paste(int id) override;
    void AddItem(int id, std::string_view text) override;
    void InsertItem(int id, int index, std::string_view text) override;
    void DeleteItem(int id, int index) override;
    void DeleteAllItems(int id) override;
    void SetItemText(int id, int index, std::string_view text) override;
    void SelectItem(int id, int index) override;
    int SelectedItem(int id) const override;
    void SetCheck(int id, bool checked) override;
    bool IsChecked(int id) const override;
    void SetRange(int id, int lower, int upper) override;
    void SetPosition(int id, int position) override;
    void SetButtonBitmap(int id, std::string_view bitmap) override;
    void SetCaption(std::string_view caption) override;
    void SetIcon(std::string_view icon) override;
    void Redraw() override;
    void SetLanguage(const app::WindowLanguage& language) override;
    void End(app::DialogResult result) override;
    app::DialogResult MessageBox(std::string_view text, app::MessageBoxStyle style) override;
    std::optional<std::string> ChooseFile(const app::FileChooserRequest& request) override;
    std::vector<std::string> ChooseFiles(const app::FileChooserRequest& request) override;
    std::optional<std::string> ChooseFolder(std::string_view title) override;
    // In the user's QSettings of Orvalis.
    std::vector<std::string> StoredList(std::string_view key) const override;
    void StoreList(std::string_view key, const std::vector<std::string>& values) override;
    // The work runs on a thread of its own while the window goes on in a local event loop.
    void RunInBackground(const std::function<void(app::WindowThread&)>& work) override;
    // Application-modal over this window.
    app::DialogResult RunChild(app::Dialog& dialog) override;

    // Ends the session for good, as a stop signal asks: questions and file
    // choosers still open answer No or Cancel, and later ones are not shown
    // (messages go to standard error instead); work running in the background
    // is asked to stop as the close box asks it (the dialog's OnCancel) and
    // the window ends once it has, so that nothing it wrote is left behind.
    void EndOnSignal();

protected:
    // Escape and the close box.
    void reject() override;
    // Local files dragged over the window or any of its controls are
    // dropped on the window (the dialog's OnDropFiles); other drags, text
    // into a field, go on as usual.
    bool eventFilter(QObject* watched, QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    QWidget* Create(const app::ControlTemplate& control);
    // The local files a drag carries; none when it carries anything else.
    static QStringList DraggedFiles(const QMimeData* data);
    // Takes a drag of local files: true when it was one.
    bool TakeDrag(QEvent* event);
    template <class W>
    W* As(int id) const;

    app::Dialog& m_dialog;
    app::DialogUnits m_units;
    std::map<int, QWidget*> m_controls;
    app::DialogResult m_result = app::DialogResult::Cancel;
    QString m_strYes;
    QString m_strNo;
    QTranslator m_qtTexts;  // Qt's own texts in the window's language, installed while it is not English
    bool m_bRunning = false;  // RunInBackground's work has not ended
    bool m_bEnding = false;   // EndOnSignal was called
};

// Runs dialogs as application-modal Qt windows. Needs a QApplication.
class QtWindowSystem final : public app::WindowSystem {
public:
    QtWindowSystem();
    ~QtWindowSystem() override;
    QtWindowSystem(const QtWindowSystem&) = delete;
    QtWindowSystem& operator=(const QtWindowSystem&) = delete;

    void EnableThreeDimensionalControls() override;
    app::DialogResult RunModal(app::Dialog& dialog) override;

    // From now on SIGINT, SIGTERM and SIGHUP end the session (the window's
    // EndOnSignal) instead of ending the program where it stands, which would
    // leave a running conversion's temporary beside its output. A second one
    // ends the program at once. One window system at a time may do so; its
    // destructor gives the signals their default back.
    void EndOnStopSignals();
    // The signal that ended the session; 0 while none did.
    int EndingSignal() const { return m_nEndingSignal; }

private:
    class SignalPipe;
    std::unique_ptr<SignalPipe> m_signals;
    QtDialogWindow* m_pWindow = nullptr;  // the window RunModal runs
    int m_nEndingSignal = 0;
};

}  // namespace orvalis::ui
