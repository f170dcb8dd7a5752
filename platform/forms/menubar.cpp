#include "forms/menubar.h"

#include <QAction>
#include <QActionEvent>
#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMenuBar>
#include <QTimer>
#include <QVariant>
#include <algorithm>

namespace forms {

namespace {

const char kWatchName[] = "forms_disabledTitles";
// The caption a disabled title gets back when it is enabled.
const char kCaptionProperty[] = "forms_titleCaption";

class DisabledTitles : public QObject {
 public:
  explicit DisabledTitles(QMenuBar* bar) : QObject(bar) {
    setObjectName(QLatin1String(kWatchName));
    bar->installEventFilter(this);
    const QList<QAction*> titles = bar->actions();
    for (QAction* title : titles) follow(title);
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    switch (event->type()) {
      case QEvent::ActionAdded:
      case QEvent::ActionChanged:
        follow(static_cast<QActionEvent*>(event)->action());
        break;
      case QEvent::FocusIn:
        // Alt alone takes the keyboard to the bar, on its first title; while
        // titles are locked the keyboard goes back where it was at once.
        if (static_cast<QFocusEvent*>(event)->reason() == Qt::MenuBarFocusReason && anyLocked())
          QTimer::singleShot(0, this, [this] { giveBack(); });
        break;
      default:
        break;
    }
    return false;
  }

 private:
  // The bar, a QMenuBar no more once its destruction has begun.
  QMenuBar* bar() const { return qobject_cast<QMenuBar*>(parent()); }

  bool anyLocked() const {
    const QMenuBar* b = bar();
    if (b == nullptr) return false;
    const QList<QAction*> titles = b->actions();
    return std::any_of(titles.begin(), titles.end(), [](const QAction* t) {
      return !t->isSeparator() && t->isVisible() && !t->isEnabled();
    });
  }

  void giveBack() {
    QMenuBar* b = bar();
    if (b == nullptr || !b->hasFocus() || QApplication::activePopupWidget() != nullptr) return;
    // As Esc leaves the bar: the focus goes back to the control that had it.
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(b, &escape);
  }

  // Changing the caption here sends the bar a change of its own, which finds
  // nothing more to do.
  static void follow(QAction* title) {
    const QString shown = title->text();
    const QVariant kept = title->property(kCaptionProperty);
    if (!title->isEnabled()) {
      const QString plain = WithoutAccessKey(shown);
      if (plain == shown) return;
      title->setProperty(kCaptionProperty, shown);
      title->setText(plain);
    } else if (kept.isValid()) {
      title->setProperty(kCaptionProperty, QVariant());
      // Unless code gave it a caption of its own meanwhile.
      if (shown == WithoutAccessKey(kept.toString())) title->setText(kept.toString());
    }
  }
};

}  // namespace

void DisabledTitlesTakeNoAccessKey(QMenuBar* bar) {
  if (bar->findChild<QObject*>(QLatin1String(kWatchName), Qt::FindDirectChildrenOnly) != nullptr) return;
  new DisabledTitles(bar);  // owned by the bar
}

QString TitleCaption(const QAction* title) {
  const QVariant kept = title->property(kCaptionProperty);
  return kept.isValid() ? kept.toString() : title->text();
}

QString WithoutAccessKey(const QString& caption) {
  QString plain;
  plain.reserve(caption.size());
  for (qsizetype i = 0; i < caption.size(); ++i) {
    if (caption[i] != u'&') {
      plain += caption[i];
    } else if (i + 1 < caption.size() && caption[i + 1] == u'&') {
      plain += QStringLiteral("&&");
      ++i;
    }
  }
  return plain;
}

}  // namespace forms
