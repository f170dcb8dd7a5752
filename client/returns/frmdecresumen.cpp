/*
 * This is the returns window of one declarant. It has a grid of the stored returns read from the
 * data server and a panel that starts a new return. The mode kept in gDecResumen switches the
 * window between list mode (grid and command buttons active) and new-return mode (year box, model
 * and period combos, cancel and accept pictures). PresentaDatos redraws both parts from that
 * shared record and reloads the grid on every call. The grid's current row sets
 * gDecResumen().CSDE. Data, Print and Declarant copy the row into shared records and hand over to
 * another data window, while Delete removes the return and reloads. The accept picture has the
 * data server check year, model and period, then opens the model 430 window or screen 1 of model
 * 480 for a new return.
 */
#include "returns/frmdecresumen.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QEvent>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QResizeEvent>

#include "common/comaapunto.h"
#include "common/registros.h"
#include "declarants/cdecdatos.h"
#include "forms/captions.h"
#include "forms/colors.h"
#include "forms/combo.h"
#include "forms/controlarrays.h"
#include "forms/controlhelpers.h"
#include "forms/datawindow.h"
#include "forms/dialogs.h"
#include "forms/focus.h"
#include "forms/imagelist.h"
#include "forms/keys.h"
#include "forms/mdichild.h"
#include "forms/windowkit.h"
#include "ground/centrada.h"
#include "ground/cutilidadesgrid.h"
#include "ground/idioma.h"
#include "ground/importes.h"
#include "ground/listas.h"
#include "ground/principal.h"
#include "ground/servidor.h"
#include "ground/ventanas.h"
#include "returns/cdatos430.h"
#include "returns/cdatos480.h"
#include "returns/cdecresumen.h"
#include "returns/ventanasdeclaracion.h"
#include "ui_frmdecresumen.h"

using automation::Array;
using automation::Variant;

