/*
 * Shows every declarant the data server returns in a grid whose hidden first column holds each
 * declarant's code, and lets the user open or delete the highlighted one. Loading resets gDecLista
 * (no code, no rows, tax-number order), asks the server for the rows in that order, sizes the
 * columns and the window to fit them, and highlights the row whose code is in gDecLista.CSCO.
 * Every highlight change writes the current row's code back into gDecLista.CSCO, and Accept reads
 * it from there. A press on the heading row is recorded on MouseDown, so the Click that follows
 * sorts instead of selecting, and GridListo_ is held false while the grid reloads or repaints so
 * the EnterCell events this causes do nothing.
 */
#include "declarants/frmdeclista.h"

#include <QHeaderView>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <algorithm>

#include "automation/object.h"
#include "common/comaapunto.h"
#include "common/registros.h"
#include "declarants/cdecdatos.h"
#include "declarants/cdeclista.h"
#include "forms/captions.h"
#include "forms/colors.h"
#include "forms/controlhelpers.h"
#include "forms/dialogs.h"
#include "forms/grid.h"
#include "forms/imagelist.h"
#include "forms/keys.h"
#include "forms/mdichild.h"
#include "forms/windowkit.h"
#include "ground/cutilidadesgrid.h"
#include "ground/idioma.h"
#include "ground/principal.h"
#include "ground/servidor.h"
#include "ground/ventanas.h"
#include "ui_frmdeclista.h"

using automation::Array;
using automation::Variant;

namespace {

// The grid's columns: heading (a string id, or a fixed text), width in
// twips (0 hides the column) and alignment.
struct Columna {
  // A non-zero id is looked up with Texto and retranslated on a language change; with 0 the fixed
  // text in fija is shown and never changes.
  int id;  // 0: the fixed heading
  const char* fija;
  int ancho;
  Qt::Alignment alineacion;
};
constexpr Qt::Alignment kIzquierda = Qt::AlignLeft | Qt::AlignVCenter;
constexpr Qt::Alignment kDerecha = Qt::AlignRight | Qt::AlignVCenter;
// Indexed by grid column, so the order must match ListaDeclarantes' field indices (CSCO, DNI,
// NOMBRE, NUM430 and NUM480 are read as columns). The widths are minimums, since AjustarColumnas
// may widen them, and the first column, with width 0, is the hidden code column.
const Columna kColumnas[ListaDeclarantes::kCampos] = {
    {0, "Codigo", 0, kIzquierda},     {116, nullptr, 1000, kIzquierda}, {117, nullptr, 2700, kIzquierda},
    {138, nullptr, 2000, kIzquierda}, {136, nullptr, 2000, kIzquierda}, {0, "430", 600, kDerecha},
    {0, "480", 600, kDerecha},
};

// The grid's colours, &HBBGGRR.
constexpr uint32_t kFondo = 0xC0E0FF;
// Also the background of the sort arrow picture, so the arrow blends into the heading.
constexpr uint32_t kFondoCabecera = 0xE65961;
constexpr uint32_t kLineas = 0xC0C0C0;
// Painted by cUtilidadesGrid on the highlighted row, both at load and on every row change.
constexpr uint32_t kFondoSeleccion = 0x80C0FF;

// The sort arrow sits at the right end of the sorted heading: 250 twips in
// from its right edge, 65 below the grid's top.
constexpr int kFlechaDesdeLaDerecha = 250;
// kFlechaDesdeLaDerecha also sets the room AjustarColumnas keeps free in a sortable heading, so
// the arrow never covers its text.
constexpr int kFlechaDesdeArriba = 65;

QColor TextoDeCabecera() { return QColor(Qt::white); }

// An upward-pointing triangle outline over the heading colour.
QPixmap Flecha(const QSize& tamano) {
  // The picture is filled with the heading colour, not left transparent, and the outline sits 1 px
  // in from the edges so the 1-px pen is not clipped: for a 14×12 px picture, w = 13 and h = 11
  // give the apex (6.5, 1) and a base from (1, 10) to (12, 10).
  QPixmap dibujo(tamano);
  dibujo.fill(forms::ColorFromBgr(kFondoCabecera));
  QPainter p(&dibujo);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(TextoDeCabecera(), 1));
  const qreal w = tamano.width() - 1;
  const qreal h = tamano.height() - 1;
  p.drawPolygon(QPolygonF({QPointF(w / 2, 1), QPointF(w - 1, h - 1), QPointF(1, h - 1)}));
  return dibujo;
}

