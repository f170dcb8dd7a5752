/*
 * Builds and runs the model 480 entry screens. Pantalla480 holds what all screens share: menu and
 * focus on activation, leaving an amount box, Cancel, and the language change. PantallaLineas480
 * builds screens 1 and 2 from the tables kCajasDeLinea480, kLineas480 and kEncabezados480, and
 * records each amount box in cajas_. When a box loses focus, LeerCaja480 writes its amount into
 * gDatos480 and recomputes the return, and the screen then redraws every box from gDatos480.
 * ConstruirLineas has to run before Form_Load, because captions, formatting and display only reach
 * the labels and boxes it has made.
 */
#include "returns/pantallas480.h"

#include <QAbstractButton>
#include <QEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>
#include <algorithm>
#include <optional>
#include <utility>

#include "forms/captions.h"
#include "forms/cifrabox.h"
#include "forms/colors.h"
#include "forms/controlarrays.h"
#include "forms/controlhelpers.h"
#include "forms/datawindow.h"
#include "forms/mdichild.h"
#include "forms/strings.h"
#include "forms/windowkit.h"
#include "ground/idioma.h"
#include "ground/imagenesimpresion.h"
#include "ground/principal.h"
#include "ground/ventanas.h"
#include "returns/cdecresumen.h"

namespace {

// The widest amount the boxes take: 13 integer digits, a sign and 2 decimals.
const QString kImporteMasAncho = QStringLiteral("-9.999.999.999.999,99");
// How far the labels of the lines under a group heading stand in.
constexpr int kSangriaTwips = 240;
// The box numbers: bold white on a mid-grey square.
const QString kEstiloNumero = QStringLiteral("background-color: rgb(128, 128, 128); color: white;");

// The grey square shows the box number in two digits, so box 7 reads "07" and is named lblCaja07.
// Its width is that of "00" in bold plus 10 pixels, so all the squares are the same size.
QLabel* NumeroDeCaja(Caja480::Caja caja, QWidget* padre) {
  auto* numero = new QLabel(QStringLiteral("%1").arg(static_cast<int>(caja), 2, 10, QLatin1Char('0')), padre);
  numero->setObjectName(QStringLiteral("lblCaja%1").arg(static_cast<int>(caja), 2, 10, QLatin1Char('0')));
  QFont negrita = numero->font();
  negrita.setBold(true);
  numero->setFont(negrita);
  numero->setAlignment(Qt::AlignCenter);
  numero->setStyleSheet(kEstiloNumero);
  numero->setFixedWidth(QFontMetrics(negrita).horizontalAdvance(QStringLiteral("00")) + 10);
  return numero;
}

using forms::Property;

// The texts the screens of lines share (each screen labels the tax number in
// its own table). The leading blanks of the buttons leave room for their
// pictures, in both languages.
constexpr forms::Caption kCaptionsLineas[] = {
    {"lblDatosDelDeclarante", Property::Caption, 127},
    {"lblDeclaracion", Property::Caption, 234},
    {"lblDeclarante", Property::Caption, 154},
    {"lblDevengo", Property::Caption, 166},
    {"lblEjercicio", Property::Caption, 142},
    {"lblExento", Property::Caption, 170},
    {"lblNoExento", Property::Caption, 169},
    {"lblPeriod", Property::Caption, 143},
    {"cmdCancelar", Property::Caption, 122, "     &"},
    {"cmdCancelar", Property::ToolTip, 122},
    {"cmdSiguiente", Property::Caption, 182, "     &"},
    {"cmdSiguiente", Property::ToolTip, 183},
};

}  // namespace

// --- Amount boxes --------------------------------------------------------------------

