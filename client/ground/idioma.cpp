/*
 * Keeps the interface language: the global offset gIdioma that every string id is read with, Qt's
 * default locale, and the helpers that pick Spanish or Basque text. AplicarIdioma sets both the
 * offset and the locale. It first captures the locale the process started with, so
 * RestablecerIdioma can put it back. EstablecerIdioma instead stores the letter in gEntrada and
 * announces the change to the forms layer. The text helpers read gIdioma on each call, so they
 * follow the last language applied.
 */
#include "ground/idioma.h"

#include <QAbstractButton>
#include <QLocale>

#include "forms/strings.h"
#include "forms/windowkit.h"
#include "ground/centrada.h"
#include "ground/cfecha.h"

int16_t gIdioma = 0;

// Example: Texto(121) reads id 121 in Spanish and 10121 in Basque.
QString Texto(int id) { return forms::StringText(id + gIdioma); }

namespace {

// Qt's default locale as the process began, before a language was applied.
const QLocale& LocaleDeArranque() {
  static const QLocale inicial;
  return inicial;
}

}  // namespace

void AplicarIdioma(const QString& letra) {
  const bool euskera = letra == u"E";
  gIdioma = euskera ? 10000 : 0;
  gFecha().fecidioma = letra;
  // Must run before setDefault below, so that the captured locale is the starting one and not a
  // language locale.
  LocaleDeArranque();
  QLocale::setDefault(euskera ? QLocale(QLocale::Basque, QLocale::Spain)
                              : QLocale(QLocale::Spanish, QLocale::Spain));
}

// Only the offset and the locale go back; the letter stored in gFecha by AplicarIdioma is left as
// it is.
void RestablecerIdioma() {
  gIdioma = 0;
  QLocale::setDefault(LocaleDeArranque());
}

void EstablecerIdioma(const QString& letra) {
  gEntrada().SetIDI(letra);
  forms::AnnounceLanguageChange();
}

QString TextoIdioma(const QString& castellano, const QString& euskera) {
  return gIdioma == 0 ? castellano : euskera;
}

QString NombreMes(int16_t mes) {
  struct Nombres {
    const char16_t* castellano;
    const char16_t* euskera;
  };
  static constexpr Nombres kMeses[] = {
      {u"ENERO", u"URTARRILA"}, {u"FEBRERO", u"OTSAILA"},  {u"MARZO", u"MARTXOA"},
      {u"ABRIL", u"APIRILA"},   {u"MAYO", u"MAIATZA"},     {u"JUNIO", u"EKAINA"},
      {u"JULIO", u"UZTAILA"},   {u"AGOSTO", u"ABUZTUA"},   {u"SEPTIEMBRE", u"IRAILA"},
      {u"OCTUBRE", u"URRIA"},   {u"NOVIEMBRE", u"AZAROA"}, {u"DICIEMBRE", u"ABENDUA"},
  };
  if (mes < 1 || mes > 12) return QString();
  const Nombres& n = kMeses[mes - 1];
  return TextoIdioma(QString::fromUtf16(n.castellano), QString::fromUtf16(n.euskera));
}

QString DescripcionPeriodo(int16_t periodicidad, int16_t periodo) {
  if (periodicidad == 2) return TextoIdioma(QStringLiteral("ANUAL"), QStringLiteral("URTEKOA"));
  return NombreMes(periodo);
}

void PonerBotonesAceptarCancelar(QWidget* ventana, const QString& tipAceptar, const QString& tipCancelar) {
  auto* aceptar = forms::Child<QAbstractButton>(ventana, QStringLiteral("cmdAceptar"));
  auto* cancelar = forms::Child<QAbstractButton>(ventana, QStringLiteral("cmdCancelar"));
  if (aceptar != nullptr) {
    // Basque captions read 10121 and 10122 directly; Spanish ones read 121 and 122 behind leading
    // blanks that make room for the pictures.
    aceptar->setText(gIdioma != 0 ? u'&' + forms::StringText(10121)
                                  : QStringLiteral("   &") + forms::StringText(121));
    aceptar->setToolTip(tipAceptar);
  }
  if (cancelar != nullptr) {
    cancelar->setText(gIdioma != 0 ? u'&' + forms::StringText(10122)
                                   : QStringLiteral("     &") + forms::StringText(122));
    cancelar->setToolTip(tipCancelar);
  }
}
