#pragma once

#include <string>
#include <string_view>

#include "app/dialog_template.h"
#include "app/window.h"

namespace orvalis::app {

// A control of a dialog's window, addressed by its ID. A light handle: copies
// address the same control; it is bound when its dialog's window exists.
class Control {
public:
    Control() = default;
    Control(Window& window, int id) : m_pWindow(&window), m_nId(id) {}

    int Id() const { return m_nId; }
    std::string GetText() const { return window().GetText(m_nId); }
    void SetText(std::string_view text) { window().SetText(m_nId, text); }
    void Show(bool visible) { window().Show(m_nId, visible); }
    void Enable(bool enabled) { window().Enable(m_nId, enabled); }
    void SetFocus() { window().SetFocus(m_nId); }

protected:
    Window& window() const;

private:
    Window* m_pWindow = nullptr;
    int m_nId = kNoId;
};

class Edit : public Control {
public:
    using Control::Control;

    void SelectAll() { window().SelectAll(Id()); }
    void ReplaceSelection(std::string_view text) { window().ReplaceSelection(Id(), text); }
    void MoveCaretToStart() { window().MoveCaretToStart(Id()); }
    bool Copy() { return window().Copy(Id()); }
    void Paste() { window().Paste(Id()); }
};

// A drop-down list or a tab control: a row of entries of which at most one is selected.
class ItemControl : public Control {
public:
    using Control::Control;

    void AddItem(std::string_view text) { window().AddItem(Id(), text); }
    void InsertItem(int index, std::string_view text) { window().InsertItem(Id(), index, text); }
    void DeleteItem(int index) { window().DeleteItem(Id(), index); }
    void DeleteAllItems() { window().DeleteAllItems(Id()); }
    void SetItemText(int index, std::string_view text) { window().SetItemText(Id(), index, text); }
    void Select(int index) { window().SelectItem(Id(), index); }
    int Selection() const { return window().SelectedItem(Id()); }
};

using ComboBox = ItemControl;
using TabCtrl = ItemControl;

class CheckBox : public Control {
public:
    using Control::Control;

    void SetCheck(bool checked) { window().SetCheck(Id(), checked); }
    bool IsChecked() const { return window().IsChecked(Id()); }
};

class ProgressBar : public Control {
public:
    using Control::Control;

    void SetRange(int lower, int upper) { window().SetRange(Id(), lower, upper); }
    void SetPosition(int position) { window().SetPosition(Id(), position); }
};

class BitmapButton : public Control {
public:
    using Control::Control;

    // Shows the bitmap named by the button's caption followed by "U" (up).
    void AutoLoad() { window().SetButtonBitmap(Id(), GetText() + "U"); }
};

}  // namespace orvalis::app
