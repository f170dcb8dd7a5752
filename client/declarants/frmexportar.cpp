/*
 * Lets the user pick declarants from a server list and write the chosen ones to a text file. The
 * left grid (flxDeclaraciones) shows the list the data server returns in gExportar.ORDEN and
 * mirrors the record's offered table; the right grid (FlxSeleccionados) shows the record's chosen
 * table, in the order entries were added. The buttons copy entries from the offered table into the
 * chosen one or remove them, and after each change PresentaDatos reloads the list and rebuilds
 * both grids from gExportar, finding the highlighted rows again by the codes in CSCO and CSCOEXP.
 * GridListo is held false while grids load or highlight, so the EnterCell events this raises do
 * not call back in. Accept checks the target path and every chosen record before writing, and
 * closes the window only after a successful write.
 */
#include "declarants/frmexportar.h"

#include <QEvent>
#include <QFileInfo>
#include <QHeaderView>
#include <QPainter>
#include <QPushButton>
#include <algorithm>

#include "common/comaapunto.h"
#include "common/registros.h"
#include "declarants/cexportar.h"
#include "declarants/ficherocontri.h"
#include "forms/captions.h"
#include "forms/colors.h"
#include "forms/controlhelpers.h"
#include "forms/datawindow.h"
#include "forms/dialogs.h"
#include "forms/imagelist.h"
#include "forms/mdichild.h"
#include "forms/paths.h"
#include "forms/windowkit.h"
#include "ground/cutilidadesgrid.h"
#include "ground/errores.h"
#include "ground/idioma.h"
#include "ground/principal.h"
#include "ground/rutas.h"
#include "ground/servidor.h"
#include "ground/ventanas.h"
#include "ui_frmexportar.h"

using automation::Array;
using automation::Variant;

namespace {

// Strings of the window (Spanish ids; the Basque text is at + 10000).
constexpr int kCabezera = 115;
constexpr int kColDni = 116;
constexpr int kColNombre = 117;
constexpr int kSeleccionados = 120;
constexpr int kVolver = 158;
constexpr int kTitulo = 211;
constexpr int kFicheroAExportar = 213;
constexpr int kCaption = 237;
constexpr int kSobreescribir = 269;
constexpr int kExportarA = 274;
constexpr int kSeleccionarFichero = 276;
// kNoCabe takes four arguments: the record's tax number, the field's name from NombreDeCampo, the
// value and the field's width.
constexpr int kNoCabe = 520;
constexpr int kNoSeEscribe = 528;
constexpr int kEsCarpeta = 529;
constexpr int kNoEsFichero = 538;

// The name of each numeric field in the refusal of a value that does not fit.
int NombreDeCampo(CampoContri campo) {
  // Every field not listed here shares text 527.
  switch (campo) {
    case CampoContri::NUMERO:
      return 521;
    case CampoContri::CODPROV:
      return 522;
    case CampoContri::CODPOS:
      return 523;
    case CampoContri::CODMUN:
      return 524;
    case CampoContri::TELEFONO:
      return 525;
    case CampoContri::NUM430:
      return 526;
    default:
      return 527;
  }
}

// The highlighted row of both grids.
const QColor kResalte = forms::ColorFromBgr(0x80C0FF);

// The columns of both grids.
struct Columna {
  int ancho;  // twips
  int titulo;
};
// Column 0, width 0, is the hidden code column read by CodigoDeFila and BuscarFila, with its
// heading set in FormatearGrids; the tax-number width is a minimum that FormatearGrids may raise.
constexpr Columna kColumnas[] = {{0, 0}, {1100, kColDni}, {2500, kColNombre}};

// Pictures of the four choose and remove buttons and of the sort arrow.
QPixmap Flechas(bool derecha, bool dos) {
  QPixmap pixmap(16, 16);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0, 64, 160));
  // Two arrows are drawn 6 px apart, at x 2 and 8, and a single one at x 5; each is 7 px wide and
  // spans y 3 to 13 of the 16-px icon.
  for (int i = 0; i < (dos ? 2 : 1); ++i) {
    const qreal x = dos ? 2 + 6 * i : 5;
    const QPolygonF punta =
        derecha ? QPolygonF({{x, 3}, {x + 7, 8}, {x, 13}}) : QPolygonF({{x + 7, 3}, {x, 8}, {x + 7, 13}});
    p.drawPolygon(punta);
  }
  return pixmap;
}

