/*
 * Shows the program's dialogs as Qt Widgets windows and reports the user's actions back to them. A
 * window builds one widget per control of the dialog's template and keeps those with an id in a
 * map; clicks, selections and lost focus go to the dialog as notifications, and the dialog works
 * on the widgets through ids. Initialise comes before exec(), since it attaches the window to its
 * dialog. Long work runs on a second thread that reaches the window only through queued calls.
 * Stop signals travel through a pipe to the window's thread, where a flag closes open popups and
 * keeps later ones from opening.
 */
#include "ui/qt/qt_window.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <QApplication>
#include <QClipboard>
#include <QCheckBox>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLibraryInfo>
#include <QFontDatabase>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QSettings>
#include <QSignalBlocker>
#include <QSocketNotifier>
#include <QStyleFactory>
#include <QTabWidget>
#include <QUrl>
#include <QThread>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <exception>
#include <functional>
#include <memory>
#include <stdexcept>
#include <system_error>

#include "app/file_filter.h"
#include "ui/qt/artwork.h"

namespace orvalis::ui {
namespace {

using app::ControlKind;

// Bitmap buttons keep their caption here: it names their bitmap and is not shown.
constexpr char kCaptionProperty[] = "orvalisCaption";

// A closed drop-down list is one line of text with its frame; the rest of the
// template height is the open list, one line per entry.
constexpr int kClosedListHeight = 14;  // dialog units
constexpr int kListLineHeight = 8;

// The length goes along because a string_view need not end in a null character. The bytes are read
// as UTF-8, the encoding toStdString() writes on the way back, so a text survives the round trip.
QString ToQt(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// An edit field that tells when the focus leaves it for another control of
// its window. A message box, another window or a context menu taking the
// focus does not count: the user has not left the field.
class FieldEdit final : public QLineEdit {
public:
    FieldEdit(QWidget* parent, std::function<void()> onFocusLost)
        : QLineEdit(parent), m_onFocusLost(std::move(onFocusLost))
    {
    }

protected:
    void focusOutEvent(QFocusEvent* event) override
    {
        // QLineEdit finishes its own handling first, as the callback runs the dialog's code, which
        // may write to this very field or move the focus again.
        QLineEdit::focusOutEvent(event);
        if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason)
            m_onFocusLost();
    }

private:
    std::function<void()> m_onFocusLost;
};

// Qt reads the patterns of a filter from the brackets after its description,
// split by blanks. The descriptions here often end with them already, split
// by ';' as Windows writes them: that bracket gives way to Qt's.
QStringList NameFilters(std::string_view filter)
{
    // Example: an entry described as "Sound (*.wav;*.mp3)" with the patterns *.wav and *.mp3 loses
    // its 13-character bracket, is trimmed to "Sound" and becomes "Sound (*.wav *.mp3)". A
    // description without a bracket of its own just gets Qt's appended.
    QStringList filters;
    for (const app::FileFilter& entry : app::ParseFileFilter(filter)) {
        QStringList patterns;
        for (const std::string& pattern : entry.patterns)
            patterns << QString::fromStdString(pattern);
        const QString bracket = "(" + patterns.join(' ') + ")";
        QString description = QString::fromStdString(entry.description);
        // Both spellings are tried, with blanks and with ';'. For a single pattern they are the
        // same, and the break keeps the description from being cut twice.
        for (const QString& written : {bracket, "(" + patterns.join(';') + ")"}) {
            if (description.endsWith(written)) {
                description.chop(written.size());
                break;
            }
        }
        filters << description.trimmed() + " " + bracket;
    }
    return filters;
}

// A field shows the start of a text that is wider than itself, as a number's
// leading digits matter most. Writing the text it already holds changes
// nothing, so that a selection the user is about to type over stays.
void SetEditText(QLineEdit* edit, const QString& text)
{
    if (edit->text() == text)
        return;
    edit->setText(text);
    // setText leaves the cursor at the end, and the field scrolls to its cursor, so a long text
    // would show its tail without this.
    edit->setCursorPosition(0);
}

// Calls from a worker thread to the window's thread, as queued calls on the window.
class QueuedCalls final : public app::WindowThread {
public:
    explicit QueuedCalls(QObject* window) : m_window(window) {}