namespace {

// The grid's columns.
enum Columna : int {
  // Column c of the grid shows field c of each row that dameResultado returns, so the two orders
  // must stay the same.
  kCodigo = ListaDeclaraciones::CSDE,
  kEjercicio = ListaDeclaraciones::EJERCICIO,
  kPeriodicidad = ListaDeclaraciones::PERIODICIDAD,
  kPeriodo = ListaDeclaraciones::PERIODO,
  kModelo = ListaDeclaraciones::MODELO,
  kTipologia = ListaDeclaraciones::TIPOLOGIA,
  kImporte = ListaDeclaraciones::IMPORTE,
  kNumeroPeriodo = ListaDeclaraciones::PERIODO_REPETIDO,
  kColumnas,
};

// Header (a string id, or a text of its own for a hidden column), width in
// twips and alignment of each column.
struct ColumnaGrid {
  // A texto of 0 means the header is literal instead of a string id.
  int texto;
  const char* literal;
  // Width in twips. A width of 0 hides the column: code, periodicity, typology and the repeated
  // period are hidden but are still read through Celda.
  int ancho;
  Qt::Alignment alineacion;
};
// The visible period column holds a description. The hidden last column keeps the raw period
// number that Data and Print read back.
const ColumnaGrid kColumnasGrid[kColumnas] = {
    {0, "Codigo", 0, Qt::AlignLeft},        {142, nullptr, 1500, Qt::AlignHCenter},
    {0, "Peridiocidad", 0, Qt::AlignLeft},  {143, nullptr, 1800, Qt::AlignLeft},
    {144, nullptr, 1000, Qt::AlignHCenter}, {0, "Tipologia", 0, Qt::AlignLeft},
    {145, nullptr, 2100, Qt::AlignRight},   {143, nullptr, 0, Qt::AlignLeft},
};

// The data rows the grid shows at once.
constexpr int kFilasVisibles = 11;

// The colours of the selected row and of the grid, by mode.
const QColor kResaltadoLista(255, 192, 128);
// PresentaDatos uses the first pair in list mode and the second pair in new-return mode.
const QColor kFondoLista(255, 224, 192);
const QColor kResaltadoNueva(224, 224, 224);
const QColor kFondoNueva(255, 255, 255);

// The panel's pictures (imgLista): new, cancel and accept, active and grey.
enum ImagenNueva { kNueva = 0, kCancelar = 1, kAceptar = 2 };

// Index 2, and any other index, gives the accept picture. An inactive picture is greyed.
QPixmap ImagenLista(int indice, bool activa) {
  QPixmap imagen;
  switch (indice) {
    case kNueva:
      imagen = forms::ImgMenu().picture(QStringLiteral("nuedec"));
      break;
    case kCancelar:
      imagen = forms::ImgMenu().picture(QStringLiteral("elidec"));
      break;
    default:
      imagen = forms::ImgBotones().picture(QStringLiteral("aceptar"));
      break;
  }
  return activa ? imagen : forms::Greyed(imagen);
}

// The arrow that tells a column is in ascending order.
QPixmap FlechaAscendente() {
  // A 10 by 8 transparent pixmap with a triangle from the apex (5,1) down to the base from (1,7)
  // to (9,7), so the arrow points up.
  QPixmap flecha(10, 8);
  flecha.fill(Qt::transparent);
  QPainter p(&flecha);
  p.setRenderHint(QPainter::Antialiasing);
  QPainterPath triangulo;
  triangulo.moveTo(5, 1);
  triangulo.lineTo(9, 7);
  triangulo.lineTo(1, 7);
  triangulo.closeSubpath();
  p.fillPath(triangulo, QColor(96, 96, 96));
  return flecha;
}

// The button pictures of the shared image list.
struct Boton {
  int habilitada;
  int deshabilitada;
};
// Each pair gives the image list's index for PonerBoton when the button is enabled and when it is
// disabled.
constexpr Boton kDatos{1, 5};
constexpr Boton kEliminar{2, 6};
constexpr Boton kImprimir{3, 7};
constexpr Boton kDeclarante{4, 8};
constexpr Boton kCerrar{9, 10};

// The upper period that the window message names: the last accepted month,
// which is 12 when the last year's annual return is accepted too.
int16_t PeriodoMaximoMensaje(int16_t permax) { return permax > 12 ? int16_t{12} : permax; }

// Pads to two digits: 3 gives "03" and 12 stays "12".
QString DosCifras(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

using forms::Property;

// The leading blanks of the buttons leave room for their pictures.
constexpr forms::Caption kCaptions[] = {
    {"FrmDecResumen", Property::Caption, 141},         {"lblDatosDelDeclarante", Property::Caption, 127},
    {"lblDeclarante", Property::Caption, 154},         {"lblDNICIF", Property::Caption, 128},
    {"lblEjercicio", Property::Caption, 142},          {"lblModelo", Property::Caption, 144},
    {"lblNuevaDeclaracion", Property::Caption, 149},   {"lblperiodo", Property::Caption, 143},
    {"cmdCerrar", Property::Caption, 155, "     &"},   {"cmdCerrar", Property::ToolTip, 158},
    {"cmdDatos", Property::Caption, 152, "    &"},     {"cmdDatos", Property::ToolTip, 156},
    {"cmdDeclarante", Property::Caption, 235, "    "}, {"cmdDeclarante", Property::ToolTip, 127},
    {"cmdEliminar", Property::Caption, 236, "    "},   {"cmdEliminar", Property::ToolTip, 157},
    {"cmdImprimir", Property::Caption, 153, "     &"}, {"cmdImprimir", Property::ToolTip, 153},
    {"ImgNueva(1)", Property::ToolTip, 122},           {"ImgNueva(2)", Property::ToolTip, 156},
};

}  // namespace

FrmDecResumen::FrmDecResumen(QWidget* parent) : QWidget(parent), ui_(std::make_unique<Ui::FrmDecResumen>()) {
  ui_->setupUi(this);
  forms::RestoreControlArrayNames(this);
  ImgNueva_[0] = ui_->ImgNueva_0_;
  ImgNueva_[1] = ui_->ImgNueva_1_;
  ImgNueva_[2] = ui_->ImgNueva_2_;
  // There are two arrows, one for the year column and one for the period column, in that order as
  // PosicionarFlechas expects.
  for (int i = 0; i < 2; ++i) {
    // Over the grid's header, placed by PosicionarFlechas.
    picasc_[i] = new QLabel(this);
    picasc_[i]->setObjectName(forms::ArrayElementName(QStringLiteral("picasc"), i));
    picasc_[i]->setPixmap(FlechaAscendente());
    // Clicks on the header under an arrow reach the grid, so a header click is still seen by
    // MouseDown.
    picasc_[i]->setAttribute(Qt::WA_TransparentForMouseEvents);
    picasc_[i]->adjustSize();
    picasc_[i]->hide();
  }
  ui_->ImgCabecera->setPixmap(forms::ImgBotones().picture(QStringLiteral("declarante")).scaled(32, 32));
  forms::InstallDataWindowBehaviour(this);

  using forms::Guarded;
  forms::Grid* grid = ui_->flxDeclaraciones;
  connect(grid, &forms::Grid::MouseDown, this, Guarded([this] { flxDeclaraciones_MouseDown(); }));
  connect(grid, &forms::Grid::Click, this, Guarded([this] { flxDeclaraciones_Click(); }));
  connect(grid, &forms::Grid::EnterCell, this, Guarded([this] { flxDeclaraciones_EnterCell(); }));
  connect(grid, &forms::Grid::DblClick, this, Guarded([this] { flxDeclaraciones_DblClick(); }));
  // The key is passed by reference through RunHandler, so the handler works on the grid's own key
  // value.
  connect(grid, &forms::Grid::KeyPress, this,
          [this](int16_t& tecla) { forms::RunHandler([&] { flxDeclaraciones_KeyPress(tecla); }); });
  connect(ui_->cmdDatos, &QPushButton::clicked, this, Guarded([this] { cmdDatos_Click(); }));
  connect(ui_->cmdEliminar, &QPushButton::clicked, this, Guarded([this] { cmdEliminar_Click(); }));
  connect(ui_->cmdImprimir, &QPushButton::clicked, this, Guarded([this] { cmdImprimir_Click(); }));
  connect(ui_->cmdDeclarante, &QPushButton::clicked, this, Guarded([this] { cmdDeclarante_Click(); }));
  connect(ui_->cmdCerrar, &QPushButton::clicked, this, Guarded([this] { cmdCerrar_Click(); }));
  // All three pictures call ImgNueva_Click, which ignores a picture that is not active in the
  // current mode.
  for (int i = 0; i < 3; ++i) forms::OnClick(ImgNueva_[i], [this, i] { ImgNueva_Click(i); });
  // Set on mouse down, before the click is handled. When cancelling disables the panel and a combo
  // loses the focus, its LostFocus handler checks nothing. It is reset only when a new return is
  // started.
  forms::OnMouseDown(ImgNueva_[kCancelar], [this] { cancelando_ = true; });
  // Only digits can be typed into the year.
  connect(ui_->txtejer, &forms::CifraBox::KeyPress, this, [](int16_t& tecla) { forms::SoloNumeros(tecla); });
  connect(ui_->txtejer, &forms::CifraBox::KeyUp, this, Guarded([this] { txtejer_KeyUp(); }));
  // A locked year box keeps its text unselected on entry.
  connect(ui_->txtejer, &forms::CifraBox::GotFocus, this, Guarded([this] {
            if (!ui_->txtejer->locked()) forms::SeleccionarTexto(ui_->txtejer);
          }));
  for (QComboBox* combo : {ui_->cmbmodelo, ui_->cmbperiodo}) {
    // Typed text stays as typed: no completion, and no typed text becomes an item.
    combo->setCompleter(nullptr);
    combo->setInsertPolicy(QComboBox::NoInsert);
    // The window filters the combos' keys in eventFilter so that typing opens their lists.
    combo->installEventFilter(this);
  }
  connect(forms::Focus(ui_->cmbmodelo), &forms::FocusEvents::LostFocus, this,
          Guarded([this] { cmbmodelo_LostFocus(); }));
  connect(forms::Focus(ui_->cmbperiodo), &forms::FocusEvents::LostFocus, this,
          Guarded([this] { cmbperiodo_LostFocus(); }));
  // A click is the user's choice of an item; a selection made by code is none.
  connect(ui_->cmbmodelo, &QComboBox::activated, this, Guarded([this] { cmbmodelo_Click(); }));
  connect(ui_->cmbperiodo, &QComboBox::activated, this, Guarded([this] { cmbperiodo_Click(); }));

  forms::DataWindow* ventana = forms::DataWindow::Of(this);
  // Closing the window gives back the menu that the load locks with DeshabilitarMenu.
  ventana->OnClose(HabilitarMenu);
  ventana->OnActivate([this] { Form_Activate(); });

  // Load.
  Anadir_captions();
  // The order matters: the grid is configured before utilidadesGrid_ takes it, and
  // InicializarResumen resets mode and count before PresentaDatos asks the data server.
  DeshabilitarMenu();
  ConfigurarFlxDeclaraciones();
  utilidadesGrid_.SetFlex(grid);
  ui_->txtejer->setFont(FuenteCifras(this));
  ui_->txtejer->SetEnteros(4);
  ui_->txtejer->SetFormato(QStringLiteral("####"));
  ui_->txtejer->setMaxLength(5);
  ui_->txtejer->SetLocked(false);
  InicializarResumen();
  PresentaDatos();
  PresentaBotones();
  // From here on, the combos' click handlers act on activations.
  cargandoCombos_ = false;
  // Until now flxDeclaraciones_EnterCell ignored the grid's cell moves, including those made by
  // the first PresentaDatos.
  presentado_ = true;
}

FrmDecResumen::~FrmDecResumen() = default;

void FrmDecResumen::Anadir_captions() { forms::ApplyCaptions(this, kCaptions, Texto); }

void FrmDecResumen::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // Only a language change re-applies texts.
  if (event->type() != QEvent::LanguageChange) return;
  forms::RunHandler([this] {
    Anadir_captions();
    // The headers, the periods' names and the count line are texts of the language too.
    for (int c = 0; c < kColumnas; ++c)
      if (kColumnasGrid[c].texto != 0)
        ui_->flxDeclaraciones->SetTextMatrix(0, c, Texto(kColumnasGrid[c].texto));
    // The reload rewrites the period descriptions, the count line and the panel in the new
    // language.
    PresentaDatos();
  });
}