QPixmap FlechaOrden() {
  QPixmap pixmap(forms::Twips(210), forms::Twips(180));
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(96, 96, 96));
  const qreal w = pixmap.width(), h = pixmap.height();
  // A filled triangle with a 2-px inset, its apex at the top centre, on a transparent background.
  p.drawPolygon(QPolygonF({{w / 2, 2}, {w - 2, h - 2}, {2, h - 2}}));
  return pixmap;
}

// The declarant code shown in column 0 of a row; 0 for an empty row.
int32_t CodigoDeFila(const forms::Grid* grid, int fila) {
  // Rows outside 1 to Rows() - 1, the heading included, give 0, which PresentaBotones reads as no
  // highlighted declarant.
  if (fila < 1 || fila >= grid->Rows()) return 0;
  return Variant(ValorNumerico(grid->TextMatrix(fila, 0).toStdString())).toLong();
}

QString Cuenta(int32_t n) { return QString::number(n) + u' ' + Texto(kSeleccionados); }

using forms::Property;

constexpr forms::Caption kCaptions[] = {
    {"FrmExportar", Property::Caption, kCaption},          {"lblCabezera", Property::Caption, kCabezera},
    {"lblexportar", Property::Caption, kFicheroAExportar}, {"lblTitulo", Property::Caption, kTitulo},
    {"imgmodi", Property::ToolTip, kSeleccionarFichero},
};

}  // namespace

FrmExportar::FrmExportar(QWidget* parent) : QWidget(parent), ui_(std::make_unique<Ui::FrmExportar>()) {
  ui_->setupUi(this);
  forms::InstallDataWindowBehaviour(this);
  forms::DataWindow* ventana = forms::DataWindow::Of(this);
  ventana->OnClose(HabilitarMenu);
  // The menu is unlocked when the window closes and locked each time it becomes active.
  ventana->OnActivate(DeshabilitarMenu);
  ui_->CmdSelTodos->setIcon(Flechas(true, true));
  ui_->CmdSelUno->setIcon(Flechas(true, false));
  ui_->CmdDeselUno->setIcon(Flechas(false, false));
  ui_->CmdDeselTodos->setIcon(Flechas(false, true));
  ui_->Piccan->SetPicture(forms::ImgBotones().picture(QStringLiteral("cerrar")));
  // The arrow rides on the offered grid's heading row.
  ui_->picasc->setParent(ui_->flxDeclaraciones->horizontalHeader()->viewport());
  ui_->picasc->setPixmap(FlechaOrden());
  ui_->picasc->adjustSize();

  using forms::Guarded;
  connect(ui_->CmdSelUno, &QPushButton::clicked, this, Guarded([this] { CmdSelUno_Click(); }));
  connect(ui_->CmdSelTodos, &QPushButton::clicked, this, Guarded([this] { CmdSelTodos_Click(); }));
  connect(ui_->CmdDeselUno, &QPushButton::clicked, this, Guarded([this] { CmdDeselUno_Click(); }));
  connect(ui_->CmdDeselTodos, &QPushButton::clicked, this, Guarded([this] { CmdDeselTodos_Click(); }));
  connect(ui_->cmdAceptar, &QPushButton::clicked, this, Guarded([this] { cmdAceptar_Click(); }));
  connect(ui_->cmdCancelar, &QPushButton::clicked, this,
          Guarded([this] { forms::DataWindow::Of(this)->Close(); }));
  forms::OnClick(ui_->imgmodi, [this] { imgmodi_Click(); });

  forms::Grid* decl = ui_->flxDeclaraciones;
  // Recorded on MouseDown, before Click and DblClick read it, to tell heading presses from row
  // presses.
  connect(decl, &forms::Grid::MouseDown, this, [this, decl] { PulsadaCabeceraDecl = decl->MouseRow() == 0; });
  connect(decl, &forms::Grid::Click, this, Guarded([this] { flxDeclaraciones_Click(); }));
  connect(decl, &forms::Grid::EnterCell, this, Guarded([this] { flxDeclaraciones_EnterCell(); }));
  connect(decl, &forms::Grid::DblClick, this, Guarded([this] { flxDeclaraciones_DblClick(); }));
  connect(decl, &forms::Grid::KeyPress, this, Guarded([this](int16_t& t) { flxDeclaraciones_KeyPress(t); }));
  forms::Grid* sel = ui_->FlxSeleccionados;
  connect(sel, &forms::Grid::MouseDown, this, [this, sel] { PulsadaCabeceraSel = sel->MouseRow() == 0; });
  connect(sel, &forms::Grid::Click, this, Guarded([this] { FlxSeleccionados_Click(); }));
  connect(sel, &forms::Grid::EnterCell, this, Guarded([this] { FlxSeleccionados_EnterCell(); }));
  connect(sel, &forms::Grid::DblClick, this, Guarded([this] { FlxSeleccionados_DblClick(); }));
  connect(sel, &forms::Grid::KeyPress, this, Guarded([this](int16_t& t) { FlxSeleccionados_KeyPress(t); }));

  // Captions come before FormatearGrids reads heading texts, and SetFlex binds each grid's
  // highlighter before PresentaDatos uses it.
  Anadir_captions();
  FormatearGrids();
  forms::AjustarEtiqueta(ui_->lblTitulo, Texto(kTitulo));
  utilDecl_.SetFlex(decl);
  utilSel_.SetFlex(sel);
  InicializarExportacion();
  PresentaDatos();
  // Goes last because it reads the counts and codes PresentaDatos has just set.
  PresentaBotones();
  // Loaded: a click or a cell entry of either grid is the user's from now on.
  GridListo = true;
}