QString TextoDeCelda(const Variant& valor) {
  // Empty and null cells both give an empty text, so they never win the longest-value count in
  // CargarflxDeclarantes.
  if (valor.isEmpty() || valor.isNull()) return QString();
  return QString::fromStdString(valor.toString());
}

// Reads the hidden code and the two count columns, which the grid holds only as text.
double Valor(const QString& texto) { return ValorNumerico(texto.toStdString()); }

using forms::Property;

// The title and the accept button's caption and tooltip depend on what the
// list is for: ConfigurarModo sets them.
constexpr forms::Caption kCaptions[] = {
    {"lblayuda", Property::Caption, 115},
    {"cmdAceptar", Property::Caption, 121, "   &"},
    {"cmdCancelar", Property::Caption, 122, "    &"},
    {"cmdCancelar", Property::ToolTip, 158},
};

}  // namespace

FrmDecLista::FrmDecLista(QWidget* parent) : QWidget(parent), ui_(std::make_unique<Ui::FrmDecLista>()) {
  ui_->setupUi(this);
  resize(forms::Twips(9420), forms::Twips(5730));
  ui_->picasc->setFixedSize(forms::Twips(210), forms::Twips(180));
  // The picture is drawn at the label's size, so the fixed size is set first; the arrow stays
  // hidden until PresentaDatos has a sorted column to put it on.
  ui_->picasc->setPixmap(Flecha(ui_->picasc->size()));
  ui_->picasc->hide();
  ui_->PicAce->SetPicture(forms::ImgBotones().picture(QStringLiteral("aceptar")));
  ui_->PicEli->SetPicture(forms::ImgBotones().picture(QStringLiteral("eliminar")));
  ui_->Piccan->SetPicture(forms::ImgBotones().picture(QStringLiteral("cerrar")));

  forms::Grid* grid = ui_->flxDeclarantes;
  using forms::Guarded;
  // Not guarded: it only records where the press fell, and it must run before Click and DblClick
  // read PulsadaCabecera_.
  connect(grid, &forms::Grid::MouseDown, this, [this, grid] { PulsadaCabecera_ = grid->MouseRow() == 0; });
  connect(grid, &forms::Grid::Click, this, Guarded([this] { flxDeclarantes_Click(); }));
  connect(grid, &forms::Grid::EnterCell, this, Guarded([this] { flxDeclarantes_EnterCell(); }));
  connect(grid, &forms::Grid::DblClick, this, Guarded([this] {
            // A double click on the heading has already sorted through Click, so it does not also
            // accept.
            if (ui_->cmdAceptar->isEnabled() && !PulsadaCabecera_) cmdAceptar_Click();
          }));
  connect(grid, &forms::Grid::KeyPress, this, Guarded([this](int16_t& tecla) {
            if (tecla != forms::kEnterCode) return;
            // Setting the code to 0 swallows the key, so the grid does not handle Enter as well.
            tecla = 0;  // Enter acts on the list
            if (ui_->cmdAceptar->isEnabled()) cmdAceptar_Click();
          }));
  connect(ui_->cmdAceptar, &QPushButton::clicked, this, Guarded([this] { cmdAceptar_Click(); }));
  connect(ui_->cmdCancelar, &QPushButton::clicked, this, [this] { forms::DataWindow::Of(this)->Close(); });

  // The menu is locked while this window is active and unlocked when it closes; without a data
  // window around it, neither hook is set.
  if (forms::DataWindow* ventana = forms::DataWindow::Of(this)) {
    ventana->OnActivate(DeshabilitarMenu);
    ventana->OnClose(HabilitarMenu);
  }
  // Runs after the connections, with GridListo_ still false, so the EnterCell events fired while
  // filling the grid do nothing.
  Cargar();
}

FrmDecLista::~FrmDecLista() = default;

void FrmDecLista::Cargar() {
  Anadir_captions();
  FormatearGrid();
  utilidadesGrid_.SetFlex(ui_->flxDeclarantes);
  InicializarLista();
  PresentaDatos();
  // Runs after Anadir_captions, whose accept caption it replaces with the mode's own, and after
  // PresentaDatos, whose row count decides whether Accept is enabled.
  ConfigurarModo();
  GridListo_ = true;
}

void FrmDecLista::Anadir_captions() { forms::ApplyCaptions(this, kCaptions, Texto); }

