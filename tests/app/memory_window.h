#pragma once

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/dialog.h"
#include "app/dialog_template.h"
#include "app/window.h"

namespace orvalis::app::testing {

struct ShownMessage {
    std::string text;
    MessageBoxStyle style;
};

// A window kept in memory, built from a dialog's template, with a user who
// acts on it. Focus moves run the focus-lost notifications the way the real
// window does: the focus changes first, then the field that lost it is
// notified; a message box does not take the focus from the window's controls;
// hiding or disabling the focused control moves the focus on in tab order; a
// click on a button, or typing into a field, first moves the focus there and
// is lost when a handler has moved the focus elsewhere meanwhile. Misuse (an unknown control, a click
// on a hidden button, a question nobody answers) throws std::logic_error.
class MemoryWindow final : public Window {
public:
    explicit MemoryWindow(Dialog& dialog);
    ~MemoryWindow() override;
    MemoryWindow(const MemoryWindow&) = delete;
    MemoryWindow& operator=(const MemoryWindow&) = delete;

    // Attaches the window and runs the dialog's initialisation.
    void Open();

    // What the window shows.
    bool IsOpen() const { return m_bOpen; }
    DialogResult Result() const { return m_result; }
    bool IsVisible(int id) const;
    bool IsEnabled(int id) const;
    std::vector<std::string> Items(int id) const;
    std::string SelectedText(int id) const;  // empty when nothing is selected
    std::string Bitmap(int id) const;
    std::pair<int, int> Range(int id) const;
    int Position(int id) const;
    const std::string& Caption() const { return m_strCaption; }
    const std::string& Icon() const { return m_strIcon; }
    int Redraws() const { return m_nRedraws; }
    const std::vector<ShownMessage>& Messages() const { return m_messages; }
    const std::vector<FileChooserRequest>& Choosers() const { return m_choosers; }
    std::string clipboard;
    bool clipboardRefuses = false;  // copies fail, as when another program holds the clipboard
    std::map<std::string, std::vector<std::string>, std::less<>> stored;  // the lists kept between sessions

    // Runs while each message box is shown, to look at the window behind it.
    std::function<void(const ShownMessage&)> whileMessageShows;
    // Work in the background runs at once, on the caller's thread; this runs
    // after each of its calls to the window's thread, so that the user can
    // act while it runs (a click on Cancel, say).
    std::function<void()> whileWorking;
    const WindowLanguage& Language() const { return m_language; }
    int BackgroundRuns() const { return m_nBackgroundRuns; }

    // Scripted answers, used in turn. An OK box needs none.
    void AnswerNextMessage(DialogResult answer) { m_messageAnswers.push_back(answer); }
    void AnswerNextChooser(std::optional<std::string> path) { m_chooserAnswers.push_back(std::move(path)); }
    // Several files for the next chooser that takes several; a chooser of
    // several takes a single answer of AnswerNextChooser too.
    void AnswerNextChooserWithFiles(std::vector<std::string> paths) { m_severalAnswers.push_back(std::move(paths)); }
    void AnswerNextFolder(std::optional<std::string> path) { m_folderAnswers.push_back(std::move(path)); }
    const std::vector<std::string>& FolderChoosers() const { return m_folderChoosers; }

    // The user.
    void Click(int id);
    void Type(int id, std::string_view text);  // focus into the field, replace its whole text
    void Choose(int id, int index);            // pick an entry of a drop-down list or a tab
    void MoveFocus(int id);                    // a click into a control
    void PressTab();
    void PressEnter();
    void PressEscape();
    void CloseBox();
    // Files dropped on the window.
    void DropFiles(const std::vector<std::string>& paths);

    // Window.
    std::string GetText(int id) const override;
    void SetText(int id, std::string_view text) override;
    void Show(int id, bool visible) override;
    void Enable(int id, bool enabled) override;
    void SetFocus(int id) override;
    int GetFocus() const override { return m_nFocus; }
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
    void SetCaption(std::string_view caption) override { m_strCaption = caption; }
    void SetIcon(std::string_view icon) override { m_strIcon = icon; }
    void Redraw() override { ++m_nRedraws; }
    void SetLanguage(const WindowLanguage& language) override { m_language = language; }
    void End(DialogResult result) override;
    DialogResult MessageBox(std::string_view text, MessageBoxStyle style) override;
    std::optional<std::string> ChooseFile(const FileChooserRequest& request) override;
    std::vector<std::string> ChooseFiles(const FileChooserRequest& request) override;
    std::optional<std::string> ChooseFolder(std::string_view title) override;
    std::vector<std::string> StoredList(std::string_view key) const override;
    void StoreList(std::string_view key, const std::vector<std::string>& values) override;
    void RunInBackground(const std::function<void(WindowThread&)>& work) override;
    // A MemoryWindow of its own, opened, handed to `childSession`, which must end it.
    DialogResult RunChild(Dialog& dialog) override;
    std::function<void(MemoryWindow&)> childSession;

private:
    class SameThread;

    struct State {
        const ControlTemplate* control = nullptr;
        std::string text;
        bool visible = true;
        bool enabled = true;
        std::vector<std::string> items;
        int selected = -1;
        std::size_t selectionStart = 0;  // edit selection, in bytes
        std::size_t selectionEnd = 0;
        int lower = 0;
        int upper = 100;
        int position = 0;
        std::string bitmap;
        bool checked = false;
    };

    State& At(int id);
    const State& At(int id) const;
    State& Usable(int id);  // visible and enabled, for the user's actions
    State& EditState(int id);
    State& ItemState(int id);
    const State& CheckState(int id) const;  // a check box's
    static bool TakesFocus(const State& state);
    static bool TakesTabFocus(const State& state);  // read-only fields only from a click
    bool IsButton(const State& state) const;
    void ChangeFocus(int id);
    void FocusNext();
    void UserActsWhileWorking();
    void RequireOpen() const;

    Dialog& m_dialog;
    std::vector<State> m_states;
    bool m_bOpen = false;
    DialogResult m_result = DialogResult::Cancel;
    int m_nFocus = kNoId;
    std::string m_strCaption;
    std::string m_strIcon;
    int m_nRedraws = 0;
    WindowLanguage m_language;
    int m_nBackgroundRuns = 0;
    std::vector<ShownMessage> m_messages;
    std::vector<FileChooserRequest> m_choosers;
    std::deque<DialogResult> m_messageAnswers;
    std::deque<std::optional<std::string>> m_chooserAnswers;
    std::deque<std::vector<std::string>> m_severalAnswers;
    std::deque<std::optional<std::string>> m_folderAnswers;
    std::vector<std::string> m_folderChoosers;
};

// Runs each modal dialog in a MemoryWindow: its initialisation, then the
// session, which must end the dialog.
class MemoryWindowSystem final : public WindowSystem {
public:
    using Session = std::function<void(MemoryWindow&)>;

    explicit MemoryWindowSystem(Session session) : m_session(std::move(session)) {}

    void EnableThreeDimensionalControls() override { m_bThreeDimensional = true; }
    DialogResult RunModal(Dialog& dialog) override;

    bool ThreeDimensionalControls() const { return m_bThreeDimensional; }

private:
    Session m_session;
    bool m_bThreeDimensional = false;
};

}  // namespace orvalis::app::testing
