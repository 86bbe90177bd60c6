// The dialog host in memory: a template becomes a list of plain control
// records, and a test script acts as the user (typing, moving the focus,
// selecting, clicking, pressing Enter) while the dialog runs.
#pragma once

#include <exception>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "host/dialog.h"

namespace vardex::host {

class TMemoryDialog : public IDialog {
 public:
  struct TControl {
    TControlKind kind = TControlKind::Label;
    int id = 0;
    std::string caption;
    std::string filter;
    int group = 0;  // radios of one group share it
    std::string text;
    std::vector<std::string> items;
    int selection = -1;
    bool checked = false;
    bool visible = true;
    TTable table;
  };

  const TDialogTemplate& dialogTemplate;
  std::vector<TControl> controls;
  int focused = 0;
  int result = 0;  // 0 while the dialog is open
  std::exception_ptr error;

  TMemoryDialog(const TDialogTemplate& t, IDialogEvents& e) : dialogTemplate(t), events(e) {
    int group = 0;
    bool inRadios = false;
    for (const TControlTemplate& c : t.controls) {
      const bool radio = c.kind == TControlKind::Radio;
      if (radio && !inRadios) ++group;
      inRadios = radio;
      TControl control;
      control.kind = c.kind;
      control.id = c.id;
      control.caption = std::string(c.caption);
      control.filter = std::string(c.filter);
      control.group = radio ? group : 0;
      controls.push_back(control);
    }
    // The focus starts on the first control that takes it.
    for (const TControl& c : controls)
      if (c.kind != TControlKind::Label && c.kind != TControlKind::Group) {
        focused = c.id;
        break;
      }
  }

  bool Open() const { return result == 0; }
  bool Has(int id) const {
    for (const TControl& c : controls)
      if (c.id == id) return true;
    return false;
  }
  TControl& Control(int id) {
    for (TControl& c : controls)
      if (c.id == id && id != 0) return c;
    throw std::out_of_range("no control " + std::to_string(id));
  }
  const TControl& Control(int id) const { return const_cast<TMemoryDialog*>(this)->Control(id); }

  // ---- The user.

  // Moves the focus; the control that had it hears that it lost it.
  void Focus(int id) {
    if (!Open() || focused == id) return;
    const int old = focused;
    focused = id;
    if (old != 0) Send(old, TNotify::LostFocus);
  }
  // Focuses the field and types text over what it held; characters its
  // filter refuses are not typed.
  void Type(int id, std::string_view text) {
    Focus(id);
    TControl& c = Control(id);
    std::string typed;
    for (char ch : text)
      if (c.filter.empty() || c.filter.find(ch) != std::string::npos) typed += ch;
    c.text = typed;
  }
  // Focuses the list and selects an entry.
  void Select(int id, int index) {
    Focus(id);
    TControl& c = Control(id);
    c.selection = index;
    Send(id, c.kind == TControlKind::DropDown ? TNotify::Confirmed : TNotify::SelChanged);
  }
  // A mouse click: the focus moves to the control first.
  void Click(int id) {
    Focus(id);
    if (!Open()) return;
    TControl& c = Control(id);
    if (id == kIdOk) {
      Ok();
    } else if (id == kIdCancel) {
      result = kIdCancel;
    } else {
      if (c.kind == TControlKind::Radio)
        for (TControl& other : controls)
          if (other.group == c.group) other.checked = &other == &c;
      if (c.kind == TControlKind::CheckBox) c.checked = !c.checked;
      Send(id, TNotify::Clicked);
    }
  }
  // Double-clicks a row of a table: it is selected, and OK is pressed.
  void Activate(int id, int row) {
    Select(id, row);
    Ok();
  }
  // Enter presses the default button where the focus is.
  void PressEnter() { Ok(); }
  void PressEscape() {
    if (Open()) result = kIdCancel;
  }
  // Whatever the focus, asks to close with OK (a script's last resort).
  void Ok() {
    if (!Open()) return;
    bool close = false;
    Guard([&] { close = events.CanClose(); });
    if (close && Open()) result = kIdOk;
  }

  std::string Text(int id) const override { return Control(id).text; }
  int Selection(int id) const override { return Control(id).selection; }
  int Count(int id) const override {
    const TControl& c = Control(id);
    return static_cast<int>(c.kind == TControlKind::Table ? c.table.rows.size() : c.items.size());
  }
  bool Checked(int id) const override { return Control(id).checked; }
  bool Visible(int id) const { return Control(id).visible; }
  const std::vector<std::string>& Items(int id) const { return Control(id).items; }
  // The text of the selected entry, or "".
  std::string SelectedText(int id) const {
    const TControl& c = Control(id);
    return c.selection >= 0 && c.selection < static_cast<int>(c.items.size())
               ? c.items[static_cast<std::size_t>(c.selection)]
               : "";
  }

  // ---- The presenter.
  void SetText(int id, std::string_view text) override { Control(id).text = std::string(text); }
  void ClearList(int id) override {
    Control(id).items.clear();
    Control(id).selection = -1;
  }
  void AddString(int id, std::string_view text) override { Control(id).items.emplace_back(text); }
  void SetSelection(int id, int index) override {
    TControl& c = Control(id);
    c.selection = index >= 0 && index < Count(id) ? index : -1;
  }
  void SetTable(int id, const TTable& table) override {
    TControl& c = Control(id);
    c.table = table;
    c.selection = -1;
  }
  void SetChecked(int id, bool checked) override { Control(id).checked = checked; }
  void Show(int id, bool visible) override { Control(id).visible = visible; }
  void SetFocus(int id) override { focused = id; }
  int Focused() const override { return focused; }

  template <typename F>
  void Guard(F f) {
    try {
      f();
    } catch (...) {
      error = std::current_exception();
      result = kIdCancel;
    }
  }

 private:
  void Send(int id, TNotify what) {
    Guard([&] { events.Notify(id, what); });
  }

  IDialogEvents& events;
};

class TMemoryDialogHost : public IDialogHost {
 public:
  // Acts as the user while the dialog is open; a dialog the script leaves
  // open is cancelled.
  std::function<void(TMemoryDialog&)> script;
  std::vector<int> runs;  // template ids, in order

  int Execute(const TDialogTemplate& t, IDialogEvents& events) override {
    runs.push_back(t.id);
    TMemoryDialog dialog(t, events);
    dialog.Guard([&] { events.Setup(dialog); });
    if (script && dialog.Open()) script(dialog);
    events.Finished();
    if (dialog.error) std::rethrow_exception(dialog.error);
    return dialog.Open() ? kIdCancel : dialog.result;
  }
};

}  // namespace vardex::host