void FrmDecLista::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() != QEvent::LanguageChange) return;
  forms::RunHandler([this] {
    Anadir_captions();
    for (int c = 0; c < ListaDeclarantes::kCampos; ++c) {
      // Only translated headings change; the fixed ones keep their text.
      if (kColumnas[c].id != 0) ui_->flxDeclarantes->SetTextMatrix(0, c, Texto(kColumnas[c].id));
    }
    ConfigurarModo();
    // The count label is rewritten only while it shows, using the count of the last load.
    if (ui_->lblResultado->isVisible())
      forms::AjustarEtiqueta(ui_->lblResultado, QString::number(gDecLista().NUMDECLASEL) + u' ' + Texto(120));
  });
}

void FrmDecLista::FormatearGrid() {
  forms::Grid* grid = ui_->flxDeclarantes;
  grid->SetRows(2);
  grid->SetCols(ListaDeclarantes::kCampos);
  for (int c = 0; c < ListaDeclarantes::kCampos; ++c) {
    const Columna& col = kColumnas[c];
    grid->SetTextMatrix(0, c, col.id != 0 ? Texto(col.id) : QString::fromLatin1(col.fija));
    grid->SetColWidth(c, col.ancho);
    grid->SetColAlignment(c, col.alineacion);
  }
  // Rows as high as the text needs, as the list's rows were.
  grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 6);
  grid->SetBackColor(forms::ColorFromBgr(kFondo));
  grid->SetBackColorFixed(forms::ColorFromBgr(kFondoCabecera));
  grid->SetForeColorFixed(TextoDeCabecera());
  grid->SetGridColor(forms::ColorFromBgr(kLineas));
  grid->SetForeColorSel(Qt::black);
}

void FrmDecLista::InicializarLista() {
  cDecLista& lista = gDecLista();
  lista.CSCO = 0;
  lista.NUMDECLASEL = 0;
  // Tax-number order is the starting sort, and CSCO 0 means no remembered declarant, so the first
  // load highlights the first row.
  lista.ORDEN = OrdenLista::PorDni;
  // LimpiarGrid: the heading and one empty row, highlighted by the window.
  forms::Grid* grid = ui_->flxDeclarantes;
  grid->SetHighLight(false);
  // Dropping to the heading alone and then back to two rows removes every data row and leaves one
  // empty row.
  grid->SetRows(1);
  grid->SetRows(2);
}

void FrmDecLista::CargarflxDeclarantes() {
  cDecLista& estado = gDecLista();
  Variant lista;
  // The server fills lista with one column per grid column and returns the row count, in the order
  // and language passed.
  const int32_t filas =
      ObjetoServidor(ClaseServidor::Declarante, BaseDeDatos::UsuarioYReferencia)
          ->call("dameResultado", lista, Variant(static_cast<int16_t>(estado.ORDEN)), Variant(gIdioma))
          .toLong();
  estado.NUMDECLASEL = filas;
  // With no rows the grid keeps what it showed and the count label is not rewritten; NUMDECLASEL 0
  // then disables Accept and makes EnterCell do nothing.
  if (filas <= 0) return;

  // RellenarGrid.
  forms::Grid* grid = ui_->flxDeclarantes;
  const Array& datos = lista.array();
  QString masLargo[ListaDeclarantes::kCampos];
  // Redraw stays off while filling, so the grid paints once, at SetRedraw(true).
  grid->SetRedraw(false);
  grid->SetRows(1);
  grid->SetRows(filas + 1);
  for (int32_t i = 0; i < filas; ++i) {
    for (int32_t j = 0; j < ListaDeclarantes::kCampos; ++j) {
      // The array is indexed column first, then row; data row i goes to grid row i + 1, under the
      // heading.
      const QString texto = TextoDeCelda(datos.at(j, i));
      // Longest by character count, which is what AjustarColumnas then measures.
      if (texto.size() > masLargo[j].size()) masLargo[j] = texto;
      grid->SetTextMatrix(i + 1, j, texto);
    }
  }
  AjustarColumnas(masLargo);
  grid->SetRedraw(true);
  forms::AjustarEtiqueta(ui_->lblResultado, QString::number(filas) + u' ' + Texto(120));
}