void FrmDecResumen::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  PosicionarFlechas();
}

void FrmDecResumen::Form_Activate() {
  DeshabilitarMenu();
  // With no returns the grid has nothing to choose, so the focus goes to Declarant.
  if (gDecResumen().NUMDECLASEL < 1)
    ui_->cmdDeclarante->setFocus(Qt::OtherFocusReason);
  else
    ui_->flxDeclaraciones->setFocus(Qt::OtherFocusReason);
}

void FrmDecResumen::InicializarResumen() {
  cDecResumen& resumen = gDecResumen();
  ui_->lbldni->setText(resumen.DNI);
  ui_->lblnombre->setText(resumen.NOMBRE);
  // Only a fresh entry forgets the current return. A return from another window (Vuelta) keeps
  // CSDE, so the first PresentaDatos selects the same return again.
  if (resumen.ENTRADA == EntradaResumen::Alta) resumen.CSDE = 0;
  // The window always opens in list mode with a count of 0 until the grid is read.
  resumen.SetMODO(ModoResumen::Lista);
  resumen.NUMDECLASEL = 0;
  LimpiarFlxDeclaraciones();
}

void FrmDecResumen::ConfigurarFlxDeclaraciones() {
  forms::Grid* grid = ui_->flxDeclaraciones;
  // The grid starts with the header row and one data row.
  grid->SetRows(2);
  grid->SetCols(kColumnas);
  // Whole rows in view, so that a scrolled list shows no row cut.
  const int alto = grid->fontMetrics().height() + 6;
  grid->verticalHeader()->setDefaultSectionSize(alto);
  grid->setFixedHeight(grid->horizontalHeader()->sizeHint().height() + kFilasVisibles * alto +
                       2 * grid->frameWidth());
  for (int c = 0; c < kColumnas; ++c) {
    const ColumnaGrid& columna = kColumnasGrid[c];
    grid->SetTextMatrix(0, c,
                        columna.texto != 0 ? Texto(columna.texto) : QString::fromLatin1(columna.literal));
    grid->SetColWidth(c, columna.ancho);
    grid->SetColAlignment(c, columna.alineacion | Qt::AlignVCenter);
  }
}

