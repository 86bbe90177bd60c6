#include "host/qt/dialog.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QEvent>
#include <QFocusEvent>
#include <QFont>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QValidator>
#include <algorithm>
#include <exception>
#include <map>
#include <vector>

#include "host/qt/focusreturn.h"

namespace vardex::host::qt {

namespace {

QString Utf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Lets through only text made of the filter's characters, typed or pasted.
// A filter of capitals takes small letters as capitals.
class TCharFilter : public QValidator {
 public:
  TCharFilter(std::string_view chars, QObject* parent) : QValidator(parent), allowed(Utf8(chars)) {
    upper = !allowed.isEmpty() && allowed == allowed.toUpper() && allowed != allowed.toLower();
  }
  State validate(QString& input, int&) const override {
    if (upper) input = input.toUpper();
    for (const QChar c : input)
      if (!allowed.contains(c)) return Invalid;
    return Acceptable;
  }

 private:
  QString allowed;
  bool upper = false;
};

// A list whose entries are numbered (the regnal years " 1" .. "12", the
// pairs "1 & 2") is searched by number: digits typed in quick succession
// make one number, so "1" then "2" picks 12 and not 1 and then 2. Other
// typing searches the entries' first letters as any list does.
class TQtList : public QListWidget {
 public:
  using QListWidget::QListWidget;

  void keyboardSearch(const QString& search) override {
    const bool digits = !search.isEmpty() && std::all_of(search.begin(), search.end(), IsDigit);
    if (!digits) {
      typed.clear();
      return QListWidget::keyboardSearch(search);
    }
    if (!lastKey.isValid() || lastKey.elapsed() > QApplication::keyboardInputInterval()) typed.clear();
    lastKey.start();
    typed += search;
    int row = FindNumber(typed);
    // A number no entry has starts again from the last key.
    if (row < 0 && typed != search) {
      typed = search;
      row = FindNumber(typed);
    }
    if (row >= 0)
      setCurrentRow(row);
    else
      QListWidget::keyboardSearch(search);
  }

 private:
  static bool IsDigit(QChar c) { return c >= u'0' && c <= u'9'; }

  // The entry whose digits are `number` ("1 & 2" for 12), else the next
  // one numbered `number` ("1 & 2", then "1 & 3" for 1); -1 if none.
  // The search begins after the current entry, so the same key again
  // goes on to the next entry with that number.
  int FindNumber(const QString& number) const {
    const int n = count();
    for (const bool whole : {true, false}) {
      for (int i = 1; i <= n; ++i) {
        const int row = (currentRow() + i) % n;
        const QString text = item(row)->text().trimmed();
        if (text.isEmpty() || !IsDigit(text.front())) continue;
        QString key;
        for (const QChar c : text)
          if (IsDigit(c))
            key += c;
          else if (!whole)
            break;
        if (key == number) return row;
      }
    }
    return -1;
  }

  QString typed;
  QElapsedTimer lastKey;
};

// The rows of a table control. A cell that is a whole number sorts as a
// number, so that line 10 comes after line 9.
class TTableModel : public QAbstractTableModel {
 public:
  using QAbstractTableModel::QAbstractTableModel;

  void Set(const TTable& t) {
    beginResetModel();
    table = t;
    endResetModel();
  }
  int rowCount(const QModelIndex& parent = {}) const override {
    return parent.isValid() ? 0 : static_cast<int>(table.rows.size());
  }
  int columnCount(const QModelIndex& parent = {}) const override {
    return parent.isValid() ? 0 : static_cast<int>(table.heads.size());
  }
  QVariant data(const QModelIndex& index, int role) const override {
    if (!index.isValid()) return {};
    const auto row = static_cast<std::size_t>(index.row());
    const auto column = static_cast<std::size_t>(index.column());
    if (row >= table.rows.size()) return {};
    const std::string& cell = column < table.rows[row].size() ? table.rows[row][column] : kEmpty;
    const bool marked = row < table.marked.size() && table.marked[row];
    switch (role) {
      case Qt::DisplayRole:
      case Qt::ToolTipRole:
        return Utf8(cell);
      case Qt::UserRole: {
        bool number = false;
        const qlonglong value = Utf8(cell).toLongLong(&number);
        return number ? QVariant(value) : QVariant(Utf8(cell));
      }
      case Qt::BackgroundRole:
        if (marked) return QColor(255, 222, 222);
        break;
      case Qt::ForegroundRole:
        if (marked) return QColor(Qt::black);
        break;
      case Qt::FontRole:
        if (marked) {
          QFont font;
          font.setBold(true);
          return font;
        }
        break;
      default:
        break;
    }
    return {};
  }
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 &&
        static_cast<std::size_t>(section) < table.heads.size())
      return Utf8(table.heads[static_cast<std::size_t>(section)]);
    return QAbstractTableModel::headerData(section, orientation, role);
  }