void FrmDecLista::AjustarColumnas(const QString (&masLargo)[ListaDeclarantes::kCampos]) {
  // Each column keeps its width unless its heading (with the sort arrow) or
  // its longest value needs more in the window's font: nothing shows cut.
  forms::Grid* grid = ui_->flxDeclarantes;
  const QFontMetrics medidas(grid->font());
  // Padding is the width of two spaces plus 4 px; the arrow's room is its 250-twip inset plus 4
  // px.
  const int relleno = medidas.horizontalAdvance(QStringLiteral("  ")) + 4;
  const int flecha = forms::Twips(kFlechaDesdeLaDerecha) + 4;
  int total = 0;
  for (int c = 0; c < ListaDeclarantes::kCampos; ++c) {
    if (kColumnas[c].ancho == 0) continue;
    // OrdenLista's values double as column indices: only the columns whose index equals PorDni or
    // PorNombre sort, and only they reserve room for the arrow.
    const bool ordena = c == OrdenLista::PorDni || c == OrdenLista::PorNombre;
    const int cabecera = medidas.horizontalAdvance(grid->TextMatrix(0, c)) + relleno + (ordena ? flecha : 0);
    // For example, with 67 px configured, a heading of 40 px + 14 px padding + 21 px arrow (75)
    // and a longest value of 60 + 14 (74), the column gets 75 px.
    const int ancho = std::max(
        {forms::Twips(kColumnas[c].ancho), cabecera, medidas.horizontalAdvance(masLargo[c]) + relleno});
    grid->setColumnWidth(c, ancho);
    total += ancho;
  }
  // The window widens to show every column, as far as the main window allows.
  const int marco = 2 * grid->frameWidth() + grid->verticalScrollBar()->sizeHint().width() +
                    layout()->contentsMargins().left() + layout()->contentsMargins().right();
  int ancho = total + marco;
  if (const QWidget* area = forms::Child(VentanaPrincipal(), QStringLiteral("mdiArea")))
    ancho = std::min(ancho, area->width() - 20);
  // The window only grows here; it never shrinks to fit.
  if (ancho > width()) resize(ancho, height());
}

void FrmDecLista::PresentaDatos() {
  GridListo_ = false;
  CargarflxDeclarantes();
  forms::Grid* grid = ui_->flxDeclarantes;
  // Looks for gDecLista.CSCO in the hidden code column; the grid scrolls only when a data row is
  // found.
  const int fila = BuscarFila(grid, ListaDeclarantes::CSCO, gDecLista().CSCO);
  if (fila >= 1) grid->SetTopRow(fila);
  utilidadesGrid_.SeleccionarGrid(forms::ColorFromBgr(kFondoSeleccion), grid->ForeColorSel(), fila);
  // The current cell in a column that shows (the code's is hidden): the
  // arrow keys move it from there.
  if (grid->Col() == ListaDeclarantes::CSCO) grid->SetCol(ListaDeclarantes::DNI);
  // Read back from the grid's current row, so CSCO names the row left current whether or not the
  // remembered code was found.
  gDecLista().CSCO = Variant(Valor(grid->TextMatrix(grid->Row(), ListaDeclarantes::CSCO))).toLong();
  ui_->picasc->show();
  // Positioned after the reload, because AjustarColumnas may have widened the columns and the
  // window.
  PosicionarFlechaOrden();
  GridListo_ = true;
}

void FrmDecLista::ConfigurarModo() {
  // Any mode other than Abrir is treated as delete: title, picture, caption and tooltip all follow
  // this one test.
  const bool abrir = gDecLista().MODO == ModoListaDeclarantes::Abrir;
  setWindowTitle(Texto(abrir ? 228 : 124));
  ui_->PicAce->setVisible(abrir);
  ui_->PicEli->setVisible(!abrir);
  ui_->cmdAceptar->setText(abrir ? QStringLiteral("   &") + Texto(121)
                                 : QStringLiteral("     ") + Texto(236));
  ui_->cmdAceptar->setToolTip(Texto(abrir ? 123 : 126));
  // Accept needs at least one declarant in the list.
  ui_->cmdAceptar->setEnabled(gDecLista().NUMDECLASEL >= 1);
}

void FrmDecLista::PosicionarFlechaOrden() {
  const uint8_t orden = gDecLista().ORDEN;
  forms::Grid* grid = ui_->flxDeclarantes;
  if (orden == OrdenLista::PorDni || orden == OrdenLista::PorNombre) {
    // The arrow is a child of this window, not of the grid, so the sorted column's right edge is
    // mapped into window coordinates: the grid's origin, plus its viewport offset, plus the
    // column's scrolled position and its width.
    const QPoint origen = grid->mapTo(this, QPoint(0, 0));
    const int derecha =
        grid->viewport()->x() + grid->columnViewportPosition(orden) + grid->columnWidth(orden);
    ui_->picasc->move(origen.x() + derecha - forms::Twips(kFlechaDesdeLaDerecha),
                      origen.y() + forms::Twips(kFlechaDesdeArriba));
  }
  // Raised in every case, so the grid, a sibling, never paints over it.
  ui_->picasc->raise();
}