void FrmDecResumen::LimpiarFlxDeclaraciones() {
  // The window paints the selected row itself.
  ui_->flxDeclaraciones->SetHighLight(false);
  // The grid is cut down to the header and then grown to one data row again, dropping the previous
  // rows.
  ui_->flxDeclaraciones->SetRows(1);
  ui_->flxDeclaraciones->SetRows(2);
  for (QLabel* flecha : picasc_) flecha->hide();
}

void FrmDecResumen::CargarFlxDeclaraciones() {
  Variant lista;
  // dameResultado fills lista with the declarant's returns (by CSCO) and returns their count. The
  // count is stored even when it is 0, and the grid is filled only for a positive count.
  const int32_t cuantas = ObjetoServidor(ClaseServidor::Declaracion)
                              ->call("dameResultado", lista, Variant(gDecResumen().CSCO))
                              .toLong();
  gDecResumen().NUMDECLASEL = cuantas;
  if (cuantas > 0) RellenarFlxDeclaraciones(lista);
}

void FrmDecResumen::RellenarFlxDeclaraciones(const Variant& lista) {
  // A list that is not a two-dimensional array, or one with no rows, leaves the grid as it was.
  if (!lista.isArray() || lista.array().dims() != 2) return;
  const Array& filas = lista.array();
  const int numero = filas.count(2);
  if (numero < 1) return;
  // Every cell converted before the grid changes, so that a bad value leaves it as it was.
  QList<QStringList> textos;
  for (int r = 0; r < numero; ++r) {
    QStringList fila;
    for (int c = 0; c < kColumnas; ++c) {
      if (c == kPeriodo) {
        // The period column shows DescripcionPeriodo of the row's periodicity and period, both
        // read as text and turned into numbers.
        fila << DescripcionPeriodo(static_cast<int16_t>(ValorNumerico(filas.at(kPeriodicidad, r).toString())),
                                   static_cast<int16_t>(ValorNumerico(filas.at(kPeriodo, r).toString())));
      } else if (c == kImporte) {
        fila << FormatearImporte(ImporteDeVariant(filas.at(kImporte, r)));
      } else {
        fila << QString::fromStdString(filas.at(c, r).toString());
      }
    }
    textos << fila;
  }
  forms::Grid* grid = ui_->flxDeclaraciones;
  // Reset to the header, then one row for each return: 5 returns give 6 rows.
  grid->SetRows(1);
  grid->SetRows(numero + 1);
  for (int r = 0; r < numero; ++r)
    for (int c = 0; c < kColumnas; ++c) grid->SetTextMatrix(r + 1, c, textos[r][c]);
}

void FrmDecResumen::PosicionarFlechas() {
  const forms::Grid* grid = ui_->flxDeclaraciones;
  // The arrows are children of the window, not of the grid, so the grid's origin is mapped into
  // the window's coordinates.
  const QPoint origen = grid->mapTo(this, QPoint(0, 0));
  const int columnas[2] = {kEjercicio, kPeriodo};
  for (int i = 0; i < 2; ++i) {
    const int c = columnas[i];
    // Each arrow sits 250 twips in from its column's right edge and 65 twips down, inside the
    // header cell. It is raised above the grid.
    picasc_[i]->move(origen.x() + forms::Twips(grid->ColPos(c) + grid->ColWidth(c) - 250),
                     origen.y() + forms::Twips(65));
    picasc_[i]->raise();
  }
}

void FrmDecResumen::PresentaDatos() {
  // However the redraw ends, the grid's cell entry works again afterwards.
  const forms::FlagDuring redibujando(presentado_, false);

  cDecResumen& resumen = gDecResumen();
  const bool lista = resumen.MODO() == ModoResumen::Lista;
  colorResaltado_ = lista ? kResaltadoLista : kResaltadoNueva;
  colorFondoGrid_ = lista ? kFondoLista : kFondoNueva;
  forms::Grid* grid = ui_->flxDeclaraciones;
  grid->setEnabled(lista);
  // The grid is usable only in list mode, and the new-return panel only in new-return mode.
  ui_->FraNueva->setEnabled(!lista);
  PresentaImagenesNueva();
  grid->SetBackColorSel(colorResaltado_);
  grid->SetBackColor(colorFondoGrid_);

  // The grid is read again from the data server on every call, in both modes.
  CargarFlxDeclaraciones();
  if (resumen.NUMDECLASEL != 0) {
    // The row for the current CSDE is brought to the top and painted as selected.
    const int fila = BuscarFilaUltima(grid, kCodigo, resumen.CSDE);
    grid->SetTopRow(fila);
    utilidadesGrid_.SeleccionarGrid(colorResaltado_, grid->ForeColorSel(), fila);
    // CSDE is read back from the code cell of the grid's current row, so it names a listed return
    // rather than only the searched key.
    resumen.CSDE = static_cast<int32_t>(ValorNumerico(Celda(kCodigo).toStdString()));
    for (QLabel* flecha : picasc_) flecha->show();
    PosicionarFlechas();
    // Example: 7 returns give "7 " followed by text 150.
    forms::AjustarEtiqueta(ui_->lblResultado, QString::number(resumen.NUMDECLASEL) + u' ' + Texto(150));
  } else {
    LimpiarFlxDeclaraciones();
    forms::AjustarEtiqueta(ui_->lblResultado, Texto(151));
  }
  // The panel is redrawn last, after the grid and the count.
  PresentaNueva();
}

