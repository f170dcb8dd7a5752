#include "forms/cifrabox.h"

#include <QKeyEvent>
#include <QValidator>

#include "forms/colors.h"
#include "forms/datawindow.h"

namespace forms {

namespace {

bool IsDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// Undoes any edit that would leave the box outside its limits (typing and
// pasting are filtered before they get here). Qt applies no validator to a
// text written by code, nor to edits of such a text while it stays outside.
class LimitsValidator : public QValidator {
 public:
  explicit LimitsValidator(CifraBox* box) : QValidator(box), box_(box) {}
  State validate(QString& input, int&) const override {
    return box_->FitsLimits(input) ? Acceptable : Invalid;
  }

 private:
  const CifraBox* box_;
};

}  // namespace

CifraBox::CifraBox(QWidget* parent) : TextBox(parent) {
  setReadOnly(true);  // locked until a window unlocks it
  setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  setValidator(new LimitsValidator(this));
}

CifraBox::CifraBox(const QString& name, QWidget* parent) : CifraBox(parent) { setObjectName(name); }

uint32_t CifraBox::backcolor() const { return BgrFromColor(BackColor(this)); }

void CifraBox::SetBackcolor(uint32_t bgr) { SetBackColor(this, ColorFromBgr(bgr)); }

bool CifraBox::FitsLimits(const QString& text) const {
  qsizetype i = 0;
  if (text.startsWith(u'-')) {
    if (signo_ != QStringLiteral("-")) return false;
    i = 1;
  }
  int integerDigits = 0;
  int decimalDigits = 0;
  bool comma = false;
  for (; i < text.size(); ++i) {
    const QChar c = text.at(i);
    if (IsDigit(c)) {
      ++(comma ? decimalDigits : integerDigits);
    } else if (c == u',' && !comma && decimales_ > 0) {
      comma = true;
    } else if (c != u'.' || comma) {
      return false;
    }
  }
  return (enteros_ == 0 || integerDigits <= enteros_) && decimalDigits <= decimales_;
}

bool CifraBox::admits(const QString& candidate, qsizetype pos) const {
  if (!TextBox::admits(candidate, pos)) return false;
  // A thousands point goes only after an integer digit.
  if (candidate.at(pos) == u'.' && (pos == 0 || !IsDigit(candidate.at(pos - 1)))) return false;
  return FitsLimits(candidate);
}

QString CifraBox::typedText(const QKeyEvent& event) const {
  const bool keypadDecimal = (event.modifiers() & Qt::KeypadModifier) &&
                             (event.key() == Qt::Key_Period || event.key() == Qt::Key_Comma);
  return keypadDecimal ? QStringLiteral(",") : TextBox::typedText(event);
}

}  // namespace forms