    void Call(const std::function<void()>& call) override
    {
        // The worker waits here until the window's thread has run the call, so that thread must be
        // running an event loop, as RunInBackground does. Called from the window's own thread it
        // would wait for itself for ever.
        QMetaObject::invokeMethod(m_window, call, Qt::BlockingQueuedConnection);
    }
    void Post(std::function<void()> call) override
    {
        // Returns at once, before the call has run. Whatever the call refers to must therefore
        // still exist when the window's loop gets to it; the calls of one worker run in the order
        // they were made.
        QMetaObject::invokeMethod(m_window, std::move(call), Qt::QueuedConnection);
    }

private:
    QObject* m_window;
};

}  // namespace

// The dialog is held by reference and used again in the destructor, so it must outlive its window.
// The constructor only builds the widgets; the dialog does not know the window until Initialise
// attaches it.
QtDialogWindow::QtDialogWindow(app::Dialog& dialog) : QDialog(nullptr), m_dialog(dialog)
{
    // A top-level window, not a dialog child: some window managers give dialogs no minimise box.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    const app::DialogTemplate& dialogTemplate = dialog.Template();
    setWindowTitle(ToQt(dialogTemplate.caption));

    // The window's size and each control's rectangle are scaled by these units, so they are
    // measured before either is set. FromFont receives the width of all 52 letters together, not
    // that of one letter.
    const QFontMetrics metrics(font());
    m_units = app::DialogUnits::FromFont(
        metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")),
        metrics.height());
    setFixedSize(m_units.X(dialogTemplate.width), m_units.Y(dialogTemplate.height));

    // Collected in template order and lowered in reverse. Each lower() goes beneath those before
    // it, so of the frames A, B, C, lowered as C, B, A, the first one, A, ends at the very bottom.
    std::vector<QWidget*> frames;
    for (const app::ControlTemplate& control : dialogTemplate.controls) {
        QWidget* widget = Create(control);
        // Controls without an id are placed but cannot be looked up later, and get no event filter
        // below. Ids have to be unique in a template: a second control with the same id would take
        // the first one's place in the map.
        if (control.id != app::kNoId)
            m_controls[control.id] = widget;
        if (control.kind == ControlKind::GroupBox || control.kind == ControlKind::TabControl)
            frames.push_back(widget);
    }
    // Frames lie under the controls they surround, the tab control lowest.
    for (auto frame = frames.rbegin(); frame != frames.rend(); ++frame)
        (*frame)->lower();
    // A control that accepts drops itself, such as an edit field, gets drag events before the
    // window does. The filter on the controls with an id sees them first, and TakeDrag can claim
    // files there.
    setAcceptDrops(true);
    for (const auto& [id, widget] : m_controls)
        widget->installEventFilter(this);
}

QtDialogWindow::~QtDialogWindow()
{
    QCoreApplication::removeTranslator(&m_qtTexts);
    // Undoes the Attach of Initialise, as the dialog lives on after its window is gone.
    m_dialog.Attach(nullptr);
}

// Makes the widget for one template control as a child of the window, which owns and deletes it.
// The cases may change the rectangle before it is applied at the end: a drop-down list gets its
// closed height, a picture the size of its bitmap. The handlers capture the id by value, because
// the template entry is not theirs to keep.
QWidget* QtDialogWindow::Create(const app::ControlTemplate& control)
{
    const int id = control.id;
    const QString caption = ToQt(control.caption);
    const Qt::Alignment horizontal = (control.style & app::kCentered) ? Qt::AlignHCenter : Qt::AlignLeft;
    QRect rect(m_units.X(control.rect.x), m_units.Y(control.rect.y), m_units.X(control.rect.width),
               m_units.Y(control.rect.height));
    QWidget* widget = nullptr;

    switch (control.kind) {
        case ControlKind::PushButton:
        case ControlKind::DefaultPushButton:
        case ControlKind::BitmapButton: {
            auto* button = new QPushButton(this);
            // The property's presence is what marks a bitmap button for GetText and SetText. The
            // picture itself comes later, through SetButtonBitmap.
            if (control.kind == ControlKind::BitmapButton)
                button->setProperty(kCaptionProperty, caption);
            else
                button->setText(caption);
            button->setDefault(control.kind == ControlKind::DefaultPushButton);
            connect(button, &QPushButton::clicked, this,
                    [this, id] { m_dialog.Notify(app::Notification::Clicked, id); });
            widget = button;
            break;
        }
        case ControlKind::CheckBox: {
            auto* box = new QCheckBox(caption, this);
            // clicked comes from the user only, not from setChecked.
            connect(box, &QCheckBox::clicked, this, [this, id] { m_dialog.Notify(app::Notification::Clicked, id); });
            widget = box;
            break;
        }
        case ControlKind::Edit: {
            // A multi-line field is a plain QPlainTextEdit and sends no FocusLost notification.
            // Nor do the methods that go through As<QLineEdit>, such as SelectAll, Copy and Paste,
            // work on it: they throw.
            if (control.style & app::kMultiLine) {
                auto* text = new QPlainTextEdit(this);
                text->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
                text->setLineWrapMode(QPlainTextEdit::NoWrap);
                text->setReadOnly((control.style & app::kReadOnly) != 0);
                widget = text;
                break;
            }
            auto* edit = new FieldEdit(this, [this, id] { m_dialog.Notify(app::Notification::FocusLost, id); });
            edit->setAlignment(horizontal | Qt::AlignVCenter);
            if (control.style & app::kReadOnly) {
                edit->setReadOnly(true);
                // Selected and copied with the mouse; Tab passes over it.
                edit->setFocusPolicy(Qt::ClickFocus);
            }
            widget = edit;
            break;
        }
        case ControlKind::DropDownList: {
            auto* list = new QComboBox(this);
            for (std::string_view item : control.items)
                list->addItem(ToQt(item));
            // Qt selects the first entry put into an empty list by itself. The control starts with
            // nothing selected instead.
            list->setCurrentIndex(-1);
            // A template height of 62 units leaves 62 - 14 = 48 for the open list, which makes 48
            // / 8 = 6 visible lines. A height too small for one line still gives 1.
            list->setMaxVisibleItems(std::max(1, (control.rect.height - kClosedListHeight) / kListLineHeight));
            // activated comes from the user only, not from the program's own selections.
            connect(list, &QComboBox::activated, this,
                    [this, id] { m_dialog.Notify(app::Notification::SelectionChanged, id); });
            rect.setHeight(m_units.Y(kClosedListHeight));
            widget = list;
            break;
        }
        case ControlKind::Label: {
            auto* label = new QLabel(caption, this);
            label->setTextFormat(Qt::PlainText);
            label->setAlignment(horizontal | Qt::AlignTop);
            widget = label;
            break;
        }
        case ControlKind::GroupBox: {
            auto* group = new QGroupBox(caption, this);
            // The frame's area overlaps the controls drawn inside it, which are its siblings and
            // not its children. Mouse events pass through it to what lies there.
            group->setAttribute(Qt::WA_TransparentForMouseEvents);
            widget = group;
            break;
        }
        case ControlKind::TabControl: {
            auto* tabs = new QTabWidget(this);
            // The program's own changes are made with the signals blocked.
            connect(tabs, &QTabWidget::currentChanged, this,
                    [this, id] { m_dialog.Notify(app::Notification::SelectionChanged, id); });
            widget = tabs;
            break;
        }
        case ControlKind::ProgressBar: {
            auto* bar = new QProgressBar(this);
            bar->setTextVisible(false);
            bar->setRange(0, 100);
            bar->setValue(0);
            widget = bar;
            break;
        }
        case ControlKind::Picture: {
            auto* picture = new QLabel(this);
            const QPixmap bitmap = Bitmap(control.caption, devicePixelRatioF());
            picture->setPixmap(bitmap);
            // The template's width and height are not used for a picture. The size is counted in
            // device-independent pixels: a bitmap of 200 by 100 pixels with a ratio of 2 takes 100
            // by 50.
            rect.setSize(bitmap.deviceIndependentSize().toSize());
            widget = picture;
            break;
        }
    }
    widget->setGeometry(rect);
    if (control.style & app::kHidden)
        widget->hide();
    return widget;
}

// Attaching comes first because OnInitDialog fills the controls through the window. When it
// returns true, the first control in template order that Tab can reach gets the focus; when it
// returns false, the focus is left as the dialog set it.
void QtDialogWindow::Initialise()
{
    m_dialog.Attach(this);
    if (m_dialog.OnInitDialog()) {
        for (const app::ControlTemplate& control : m_dialog.Template().controls) {
            // Control throws for an id it does not know, so entries without an id are sorted out
            // before the lookup.
            QWidget* widget = control.id == app::kNoId ? nullptr : Control(control.id);
            // isHidden() tells only whether the control itself was hidden. isVisible() would be
            // false for all of them here, as the window is not on the screen yet.
            if (widget && (widget->focusPolicy() & Qt::TabFocus) && !widget->isHidden() && widget->isEnabled()) {
                widget->setFocus(Qt::OtherFocusReason);
                break;
            }
        }
    }
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

// Returns a widget or throws, never null, so the callers use the result unchecked. An id that is
// not in the template is a programming error, hence logic_error.
QWidget* QtDialogWindow::Control(int id) const
{
    const auto found = m_controls.find(id);
    if (found == m_controls.end())
        throw std::logic_error("no control " + std::to_string(id));
    return found->second;
}

// Looks a control up as one particular widget class. A control of another kind throws with its id
// and the expected class in the message, so a wrong id shows at the call instead of as a null
// pointer later.
template <class W>
W* QtDialogWindow::As(int id) const
{
    W* widget = qobject_cast<W*>(Control(id));
    if (widget == nullptr)
        throw std::logic_error("control " + std::to_string(id) + " is not a " + W::staticMetaObject.className());
    return widget;
}

std::string QtDialogWindow::GetText(int id) const
{
    QWidget* widget = Control(id);
    // Asked before the casts: a bitmap button is a QAbstractButton too, and its text() would give
    // an empty string instead of the caption. An empty caption still counts, as a QVariant holding
    // an empty string is valid.
    if (widget->property(kCaptionProperty).isValid())
        return widget->property(kCaptionProperty).toString().toStdString();
    if (auto* button = qobject_cast<QAbstractButton*>(widget))
        return button->text().toStdString();
    if (auto* edit = qobject_cast<QLineEdit*>(widget))
        return edit->text().toStdString();
    if (auto* text = qobject_cast<QPlainTextEdit*>(widget))
        return text->toPlainText().toStdString();
    if (auto* label = qobject_cast<QLabel*>(widget))
        return label->text().toStdString();
    if (auto* group = qobject_cast<QGroupBox*>(widget))
        return group->title().toStdString();
    throw std::logic_error("control " + std::to_string(id) + " has no text");
}

// Accepts the same kinds of control as GetText and must be kept in step with it. Lists, tabs and
// progress bars have no text here and throw. For a bitmap button only the stored caption changes,
// not the picture shown.
void QtDialogWindow::SetText(int id, std::string_view text)
{
    QWidget* widget = Control(id);
    if (widget->property(kCaptionProperty).isValid())
        widget->setProperty(kCaptionProperty, ToQt(text));
    else if (auto* button = qobject_cast<QAbstractButton*>(widget))
        button->setText(ToQt(text));
    else if (auto* edit = qobject_cast<QLineEdit*>(widget))
        SetEditText(edit, ToQt(text));
    else if (auto* lines = qobject_cast<QPlainTextEdit*>(widget))
        lines->setPlainText(ToQt(text));
    else if (auto* label = qobject_cast<QLabel*>(widget))
        label->setText(ToQt(text));
    else if (auto* group = qobject_cast<QGroupBox*>(widget))
        group->setTitle(ToQt(text));
    else
        throw std::logic_error("control " + std::to_string(id) + " has no text");
}

void QtDialogWindow::Show(int id, bool visible)
{
    Control(id)->setVisible(visible);
}

void QtDialogWindow::Enable(int id, bool enabled)
{
    Control(id)->setEnabled(enabled);
}

// In an active window, taking the focus from a FieldEdit this way makes that field report
// FocusLost, since OtherFocusReason is not among the reasons it ignores. A dialog that calls this
// from its FocusLost handling has to expect that.
void QtDialogWindow::SetFocus(int id)
{
    Control(id)->setFocus(Qt::OtherFocusReason);
}

int QtDialogWindow::GetFocus() const
{
    // The window's own focus child: a message box on top does not count.
    const QWidget* focus = focusWidget();
    for (const auto& [id, widget] : m_controls)
        if (widget == focus)
            return id;
    return app::kNoId;
}

void QtDialogWindow::SelectAll(int id)
{
    As<QLineEdit>(id)->selectAll();
}

// insert() replaces the selected text, or adds at the cursor when nothing is selected. The cursor
// then stands after the new text.
void QtDialogWindow::ReplaceSelection(int id, std::string_view text)
{
    As<QLineEdit>(id)->insert(ToQt(text));
}

void QtDialogWindow::MoveCaretToStart(int id)
{
    As<QLineEdit>(id)->setCursorPosition(0);
}

bool QtDialogWindow::Copy(int id)
{
    const QLineEdit* edit = As<QLineEdit>(id);
    if (!edit->hasSelectedText())
        return false;
    // Qt reports no failure: when another program keeps the X11 selection, the
    // clipboard still holds that program's text.
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->setText(edit->selectedText());
    return clipboard->text() == edit->selectedText();
}

// Keeps the clipboard's text up to its first line break: "12", a line feed and "34" paste as "12".
// If nothing is left, insert() still deletes the selected text.
void QtDialogWindow::Paste(int id)
{
    QString text = QGuiApplication::clipboard()->text();
    const qsizetype lineBreak = text.indexOf(QRegularExpression(QStringLiteral("[\r\n]")));
    if (lineBreak >= 0)
        text.truncate(lineBreak);
    As<QLineEdit>(id)->insert(text);
}

// Serves tab controls and drop-down lists, as do the other item methods. The first tab added
// becomes the current one, and without the blocker that would reach the dialog as a selection by
// the user. The tabs' pages are empty widgets, owned by the tab widget.
void QtDialogWindow::AddItem(int id, std::string_view text)
{
    if (auto* tabs = qobject_cast<QTabWidget*>(Control(id))) {
        const QSignalBlocker quiet(tabs);
        tabs->addTab(new QWidget, ToQt(text));
    } else {
        As<QComboBox>(id)->addItem(ToQt(text));
    }
}

void QtDialogWindow::InsertItem(int id, int index, std::string_view text)
{
    if (auto* tabs = qobject_cast<QTabWidget*>(Control(id))) {
        const QSignalBlocker quiet(tabs);
        tabs->insertTab(index, new QWidget, ToQt(text));
    } else {
        As<QComboBox>(id)->insertItem(index, ToQt(text));
    }
}

void QtDialogWindow::DeleteItem(int id, int index)
{
    if (auto* tabs = qobject_cast<QTabWidget*>(Control(id))) {
        const QSignalBlocker quiet(tabs);
        // removeTab takes the page out without deleting it, so it is fetched first, while the
        // index still names it, and deleted here.
        QWidget* page = tabs->widget(index);
        tabs->removeTab(index);
        delete page;
        return;
    }
    // Deleting the selected entry leaves no selection, as Qt would move it to a neighbour.
    QComboBox* list = As<QComboBox>(id);
    // Read before the removal, which changes it. With entry 3 selected, deleting entry 1 selects
    // 2, the same entry at its new place; deleting entry 3 gives -1; deleting entry 5 leaves 3.
    const int selected = list->currentIndex();
    list->removeItem(index);
    list->setCurrentIndex(selected == index ? -1 : selected > index ? selected - 1 : selected);
}

void QtDialogWindow::DeleteAllItems(int id)
{
    if (auto* tabs = qobject_cast<QTabWidget*>(Control(id))) {
        const QSignalBlocker quiet(tabs);
        while (tabs->count() > 0) {
            QWidget* page = tabs->widget(0);
            tabs->removeTab(0);
            delete page;
        }
    } else {
        As<QComboBox>(id)->clear();
    }
}

void QtDialogWindow::SetItemText(int id, int index, std::string_view text)
{
    if (auto* tabs = qobject_cast<QTabWidget*>(Control(id)))
        tabs->setTabText(index, ToQt(text));
    else
        As<QComboBox>(id)->setItemText(index, ToQt(text));
}

// Tabs need the blocker because currentChanged also fires for the program's own changes. A
// drop-down list needs none: the window listens to its activated signal only, which
// setCurrentIndex does not send.
void QtDialogWindow::SelectItem(int id, int index)
{
    if (auto* tabs = qobject_cast<QTabWidget*>(Control(id))) {
        const QSignalBlocker quiet(tabs);
        tabs->setCurrentIndex(index);
    } else {
        As<QComboBox>(id)->setCurrentIndex(index);
    }
}

int QtDialogWindow::SelectedItem(int id) const
{
    if (auto* tabs = qobject_cast<QTabWidget*>(Control(id)))
        return tabs->currentIndex();
    return As<QComboBox>(id)->currentIndex();
}

void QtDialogWindow::SetCheck(int id, bool checked)
{
    As<QCheckBox>(id)->setChecked(checked);
}

bool QtDialogWindow::IsChecked(int id) const
{
    return As<QCheckBox>(id)->isChecked();
}

// Equal bounds such as 0 and 0 become 0 to 1, and so do bounds in the wrong order, so the minimum
// stays below the maximum. SetPosition relies on that when it clamps.
void QtDialogWindow::SetRange(int id, int lower, int upper)
{
    // An empty range would make Qt's bar show a busy animation: it stays empty instead.
    As<QProgressBar>(id)->setRange(lower, std::max(upper, lower + 1));
}

// QProgressBar ignores a value outside its range and would keep showing the old one. Clamping
// moves the bar to its end instead: in a range of 0 to 100 a position of 130 shows as 100.
void QtDialogWindow::SetPosition(int id, int position)
{
    QProgressBar* bar = As<QProgressBar>(id);
    bar->setValue(std::clamp(position, bar->minimum(), bar->maximum()));
}

void QtDialogWindow::SetButtonBitmap(int id, std::string_view bitmap)
{
    QPushButton* button = As<QPushButton>(id);
    const QPixmap picture = Bitmap(bitmap, devicePixelRatioF());
    button->setIcon(QIcon(picture));
    // Without a size of its own the button would scale the picture down to the style's usual icon
    // size.
    button->setIconSize(picture.deviceIndependentSize().toSize());
}

void QtDialogWindow::SetCaption(std::string_view caption)
{
    setWindowTitle(ToQt(caption));
}

void QtDialogWindow::SetIcon(std::string_view icon)
{
    setWindowIcon(Icon(icon));
}

void QtDialogWindow::Redraw()
{
    // repaint() draws at once, before it returns, where update() would wait for the event loop to
    // come round.
    repaint();
}

void QtDialogWindow::SetLanguage(const app::WindowLanguage& language)
{
    // Used by MessageBox for its two buttons. An empty label leaves Qt's own text on the button.
    m_strYes = ToQt(language.yes);
    m_strNo = ToQt(language.no);
    // Taken out before the new texts are loaded, so that a change to English, or a load that
    // fails, leaves no earlier language behind.
    QCoreApplication::removeTranslator(&m_qtTexts);
    // Qt speaks English by itself. Without its translations installed the
    // choosers stay English, which is better than refusing to run.
    if (language.code != "en" &&
        m_qtTexts.load(QLocale(ToQt(language.code)), QStringLiteral("qtbase"), QStringLiteral("_"),
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&m_qtTexts);
    // Qt's widgets retranslate themselves when these events arrive: a message
    // box opened before they did would put Qt's texts over the window's own.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
}

// QDialog knows only accepted and rejected, so the exact answer is kept in m_result for Result().
// done() is called directly because reject() is overridden here: it asks the dialog's OnCancel and
// would not close the window.
void QtDialogWindow::End(app::DialogResult result)
{
    m_result = result;
    done(result == app::DialogResult::Cancel ? QDialog::Rejected : QDialog::Accepted);
}

app::DialogResult QtDialogWindow::MessageBox(std::string_view text, app::MessageBoxStyle style)
{
    if (m_bEnding) {
        // The length is given with the text, as a string_view need not end in a null character.
        std::fprintf(stderr, "orvalis: %.*s\n", static_cast<int>(text.size()), text.data());
        return style == app::MessageBoxStyle::YesNoExclamation ? app::DialogResult::No : app::DialogResult::Ok;
    }
    QMessageBox box(this);
    box.setWindowTitle(QApplication::applicationName());
    box.setText(ToQt(text));
    if (style == app::MessageBoxStyle::YesNoExclamation) {
        box.setIcon(QMessageBox::Warning);
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        // The buttons exist only after setStandardButtons; before that button() returns null.
        if (!m_strYes.isEmpty())
            box.button(QMessageBox::Yes)->setText(m_strYes);
        if (!m_strNo.isEmpty())
            box.button(QMessageBox::No)->setText(m_strNo);
    } else {
        box.setIcon(QMessageBox::NoIcon);
        box.setStandardButtons(QMessageBox::Ok);
    }
    switch (box.exec()) {
        case QMessageBox::Yes:
            return app::DialogResult::Yes;
        case QMessageBox::No:
            return app::DialogResult::No;
        default:
            return app::DialogResult::Ok;
    }
}

std::optional<std::string> QtDialogWindow::ChooseFile(const app::FileChooserRequest& request)
{
    if (m_bEnding)
        return std::nullopt;
    const bool open = request.purpose == app::FileChooserRequest::Purpose::Open;
    QFileDialog chooser(this, QString::fromStdString(request.title));
    chooser.setAcceptMode(open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    chooser.setFileMode(open ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    chooser.setNameFilters(NameFilters(request.filter));
    // When saving, Qt does not ask about an existing file. Its question would concern the name as
    // typed, before the extension is added below; asking about the final path is left to the
    // caller.
    chooser.setOption(QFileDialog::DontConfirmOverwrite, !open);
    if (chooser.exec() != QDialog::Accepted || chooser.selectedFiles().isEmpty())
        return std::nullopt;
    QString path = chooser.selectedFiles().constFirst();
    // A name without extension takes the chosen type's: the output's format follows it.
    if (!open && QFileInfo(path).suffix().isEmpty()) {
        // With the chosen type "Sound (*.wav *.mp3)" the first "*." stands at 7 and the blank
        // after it at 12, so mid(8, 4) yields ".wav" and "take" becomes "take.wav". Only the
        // type's first pattern counts.
        const QString types = chooser.selectedNameFilter();
        const qsizetype star = types.indexOf(QStringLiteral("*."));
        if (star >= 0) {
            const qsizetype end = types.indexOf(QRegularExpression(QStringLiteral("[ ;)]")), star);
            path += types.mid(star + 1, end < 0 ? -1 : end - star - 1);
        }
    }
    return path.toStdString();
}

// Cancelling and an ending session both give an empty list, so a caller cannot tell them apart.
std::vector<std::string> QtDialogWindow::ChooseFiles(const app::FileChooserRequest& request)
{
    if (m_bEnding)
        return {};
    QFileDialog chooser(this, QString::fromStdString(request.title));
    chooser.setAcceptMode(QFileDialog::AcceptOpen);
    chooser.setFileMode(QFileDialog::ExistingFiles);
    chooser.setNameFilters(NameFilters(request.filter));
    std::vector<std::string> paths;
    if (chooser.exec() == QDialog::Accepted)
        for (const QString& path : chooser.selectedFiles())
            paths.push_back(path.toStdString());
    return paths;
}

std::optional<std::string> QtDialogWindow::ChooseFolder(std::string_view title)
{
    if (m_bEnding)
        return std::nullopt;
    QFileDialog chooser(this, QString::fromUtf8(title.data(), static_cast<qsizetype>(title.size())));
    chooser.setAcceptMode(QFileDialog::AcceptOpen);
    chooser.setFileMode(QFileDialog::Directory);
    chooser.setOption(QFileDialog::ShowDirsOnly, true);
    if (chooser.exec() != QDialog::Accepted || chooser.selectedFiles().isEmpty())
        return std::nullopt;
    return chooser.selectedFiles().constFirst().toStdString();
}

QStringList QtDialogWindow::DraggedFiles(const QMimeData* data)
{
    QStringList files;
    if (data == nullptr || !data->hasUrls())
        return files;
    for (const QUrl& url : data->urls()) {
        if (!url.isLocalFile())
            return {};
        files.append(url.toLocalFile());
    }
    return files;
}

// Shared by the window's own drag handlers and the event filter on its controls. True means the
// event is dealt with: the filter then keeps it from the control, which would otherwise treat the
// files its own way.
bool QtDialogWindow::TakeDrag(QEvent* event)
{
    switch (event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            // QDragEnterEvent derives from QDragMoveEvent, so one cast serves both. The enter
            // event has to be accepted for the moves and the drop to follow.
            auto* drag = static_cast<QDragMoveEvent*>(event);
            if (DraggedFiles(drag->mimeData()).isEmpty())
                return false;
            drag->acceptProposedAction();
            return true;
        }
        case QEvent::Drop: {
            auto* drop = static_cast<QDropEvent*>(event);
            const QStringList files = DraggedFiles(drop->mimeData());
            if (files.isEmpty())
                return false;
            drop->acceptProposedAction();
            // Copied out of the event, whose data is gone by the time the queued call runs. The
            // call is bound to the window, so Qt discards it if the window is destroyed first.
            std::vector<std::string> paths;
            for (const QString& file : files)
                paths.push_back(file.toStdString());
            // After the drop has ended: the dialog may ask and convert, and the
            // program the files came from waits until the drop returns.
            QMetaObject::invokeMethod(
                this, [this, paths = std::move(paths)] { m_dialog.DropFiles(paths); }, Qt::QueuedConnection);
            return true;
        }
        default:
            return false;
    }
}

bool QtDialogWindow::eventFilter(QObject* watched, QEvent* event)
{
    return TakeDrag(event) || QDialog::eventFilter(watched, event);
}

void QtDialogWindow::dragEnterEvent(QDragEnterEvent* event)
{
    if (!TakeDrag(event))
        QDialog::dragEnterEvent(event);
}

void QtDialogWindow::dragMoveEvent(QDragMoveEvent* event)
{
    if (!TakeDrag(event))
        QDialog::dragMoveEvent(event);
}

void QtDialogWindow::dropEvent(QDropEvent* event)
{
    if (!TakeDrag(event))
        QDialog::dropEvent(event);
}

// A key that was never stored gives an empty list. The organisation and application names must
// match those in StoreList, as they decide where the settings are kept.
std::vector<std::string> QtDialogWindow::StoredList(std::string_view key) const
{
    const QSettings settings(QStringLiteral("Orvalis"), QStringLiteral("Orvalis"));
    std::vector<std::string> values;
    for (const QString& value : settings.value(QString::fromUtf8(key.data(), static_cast<qsizetype>(key.size())))
                                    .toStringList())
        values.push_back(value.toStdString());
    return values;
}

void QtDialogWindow::StoreList(std::string_view key, const std::vector<std::string>& values)
{
    QSettings settings(QStringLiteral("Orvalis"), QStringLiteral("Orvalis"));
    QStringList list;
    for (const std::string& value : values)
        list.append(QString::fromStdString(value));
    settings.setValue(QString::fromUtf8(key.data(), static_cast<qsizetype>(key.size())), list);
}

// Returns only when the work has ended, yet the window stays alive meanwhile: the local loop
// handles its events and the worker's queued calls. The dialog's code can therefore be entered
// again during this call, for example by a click or by OnCancel.
void QtDialogWindow::RunInBackground(const std::function<void(app::WindowThread&)>& work)
{
    QueuedCalls calls(this);
    // An exception must not leave a thread's function, as that would end the program. It is
    // carried over and thrown again below, in the caller's thread.
    std::exception_ptr failure;
    std::unique_ptr<QThread> worker(QThread::create([&] {
        try {
            work(calls);
        } catch (...) {
            failure = std::current_exception();
        }
    }));
    QEventLoop loop;
    // Queued behind every call the work made: the loop ends after all of them.
    connect(worker.get(), &QThread::finished, &loop, &QEventLoop::quit, Qt::QueuedConnection);
    // Tells EndOnSignal that it may only ask the work to stop. The window itself is ended further
    // down, once the worker is done.
    m_bRunning = true;
    // A session ending before the work began stops it at once.
    if (m_bEnding)
        m_dialog.OnCancel();
    worker->start();
    loop.exec();
    // The finished signal comes shortly before the thread is really over. Waiting makes it right
    // to read failure and to destroy the QThread, and the variables the worker refers to stay
    // valid until then.
    worker->wait();
    m_bRunning = false;
    if (m_bEnding)
        End(app::DialogResult::Cancel);
    if (failure)
        std::rethrow_exception(failure);
}

void QtDialogWindow::EndOnSignal()
{
    // Set before the popups are closed, so that the dialog code going on after them finds its next
    // question or chooser answered without a window.
    m_bEnding = true;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* popup = qobject_cast<QDialog*>(widget);
        if (popup != nullptr && popup != this && popup->isVisible())
            popup->reject();
    }
    if (m_bRunning)
        m_dialog.OnCancel();
    else
        End(app::DialogResult::Cancel);
}

// Closes nothing by itself: the window stays open until the dialog calls End, so OnCancel may also
// refuse or, during background work, just ask it to stop.
void QtDialogWindow::reject()
{
    m_dialog.OnCancel();
}

void QtWindowSystem::EnableThreeDimensionalControls()
{
    // Fusion draws raised buttons and sunken fields, the same on every desktop.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
}

app::DialogResult QtDialogWindow::RunChild(app::Dialog& dialog)
{
    if (m_bEnding)
        return app::DialogResult::Cancel;
    QtDialogWindow child(dialog);
    child.setWindowModality(Qt::ApplicationModal);
    child.Initialise();
    // Replaces the centring on the screen that Initialise did. A parent 400 wide at x = 100 has
    // its centre at 299 and a child 200 wide has its own at 99, so the child goes to x = 200.
    child.move(geometry().center() - child.rect().center());
    child.exec();
    return child.Result();
}

// The stop signals' numbers, written by their handler into a pipe whose
// other end the window's thread reads: a handler may do little more than
// write(), and it may run on any thread.
class QtWindowSystem::SignalPipe {
public:
    explicit SignalPipe(std::function<void(int)> received)
    {
        // Non-blocking on both ends: the read loop below stops when the pipe is empty instead of
        // freezing the window, and the handler never waits on a full pipe. The pipe has to exist
        // before the handlers are installed, as they write to it.
        if (::pipe2(s_fds, O_CLOEXEC | O_NONBLOCK) != 0)
            throw std::system_error(errno, std::generic_category(), "pipe2");
        m_notifier = std::make_unique<QSocketNotifier>(s_fds[0], QSocketNotifier::Read);
        QObject::connect(m_notifier.get(), &QSocketNotifier::activated, [received = std::move(received)] {
            unsigned char number = 0;
            while (::read(s_fds[0], &number, 1) == 1)
                received(number);
        });
        struct sigaction action {};
        action.sa_handler = Write;
        // The window's file operations go on undisturbed (SA_RESTART); a
        // second signal ends the program (SA_RESETHAND).
        action.sa_flags = SA_RESTART | SA_RESETHAND;
        sigemptyset(&action.sa_mask);
        for (const int number : kSignals)
            ::sigaction(number, &action, nullptr);
    }
    ~SignalPipe()
    {
        // The handlers go first, so that none writes to a closed descriptor; then the notifier,
        // which still watches the reading end; the descriptors come last.
        for (const int number : kSignals)
            ::signal(number, SIG_DFL);
        m_notifier.reset();
        ::close(s_fds[0]);
        ::close(s_fds[1]);
        s_fds[0] = s_fds[1] = -1;
    }
    SignalPipe(const SignalPipe&) = delete;
    SignalPipe& operator=(const SignalPipe&) = delete;

private:
    static constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP};
    // Static because a signal handler receives nothing but the signal's number and has no object
    // to ask. Hence only one pipe can be in use at a time.
    static inline int s_fds[2] = {-1, -1};

    static void Write(int number)
    {
        // The handler may interrupt code that is about to read errno, and write() can change it,
        // so the old value is put back. One byte is enough for the numbers sent here, such as 2
        // for SIGINT and 15 for SIGTERM on Linux.
        const int saved = errno;
        const auto byte = static_cast<unsigned char>(number);
        [[maybe_unused]] const ssize_t written = ::write(s_fds[1], &byte, 1);
        errno = saved;
    }

    std::unique_ptr<QSocketNotifier> m_notifier;
};

QtWindowSystem::QtWindowSystem() = default;
// Defined here and not in the header, where SignalPipe is only declared: the unique_ptr needs the
// complete class to delete it.
QtWindowSystem::~QtWindowSystem() = default;

void QtWindowSystem::EndOnStopSignals()
{
    m_signals = std::make_unique<SignalPipe>([this](int number) {
        // The first signal is kept as the reason for the ending; later ones do not replace it.
        // With no window running, the number alone is recorded, and RunModal then does not open
        // its window.
        if (m_nEndingSignal == 0)
            m_nEndingSignal = number;
        if (m_pWindow != nullptr)
            m_pWindow->EndOnSignal();
    });
}

app::DialogResult QtWindowSystem::RunModal(app::Dialog& dialog)
{
    QtDialogWindow window(dialog);
    m_pWindow = &window;
    // Declared after the window and so destroyed before it, also when an exception leaves this
    // function. A signal arriving later then finds a null pointer and not a destroyed window.
    struct Detach {
        QtDialogWindow*& window;
        ~Detach() { window = nullptr; }
    } detach{m_pWindow};
    window.Initialise();
    // A signal before the window opened (a message of its initialisation open) ends it unopened.
    if (m_nEndingSignal == 0)
        window.exec();
    // Cancel unless End stored another answer, since that is the value m_result starts with.
    return window.Result();
}

}  // namespace orvalis::ui