void FrmDecResumen::PresentaImagenesNueva() {
  const bool lista = gDecResumen().MODO() == ModoResumen::Lista;
  for (int i = 0; i < 3; ++i) {
    // A picture is active in one mode: the new picture in list mode, the
    // others in new-return mode.
    const bool activa = (i == kNueva) == lista;
    ImgNueva_[i]->setPixmap(ImagenLista(i, activa));
    if (activa)
      ImgNueva_[i]->setCursor(Qt::PointingHandCursor);
    else
      ImgNueva_[i]->unsetCursor();
  }
  ImgNueva_[kNueva]->setToolTip(lista ? Texto(149) : QString());
}

void FrmDecResumen::PresentaNueva() {
  const cDecResumen& resumen = gDecResumen();
  const bool nueva = resumen.MODO() == ModoResumen::Nueva;
  forms::CifraBox* ejercicio = ui_->txtejer;
  // The year box is empty in list mode and while no year is chosen (0).
  ejercicio->SetText(resumen.MODO() == ModoResumen::Lista || resumen.EJERCICIO == 0
                         ? QString()
                         : QString::number(resumen.EJERCICIO));
  ejercicio->SetTextoInicial(ejercicio->Text());
  if (!nueva) {
    // Outside new-return mode both combos show no selection.
    SeleccionarPorCodigo(QString(), ui_->cmbmodelo);
    SeleccionarPorCodigo(QString(), ui_->cmbperiodo);
    return;
  }
  CargarModelos();
  SeleccionarPorCodigo(resumen.MODELO, ui_->cmbmodelo);
  // The period combo can be used and tabbed to only once a model has set a typology.
  const bool conPeriodo = resumen.TIPOLOGIA != 0;
  ui_->cmbperiodo->setEnabled(conPeriodo);
  forms::SetTabStop(ui_->cmbperiodo, conPeriodo);
  CargarPeriodos();
  // The period is selected by its description, which is the text CargarPeriodos gives each item.
  SeleccionarPorCodigo(DescripcionPeriodo(resumen.PERIODICIDAD, resumen.PERIODO), ui_->cmbperiodo);
}

void FrmDecResumen::SeleccionarPorCodigo(const QString& texto, QComboBox* combo) {
  // The combos' click handlers ignore anything that happens while the flag is up. It drops back
  // once the selection is made.
  const forms::FlagDuring cargando(cargandoCombos_, true);
  if (texto.isEmpty())
    forms::SetListIndex(combo, -1);
  else
    forms::SeleccionarEnCombo(texto, combo);
}

void FrmDecResumen::PresentaBotones() {
  const cDecResumen& resumen = gDecResumen();
  const bool lista = resumen.MODO() == ModoResumen::Lista;
  // Data, Delete and Print need list mode and at least one return. Declarant and Close need list
  // mode only.
  const bool conDeclaraciones = lista && resumen.NUMDECLASEL != 0;
  PonerBoton(ui_->cmdDatos, ui_->PicDatos, conDeclaraciones, kDatos.habilitada, kDatos.deshabilitada);
  PonerBoton(ui_->cmdEliminar, ui_->PicEli, conDeclaraciones, kEliminar.habilitada, kEliminar.deshabilitada);
  PonerBoton(ui_->cmdImprimir, ui_->PicImprimir, conDeclaraciones, kImprimir.habilitada,
             kImprimir.deshabilitada);
  PonerBoton(ui_->cmdDeclarante, ui_->PicDeclarante, lista, kDeclarante.habilitada,
             kDeclarante.deshabilitada);
  PonerBoton(ui_->cmdCerrar, ui_->PicCerrar, lista, kCerrar.habilitada, kCerrar.deshabilitada);
}

void FrmDecResumen::CargarModelos() {
  // There are two items, 430 and 480, with no data column (the false). The periods carry their
  // number as item data instead.
  Array modelos(1, 0);
  modelos.at(0, 0) = "430";
  modelos.at(1, 0) = "480";
  CargarCombo(ui_->cmbmodelo, Variant(std::move(modelos)), false);
}

void FrmDecResumen::CargarPeriodos() {
  const cDecResumen& resumen = gDecResumen();
  Array periodos;
  // Typology 1 lists the twelve months, each with its description and its number. For example, row
  // 2 holds month 3's description and the number 3.
  if (resumen.TIPOLOGIA == 1) {
    periodos.redim(11, 1);
    for (int32_t mes = 1; mes <= 12; ++mes) {
      periodos.at(mes - 1, 0) =
          DescripcionPeriodo(resumen.PERIODICIDAD, static_cast<int16_t>(mes)).toStdString();
      periodos.at(mes - 1, 1) = mes;
    }
  } else if (resumen.TIPOLOGIA == 2) {
    // Typology 2 offers only the current period, which cmbmodelo_Click sets to 12 for model 480.
    periodos.redim(0, 1);
    periodos.at(0, 0) = DescripcionPeriodo(resumen.PERIODICIDAD, resumen.PERIODO).toStdString();
    periodos.at(0, 1) = static_cast<int32_t>(resumen.PERIODO);
  } else {
    // Any other typology leaves the period combo as it was.
    return;
  }
  CargarCombo(ui_->cmbperiodo, Variant(std::move(periodos)), true);
}

