#include "forms/combo.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <optional>
#include <utility>

namespace forms {

namespace {

const char kLockName[] = "forms_comboLock";

// Swallows what would change or open the list; Tab still leaves the box.
class ComboLock : public QObject {
 public:
  explicit ComboLock(QComboBox* combo) : QObject(combo) { setObjectName(QString::fromLatin1(kLockName)); }
  bool locked = false;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (!locked) return false;
    switch (event->type()) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonDblClick:
      case QEvent::MouseButtonRelease:
      case QEvent::Wheel:
        return true;
      case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent*>(event)->key();
        return key != Qt::Key_Tab && key != Qt::Key_Backtab;
      }
      default:
        return false;
    }
  }
};

const char kTypedChoiceName[] = "forms_typedChoice";

// Keys that edit the text of a combo box whose list is open.
bool EditsText(const QKeyEvent& key) {
  if (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
  switch (key.key()) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Home:
    case Qt::Key_End:
      return true;
    default:
      return !key.text().isEmpty() && key.text().at(0).isPrint();
  }
}

// What SetTypedChoice gives a combo box: it watches the combo box, its text
// and its list.
class TypedChoice : public QObject {
 public:
  explicit TypedChoice(QComboBox* combo) : QObject(combo) {
    setObjectName(QString::fromLatin1(kTypedChoiceName));
    combo->installEventFilter(this);
    // Installed after the list's own handling, so that it sees the keys first.
    combo->view()->installEventFilter(this);
    if (QLineEdit* text = combo->lineEdit())
      connect(text, &QLineEdit::textEdited, this, [this] {
        if (combo_ = Combo(); combo_ != nullptr) follow();
      });
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // Nothing while the combo box is being destroyed (its list and text go
    // first, with events of their own).
    combo_ = Combo();
    if (combo_ == nullptr || combo_->lineEdit() == nullptr) return false;
    if (watched == combo_) {
      switch (event->type()) {
        case QEvent::FocusOut:
          // The list opening takes the focus, and with it the text's
          // selection: kept for the typing that opened the list.
          if (listOpen()) keep();
          break;
        case QEvent::KeyPress:
          if (EditsText(*static_cast<QKeyEvent*>(event))) restore();
          break;
        default:
          break;
      }
      return false;
    }
    if (watched != combo_->view()) return false;
    switch (event->type()) {
      case QEvent::Show:
        // The list opens on the item the text chooses.
        if (!combo_->lineEdit()->text().isEmpty()) follow();
        return false;
      case QEvent::Hide:
        kept_.reset();
        return false;
      case QEvent::ShortcutOverride:
        return listKey(static_cast<QKeyEvent*>(event), true);
      case QEvent::KeyPress:
        return listKey(static_cast<QKeyEvent*>(event), false);
      default:
        return false;
    }
  }

 private:
  // The combo box, a QComboBox no more once its destruction has begun.
  QComboBox* Combo() const { return qobject_cast<QComboBox*>(parent()); }

  bool listOpen() const { return combo_->view()->isVisible(); }

  void keep() {
    const QLineEdit* text = combo_->lineEdit();
    if (text->hasSelectedText()) kept_ = {text->selectionStart(), text->selectionLength()};
  }
  void restore() {
    if (!kept_) return;
    combo_->lineEdit()->setSelection(kept_->first, kept_->second);
    kept_.reset();
  }

  // The open list highlights the item the text chooses, or none.
  void follow() {
    if (!listOpen()) return;
    QAbstractItemView* view = combo_->view();
    const int row = TypedItem(combo_, combo_->lineEdit()->text());
    if (row < 0) {
      view->selectionModel()->clear();
      view->setCurrentIndex(QModelIndex());
      return;
    }
    view->setCurrentIndex(combo_->model()->index(row, combo_->modelColumn(), combo_->rootModelIndex()));
  }

  int highlighted() const {
    const QModelIndex current = combo_->view()->currentIndex();
    return current.isValid() && (current.flags() & Qt::ItemIsEnabled) ? current.row() : -1;
  }

  // Closes the list; the text stays as typed.
  void close() {
    QLineEdit* text = combo_->lineEdit();
    const QString typed = text->text();
    combo_->hidePopup();
    if (text->text() != typed) text->setText(typed);
  }

  bool listKey(QKeyEvent* key, bool overriding) {
    if (!listOpen()) return false;
    const int k = key->key();
    if (k == Qt::Key_Escape) {
      if (overriding) close();
      return true;
    }
    if (k == Qt::Key_Return || k == Qt::Key_Enter) {
      // The list's own handling takes a highlighted item, as a click does.
      if (highlighted() >= 0) return false;
      if (overriding) close();
      return true;
    }
    if (overriding) return false;
    if (k == Qt::Key_Tab || k == Qt::Key_Backtab) {
      const int row = highlighted();
      QComboBox* combo = combo_;
      close();
      if (row >= 0) combo->setCurrentIndex(row);
      // On from the combo box, as Tab or Shift+Tab moves from it.
      QKeyEvent tab(QEvent::KeyPress, k, key->modifiers());
      QCoreApplication::sendEvent(combo, &tab);
      return true;
    }
    if (EditsText(*key)) {
      restore();
      QCoreApplication::sendEvent(combo_->lineEdit(), key);
      return true;
    }
    return false;
  }

  // The combo box while a handler runs: Combo() at its start.
  QComboBox* combo_ = nullptr;
  // The text's selection when the list opened (start, length).
  std::optional<std::pair<int, int>> kept_;
};

ComboLock* LockOf(const QComboBox* combo) {
  // Only ComboLock objects carry this name.
  return static_cast<ComboLock*>(
      combo->findChild<QObject*>(QString::fromLatin1(kLockName), Qt::FindDirectChildrenOnly));
}

}  // namespace

void AddItem(QComboBox* combo, const QString& text, int itemData) { combo->addItem(text, itemData); }

int ItemData(const QComboBox* combo, int index) {
  if (index < 0 || index >= combo->count()) return 0;
  return combo->itemData(index).toInt();
}

int ListIndex(const QComboBox* combo) { return combo->currentIndex(); }

void SetListIndex(QComboBox* combo, int index) {
  combo->setCurrentIndex(index);
  if (index < 0 && combo->isEditable()) combo->setEditText(QString());
}

void SetLocked(QComboBox* combo, bool locked) {
  ComboLock* lock = LockOf(combo);
  if (lock == nullptr) {
    lock = new ComboLock(combo);  // owned by the combo box
    combo->installEventFilter(lock);
    if (combo->lineEdit() != nullptr) combo->lineEdit()->installEventFilter(lock);
  }
  lock->locked = locked;
}

bool IsLocked(const QComboBox* combo) {
  const ComboLock* lock = LockOf(combo);
  return lock != nullptr && lock->locked;
}

int TypedItem(const QComboBox* combo, const QString& text) {
  if (text.isEmpty()) return -1;
  const QString capitals = text.toUpper();
  for (int i = 0; i < combo->count(); ++i) {
    const QString item = combo->itemText(i);
    if (item.startsWith(text) || item.startsWith(capitals)) return i;
  }
  return -1;
}

void SetTypedChoice(QComboBox* combo) {
  if (combo->lineEdit() == nullptr || combo->findChild<QObject*>(QString::fromLatin1(kTypedChoiceName),
                                                                 Qt::FindDirectChildrenOnly) != nullptr)
    return;
  new TypedChoice(combo);  // owned by the combo box
}

}  // namespace forms