 private:
  static inline const std::string kEmpty;
  TTable table;
};

// Numbers before texts, each in their order.
class TTableSort : public QSortFilterProxyModel {
 public:
  using QSortFilterProxyModel::QSortFilterProxyModel;

 protected:
  bool lessThan(const QModelIndex& left, const QModelIndex& right) const override {
    const QVariant a = left.data(Qt::UserRole), b = right.data(Qt::UserRole);
    const bool na = a.typeId() == QMetaType::LongLong, nb = b.typeId() == QMetaType::LongLong;
    if (na != nb) return na;
    if (na) return a.toLongLong() < b.toLongLong();
    return QString::localeAwareCompare(a.toString(), b.toString()) < 0;
  }
};

class TQtDialog : public QDialog, public IDialog {
 public:
  std::exception_ptr error;

  TQtDialog(QWidget* parent, const TDialogTemplate& t, IDialogEvents& e) : QDialog(parent), events(e) {
    setWindowTitle(Utf8(t.title));
    setFixedSize(t.width, t.height);
    setObjectName(QString("dialog-%1").arg(t.id));
    Build(t);
  }

  void Start() {
    Dispatch([this] { events.Setup(*this); });
  }

  // IDialog
  void SetText(int id, std::string_view text) override {
    QWidget* w = Widget(id);
    if (auto* edit = qobject_cast<QLineEdit*>(w))
      edit->setText(Utf8(text));
    else if (auto* label = qobject_cast<QLabel*>(w))
      label->setText(Utf8(text));
    else if (auto* button = qobject_cast<QAbstractButton*>(w))
      button->setText(Utf8(text));
  }
  std::string Text(int id) const override {
    QWidget* w = Widget(id);
    if (auto* edit = qobject_cast<QLineEdit*>(w)) return edit->text().toStdString();
    if (auto* label = qobject_cast<QLabel*>(w)) return label->text().toStdString();
    if (auto* button = qobject_cast<QAbstractButton*>(w)) return button->text().toStdString();
    return {};
  }
  void ClearList(int id) override {
    if (TTableModel* model = Model(id)) {
      model->Set({});
      return;
    }
    Quietly(
        id, [](QListWidget* l) { l->clear(); }, [](QComboBox* c) { c->clear(); });
  }
  void SetTable(int id, const TTable& table) override {
    if (TTableModel* model = Model(id)) {
      const bool was = quiet;
      quiet = true;
      model->Set(table);
      quiet = was;
    }
  }
  void AddString(int id, std::string_view text) override {
    const QString s = Utf8(text);
    Quietly(
        id, [&](QListWidget* l) { l->addItem(s); }, [&](QComboBox* c) { c->addItem(s); });
  }
  void SetSelection(int id, int index) override {
    if (auto* view = qobject_cast<QTableView*>(Widget(id))) {
      const bool was = quiet;
      quiet = true;
      const QModelIndex at = Sort(view)->mapFromSource(Model(id)->index(index, 0));
      view->setCurrentIndex(at);
      quiet = was;
      return;
    }
    Quietly(
        id, [&](QListWidget* l) { l->setCurrentRow(index); },
        [&](QComboBox* c) { c->setCurrentIndex(index); });
  }
  int Selection(int id) const override {
    QWidget* w = Widget(id);
    if (auto* view = qobject_cast<QTableView*>(w)) {
      const QModelIndex at = Sort(view)->mapToSource(view->currentIndex());
      return at.isValid() ? at.row() : -1;
    }
    if (auto* l = qobject_cast<QListWidget*>(w)) return l->currentRow();
    if (auto* c = qobject_cast<QComboBox*>(w)) return c->currentIndex();
    return -1;
  }
  int Count(int id) const override {
    QWidget* w = Widget(id);
    if (const TTableModel* model = Model(id)) return model->rowCount();
    if (auto* l = qobject_cast<QListWidget*>(w)) return l->count();
    if (auto* c = qobject_cast<QComboBox*>(w)) return c->count();
    return 0;
  }
  void SetChecked(int id, bool checked) override {
    auto* b = qobject_cast<QAbstractButton*>(Widget(id));
    if (!b) return;
    QButtonGroup* g = b->group();
    // An exclusive group would refuse to uncheck its checked button.
    if (g) g->setExclusive(false);
    b->setChecked(checked);
    if (g) g->setExclusive(true);
  }
  bool Checked(int id) const override {
    auto* b = qobject_cast<QAbstractButton*>(Widget(id));
    return b && b->isChecked();
  }
  void Show(int id, bool visible) override {
    if (QWidget* w = Widget(id)) {
      const bool was = quiet;
      quiet = true;  // hiding the focused control moves the focus
      w->setVisible(visible);
      quiet = was;
    }
  }
  void SetFocus(int id) override {
    if (QWidget* w = Widget(id)) {
      const bool was = quiet;
      quiet = true;
      w->setFocus(Qt::OtherFocusReason);
      quiet = was;
    }
  }
  int Focused() const override {
    // The window's focus child, also while the window is not active.
    for (QWidget* w = focusWidget(); w; w = w->parentWidget()) {
      const auto it = ids.find(w);
      if (it != ids.end()) return it->second;
      if (w == this) break;
    }
    return 0;
  }