QString FrmDecResumen::Celda(int columna) const {
  const forms::Grid* grid = ui_->flxDeclaraciones;
  // Reads from the grid's current row.
  return grid->TextMatrix(grid->Row(), columna);
}

void FrmDecResumen::SeleccionarFilaActual() {
  {
    // Keeping presentado_ down stops the selection's own row change from calling
    // flxDeclaraciones_EnterCell, and so SeleccionarFilaActual, again.
    const forms::FlagDuring resaltando(presentado_, false);
    utilidadesGrid_.SeleccionarGrid(colorResaltado_, ui_->flxDeclaraciones->ForeColorSel(), 0);
  }
  gDecResumen().CSDE = static_cast<int32_t>(ValorNumerico(Celda(kCodigo).toStdString()));
}

// ------------------------------------------------------------------ the grid

void FrmDecResumen::flxDeclaraciones_MouseDown() {
  // A click in the header row is noted on mouse down. Click and DblClick then treat it as no
  // choice of a return.
  pulsadaCabecera_ = ui_->flxDeclaraciones->MouseRow() == 0;
}

void FrmDecResumen::flxDeclaraciones_Click() {
  // An empty list makes every grid click do nothing.
  if (gDecResumen().NUMDECLASEL < 1) return;
  if (pulsadaCabecera_) {
    // The grid has made the first return current, and its cell entry painted it.
    gDecResumen().CSDE =
        static_cast<int32_t>(ValorNumerico(ui_->flxDeclaraciones->TextMatrix(1, kCodigo).toStdString()));
    return;
  }
  // Any click on a data row selects it and makes its return current.
  SeleccionarFilaActual();
}

void FrmDecResumen::flxDeclaraciones_EnterCell() {
  // Ignored during redraws and until the load has finished.
  if (!presentado_ || gDecResumen().NUMDECLASEL < 1) return;
  SeleccionarFilaActual();
}

void FrmDecResumen::flxDeclaraciones_DblClick() {
  if (gDecResumen().NUMDECLASEL < 1) return;
  // A double-click on the header opens nothing; on a row it acts as Data, while that button is
  // enabled.
  if (!pulsadaCabecera_ && ui_->cmdDatos->isEnabled()) cmdDatos_Click();
}

void FrmDecResumen::flxDeclaraciones_KeyPress(int16_t& keyAscii) {
  if (gDecResumen().NUMDECLASEL < 1) return;
  // Enter on the grid acts as Data.
  if (keyAscii == forms::kEnterCode && ui_->cmdDatos->isEnabled()) cmdDatos_Click();
}

// ----------------------------------------------------------------- commands

void FrmDecResumen::cmdDatos_Click() {
  // Copies the row into gDecResumen. mostrar depends on it having set TIPOLOGIA and the other
  // fields first.
  auto escribir = [this] {
    cDecResumen& resumen = gDecResumen();
    resumen.EJERCICIO = static_cast<int16_t>(ValorNumerico(Celda(kEjercicio).toStdString()));
    resumen.PERIODICIDAD = static_cast<uint8_t>(ValorNumerico(Celda(kPeriodicidad).toStdString()));
    resumen.MODELO = Celda(kModelo).trimmed();
    resumen.TIPOLOGIA = static_cast<uint8_t>(ValorNumerico(Celda(kTipologia).toStdString()));
    // The period comes from the hidden raw column, not from the shown description.
    resumen.PERIODO = static_cast<uint8_t>(ValorNumerico(Celda(kNumeroPeriodo).toStdString()));
  };
  auto mostrar = [] {
    const cDecResumen& resumen = gDecResumen();
    // Typology 1 opens the model 430 window and typology 2 opens model 480's screen 1, each in
    // view mode on this key. Any other typology opens nothing.
    if (resumen.TIPOLOGIA == 1) {
      gDatos430().SetMODO(ModoDeclaracion::Consulta);
      gDatos430().CSDE = resumen.CSDE;
      MostrarFrmDatos430();
    } else if (resumen.TIPOLOGIA == 2) {
      gDatos480().SetMODO(ModoDeclaracion::Consulta);
      // ENTRADA Alta makes screen 1 load this stored return.
      gDatos480().ENTRADA = EntradaPantalla480::Alta;
      gDatos480().CSDE = resumen.CSDE;
      MostrarFrmDatos480a();
    }
  };
  forms::DataWindow::Of(this)->HandOver(ui_->cmdDatos, escribir, mostrar);
}

void FrmDecResumen::cmdEliminar_Click() {
  // The cells are read before the question, while the row is still current.
  const QString ejercicio = Celda(kEjercicio);
  const QString periodo = Celda(kPeriodo).trimmed();
  const QString modelo = Celda(kModelo).trimmed();
  // The question, in Spanish or Basque by TextoIdioma, names the return's year and period
  // description.
  const QString pregunta = TextoIdioma(QStringLiteral("¿Esta seguro que desea eliminar la declaración: ") +
                                           ejercicio + QStringLiteral(" - ") + periodo + QStringLiteral(" ?"),
                                       QStringLiteral("Ziur al zaude ") + ejercicio + QStringLiteral(" - ") +
                                           periodo + QStringLiteral(" aitorpena deuseztatu nahi duzula?"));
  // No is the default button. Any answer but Yes returns the focus to the grid and deletes
  // nothing.
  if (forms::MsgBox(pregunta, forms::vbYesNo | forms::vbQuestion | forms::vbDefaultButton2, Texto(261)) !=
      forms::vbYes) {
    ui_->flxDeclaraciones->setFocus(Qt::OtherFocusReason);
    return;
  }
  // Deletes the current return by CSDE and model. The reload and the buttons then follow the new
  // count, down to disabled buttons when it reaches 0.
  BorrarDeclaracionCompleta(gDecResumen().CSDE, modelo);
  PresentaDatos();
  PresentaBotones();
}

