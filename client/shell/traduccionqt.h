// The program's own translation of the few texts of Qt's file choosers and
// printer dialog that Qt's Spanish catalogue lacks. Installed after Qt's catalogue, it answers
// first for its texts only; every other text is Qt's.
#pragma once

#include <QTranslator>

class TraduccionQtPropia : public QTranslator {
 public:
  using QTranslator::QTranslator;

  // The text in the language of the interface (gIdioma) when it is one of
  // this translation's; a null text otherwise, so that Qt asks its catalogue.
  QString translate(const char* context, const char* sourceText, const char* disambiguation = nullptr,
                    int n = -1) const override;
  bool isEmpty() const override { return false; }
};
