/*
 * Keeps a dialog's window in memory, one State per control of its template, so that a test can
 * play the user. User actions such as Click and Choose check that the control can be used, change
 * its state and notify the dialog. The dialog answers through the Window functions, which change
 * the same states and notify it of nothing but a lost focus. Messages and choosers are recorded
 * and answered from queues filled beforehand. Open comes before the user's actions, and the window
 * counts as open until the dialog calls End.
 */
#include "memory_window.h"

#include <algorithm>
#include <stdexcept>

namespace orvalis::app::testing {
namespace {

// Reports a mistake in the use of the window by throwing, so the test stops there. Being
// [[noreturn]], it also lets At end without returning a value.
[[noreturn]] void Misuse(const std::string& what)
{
    throw std::logic_error(what);
}

}  // namespace

MemoryWindow::MemoryWindow(Dialog& dialog) : m_dialog(dialog)
{
    const DialogTemplate& dialogTemplate = dialog.Template();
    m_strCaption = dialogTemplate.caption;
    for (const ControlTemplate& control : dialogTemplate.controls) {
        // The State points into the template, which must outlive the window. No State is added
        // after the constructor, so references to them stay good while handlers run.
        State& state = m_states.emplace_back();
        state.control = &control;
        state.text = control.caption;
        state.visible = (control.style & kHidden) == 0;
        state.items.assign(control.items.begin(), control.items.end());
    }
}

MemoryWindow::~MemoryWindow()
{
    // A dialog can outlive its window, as in the fixtures, where it is declared first; detaching
    // leaves it no pointer to a destroyed window.
    m_dialog.Attach(nullptr);
}

void MemoryWindow::Open()
{
    // Open and attached before OnInitDialog, which may already fill controls, or even call End,
    // which throws on a closed window.
    m_bOpen = true;
    m_dialog.Attach(this);
    // True asks for the default focus, the first control that can take it; false keeps whatever
    // focus the dialog set itself. The focus is assigned directly, so no FocusLost is sent while
    // opening.
    if (m_dialog.OnInitDialog()) {
        const auto first = std::find_if(m_states.begin(), m_states.end(), TakesFocus);
        if (first != m_states.end())
            m_nFocus = first->control->id;
    }
}

// What the window shows -------------------------------------------------------

bool MemoryWindow::IsVisible(int id) const
{
    return At(id).visible;
}

bool MemoryWindow::IsEnabled(int id) const
{
    return At(id).enabled;
}

std::vector<std::string> MemoryWindow::Items(int id) const
{
    return At(id).items;
}

std::string MemoryWindow::SelectedText(int id) const
{
    const State& state = At(id);
    return state.selected < 0 ? std::string() : state.items[state.selected];
}

std::string MemoryWindow::Bitmap(int id) const
{
    return At(id).bitmap;
}

std::pair<int, int> MemoryWindow::Range(int id) const
{
    return {At(id).lower, At(id).upper};
}

int MemoryWindow::Position(int id) const
{
    return At(id).position;
}

// The user --------------------------------------------------------------------

void MemoryWindow::Click(int id)
{
    State& state = Usable(id);
    const bool box = state.control->kind == ControlKind::CheckBox;
    if (!IsButton(state) && !box)
        Misuse("control " + std::to_string(id) + " is neither a button nor a check box");
    // Leaving an edit field sends it FocusLost before the click arrives. If that handler moves the
    // focus elsewhere, for instance back to a field it refuses, the click is lost and the box
    // keeps its state.
    ChangeFocus(id);
    if (m_nFocus != id)
        return;
    // Toggled before the notification, so a handler that calls IsChecked reads the new state.
    if (box)
        state.checked = !state.checked;
    m_dialog.Notify(Notification::Clicked, id);
}

void MemoryWindow::Type(int id, std::string_view text)
{
    State& state = Usable(id);
    if (state.control->kind != ControlKind::Edit || (state.control->style & kReadOnly))
        Misuse("control " + std::to_string(id) + " takes no typing");
    ChangeFocus(id);
    if (m_nFocus != id)
        return;
    // Replaces the whole text and leaves the caret at its end. The dialog hears nothing of the
    // typing itself; FocusLost comes when the focus later leaves the field.
    state.text = text;
    state.selectionStart = state.selectionEnd = state.text.size();
}

void MemoryWindow::Choose(int id, int index)
{
    State& state = Usable(id);
    if (index < 0 || index >= static_cast<int>(state.items.size()))
        Misuse("control " + std::to_string(id) + " has no entry " + std::to_string(index));
    // A tab control does not take the focus when clicked; a drop-down list does.
    if (state.control->kind == ControlKind::DropDownList)
        ChangeFocus(id);
    else if (state.control->kind != ControlKind::TabControl)
        Misuse("control " + std::to_string(id) + " has no entries to choose");
    state.selected = index;
    // Sent even when the entry was already selected. SelectItem, the dialog's own way to select,
    // sends nothing.
    m_dialog.Notify(Notification::SelectionChanged, id);
}

void MemoryWindow::MoveFocus(int id)
{
    if (!TakesFocus(Usable(id)))
        Misuse("control " + std::to_string(id) + " takes no focus");
    ChangeFocus(id);
}

void MemoryWindow::PressTab()
{
    RequireOpen();
    FocusNext();
}

void MemoryWindow::PressEnter()
{
    RequireOpen();
    // A focused button takes Enter itself; otherwise the first visible, enabled default button
    // does, and with none nothing happens. The focus does not move, so an edit field being typed
    // in gets no FocusLost before the click.
    if (m_nFocus != kNoId && IsButton(At(m_nFocus))) {
        m_dialog.Notify(Notification::Clicked, m_nFocus);
        return;
    }
    for (const State& state : m_states) {
        if (state.control->kind == ControlKind::DefaultPushButton && state.visible && state.enabled) {
            m_dialog.Notify(Notification::Clicked, state.control->id);
            return;
        }
    }
}

void MemoryWindow::PressEscape()
{
    RequireOpen();
    // Only asks the dialog to cancel: the window stays open unless OnCancel ends it.
    m_dialog.OnCancel();
}

void MemoryWindow::CloseBox()
{
    RequireOpen();
    m_dialog.OnCancel();
}

void MemoryWindow::DropFiles(const std::vector<std::string>& paths)
{
    RequireOpen();
    m_dialog.DropFiles(paths);
}

// Window ----------------------------------------------------------------------

std::string MemoryWindow::GetText(int id) const
{
    return At(id).text;
}

void MemoryWindow::SetText(int id, std::string_view text)
{
    State& state = At(id);
    state.text = text;
    state.selectionStart = state.selectionEnd = state.text.size();
}

void MemoryWindow::Show(int id, bool visible)
{
    At(id).visible = visible;
    // The control is hidden first, so that FocusNext cannot choose it again. If it was an edit
    // field, the dialog gets its FocusLost during this call.
    if (!visible && m_nFocus == id)
        FocusNext();
}

void MemoryWindow::Enable(int id, bool enabled)
{
    At(id).enabled = enabled;
    if (!enabled && m_nFocus == id)
        FocusNext();
}

void MemoryWindow::SetFocus(int id)
{
    // A disabled control is ignored without complaint, where the user's MoveFocus throws.
    if (At(id).enabled)
        ChangeFocus(id);
}

void MemoryWindow::SelectAll(int id)
{
    State& state = EditState(id);
    state.selectionStart = 0;
    state.selectionEnd = state.text.size();
}

void MemoryWindow::ReplaceSelection(int id, std::string_view text)
{
    State& state = EditState(id);
    // With nothing selected this inserts at the caret. Selecting 0 to 2 of "12.5" and putting in
    // "41" gives "41.5" with the caret at 2. The selection must lie within the text, which is why
    // SetText and Type reset it.
    state.text.replace(state.selectionStart, state.selectionEnd - state.selectionStart, text);
    state.selectionStart = state.selectionEnd = state.selectionStart + text.size();
}

void MemoryWindow::MoveCaretToStart(int id)
{
    State& state = EditState(id);
    state.selectionStart = state.selectionEnd = 0;
}

bool MemoryWindow::Copy(int id)
{
    const State& state = EditState(id);
    // On failure the clipboard keeps what it held; clipboardRefuses lets a test play a clipboard
    // that cannot be written.
    if (state.selectionEnd == state.selectionStart || clipboardRefuses)
        return false;
    clipboard = state.text.substr(state.selectionStart, state.selectionEnd - state.selectionStart);
    return true;
}

void MemoryWindow::Paste(int id)
{
    // Takes the first line only: "12.5\r\n41.9" pastes "12.5". Without a line break find_first_of
    // returns npos, and the whole text goes in.
    ReplaceSelection(id, clipboard.substr(0, clipboard.find_first_of("\r\n")));
}

void MemoryWindow::AddItem(int id, std::string_view text)
{
    State& state = ItemState(id);
    InsertItem(id, static_cast<int>(state.items.size()), text);
}

void MemoryWindow::InsertItem(int id, int index, std::string_view text)
{
    State& state = ItemState(id);
    // An index equal to the number of entries is allowed and appends, which is how AddItem uses
    // it.
    if (index < 0 || index > static_cast<int>(state.items.size()))
        Misuse("control " + std::to_string(id) + " cannot insert at " + std::to_string(index));
    state.items.insert(state.items.begin() + index, std::string(text));
    // The first tab of a tab control is selected at once.
    if (state.control->kind == ControlKind::TabControl && state.items.size() == 1)
        state.selected = 0;
    else if (state.selected >= index)
        ++state.selected;
}

void MemoryWindow::DeleteItem(int id, int index)
{
    State& state = ItemState(id);
    if (index < 0 || index >= static_cast<int>(state.items.size()))
        Misuse("control " + std::to_string(id) + " has no entry " + std::to_string(index));
    state.items.erase(state.items.begin() + index);
    // The selection follows its entry: with entry 2 selected, deleting entry 0 makes it 1.
    // Deleting the selected entry leaves none selected, and no neighbour takes its place.
    if (state.selected == index)
        state.selected = -1;
    else if (state.selected > index)
        --state.selected;
}

void MemoryWindow::DeleteAllItems(int id)
{
    State& state = ItemState(id);
    state.items.clear();
    state.selected = -1;
}

void MemoryWindow::SetItemText(int id, int index, std::string_view text)
{
    State& state = ItemState(id);
    if (index < 0 || index >= static_cast<int>(state.items.size()))
        Misuse("control " + std::to_string(id) + " has no entry " + std::to_string(index));
    state.items[index] = text;
}

void MemoryWindow::SelectItem(int id, int index)
{
    State& state = ItemState(id);
    // -1 is allowed here and clears the selection.
    if (index < -1 || index >= static_cast<int>(state.items.size()))
        Misuse("control " + std::to_string(id) + " has no entry " + std::to_string(index));
    state.selected = index;
}

int MemoryWindow::SelectedItem(int id) const
{
    return At(id).selected;
}

void MemoryWindow::SetCheck(int id, bool checked)
{
    CheckState(id);  // misuse on any other control
    At(id).checked = checked;
}

bool MemoryWindow::IsChecked(int id) const
{
    return CheckState(id).checked;
}

void MemoryWindow::SetRange(int id, int lower, int upper)
{
    State& state = At(id);
    state.lower = lower;
    state.upper = upper;
    // std::clamp needs ordered bounds, so an upper limit below the lower one counts as equal to
    // it: position 7 becomes 5 in the range 0 to 5, and 0 in the range 0 to -1.
    state.position = std::clamp(state.position, lower, std::max(lower, upper));
}

void MemoryWindow::SetPosition(int id, int position)
{
    State& state = At(id);
    state.position = std::clamp(position, state.lower, std::max(state.lower, state.upper));
}

void MemoryWindow::SetButtonBitmap(int id, std::string_view bitmap)
{
    State& state = At(id);
    if (state.control->kind != ControlKind::BitmapButton)
        Misuse("control " + std::to_string(id) + " is not a bitmap button");
    state.bitmap = bitmap;
}

void MemoryWindow::End(DialogResult result)
{
    RequireOpen();
    // Only marks the window closed: its texts, messages and result can still be read. A second End
    // throws, as the window is no longer open.
    m_bOpen = false;
    m_result = result;
}

DialogResult MemoryWindow::MessageBox(std::string_view text, MessageBoxStyle style)
{
    // Recorded before the hook and the answer, so the message can be checked even when nobody
    // answers it.
    m_messages.push_back({std::string(text), style});
    if (whileMessageShows)
        whileMessageShows(m_messages.back());
    // The next queued answer goes to the next message of whatever style, so one queued too early
    // is used up by a plain Ok message.
    if (!m_messageAnswers.empty()) {
        const DialogResult answer = m_messageAnswers.front();
        m_messageAnswers.pop_front();
        return answer;
    }
    // A message with only an Ok button answers itself; a question without a queued answer throws,
    // so no choice is made unnoticed.
    if (style != MessageBoxStyle::Ok)
        Misuse("nobody answers the question \"" + std::string(text) + "\"");
    return DialogResult::Ok;
}

std::optional<std::string> MemoryWindow::ChooseFile(const FileChooserRequest& request)
{
    m_choosers.push_back(request);
    if (m_chooserAnswers.empty())
        Misuse("nobody answers the file chooser \"" + request.title + "\"");
    // An empty optional is an answer too: the user chose no file.
    std::optional<std::string> answer = std::move(m_chooserAnswers.front());
    m_chooserAnswers.pop_front();
    return answer;
}

std::vector<std::string> MemoryWindow::ChooseFiles(const FileChooserRequest& request)
{
    // Without a queued list of several files, the answer comes from ChooseFile's queue as a list
    // of one, or an empty list if no file was chosen. ChooseFile then records the request, so it
    // is recorded once either way.
    if (m_severalAnswers.empty()) {
        std::optional<std::string> path = ChooseFile(request);
        return path ? std::vector<std::string>{*path} : std::vector<std::string>{};
    }
    m_choosers.push_back(request);
    std::vector<std::string> answer = std::move(m_severalAnswers.front());
    m_severalAnswers.pop_front();
    return answer;
}

std::optional<std::string> MemoryWindow::ChooseFolder(std::string_view title)
{
    m_folderChoosers.emplace_back(title);
    if (m_folderAnswers.empty())
        Misuse("nobody answers the folder chooser \"" + std::string(title) + "\"");
    std::optional<std::string> answer = std::move(m_folderAnswers.front());
    m_folderAnswers.pop_front();
    return answer;
}

std::vector<std::string> MemoryWindow::StoredList(std::string_view key) const
{
    const auto found = stored.find(key);
    // A key never stored and a key stored with an empty list read the same.
    return found == stored.end() ? std::vector<std::string>{} : found->second;
}

void MemoryWindow::StoreList(std::string_view key, const std::vector<std::string>& values)
{
    stored[std::string(key)] = values;
}

// Calls to the window's thread from work that already runs on it.
class MemoryWindow::SameThread final : public WindowThread {
public:
    explicit SameThread(MemoryWindow& window) : m_window(window) {}

