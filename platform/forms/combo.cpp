#include "forms/combo.h"

#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>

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

}  // namespace forms
