#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvalis::app {

class Dialog;

enum class DialogResult { Ok, Cancel, Yes, No };

enum class MessageBoxStyle {
    Ok,                // an OK button, no icon
    YesNoExclamation,  // Yes and No buttons with an exclamation icon
};

// What a control tells its dialog.
enum class Notification {
    Clicked,           // a push button was pressed
    SelectionChanged,  // the user picked an entry of a drop-down list or a tab
    FocusLost,         // the keyboard focus left an edit field for another control
};

struct FileChooserRequest {
    enum class Purpose { Open, Save };
    Purpose purpose;
    std::string title;
    // Pairs of a description and a pattern, every part ended by "|" and the
    // whole by a second "|": "Text (*.csv)|*.csv||". Several patterns in one
    // pair are separated by ";".
    std::string filter;
    // Added, with a dot, to a chosen name that has no extension; empty for none.
    std::string defaultExtension;
};

// The texts of a window that its dialog does not set itself.
struct WindowLanguage {
    std::string code;  // ISO 639-1 ("it", "en"): the window system's own texts, the file choosers' for one
    std::string yes;   // the buttons of a question
    std::string no;
};

// The window's thread as work running in the background reaches it: that work
// never touches the window or its dialog directly.
class WindowThread {
public:
    virtual ~WindowThread() = default;
    // Runs `call` on the window's thread and returns once it has run.
    virtual void Call(const std::function<void()>& call) = 0;
    // Runs `call` on the window's thread soon, without waiting for it. Calls
    // run in the order they were made, and all of them before the background
    // work is seen to end.
    virtual void Post(std::function<void()> call) = 0;
};

// The window that a window system built from a dialog template. Controls are
// addressed by their IDs; the operations are exactly those the dialogs use.
// Opening: only an existing file can be chosen. Saving: the chooser asks
// nothing about replacing a file, the caller does.
class Window {
public:
    virtual ~Window() = default;

    // Any control.
    virtual std::string GetText(int id) const = 0;
    virtual void SetText(int id, std::string_view text) = 0;
    virtual void Show(int id, bool visible) = 0;
    virtual void Enable(int id, bool enabled) = 0;
    virtual void SetFocus(int id) = 0;
    virtual int GetFocus() const = 0;  // the control that holds the focus, kNoId when none does

    // Edit fields.
    virtual void SelectAll(int id) = 0;
    virtual void ReplaceSelection(int id, std::string_view text) = 0;  // can be undone by the user
    virtual void MoveCaretToStart(int id) = 0;
    // The selection to the clipboard; false when there is none or the clipboard
    // did not take it (another program holding the clipboard, for one).
    virtual bool Copy(int id) = 0;
    virtual void Paste(int id) = 0;  // the clipboard text up to its first line break replaces the selection

    // Entries of drop-down lists and tabs of a tab control; index -1 selects none.
    virtual void AddItem(int id, std::string_view text) = 0;
    virtual void InsertItem(int id, int index, std::string_view text) = 0;
    virtual void DeleteItem(int id, int index) = 0;
    virtual void DeleteAllItems(int id) = 0;
    virtual void SetItemText(int id, int index, std::string_view text) = 0;
    virtual void SelectItem(int id, int index) = 0;
    virtual int SelectedItem(int id) const = 0;  // -1 when none is selected

    // Check boxes: ticked or not; setting it notifies nothing.
    virtual void SetCheck(int id, bool checked) = 0;
    virtual bool IsChecked(int id) const = 0;

    // Progress bars.
    virtual void SetRange(int id, int lower, int upper) = 0;
    virtual void SetPosition(int id, int position) = 0;

    // Bitmap buttons: the bitmap of that name replaces the caption.
    virtual void SetButtonBitmap(int id, std::string_view bitmap) = 0;

    // The window itself.
    virtual void SetCaption(std::string_view caption) = 0;
    virtual void SetIcon(std::string_view icon) = 0;
    virtual void Redraw() = 0;  // erases and repaints the whole window now
    virtual void SetLanguage(const WindowLanguage& language) = 0;
    virtual void End(DialogResult result) = 0;
    virtual DialogResult MessageBox(std::string_view text, MessageBoxStyle style) = 0;
    // The chosen full path, or nothing when the user cancels.
    virtual std::optional<std::string> ChooseFile(const FileChooserRequest& request) = 0;
    // Opening one file or several at once: the chosen full paths, none when
    // the user cancels.
    virtual std::vector<std::string> ChooseFiles(const FileChooserRequest& request) = 0;
    // An existing folder: its full path, or nothing when the user cancels.
    virtual std::optional<std::string> ChooseFolder(std::string_view title) = 0;

    // Lists of texts kept between sessions, by key; empty when none was stored.
    virtual std::vector<std::string> StoredList(std::string_view key) const = 0;
    virtual void StoreList(std::string_view key, const std::vector<std::string>& values) = 0;
    // Long work: runs `work` away from the window's thread and returns once it
    // has ended, rethrowing what it threw. Meanwhile the window repaints and
    // passes the user's actions to the dialog as usual; the dialog disables
    // what must not be used then.
    virtual void RunInBackground(const std::function<void(WindowThread&)>& work) = 0;
    // Builds another dialog's window over this one and runs it as RunModal
    // does, returning when it has ended.
    virtual DialogResult RunChild(Dialog& dialog) = 0;
};

// Builds windows from dialog templates and runs them.
class WindowSystem {
public:
    virtual ~WindowSystem() = default;

    // Controls drawn with raised and sunken edges.
    virtual void EnableThreeDimensionalControls() = 0;

    // Builds the dialog's window, attaches it, runs the dialog's
    // initialisation and then the user's session until the dialog ends.
    virtual DialogResult RunModal(Dialog& dialog) = 0;
};

}  // namespace orvalis::app