FrmExportar::~FrmExportar() = default;

void FrmExportar::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() != QEvent::LanguageChange) return;
  forms::RunHandler([this] {
    Anadir_captions();
    forms::AjustarEtiqueta(ui_->lblTitulo, Texto(kTitulo));
    for (forms::Grid* grid : {ui_->flxDeclaraciones, ui_->FlxSeleccionados})
      for (int c = 1; c < 3; ++c) grid->SetTextMatrix(0, c, Texto(kColumnas[c].titulo));
    const cExportar& e = gExportar();
    // A count label is rewritten only when its grid has rows, so an empty grid's label stays
    // blank.
    if (e.NUMCONTRISEL > 0) forms::AjustarEtiqueta(ui_->lblResultado1, Cuenta(e.NUMCONTRISEL));
    if (e.NUMCONTRIEXP > 0) forms::AjustarEtiqueta(ui_->lblresultado2, Cuenta(e.NUMCONTRIEXP));
  });
}

void FrmExportar::Anadir_captions() {
  forms::ApplyCaptions(this, kCaptions, Texto);
  PonerBotonesAceptarCancelar(this, Texto(kCaption), Texto(kVolver));
}

void FrmExportar::FormatearGrids() {
  for (forms::Grid* grid : {ui_->flxDeclaraciones, ui_->FlxSeleccionados}) {
    grid->SetRows(2);
    grid->SetCols(3);
    grid->SetTextMatrix(0, 0, QStringLiteral("NºCon."));
    // A tax number shows whole, whatever the font.
    const int anchoDni = std::max(
        kColumnas[1].ancho,
        forms::PixelsToTwips(grid->fontMetrics().horizontalAdvance(QStringLiteral("88888888W")) + 12));
    for (int c = 0; c < 3; ++c) {
      grid->SetColWidth(c, c == 1 ? anchoDni : kColumnas[c].ancho);
      if (c > 0) {
        grid->SetTextMatrix(0, c, Texto(kColumnas[c].titulo));
        grid->SetColAlignment(c, Qt::AlignLeft | Qt::AlignVCenter);
      }
    }
    // The minimum holds both visible columns plus 270 twips, and the last column stretches over
    // whatever width is left.
    grid->setMinimumWidth(forms::Twips(anchoDni + kColumnas[2].ancho + 270));
    grid->horizontalHeader()->setStretchLastSection(true);
    // The window paints the highlighted row itself, in black on orange.
    grid->SetForeColor(Qt::black);
    grid->SetForeColorSel(Qt::black);
  }
}

void FrmExportar::InicializarExportacion() {
  cExportar& e = gExportar();
  e.ORDEN = OrdenLista::PorDni;
  e.CSCO = 0;
  e.CSCOEXP = 0;
  // The default target is Contri.txt in the program's folder, shown in the label and its tooltip
  // so that a long path can still be read.
  e.FICHEROAEXPORTAR = CarpetaDelPrograma() + QStringLiteral("/Contri.txt");
  // Only the chosen table is cleared here; the offered one is rebuilt by LlenarFlxDeclaraciones
  // when the server returns rows.
  e.TablaContriExpCLEAR();
  ui_->lblfichero->setText(e.FICHEROAEXPORTAR);
  ui_->lblfichero->setToolTip(e.FICHEROAEXPORTAR);
  e.NUMCONTRISEL = 0;
  e.NUMCONTRIEXP = 0;
  ui_->imgmodi->setPixmap(forms::ImgBotones().picture(QStringLiteral("examinar")));
  VaciarGrids();
}