  void done(int r) override {
    if (finished) return;
    if (r == Accepted) {
      bool close = false;
      Dispatch([&] { close = events.CanClose(); });
      if (finished) return;  // the handler failed and closed the dialog
      if (!close) return;
    }
    finished = true;
    QDialog::done(r);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::FocusOut && !quiet && !finished &&
        static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason) {
      const auto it = ids.find(static_cast<QWidget*>(watched));
      if (it != ids.end()) Dispatch([&] { events.Notify(it->second, TNotify::LostFocus); });
    }
    return QDialog::eventFilter(watched, event);
  }

 private:
  QWidget* Widget(int id) const {
    const auto it = controls.find(id);
    return it == controls.end() ? nullptr : it->second;
  }

  static QSortFilterProxyModel* Sort(const QTableView* view) {
    return static_cast<QSortFilterProxyModel*>(view->model());
  }
  TTableModel* Model(int id) const {
    auto* view = qobject_cast<QTableView*>(Widget(id));
    return view ? static_cast<TTableModel*>(Sort(view)->sourceModel()) : nullptr;
  }

  // The program's own changes to a list are no user's selection.
  template <typename L, typename C>
  void Quietly(int id, L onList, C onCombo) {
    QWidget* w = Widget(id);
    if (!w) return;
    const bool was = w->blockSignals(true);
    if (auto* l = qobject_cast<QListWidget*>(w)) onList(l);
    if (auto* c = qobject_cast<QComboBox*>(w)) onCombo(c);
    w->blockSignals(was);
  }

  // Runs a presenter handler; one at a time, and none once the dialog is
  // closing. An error closes the dialog as cancelled.
  template <typename F>
  void Dispatch(F f) {
    if (busy || finished) return;
    busy = true;
    try {
      f();
    } catch (...) {
      error = std::current_exception();
      finished = true;
      busy = false;
      QDialog::done(Rejected);
      return;
    }
    busy = false;
  }

  void Notify(int id, TNotify what) {
    if (!quiet) Dispatch([&] { events.Notify(id, what); });
  }

  void Build(const TDialogTemplate& t) {
    std::vector<QWidget*> order;
    QLabel* pendingBuddy = nullptr;
    QGroupBox* group = nullptr;
    QRect groupRect;
    QButtonGroup* radios = nullptr;
    for (const TControlTemplate& c : t.controls) {
      const QRect rect(c.x, c.y, c.width, c.height);
      QWidget* parent = this;
      QRect place = rect;
      if (group && c.kind != TControlKind::Group && groupRect.contains(rect)) {
        parent = group;
        place.translate(-groupRect.topLeft());
      }
      if (c.kind != TControlKind::Radio) radios = nullptr;
      QWidget* w = nullptr;
      switch (c.kind) {
        case TControlKind::Label: {
          auto* label = new QLabel(Utf8(c.caption), parent);
          // A label of more than one line wraps its text.
          label->setWordWrap(c.height >= 36);
          if (c.caption.find('&') != std::string_view::npos) pendingBuddy = label;
          w = label;
          break;
        }
        case TControlKind::Edit: {
          auto* edit = new QLineEdit(parent);
          if (!c.filter.empty()) edit->setValidator(new TCharFilter(c.filter, edit));
          edit->installEventFilter(this);
          w = edit;
          break;
        }
        case TControlKind::List: {
          auto* list = new TQtList(parent);
          const int id = c.id;
          QObject::connect(list, &QListWidget::currentRowChanged, this,
                           [this, id](int) { Notify(id, TNotify::SelChanged); });
          list->installEventFilter(this);
          w = list;
          break;
        }
        case TControlKind::DropDown: {
          auto* combo = new QComboBox(parent);
          const int id = c.id;
          QObject::connect(combo, &QComboBox::activated, this,
                           [this, id](int) { Notify(id, TNotify::Confirmed); });
          combo->installEventFilter(this);
          w = combo;
          break;
        }
        case TControlKind::Radio: {
          auto* radio = new QRadioButton(Utf8(c.caption), parent);
          if (!radios) {
            radios = new QButtonGroup(this);
            radios->setExclusive(true);
          }
          radios->addButton(radio);
          const int id = c.id;
          QObject::connect(radio, &QRadioButton::clicked, this, [this, id] { Notify(id, TNotify::Clicked); });
          w = radio;
          break;
        }
        case TControlKind::CheckBox: {
          auto* box = new QCheckBox(Utf8(c.caption), parent);
          const int id = c.id;
          QObject::connect(box, &QCheckBox::clicked, this, [this, id] { Notify(id, TNotify::Clicked); });
          w = box;
          break;
        }
        case TControlKind::Table: {
          auto* view = new QTableView(parent);
          auto* sort = new TTableSort(view);
          sort->setSourceModel(new TTableModel(view));
          sort->setSortRole(Qt::UserRole);
          view->setModel(sort);
          // In the order given until a head is clicked.
          view->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
          view->setSortingEnabled(true);
          view->horizontalHeader()->setStretchLastSection(true);
          view->verticalHeader()->hide();
          view->setSelectionBehavior(QAbstractItemView::SelectRows);
          view->setSelectionMode(QAbstractItemView::SingleSelection);
          view->setEditTriggers(QAbstractItemView::NoEditTriggers);
          view->setWordWrap(false);
          const int id = c.id;
          QObject::connect(view->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                           [this, id] { Notify(id, TNotify::SelChanged); });
          QObject::connect(view, &QTableView::doubleClicked, this, [this] { accept(); });
          view->installEventFilter(this);
          w = view;
          break;
        }
        case TControlKind::Group: {
          group = new QGroupBox(Utf8(c.caption), parent);
          groupRect = rect;
          group->setGeometry(place);
          if (c.id != 0) {
            controls[c.id] = group;
            ids[group] = c.id;
          }
          continue;
        }
        case TControlKind::Button:
        case TControlKind::DefaultButton: {
          auto* button = new QPushButton(Utf8(c.caption), parent);
          const int id = c.id;
          if (c.kind == TControlKind::DefaultButton) button->setDefault(true);
          QObject::connect(button, &QPushButton::clicked, this, [this, id] {
            if (id == kIdOk)
              accept();
            else if (id == kIdCancel)
              reject();
            else
              Notify(id, TNotify::Clicked);
          });
          w = button;
          break;
        }
      }
      w->setGeometry(place);
      if (c.id != 0) {
        controls[c.id] = w;
        ids[w] = c.id;
        w->setObjectName(QString("control-%1").arg(c.id));
      }
      if (c.kind != TControlKind::Label) {
        if (pendingBuddy) pendingBuddy->setBuddy(w);
        pendingBuddy = nullptr;
        order.push_back(w);
      }
    }
    // F1 asks for the dialog's help as its Help button does.
    if (controls.count(kIdHelp))
      QObject::connect(new QShortcut(QKeySequence(Qt::Key_F1), this), &QShortcut::activated, this,
                       [this] { Notify(kIdHelp, TNotify::Clicked); });
    for (std::size_t i = 1; i < order.size(); ++i) QWidget::setTabOrder(order[i - 1], order[i]);
    if (!order.empty()) order.front()->setFocus(Qt::OtherFocusReason);
  }

  IDialogEvents& events;
  std::map<int, QWidget*> controls;
  std::map<QWidget*, int> ids;
  bool busy = false;
  bool finished = false;
  bool quiet = false;
};

}  // namespace

int TQtDialogHost::Execute(const TDialogTemplate& t, IDialogEvents& events) {
  QWidget* const owner = running ? running : parent;
  const TFocusReturn focusReturn(owner);
  TQtDialog dialog(owner, t, events);
  if (owner) dialog.setWindowModality(Qt::WindowModal);
  dialog.Start();
  QWidget* const outer = running;
  running = &dialog;
  const int result = dialog.error ? QDialog::Rejected : dialog.exec();
  running = outer;
  events.Finished();
  if (dialog.error) std::rethrow_exception(dialog.error);
  return result == QDialog::Accepted ? kIdOk : kIdCancel;
}

}  // namespace vardex::host::qt