    void Call(const std::function<void()>& call) override
    {
        // Runs at once, and Post does the same: no queue is kept, calls happen in the order they
        // are made, and an exception from one reaches the work that made it. After each call the
        // test gets its turn to act as the user, for instance to cancel.
        call();
        m_window.UserActsWhileWorking();
    }
    void Post(std::function<void()> call) override
    {
        call();
        m_window.UserActsWhileWorking();
    }

private:
    MemoryWindow& m_window;
};

void MemoryWindow::RunInBackground(const std::function<void(WindowThread&)>& work)
{
    ++m_nBackgroundRuns;
    // Lives only as long as this call, so the work must not keep the WindowThread. The work has
    // finished when RunInBackground returns, and a test can check its outcome right after the
    // Click that started it.
    SameThread thread(*this);
    work(thread);
}

void MemoryWindow::UserActsWhileWorking()
{
    if (whileWorking)
        whileWorking();
}

// Helpers ---------------------------------------------------------------------

MemoryWindow::State& MemoryWindow::At(int id)
{
    // Shares the search of the const overload. Casting const away is sound because this function
    // is called on a window that is not const.
    return const_cast<State&>(std::as_const(*this).At(id));
}

const MemoryWindow::State& MemoryWindow::At(int id) const
{
    // kNoId names no single control, so it is refused even when a control of the template carries
    // it.
    if (id != kNoId) {
        for (const State& state : m_states)
            if (state.control->id == id)
                return state;
    }
    Misuse("no control " + std::to_string(id));
}

// The check behind the user's actions on a control. The dialog's functions use At instead, since a
// dialog may fill controls that are hidden or disabled.
MemoryWindow::State& MemoryWindow::Usable(int id)
{
    RequireOpen();
    State& state = At(id);
    if (!state.visible || !state.enabled)
        Misuse("control " + std::to_string(id) + " is hidden or disabled");
    return state;
}

MemoryWindow::State& MemoryWindow::EditState(int id)
{
    State& state = At(id);
    // Read-only fields pass, so the dialog can select and copy their text, though Type refuses
    // them.
    if (state.control->kind != ControlKind::Edit)
        Misuse("control " + std::to_string(id) + " is not an edit field");
    return state;
}

const MemoryWindow::State& MemoryWindow::CheckState(int id) const
{
    const State& state = At(id);
    if (state.control->kind != ControlKind::CheckBox)
        Misuse("control " + std::to_string(id) + " is not a check box");
    return state;
}

MemoryWindow::State& MemoryWindow::ItemState(int id)
{
    State& state = At(id);
    if (state.control->kind != ControlKind::DropDownList && state.control->kind != ControlKind::TabControl)
        Misuse("control " + std::to_string(id) + " has no entries");
    return state;
}

bool MemoryWindow::TakesFocus(const State& state)
{
    switch (state.control->kind) {
        case ControlKind::PushButton:
        case ControlKind::DefaultPushButton:
        case ControlKind::BitmapButton:
        case ControlKind::Edit:
        case ControlKind::DropDownList:
        case ControlKind::TabControl:
        case ControlKind::CheckBox:
            return state.control->id != kNoId && state.visible && state.enabled;
        default:
            return false;
    }
}

bool MemoryWindow::TakesTabFocus(const State& state)
{
    // Tab skips read-only fields, but MoveFocus can still put the focus in them.
    return TakesFocus(state) && !(state.control->kind == ControlKind::Edit && (state.control->style & kReadOnly));
}

bool MemoryWindow::IsButton(const State& state) const
{
    const ControlKind kind = state.control->kind;
    return kind == ControlKind::PushButton || kind == ControlKind::DefaultPushButton ||
           kind == ControlKind::BitmapButton;
}

void MemoryWindow::ChangeFocus(int id)
{
    if (id == m_nFocus)
        return;
    const int previous = m_nFocus;
    // Set before the notification, so the handler sees the new focus and can change it. Say a
    // click moves the focus from a field to a button and the handler calls SetFocus on the field:
    // the nested ChangeFocus puts the focus back, the button gets no FocusLost, and Click finds
    // the focus elsewhere and stops.
    m_nFocus = id;
    if (previous != kNoId && At(previous).control->kind == ControlKind::Edit)
        m_dialog.Notify(Notification::FocusLost, previous);
}

void MemoryWindow::FocusNext()
{
    // What the focus would pass over with Tab is passed over here too.
    const auto current = std::find_if(m_states.begin(), m_states.end(),
                                      [this](const State& state) { return state.control->id == m_nFocus; });
    // The search starts after the current control, wraps round and tries the current one last:
    // from index 2 of four controls it visits 3, 0, 1, 2. If none qualifies, the window is left
    // without focus.
    const std::size_t start = current == m_states.end() ? 0 : current - m_states.begin() + 1;
    for (std::size_t step = 0; step < m_states.size(); ++step) {
        const State& state = m_states[(start + step) % m_states.size()];
        if (TakesTabFocus(state)) {
            ChangeFocus(state.control->id);
            return;
        }
    }
    ChangeFocus(kNoId);
}

void MemoryWindow::RequireOpen() const
{
    if (!m_bOpen)
        Misuse("the window is closed");
}

DialogResult MemoryWindow::RunChild(Dialog& dialog)
{
    if (!childSession)
        Misuse("nobody acts on the child dialog");
    // The child has its own states and answer queues, so answers must be queued on the child
    // inside childSession, not on the parent.
    MemoryWindow child(dialog);
    child.Open();
    childSession(child);
    // A modal dialog has a result only once it has ended, so the session must close it, for
    // instance by clicking its close button.
    if (child.IsOpen())
        Misuse("the child session left the dialog open");
    return child.Result();
}

DialogResult MemoryWindowSystem::RunModal(Dialog& dialog)
{
    // The counterpart of RunChild for a dialog without a parent window: m_session plays the user.
    // The window is destroyed on return and detaches the dialog, whose own members the caller can
    // still read.
    MemoryWindow window(dialog);
    window.Open();
    m_session(window);
    if (window.IsOpen())
        Misuse("the session left the dialog open");
    return window.Result();
}

}  // namespace orvalis::app::testing