bool LeerCaja480(forms::CifraBox* caja, Caja480::Caja miembro) {
  // Returns false, and leaves MODIFICADO and the computed values alone, when LeerCajaImporte gives
  // no value or gives the amount already stored. Returns true once the member is set and the
  // values are recomputed.
  cDatos480& datos = gDatos480();
  const std::optional<int64_t> valor = LeerCajaImporte(caja, datos.Caja(miembro));
  if (!valor || *valor == datos.Caja(miembro)) return false;
  // Worked on a copy, so that a failing computation leaves the return whole.
  cDatos480 cambiado = datos;
  cambiado.SetCaja(miembro, *valor);
  cambiado.MODIFICADO = true;
  cambiado.CalcularValores();
  datos = std::move(cambiado);
  return true;
}

// Adds dots until the text reaches the label's content width less 50 twips; the last dot may go
// past that limit by less than one dot's width. The content width leaves out an indented label's
// left margin, so the leaders of indented and plain lines end at the same place.
QString RellenarPuntos(const QLabel* etiqueta, const QString& texto) {
  const QFontMetrics medida(etiqueta->font());
  const int limite = etiqueta->contentsRect().width() - forms::Twips(50);
  QString relleno = texto;
  while (medida.horizontalAdvance(relleno) < limite) relleno += u'.';
  return relleno;
}

// scaledToHeight keeps the logo's proportions at 40 pixels high.
QPixmap ImagenCabecera480() {
  return ImagenImpresion(QStringLiteral("Logo")).scaledToHeight(40, Qt::SmoothTransformation);
}

// --- The three screens ----------------------------------------------------------------

Pantalla480::Pantalla480(QWidget* parent) : QWidget(parent) {
  // Only with a data window does closing the screen re-enable the menu and each activation run
  // Form_Activate.
  if (forms::DataWindow* ventana = forms::DataWindow::Of(this)) {
    ventana->OnClose(HabilitarMenu);
    ventana->OnActivate([this] { Form_Activate(); });
  }
}

// The menu is disabled on every activation. std::exchange returns the old flag, so the focus goes
// to the first tab stop only on the first activation, and later activations leave it where the
// user put it.
void Pantalla480::Form_Activate() {
  DeshabilitarMenu();
  if (std::exchange(activada_, true)) return;
  if (QWidget* primera = forms::NextTabStop(this, this)) primera->setFocus(Qt::TabFocusReason);
}

// A locked box is not read back. An accepted change redraws every box, so the values
// CalcularValores derived are shown too.
void Pantalla480::SalirDeCaja(forms::CifraBox* control, Caja480::Caja caja) {
  if (control->locked()) return;
  if (LeerCaja480(control, caja)) MostrarDatos();
}

// Without a data window, the request is dropped.
void Pantalla480::Pasar(QWidget* orden, const std::function<void()>& escribir,
                        const std::function<void()>& siguiente) {
  if (forms::DataWindow* ventana = forms::DataWindow::Of(this)) ventana->HandOver(orden, escribir, siguiente);
}

// Cancel goes back to the returns window with Vuelta and this return's CSDE, so the list selects
// it again.
void Pantalla480::cmdCancelar_Click() {
  Pasar(
      nullptr,
      [] {
        cDecResumen& resumen = gDecResumen();
        resumen.ENTRADA = EntradaResumen::Vuelta;
        resumen.CSDE = gDatos480().CSDE;
      },
      MostrarFrmDecResumen);
}

void Pantalla480::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::LanguageChange) forms::RunHandler([this] { CambiarIdioma(); });
}

// --- Screens 1 and 2 --------------------------------------------------------------------

PantallaLineas480::PantallaLineas480(int pantalla, void (*siguiente)(), QWidget* parent)
    : Pantalla480(parent), pantalla_(pantalla), siguiente_(siguiente) {}