void FrmDecResumen::cmdImprimir_Click() {
  // Printing needs the model, year and raw period, besides CSCO and CSDE.
  auto escribir = [this] {
    cDecResumen& resumen = gDecResumen();
    resumen.MODELO = Celda(kModelo).trimmed();
    resumen.EJERCICIO = static_cast<int16_t>(ValorNumerico(Celda(kEjercicio).toStdString()));
    resumen.PERIODO = static_cast<uint8_t>(ValorNumerico(Celda(kNumeroPeriodo).toStdString()));
  };
  auto mostrar = [] {
    const cDecResumen& resumen = gDecResumen();
    DeclaracionAImprimir(resumen.CSCO, resumen.CSDE, resumen.MODELO);
    MostrarFrmImOf();
  };
  forms::DataWindow::Of(this)->HandOver(ui_->cmdImprimir, escribir, mostrar);
}

void FrmDecResumen::cmdDeclarante_Click() {
  auto escribir = [] {
    gDecDatos().SetMODO(ModoDeclarante::Consulta);
    // The declarant window opens in view mode on this window's declarant.
    gDecDatos().CSCO = gDecResumen().CSCO;
  };
  forms::DataWindow::Of(this)->HandOver(ui_->cmdDeclarante, escribir, MostrarFrmDecDatos);
}

// Closing runs HabilitarMenu through the OnClose set in the constructor.
void FrmDecResumen::cmdCerrar_Click() { forms::DataWindow::Of(this)->Close(); }

// ---------------------------------------------------------------- the panel

void FrmDecResumen::ImgNueva_Click(int indice) {
  cDecResumen& resumen = gDecResumen();
  const bool lista = resumen.MODO() == ModoResumen::Lista;
  if ((indice == kNueva) != lista) return;  // not active in this mode
  switch (indice) {
    case kNueva:
      try {
        resumen.SetMODO(ModoResumen::Nueva);
      } catch (...) {
        // The proposal could not be made: the window stays in list mode.
        resumen.SetMODO(ModoResumen::Lista);
        PresentaImagenesNueva();
        PresentaNueva();
        PresentaBotones();
        // The window is back in list mode before the error goes on to the caller.
        throw;
      }
      CargarModelos();
      // Reset so that the combos' lost-focus checks work again in this new-return session.
      cancelando_ = false;
      PresentaDatos();
      PresentaBotones();
      ui_->txtejer->setFocus(Qt::OtherFocusReason);
      break;
    case kCancelar:
      resumen.SetMODO(ModoResumen::Lista);
      PresentaDatos();
      PresentaBotones();
      // Same focus rule as Form_Activate.
      if (resumen.NUMDECLASEL < 1)
        ui_->cmdDeclarante->setFocus(Qt::OtherFocusReason);
      else
        ui_->flxDeclaraciones->setFocus(Qt::OtherFocusReason);
      break;
    default:
      // What is typed in the box being left counts, as when the focus leaves
      // it for another control: a combo takes the item its text chooses, or
      // says the text chooses none and the accept stops.
      if (!forms::CommitFocus(ImgNueva_[kAceptar])) return;
      // The check uses the values in gDecResumen that the year box and the combos set.
      if (!ValidarCampos()) return;
      // The new return's record is reset while this window is still open: a
      // failure leaves the user here, in new-return mode with the choice.
      if (resumen.TIPOLOGIA == 1) {
        gDatos430().SetMODO(ModoDeclaracion::Alta);
        forms::DataWindow::Of(this)->HandOver(nullptr, nullptr, MostrarFrmDatos430);
      } else if (resumen.TIPOLOGIA == 2) {
        gDatos480().SetMODO(ModoDeclaracion::Alta);
        gDatos480().ENTRADA = EntradaPantalla480::Alta;
        forms::DataWindow::Of(this)->HandOver(nullptr, nullptr, MostrarFrmDatos480a);
      }
      break;
  }
}

bool FrmDecResumen::ValidarCampos() {
  const cDecResumen& resumen = gDecResumen();
  // The record is built from the shared values, not from the boxes' texts.
  Variant reg = RegDatosComunesCompleto(resumen.EJERCICIO, resumen.PERIODICIDAD, resumen.PERIODO,
                                        resumen.MODELO, resumen.CSCO);
  // Codes 1 to 3 point to year, period and model (messages 255, 257 and 256). Code 4 reports the
  // allowed range, and any other code gives message 273 with the focus on the year.
  const int16_t codigo = gDecResumen().ValidarDatosComunes(reg);
  if (codigo == 0) return true;
  QString mensaje;
  QWidget* foco = ui_->txtejer;
  switch (codigo) {
    case 1:
      mensaje = Texto(255);
      break;
    case 2:
      mensaje = Texto(257);
      foco = ui_->cmbperiodo;
      break;
    case 3:
      mensaje = Texto(256);
      foco = ui_->cmbmodelo;
      break;
    case 4: {
      const CEntrada& e = gEntrada();
      // Example: EJERMIN 2020 and PERMIN 1 give "2020-01".
      const QString desde = QString::number(e.EJERMIN) + u'-' + DosCifras(e.PERMIN);
      // A PERMAX above 12 is shown as 12. For example, EJERMAX 2024 with PERMAX 13 gives
      // "2024-12".
      const QString hasta = QString::number(e.EJERMAX) + u'-' + DosCifras(PeriodoMaximoMensaje(e.PERMAX));
      mensaje = TextoIdioma(QStringLiteral("El ejercicio-periodo no puede ser anterior al ") + desde +
                                QStringLiteral("\r\n ni posterior al ") + hasta,
                            QStringLiteral("Ekitaldi-zergaldiak ezin dira ") + desde +
                                QStringLiteral(" lehenagokoak izan, ez eta ") + hasta +
                                QStringLiteral(" baino beranduagokoak ere"));
      break;
    }
    default:
      mensaje = Texto(273);
      break;
  }
  forms::MsgBox(mensaje, forms::vbExclamation, windowTitle());
  foco->setFocus(Qt::OtherFocusReason);
  return false;
}