void FrmExportar::VaciarGrids() {
  for (forms::Grid* grid : {ui_->flxDeclaraciones, ui_->FlxSeleccionados}) {
    grid->SetHighLight(false);
    // Heading only, then back to two rows: every data row goes and one empty row remains.
    grid->SetRows(1);
    grid->SetRows(2);
  }
}

void FrmExportar::PresentaDatos() {
  cExportar& e = gExportar();
  // GridListo stays false for the whole reload, so the EnterCell events of refilling and
  // highlighting are ignored.
  const forms::FlagDuring presentando(GridListo, false);
  CargarFlxDeclaraciones();

  forms::Grid* decl = ui_->flxDeclaraciones;
  int fila = BuscarFila(decl, 0, e.CSCO);
  decl->SetTopRow(fila);
  utilDecl_.SeleccionarGrid(kResalte, decl->ForeColor(), fila);
  // Read back from the current row, so CSCO names the row left highlighted after the reload.
  e.CSCO = CodigoDeFila(decl, decl->Row());
  ui_->picasc->show();
  PosicionarFlechaOrden();

  forms::Grid* sel = ui_->FlxSeleccionados;
  sel->SetRedraw(false);
  sel->SetRows(1);
  // Row i is built from element i of the chosen table, so a grid row and a table position match;
  // CmdDeselUno_Click depends on this.
  sel->SetRows(e.TablaContriExpCOUNT() + 1);
  e.NUMCONTRIEXP = e.TablaContriExpCOUNT();
  for (int32_t i = 1; i <= e.NUMCONTRIEXP; ++i) {
    const RegContri& r = e.TablaContriExpELEMENTO(i);
    sel->SetTextMatrix(i, 0, QString::number(r.CSCO));
    sel->SetTextMatrix(i, 1, r.DNI);
    sel->SetTextMatrix(i, 2, r.NOMBRE);
  }
  sel->SetRedraw(true);
  // An empty chosen table leaves one blank, unhighlighted row and clears its count label.
  if (e.NUMCONTRIEXP == 0) {
    sel->SetHighLight(false);
    sel->SetRows(1);
    sel->SetRows(2);
    forms::AjustarEtiqueta(ui_->lblresultado2, QString());
  } else {
    fila = BuscarFila(sel, 0, e.CSCOEXP);
    sel->SetTopRow(fila);
    utilSel_.SeleccionarGrid(kResalte, sel->ForeColorSel(), fila);
    e.CSCOEXP = CodigoDeFila(sel, sel->Row());
    forms::AjustarEtiqueta(ui_->lblresultado2, Cuenta(e.NUMCONTRIEXP));
  }
}

void FrmExportar::Resaltar(cUtilidadesGrid& utilidades, const QColor& texto, int fila) {
  // The flag goes back when Resaltar returns, so only the EnterCell raised by the highlight itself
  // is ignored.
  const forms::FlagDuring resaltando(GridListo, false);
  utilidades.SeleccionarGrid(kResalte, texto, fila);
}

void FrmExportar::CargarFlxDeclaraciones() {
  cExportar& e = gExportar();
  Variant lista;
  // The server fills lista and returns its row count in ORDEN; the count is stored even when it is
  // not positive.
  e.NUMCONTRISEL = ObjetoServidor(ClaseServidor::Declarante)
                       ->call("dameResultadoExportar", lista, Variant(static_cast<int16_t>(e.ORDEN)))
                       .toLong();
  // With no rows, the offered grid and table keep whatever they held.
  if (e.NUMCONTRISEL > 0) LlenarFlxDeclaraciones(lista.array(), e.NUMCONTRISEL);
}