// Starts below the rows the form has already placed. Each pair k, k+1 of kCajasDeLinea480 makes
// one row, which kLineas480[k / 2] describes: an optional heading, the label, and then a number
// and a box for each of the two amounts. Finally it sets the tab order.
void PantallaLineas480::ConstruirLineas(QGridLayout* rejilla, const QList<QWidget*>& botones) {
  forms::RestoreControlArrayNames(this);
  forms::InstallDataWindowBehaviour(this);
  QWidget* marco = rejilla->parentWidget();

  // One width for every line label, wide enough for the longest text in
  // either language with room for its leader, so that the boxes align and
  // the leaders do not change the layout.
  const QFontMetrics medida(marco->font());
  const int sangria = forms::Twips(kSangriaTwips);
  int ancho = 0;
  // Only the first entry of each pair is measured, as its text labels the row. A line of text
  // width w under a heading needs w plus the indent, and the widest need on this screen is kept.
  for (std::size_t k = 0; k < kCajasDeLinea480.size(); k += 2) {
    const CajaDeLinea480& c = kCajasDeLinea480[k];
    if (c.pantalla != pantalla_) continue;
    const int margen = kLineas480[k / 2].encabezado != 0 ? sangria : 0;
    for (int idioma : {0, 10000})
      ancho = std::max(ancho, medida.horizontalAdvance(forms::StringText(c.texto + idioma)) + margen);
  }
  // Adds four dots and the 50 twips that RellenarPuntos keeps clear, so even the widest text gets
  // at least four dots.
  ancho += medida.horizontalAdvance(QStringLiteral("....")) + forms::Twips(50);

  // The boxes: one Verdana font for all of them, wide enough for any amount.
  const QFont fuente = FuenteCifras(this);
  const int anchoCaja = QFontMetrics(fuente).horizontalAdvance(kImporteMasAncho) + 16;  // and the frame

  int fila = rejilla->rowCount();
  int32_t encabezado = 0;
  for (std::size_t k = 0; k < kCajasDeLinea480.size(); k += 2) {
    const CajaDeLinea480& noExenta = kCajasDeLinea480[k];
    if (noExenta.pantalla != pantalla_) continue;
    const Linea480& linea = kLineas480[k / 2];
    // A heading row is added only when the heading differs from the previous line's. A line with
    // heading 0 resets the tracker, so a later line under the same heading gets a new heading row.
    if (linea.encabezado != 0 && linea.encabezado != encabezado) {
      // There, as the tables are checked when the program is built.
      const Encabezado480& cabeza = kEncabezados480[EncabezadoDe(linea)];
      auto* titulo = new QLabel(marco);
      titulo->setObjectName(QString::fromLatin1(cabeza.etiqueta));
      QFont negrita = titulo->font();
      negrita.setBold(true);
      titulo->setFont(negrita);
      // The heading spans all five columns: the label, then a number and a box for each amount.
      rejilla->addWidget(titulo, fila++, 0, 1, 5);
    }
    encabezado = linea.encabezado;

    auto* etiqueta = new QLabel(marco);
    etiqueta->setObjectName(QString::fromLatin1(noExenta.etiqueta));
    etiqueta->setFixedWidth(ancho);
    // The indent is a content margin inside the fixed width, so the boxes stay aligned with the
    // lines that have no indent.
    if (linea.encabezado != 0) etiqueta->setContentsMargins(sangria, 0, 0, 0);
    rejilla->addWidget(etiqueta, fila, 0);

    int columna = 1;
    // Columns 1 and 2 take the first entry's number and box, and columns 3 and 4 the second's.
    for (const CajaDeLinea480* c : {&noExenta, &kCajasDeLinea480[k + 1]}) {
      rejilla->addWidget(NumeroDeCaja(c->caja, marco), fila, columna++);
      auto* caja = new forms::CifraBox(QString::fromLatin1(c->control), marco);
      caja->SetLocked(false);
      caja->SetTabStop(true);
      caja->SetSigno(QStringLiteral("-"));
      if (EsExenta(c->caja)) caja->SetBackcolor(kBlanco);
      // Thirteen integer digits, the width that kImporteMasAncho measures.
      caja->SetEnteros(13);
      caja->setFont(fuente);
      caja->setMinimumWidth(anchoCaja);
      caja->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
      rejilla->addWidget(caja, fila, columna++);
      // Creation order is the tab order, and the order FormatearCajas and MostrarDatos follow.
      cajas_ << CajaPantalla480{caja, c->caja};
      const Caja480::Caja miembro = c->caja;
      connect(caja, &forms::CifraBox::GotFocus, this,
              forms::Guarded([caja] { forms::SeleccionarTexto(caja); }));
      // An edit reaches gDatos480 only when the focus leaves the box.
      connect(caja, &forms::CifraBox::LostFocus, this,
              forms::Guarded([this, caja, miembro] { SalirDeCaja(caja, miembro); }));
    }
    ++fila;
  }

  // The year and period digits: shown only, and never kept by the focus.
  for (forms::CifraBox* cifra : findChildren<forms::CifraBox*>()) {
    // Matched by name prefix, so every element of the txtejer and txtper arrays is caught; each
    // holds one digit, formatted "0".
    if (!cifra->objectName().startsWith(QStringLiteral("txtejer(")) &&
        !cifra->objectName().startsWith(QStringLiteral("txtper(")))
      continue;
    cifra->SetLocked(true);
    cifra->SetTabStop(false);
    cifra->setMaxLength(1);
    cifra->SetEnteros(1);
    cifra->SetFormato(QStringLiteral("0"));
  }

  // Line by line, then the buttons.
  QWidget* anterior = nullptr;
  for (const CajaPantalla480& c : cajas_) {
    if (anterior != nullptr) setTabOrder(anterior, c.control);
    anterior = c.control;
  }
  for (QWidget* boton : botones) {
    setTabOrder(anterior, boton);
    anterior = boton;
  }
}