void FrmDecResumen::txtejer_KeyUp() {
  cDecResumen& resumen = gDecResumen();
  // Acts only in new-return mode and only once the year has four characters. Typing "202" does
  // nothing; "2024" takes effect.
  if (resumen.MODO() != ModoResumen::Nueva || ui_->txtejer->Text().size() != 4) return;
  const auto ejercicio = static_cast<int16_t>(ValorNumerico(ui_->txtejer->Text().toStdString()));
  // Retyping the same year keeps the model and period already chosen.
  if (ejercicio == resumen.EJERCICIO) return;
  resumen.EJERCICIO = ejercicio;
  // A different year drops model, period, periodicity and typology. The redraw then empties both
  // combos.
  resumen.MODELO.clear();
  resumen.PERIODO = 0;
  resumen.PERIODICIDAD = 0;
  resumen.TIPOLOGIA = 0;
  PresentaDatos();
}

bool FrmDecResumen::ComboElegido(QComboBox* combo, int mensaje) {
  // An item chosen passes. Otherwise the message is shown and the combo is enabled and focused
  // again.
  if (forms::ListIndex(combo) >= 0) return true;
  forms::MsgBox(Texto(mensaje), forms::vbExclamation, Texto(258));
  combo->setEnabled(true);
  combo->setFocus(Qt::OtherFocusReason);
  return false;
}

void FrmDecResumen::cmbmodelo_Click() {
  // Ignored while SeleccionarPorCodigo selects by code.
  if (cargandoCombos_) return;
  QComboBox* combo = ui_->cmbmodelo;
  cDecResumen& resumen = gDecResumen();
  if (!ComboElegido(combo, 259)) return;
  const QString modelo = combo->currentText();
  // Choosing the same model again keeps its period.
  if (modelo == resumen.MODELO) return;
  resumen.MODELO = modelo;
  // Model 480 gets period 12, typology 2 and periodicity 2. Any other model (430) gets typology 1
  // and periodicity 1, with period 0 until a month is chosen.
  if (modelo == QStringLiteral("480")) {
    resumen.PERIODO = 12;
    resumen.TIPOLOGIA = 2;
    resumen.PERIODICIDAD = 2;
  } else {
    resumen.PERIODO = 0;
    resumen.TIPOLOGIA = 1;
    resumen.PERIODICIDAD = 1;
  }
  PresentaDatos();
}

void FrmDecResumen::cmbperiodo_Click() {
  if (cargandoCombos_) return;
  QComboBox* combo = ui_->cmbperiodo;
  cDecResumen& resumen = gDecResumen();
  if (!ComboElegido(combo, 260)) return;
  // The item data is the period number that CargarPeriodos stored; for example, the third month's
  // item gives 3.
  const int periodo = forms::ItemData(combo, forms::ListIndex(combo));
  if (periodo == resumen.PERIODO) return;
  resumen.PERIODO = static_cast<uint8_t>(periodo);
  PresentaDatos();
}

void FrmDecResumen::cmbmodelo_LostFocus() {
  if (cancelando_) return;
  // The typed text is matched to an item first. The same check as a click then follows, so a text
  // that matches no item shows the message.
  SeleccionarPorCodigo(ui_->cmbmodelo->currentText(), ui_->cmbmodelo);
  cmbmodelo_Click();
}

void FrmDecResumen::cmbperiodo_LostFocus() {
  if (cancelando_) return;
  SeleccionarPorCodigo(ui_->cmbperiodo->currentText(), ui_->cmbperiodo);
  cmbperiodo_Click();
}

void FrmDecResumen::Combo_KeyPress(QComboBox* combo) {
  // Opens the list only when it is closed.
  if (!combo->view()->isVisible()) forms::DesplegarCombo(combo);
}

bool FrmDecResumen::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
  // A key that types into the text opens the list; Enter moves on and Esc
  // keeps the text, as in a text box. With the list open, what is typed
  // still goes to the text (the data-window behaviour).
  const QString tecleado = forms::TypedCharacters(*static_cast<QKeyEvent*>(event));
  // No text, Enter and Esc pass on with no list opened.
  if (tecleado.isEmpty() || tecleado == QChar(forms::kEnterCode) || tecleado == QChar(forms::kEscapeCode))
    return QWidget::eventFilter(watched, event);
  for (QComboBox* combo : {ui_->cmbmodelo, ui_->cmbperiodo})
    if (watched == combo) forms::RunHandler([&] { Combo_KeyPress(combo); });
  // The event is never consumed, so the character still reaches the combo's text.
  return QWidget::eventFilter(watched, event);
}