void FrmExportar::LlenarFlxDeclaraciones(const Array& lista, int32_t filas) {
  cExportar& e = gExportar();
  forms::Grid* decl = ui_->flxDeclaraciones;
  // The offered table is rebuilt in the same order as the grid rows.
  e.TablaContriCLEAR();
  decl->SetRedraw(false);
  decl->SetRows(1);
  decl->SetRows(filas + 1);
  for (int32_t r = 0; r < filas; ++r) {
    const RegContri reg = RegContriDeLista(lista, r);
    decl->SetTextMatrix(r + 1, 0, QString::number(reg.CSCO));
    // The list's own texts, which the record may have cut.
    decl->SetTextMatrix(r + 1, 1, QString::fromStdString(lista.at(ListaExportacion::DNI, r).toString()));
    decl->SetTextMatrix(r + 1, 2, QString::fromStdString(lista.at(ListaExportacion::NOMBRE, r).toString()));
    e.TablaContriAÑADIR(reg);
  }
  decl->SetRedraw(true);
  forms::AjustarEtiqueta(ui_->lblResultado1, Cuenta(e.NUMCONTRISEL));
}

void FrmExportar::PosicionarFlechaOrden() {
  const uint8_t orden = gExportar().ORDEN;
  if (orden == OrdenLista::PorDni || orden == OrdenLista::PorNombre) {
    const QHeaderView* cabecera = ui_->flxDeclaraciones->horizontalHeader();
    // In heading-viewport coordinates: the right edge of the sorted column, scroll included, minus
    // 250 twips, and 65 twips down.
    const int derecha = cabecera->sectionViewportPosition(orden) + cabecera->sectionSize(orden);
    ui_->picasc->move(derecha - forms::Twips(250), forms::Twips(65));
  }
  // Raised in every case, so the heading never paints over it.
  ui_->picasc->raise();
}

void FrmExportar::PresentaBotones() {
  const cExportar& e = gExportar();
  ui_->CmdSelTodos->setEnabled(e.NUMCONTRISEL >= 1);
  // Choose one needs a declarant highlighted (CSCO not 0) and remove one needs a chosen row
  // highlighted (CSCOEXP not 0); Accept and remove all need at least one chosen row.
  ui_->CmdSelUno->setEnabled(e.NUMCONTRISEL >= 1 && e.CSCO != 0);
  ui_->CmdDeselTodos->setEnabled(e.NUMCONTRIEXP >= 1);
  ui_->cmdAceptar->setEnabled(e.NUMCONTRIEXP >= 1);
  ui_->CmdDeselUno->setEnabled(e.NUMCONTRIEXP >= 1 && e.CSCOEXP != 0);
  ui_->imgmodi->setEnabled(true);
  ui_->cmdCancelar->setEnabled(true);
  ui_->PicAce->setEnabled(ui_->cmdAceptar->isEnabled());
  // The accept picture follows the button, taking its grey form when disabled.
  ui_->PicAce->SetPicture(forms::ImgBotones().picture(
      ui_->cmdAceptar->isEnabled() ? QStringLiteral("aceptar") : QStringLiteral("aceptargris")));
}

void FrmExportar::CmdSelUno_Click() {
  cExportar& e = gExportar();
  const int32_t p = e.TablaContriPERTENECE(e.CSCO);
  // Nothing happens for a declarant already chosen or not in the offered table (p is 0).
  if (e.TablaContriExpPERTENECE(e.CSCO) != 0 || p == 0) return;
  e.COPIARELEMENTOENTRETABLAS(p);
  // The new entry becomes the highlighted chosen row.
  e.CSCOEXP = e.CSCO;
  // The highlight moves on to the next declarant, or stays on the last one.
  forms::Grid* decl = ui_->flxDeclaraciones;
  int fila = BuscarFila(decl, 0, e.CSCO);
  // With 5 declarants the grid has 6 rows: choosing row 2 moves the highlight to row 3, and
  // choosing row 5 leaves it on row 5.
  if (fila < decl->Rows() - 1) ++fila;
  {
    const forms::FlagDuring resaltando(GridListo, false);
    decl->SetTopRow(fila);
    utilDecl_.SeleccionarGrid(kResalte, decl->ForeColor(), fila);
  }
  // Stored before PresentaDatos reloads, which finds that row again by CSCO.
  e.CSCO = CodigoDeFila(decl, decl->Row());
  PresentaDatos();
  PresentaBotones();
}