// Headings that are not built on this screen are not found, and stay untouched. Entries whose box
// is exempt are skipped. The leaders are measured against the label's current width, so this must
// run after ConstruirLineas.
void PantallaLineas480::Anadir_captions() {
  forms::ApplyCaptions(this, kCaptionsLineas, Texto);
  for (const Encabezado480& e : kEncabezados480)
    if (auto* etiqueta = forms::Child<QLabel>(this, QString::fromLatin1(e.etiqueta)))
      etiqueta->setText(Texto(e.texto));
  for (const CajaDeLinea480& c : kCajasDeLinea480) {
    if (c.pantalla != pantalla_ || EsExenta(c.caja)) continue;
    auto* etiqueta = forms::Child<QLabel>(this, QString::fromLatin1(c.etiqueta));
    if (etiqueta != nullptr)
      etiqueta->setText(c.puntos ? RellenarPuntos(etiqueta, Texto(c.texto)) : Texto(c.texto));
  }
}

// Leaders are recomputed as well, since the new texts have other widths.
void PantallaLineas480::CambiarIdioma() {
  Anadir_captions();
  PresentarCabeceraDeclaracion(this);  // the period's name
}

// The boxes are configured in MostrarCabecera before MostrarDatos writes the amounts into them.
void PantallaLineas480::Form_Load() {
  Anadir_captions();
  DeshabilitarMenu();
  MostrarCabecera();
  MostrarDatos();
}

void PantallaLineas480::MostrarCabecera() {
  PresentarCabeceraDeclaracion(this);
  FormatearCajas();
}

void PantallaLineas480::FormatearCajas() {
  for (const CajaPantalla480& c : cajas_) ConfigurarCajaImporte(c.control);
}

void PantallaLineas480::MostrarDatos() {
  const cDatos480& datos = gDatos480();
  // Two passes: every non-exempt box is written before any exempt one.
  for (bool exentas : {false, true}) {
    for (const CajaPantalla480& c : cajas_) {
      if (EsExenta(c.caja) == exentas) EscribirImporte(c.control, datos.Caja(c.caja));
    }
  }
}

// Next writes nothing to the shared records; it only hands over the button and the show function
// given at construction.
void PantallaLineas480::cmdSiguiente_Click(QWidget* boton) { Pasar(boton, nullptr, siguiente_); }