void FrmDecLista::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // The layout has moved the grid.
  PosicionarFlechaOrden();
}

void FrmDecLista::MarcarFilaActual() {
  forms::Grid* grid = ui_->flxDeclarantes;
  GridListo_ = false;
  // Highlighting with GridListo_ false keeps any EnterCell it raises from calling back in here.
  utilidadesGrid_.SeleccionarGrid(forms::ColorFromBgr(kFondoSeleccion), grid->ForeColorSel(), 0);
  GridListo_ = true;
  gDecLista().CSCO = Variant(Valor(grid->TextMatrix(grid->Row(), ListaDeclarantes::CSCO))).toLong();
}

void FrmDecLista::flxDeclarantes_Click() {
  forms::Grid* grid = ui_->flxDeclarantes;
  // Nothing to act on while the current row is the heading.
  if (grid->Row() < 1) return;
  if (!PulsadaCabecera_) {
    MarcarFilaActual();
    return;
  }
  const int columna = grid->MouseCol();
  // Clicks on the other headings do nothing.
  if (columna != OrdenLista::PorDni && columna != OrdenLista::PorNombre) return;
  // CSCO 0 makes the reload highlight the first row in the new order.
  gDecLista().CSCO = 0;
  gDecLista().ORDEN = static_cast<uint8_t>(columna);
  PresentaDatos();
}

void FrmDecLista::flxDeclarantes_EnterCell() {
  // Ignored while loading or repainting (GridListo_ false) and on an empty list.
  if (gDecLista().NUMDECLASEL >= 1 && GridListo_) MarcarFilaActual();
}

void FrmDecLista::cmdAceptar_Click() {
  forms::Grid* grid = ui_->flxDeclarantes;
  const int fila = grid->Row();
  // The trimmed tax number and name of the current row, used in the delete question and handed to
  // the returns window.
  const QString dni = grid->TextMatrix(fila, ListaDeclarantes::DNI).trimmed();
  const QString nombre = grid->TextMatrix(fila, ListaDeclarantes::NOMBRE).trimmed();

  if (gDecLista().MODO == ModoListaDeclarantes::Eliminar) {
    const QString titulo = Texto(277);
    // A declarant is deleted only when both right-hand count columns read 0; otherwise message 278
    // is shown and nothing is deleted.
    const bool sinDeclaraciones = Valor(grid->TextMatrix(fila, ListaDeclarantes::NUM430)) == 0 &&
                                  Valor(grid->TextMatrix(fila, ListaDeclarantes::NUM480)) == 0;
    if (sinDeclaraciones) {
      const QString pregunta =
          TextoIdioma(QString::fromUtf8("¿Está seguro que desea eliminar el declarante: ") + dni +
                          QStringLiteral(" - ") + nombre + u'?',
                      QStringLiteral("Ziur al zaude ") + dni + QStringLiteral(" - ") + nombre +
                          QStringLiteral(" aitortzailea deuseztatu nahi duzula?"));
      // The default button is No, so Enter on the question does not delete.
      if (forms::MsgBox(pregunta, forms::vbYesNo | forms::vbQuestion | forms::vbDefaultButton2, titulo) ==
          forms::vbYes) {
        // The delete works on gDecDatos' record, so the code is copied there first.
        gDecDatos().CSCO = gDecLista().CSCO;
        gDecDatos().BorrarDeclarante();
      }
    } else {
      forms::MsgBox(Texto(278), forms::vbExclamation, titulo);
    }
    // In every case back to the main window.
    forms::DataWindow::Of(this)->Close();
    return;
  }

  // The tax number and name are captured by value, so they outlive this call; the code is read
  // from gDecLista when the lambda runs, and MostrarFrmDecResumen shows the next window.
  forms::DataWindow::Of(this)->HandOver(
      nullptr, [dni, nombre] { EntrarEnResumen(gDecLista().CSCO, dni, nombre); }, MostrarFrmDecResumen);
}

// Opens the list in a data window placed at the top left; the constructor does all the loading.
void MostrarFrmDecLista() { forms::OpenDataWindow<FrmDecLista>(forms::Placement::TopLeft); }