void FrmExportar::CmdSelTodos_Click() {
  cExportar& e = gExportar();
  e.CSCO = 0;
  const forms::Grid* decl = ui_->flxDeclaraciones;
  // Each row with a code is copied unless it is already chosen or missing from the offered table,
  // so pressing the button again adds no duplicates.
  for (int fila = 1; fila < decl->Rows(); ++fila) {
    const QString texto = decl->TextMatrix(fila, 0).trimmed();
    if (texto.isEmpty()) continue;
    const int32_t codigo = CodigoDeFila(decl, fila);
    const int32_t p = e.TablaContriPERTENECE(codigo);
    if (e.TablaContriExpPERTENECE(codigo) == 0 && p != 0) e.COPIARELEMENTOENTRETABLAS(p);
  }
  // With both codes 0, neither grid keeps a remembered row after the reload.
  e.CSCOEXP = 0;
  PresentaDatos();
  PresentaBotones();
}

void FrmExportar::CmdDeselUno_Click() {
  cExportar& e = gExportar();
  const forms::Grid* sel = ui_->FlxSeleccionados;
  // Taken before the removal changes the table.
  const int32_t primero = CodigoDeFila(sel, 1);
  // The grid row of CSCOEXP is passed as the table position, which holds because PresentaDatos
  // writes the chosen grid in table order.
  e.TablaContriExpBORRAR(BuscarFila(sel, 0, e.CSCOEXP));
  // The highlight lands on the first chosen row.
  e.CSCOEXP = primero;
  PresentaDatos();
  PresentaBotones();
}

void FrmExportar::CmdDeselTodos_Click() {
  cExportar& e = gExportar();
  e.TablaContriExpCLEAR();
  e.CSCOEXP = 0;
  PresentaDatos();
  PresentaBotones();
}

void FrmExportar::flxDeclaraciones_Click() {
  forms::Grid* decl = ui_->flxDeclaraciones;
  if (decl->Row() < 1) return;
  cExportar& e = gExportar();
  // A heading press sorts only on the tax-number or name column, and forgets the highlighted code
  // so the reload starts from the top.
  if (PulsadaCabeceraDecl) {
    const int columna = decl->MouseCol();
    if (columna != OrdenLista::PorDni && columna != OrdenLista::PorNombre) return;
    e.CSCO = 0;
    e.ORDEN = static_cast<uint8_t>(columna);
    PresentaDatos();
    PresentaBotones();
  } else if (e.NUMCONTRISEL > 0) {
    Resaltar(utilDecl_, decl->ForeColor(), decl->Row());
    e.CSCO = CodigoDeFila(decl, decl->Row());
    PresentaBotones();
  }
}

void FrmExportar::flxDeclaraciones_EnterCell() {
  cExportar& e = gExportar();
  // Ignored while a reload or highlight holds GridListo false, and when the list is empty.
  if (e.NUMCONTRISEL < 1 || !GridListo) return;
  forms::Grid* decl = ui_->flxDeclaraciones;
  Resaltar(utilDecl_, decl->ForeColor(), decl->Row());
  e.CSCO = CodigoDeFila(decl, decl->Row());
  PresentaBotones();
}

void FrmExportar::flxDeclaraciones_DblClick() {
  // A double click on a row chooses it; a declarant already chosen is ignored by CmdSelUno_Click.
  if (!PulsadaCabeceraDecl) CmdSelUno_Click();
}

void FrmExportar::flxDeclaraciones_KeyPress(int16_t& tecla) {
  // 13 is Enter: it chooses the highlighted declarant while Choose one is enabled.
  if (tecla == 13 && ui_->CmdSelUno->isEnabled()) CmdSelUno_Click();
}

void FrmExportar::FlxSeleccionados_Click() {
  cExportar& e = gExportar();
  forms::Grid* sel = ui_->FlxSeleccionados;
  // Heading presses, an empty chosen grid and the heading row are ignored.
  if (PulsadaCabeceraSel || e.NUMCONTRIEXP <= 0 || sel->Row() < 1) return;
  Resaltar(utilSel_, sel->ForeColorSel(), sel->Row());
  e.CSCOEXP = CodigoDeFila(sel, sel->Row());
}

void FrmExportar::FlxSeleccionados_EnterCell() {
  cExportar& e = gExportar();
  if (e.NUMCONTRIEXP < 1 || !GridListo) return;
  forms::Grid* sel = ui_->FlxSeleccionados;
  Resaltar(utilSel_, sel->ForeColorSel(), sel->Row());
  e.CSCOEXP = CodigoDeFila(sel, sel->Row());
  PresentaBotones();
}

