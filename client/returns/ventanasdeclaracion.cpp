/*
 * Holds the helpers that the return windows share for their numeric boxes, their header and their
 * command buttons. Every value put into a box goes through Escribir, which sets the text and then
 * takes TextoInicial from the box's own Text, so a value just shown counts as untyped.
 * LeerCajaImporte uses that same path to put back `actual` when a text reads as no amount. The
 * header reads gDecResumen and fills only the widgets the window has, looking each up by name.
 */
#include "returns/ventanasdeclaracion.h"

#include <QAbstractButton>
#include <QLabel>

#include "forms/cifrabox.h"
#include "forms/controlarrays.h"
#include "forms/imagelist.h"
#include "forms/picturebutton.h"
#include "forms/windowkit.h"
#include "ground/idioma.h"
#include "ground/importes.h"
#include "returns/cdecresumen.h"

void Bloquear(forms::CifraBox* caja, bool bloqueada) {
  caja->SetLocked(bloqueada);
  caja->SetTabStop(!bloqueada);
}

QFont FuenteCifras(const QWidget* ventana) {
  QFont fuente = ventana->font();
  fuente.setFamily(QStringLiteral("Verdana"));
  return fuente;
}

void ConfigurarCajaImporte(forms::CifraBox* caja) {
  caja->SetDecimales(2);
  caja->SetEnteros(13);
  caja->SetFormato(kFormatoImporte);
}

namespace {

// TextoInicial is read back from Text() after SetText, so it holds the text as the box now shows
// it.
void Escribir(forms::CifraBox* caja, const QString& texto) {
  caja->SetText(texto);
  caja->SetTextoInicial(caja->Text());
}

}  // namespace

void EscribirImporte(forms::CifraBox* caja, int64_t centimos) {
  Escribir(caja, centimos == 0 ? QString() : FormatearImporte(centimos));
}

void EscribirTasa(forms::CifraBox* caja, int64_t tasa) { Escribir(caja, FormatearImporte(tasa)); }

std::optional<int64_t> LeerCajaImporte(forms::CifraBox* caja, int64_t actual) {
  // Rewriting with `actual` goes through Escribir, which also resets TextoInicial.
  const std::optional<int64_t> leido = LeerImporte(caja->Text());
  // Never left showing a text that was not read.
  if (!leido) EscribirImporte(caja, actual);
  return leido;
}

void PresentarCabeceraDeclaracion(QWidget* ventana) {
  const cDecResumen& resumen = gDecResumen();
  if (auto* dni = forms::Child<QLabel>(ventana, QStringLiteral("lbldni"))) dni->setText(resumen.DNI);
  if (auto* nombre = forms::Child<QLabel>(ventana, QStringLiteral("lblnombre")))
    nombre->setText(resumen.NOMBRE);
  const QString ejercicio = QString::number(resumen.EJERCICIO);
  // Padded to two digits, so a period of 3 gives "03": txtper(0) shows "0" and txtper(1) shows
  // "3".
  const QString periodo = QStringLiteral("%1").arg(resumen.PERIODO, 2, 10, QLatin1Char('0'));
  for (int i = 0; i < 2; ++i) {
    const struct {
      const char* nombre;
      QString cifra;
    } cifras[] = {{"txtejer", ejercicio.mid(2 + i, 1)}, {"txtper", periodo.mid(i, 1)}};
    for (const auto& c : cifras) {
      auto* caja =
          forms::Child<forms::CifraBox>(ventana, forms::ArrayElementName(QLatin1String(c.nombre), i));
      // A window without one of the digit boxes still gets the rest of the header.
      if (caja != nullptr) Escribir(caja, c.cifra);
    }
  }
  if (auto* nombre = forms::Child<QLabel>(ventana, QStringLiteral("lblperiodo")))
    nombre->setText(DescripcionPeriodo(resumen.PERIODICIDAD, resumen.PERIODO));
}

void PonerBoton(QAbstractButton* boton, forms::PictureButton* imagen, bool habilitado, int imagenHabilitada,
                int imagenDeshabilitada) {
  boton->setEnabled(habilitado);
  imagen->setEnabled(habilitado);
  imagen->SetPicture(forms::ImgBotones().picture(habilitado ? imagenHabilitada : imagenDeshabilitada));
}
