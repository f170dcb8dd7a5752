// CifraBox, the numeric input box: every amount, rate, year, period and code
// box of the windows. A text box (see textbox.h for typing, pasting, the
// length limit and the focus notifications) that the user can only fill
// with a number:
//  - digits, at most `enteros` before the decimal comma (0: no limit) and
//    `decimales` after it;
//  - one decimal comma, only when `decimales` is above 0; the keypad's
//    decimal key types it;
//  - a leading "-" only when `signo` is "-";
//  - "." as a thousands point among the integer digits (after a digit); it
//    counts towards `maxlength` but not towards `enteros`.
// A typed or pasted character that would break one of these is dropped; an
// edit that would (deleting the comma between too many digits) is undone. A
// text written by code is kept whole, whatever the limits.
//
// The box is locked (read-only, passing the focus on) until a window
// unlocks it. It does not format its own text: the windows read `formato`
// and write the text already formatted (see numbermask.h).
#pragma once

#include <cstdint>

#include "forms/textbox.h"

namespace forms {

class CifraBox : public TextBox {
  Q_OBJECT
  Q_PROPERTY(QString formato READ formato WRITE SetFormato)
  Q_PROPERTY(int enteros READ enteros WRITE SetEnteros)
  Q_PROPERTY(int decimales READ decimales WRITE SetDecimales)
  Q_PROPERTY(QString signo READ signo WRITE SetSigno)
  Q_PROPERTY(int maxlength READ maxLength WRITE setMaxLength)
  Q_PROPERTY(bool locked READ locked WRITE SetLocked)
  Q_PROPERTY(uint backcolor READ backcolor WRITE SetBackcolor)
  Q_PROPERTY(QString TextoInicial READ TextoInicial WRITE SetTextoInicial)

 public:
  explicit CifraBox(QWidget* parent = nullptr);
  CifraBox(const QString& name, QWidget* parent);

  QString formato() const { return formato_; }
  void SetFormato(const QString& formato) { formato_ = formato; }
  int enteros() const { return enteros_; }
  void SetEnteros(int enteros) { enteros_ = qMax(0, enteros); }
  int decimales() const { return decimales_; }
  void SetDecimales(int decimales) { decimales_ = qMax(0, decimales); }
  // "-": a minus sign may be typed.
  QString signo() const { return signo_; }
  void SetSigno(const QString& signo) { signo_ = signo; }

  // Read-only, and the focus passes on.
  bool locked() const { return isReadOnly(); }
  void SetLocked(bool locked) { setReadOnly(locked); }

  // Background as &HBBGGRR.
  uint32_t backcolor() const;
  void SetBackcolor(uint32_t bgr);

  // A second text the windows keep equal to Text; the box does nothing with it.
  QString TextoInicial() const { return textoInicial_; }
  void SetTextoInicial(const QString& texto) { textoInicial_ = texto; }

  // Whether a text keeps the digit, sign and decimal limits (not maxlength).
  bool FitsLimits(const QString& text) const;

 protected:
  bool admits(const QString& candidate, qsizetype pos) const override;
  QString typedText(const QKeyEvent& event) const override;

 private:
  QString formato_;
  int enteros_ = 0;
  int decimales_ = 0;
  QString signo_;
  QString textoInicial_;
};

}  // namespace forms