void FrmExportar::FlxSeleccionados_DblClick() {
  if (!PulsadaCabeceraSel && ui_->CmdDeselUno->isEnabled()) CmdDeselUno_Click();
  // Whether or not a row was removed, both grids and the buttons are rebuilt afterwards.
  PresentaDatos();
  PresentaBotones();
}

void FrmExportar::FlxSeleccionados_KeyPress(int16_t& tecla) {
  if (tecla == 13 && ui_->CmdDeselUno->isEnabled()) CmdDeselUno_Click();
  // Every key that reaches the grid, not only Enter, rebuilds both grids and the buttons.
  PresentaDatos();
  PresentaBotones();
}

void FrmExportar::imgmodi_Click() {
  cExportar& e = gExportar();
  // The chooser starts from the current target's folder and name and offers .txt files or all
  // files.
  const QString ruta =
      forms::ChooseTargetFile(Texto(kExportarA), forms::ObtenerNombreFichero(e.FICHEROAEXPORTAR),
                              forms::ObtenerDirectorio(e.FICHEROAEXPORTAR), QStringLiteral("*.txt|*.*"));
  // A cancelled chooser gives no path: the target stays.
  if (forms::ObtenerDirectorio(ruta).isEmpty()) return;
  e.FICHEROAEXPORTAR = ruta;
  ui_->lblfichero->setText(ruta);
  ui_->lblfichero->setToolTip(ruta);
}

void FrmExportar::cmdAceptar_Click() {
  // A failed export leaves the window open, with its reason already shown.
  if (!ExportarFichero(gExportar().FICHEROAEXPORTAR)) return;
  forms::DataWindow::Of(this)->Close();
  // The menu is unlocked again after the close.
  HabilitarMenu();
}

bool FrmExportar::ExportarFichero(const QString& ruta) {
  const QList<RegContri>& elegidos = gExportar().Elegidos();
  const QString titulo = windowTitle();
  const int aviso = forms::vbOKOnly | forms::vbExclamation;
  // A folder whose name the program read wrongly is not missing.
  if (const QString ilegible = forms::UnreadableNamePart(ruta); !ilegible.isEmpty()) {
    forms::MsgBox(TextoNombreIlegible(ruta, ilegible), aviso, titulo);
    return false;
  }
  // The checks run in this order: an unreadable name part, a folder, an existing non-file, values
  // that do not fit, then the overwrite question; the first one to fail shows its message and
  // nothing is written.
  const QFileInfo destino(ruta);
  if (destino.isDir()) {
    forms::MsgBox(Texto(kEsCarpeta).arg(ruta), aviso, titulo);
    return false;
  }
  // A device, pipe or socket would be replaced by a plain file.
  if (destino.exists() && !destino.isFile()) {
    forms::MsgBox(Texto(kNoEsFichero).arg(ruta), aviso, titulo);
    return false;
  }
  // A value that does not fit its field refuses the export before anything is asked.
  for (const RegContri& r : elegidos) {
    if (const auto valor = CampoQueNoCabe(r)) {
      // The message gets the record's trimmed tax number, the field's name, the value and the
      // field's width.
      forms::MsgBox(Texto(kNoCabe).arg(r.DNI.texto().trimmed(), Texto(NombreDeCampo(valor->campo)),
                                       QString::number(valor->valor), QString::number(Ancho(valor->campo))),
                    aviso, titulo);
      return false;
    }
  }
  // isSymLink also catches a link whose target is missing, for which exists() is false, so it too
  // is confirmed before being replaced.
  if (destino.exists() || destino.isSymLink()) {
    const int respuesta = forms::MsgBox(Texto(kSobreescribir), forms::vbYesNo | forms::vbQuestion,
                                        QStringLiteral("Confirmación..."));
    // Any answer but Yes cancels the export and leaves the window open.
    if (respuesta != forms::vbYes) return false;
  }
  const ResultadoEscritura r = EscribirFicheroContri(ruta, elegidos);
  if (r.estado != ResultadoEscritura::Escrito) {
    // The system's description of the write's error number goes with the message.
    forms::MsgBox(Texto(kNoSeEscribe).arg(ruta), forms::vbOKOnly | forms::vbCritical, titulo,
                  DescripcionDelSistema(r.fallo.number));
    return false;
  }
  // True only after a complete write, which cmdAceptar_Click takes as the signal to close.
  return true;
}

// Opens the export window maximized; the constructor does all the loading.
void MostrarFrmExportar() { forms::OpenDataWindow<FrmExportar>(forms::Placement::Maximized); }
