/*
 * Screen 3 of model 480 is built on Pantalla480. The constructor decides which boxes are typed,
 * computed or locked, and it wires the four typed boxes' focus events to SalirDeCaja. Form_Load
 * then applies the texts, locks the menu, builds the monthly list of the year's model 430 returns
 * from the data server, shows the header and writes the eleven values of gDatos480. Accept commits
 * the focused box and asks the data server to check the return. It saves only when MODIFICADO is
 * set, and hands a new return's key to gDecResumen before going back to the returns window.
 */
#include "returns/frmdatos480c.h"

#include <QHeaderView>
#include <QPushButton>
#include <exception>

#include "automation/variant.h"
#include "common/registros.h"
#include "forms/captions.h"
#include "forms/cifrabox.h"
#include "forms/controlhelpers.h"
#include "forms/datawindow.h"
#include "forms/dialogs.h"
#include "forms/focus.h"
#include "forms/imagelist.h"
#include "forms/windowkit.h"
#include "ground/idioma.h"
#include "ground/importes.h"
#include "ground/listas.h"
#include "ground/principal.h"
#include "ground/servidor.h"
#include "ground/ventanas.h"
#include "returns/cdecresumen.h"
#include "returns/cuotas.h"
#include "ui_frmdatos480c.h"

using automation::Array;
using automation::Variant;

namespace {

// The monthly list: twelve months, a blank row and the total row.
constexpr int32_t kFilaBlanco = 12;
// The list array spans columns 0 to 2 and rows 0 to kFilaTotal: months in rows 0 to 11, the blank
// row 12 and the total row 13, so 14 rows in all.
constexpr int32_t kFilaTotal = 13;

using forms::Property;

// The leading blanks of the buttons leave room for their pictures, in both languages.
constexpr forms::Caption kCaptions[] = {
    {"FrmDatos480c", Property::Caption, 200},
    {"lblDatosDelDeclarante", Property::Caption, 127},
    {"lblDNICIF", Property::Caption, 128},
    {"lblDeclarante", Property::Caption, 154},
    {"lblEjercicio", Property::Caption, 142},
    {"lblTotales", Property::Caption, 201},
    {"lblNoExento", Property::Caption, 169},
    {"lblExento", Property::Caption, 170},
    {"lblOpSuYNoExentas", Property::Caption, 202},
    {"lblBaseImponible", Property::Caption, 160},
    {"lblTipo", Property::Caption, 161},
    {"lblCuota", Property::Caption, 162},
    {"lblRectiDeEjerAnte", Property::Caption, 203},
    {"lblResulLiquiAnu", Property::Caption, 204},
    {"lblLista", Property::Caption, 301},
    {"cmdAceptar", Property::Caption, 121, "     &"},
    {"cmdAceptar", Property::ToolTip, 167},
    {"cmdCancelar", Property::Caption, 122, "     &"},
    {"cmdCancelar", Property::ToolTip, 122},
    {"cmdanterior", Property::Caption, 270, "     "},
    {"cmdanterior", Property::ToolTip, 199},
};

}  // namespace

FrmDatos480c::FrmDatos480c(QWidget* parent) : Pantalla480(parent), ui_(std::make_unique<Ui::FrmDatos480c>()) {
  ui_->setupUi(this);
  ui_->ImgCabecera->setPixmap(ImagenCabecera480());
  ui_->PicAce->SetPicture(forms::ImgBotones().picture(QStringLiteral("aceptar")));
  ui_->Piccan->SetPicture(forms::ImgMenu().picture(QStringLiteral("elidec")));
  ui_->picant->SetPicture(forms::ImgBotones().picture(QStringLiteral("anterior")));
  forms::InstallDataWindowBehaviour(this);

  // The boxes' settings: the typed ones open, the computed ones locked and
  // coloured; box 76 follows rate 77 at each display.
  for (forms::CifraBox* caja : {ui_->txt70tot, ui_->txt71tot, ui_->txt75cu1, ui_->txt78cu2, ui_->txt81res,
                                ui_->txt74ti1, ui_->txt77ti2}) {
    // The totals, the two quotas, the result and both rates are locked and coloured as computed
    // values. The result then takes its own colour on the next line.
    Bloquear(caja, true);
    caja->SetBackcolor(kCalculada);
  }
  ui_->txt81res->SetBackcolor(kResultado);
  // The bases 73 and 79 and quota 80 are the boxes the user types. Box 76 is opened or locked by
  // MostrarDatos, from rate 77.
  for (forms::CifraBox* caja : {ui_->txt73ba1, ui_->txt79ba3, ui_->txt80cu3}) Bloquear(caja, false);
  ui_->txt80cu3->SetBackcolor(kBlanco);
  for (forms::CifraBox* caja : {ui_->txt70tot, ui_->txt71tot, ui_->txt73ba1, ui_->txt75cu1, ui_->txt76ba2,
                                ui_->txt78cu2, ui_->txt79ba3, ui_->txt80cu3, ui_->txt81res})
    caja->SetSigno(QStringLiteral("-"));
  for (forms::CifraBox* caja : {ui_->txt74ti1, ui_->txt77ti2}) {
    // Rates take two integer digits and two decimals, so a rate of 4 shows as 4.00.
    caja->SetEnteros(2);
    caja->SetDecimales(2);
    caja->SetFormato(QStringLiteral("#0.00"));
  }
  // The list shows only; the focus does not stop there.
  forms::SetTabStop(ui_->lst430, false);

  // Only the four boxes of CajasTecleadas get these handlers. Entering one selects its text;
  // leaving one passes the box and its Caja480 member to SalirDeCaja. Box 76 is in the set even
  // while MostrarDatos keeps it locked.
  for (const CajaPantalla480& c : CajasTecleadas()) {
    connect(c.control, &forms::CifraBox::GotFocus, this,
            forms::Guarded([caja = c.control] { forms::SeleccionarTexto(caja); }));
    connect(c.control, &forms::CifraBox::LostFocus, this,
            forms::Guarded([this, c] { SalirDeCaja(c.control, c.caja); }));
  }
  using forms::Guarded;
  connect(ui_->cmdAceptar, &QPushButton::clicked, this, Guarded([this] { cmdAceptar_Click(); }));
  connect(ui_->cmdCancelar, &QPushButton::clicked, this, Guarded([this] { cmdCancelar_Click(); }));
  connect(ui_->cmdanterior, &QPushButton::clicked, this, Guarded([this] { cmdanterior_Click(); }));
  Form_Load();
}

FrmDatos480c::~FrmDatos480c() = default;

QList<CajaPantalla480> FrmDatos480c::CajasTecleadas() const {
  return {{ui_->txt73ba1, Caja480::C73_BA1},
          {ui_->txt76ba2, Caja480::C76_BA2},
          {ui_->txt79ba3, Caja480::C79_BA3},
          {ui_->txt80cu3, Caja480::C80_CU3}};
}

void FrmDatos480c::Anadir_captions() {
  forms::ApplyCaptions(this, kCaptions, Texto);
  // The label of the list is written only while the year has no 430 return. Otherwise it is
  // emptied, so a new run of the captions keeps message 297 in step with the list.
  forms::AjustarEtiqueta(ui_->lblNo430, sinDeclaraciones_ ? Texto(297) : QString());
}

void FrmDatos480c::Form_Load() {
  Anadir_captions();
  DeshabilitarMenu();
  const QFont fuente = FuenteCifras(this);
  // Every CifraBox on the screen, rates included, takes the figures' font.
  for (forms::CifraBox* caja : findChildren<forms::CifraBox*>()) caja->setFont(fuente);
  CargarLista430();
  // MostrarCabecera ends with FormatearCajas, so the amount boxes are set up before MostrarDatos
  // writes into them.
  MostrarCabecera();
  MostrarDatos();
}

void FrmDatos480c::CargarLista430() {
  try {
    Variant lista;
    // With no 430 return for the year, the list stays hidden and message 297 takes its place. The
    // data server is not asked for any return.
    if (!gDatos480().NumDecl430(lista)) {
      ui_->lst430->setVisible(false);
      sinDeclaraciones_ = true;
      forms::AjustarEtiqueta(ui_->lblNo430, Texto(297));
      return;
    }
    // One object for every return of the list.
    const automation::ObjectPtr servidor = ObjetoServidor(ClaseServidor::Declaracion);
    const Array& declaraciones = lista.array();
    Array filas(2, kFilaTotal);
    int64_t bases = 0;
    int64_t cuotas = 0;
    // Each month scans the whole list. A return whose period equals the month is read with
    // Cargar430 by its CSDE, and its BASETOT and CUOTATOT go into that month's row and into the
    // running totals. A month with no return keeps only its name.
    for (int16_t mes = 1; mes <= 12; ++mes) {
      const int32_t fila = mes - 1;
      filas.at(0, fila) = NombreMes(mes).toStdString();
      for (int32_t r = 0; r <= declaraciones.ubound(2); ++r) {
        if (declaraciones.at(ListaDecl430::PERIODO, r).toLong() != mes) continue;
        Variant clave(declaraciones.at(ListaDecl430::CSDE, r).toLong());
        Variant reg430;
        servidor->call("Cargar430", clave, reg430);
        const int64_t base = ImporteDeVariant(reg430.array().at(Reg430::BASETOT));
        const int64_t cuota = ImporteDeVariant(reg430.array().at(Reg430::CUOTATOT));
        // The list view gets the amounts as doubles. The totals are kept as int64_t through
        // SumarImportes and converted only for display.
        filas.at(1, fila) = static_cast<double>(base);
        filas.at(2, fila) = static_cast<double>(cuota);
        bases = SumarImportes(bases, base);
        cuotas = SumarImportes(cuotas, cuota);
      }
    }
    filas.at(0, kFilaBlanco) = " ";
    filas.at(0, kFilaTotal) = Texto(165).toStdString();
    filas.at(1, kFilaTotal) = static_cast<double>(bases);
    filas.at(2, kFilaTotal) = static_cast<double>(cuotas);
    ui_->lst430->setVisible(true);
    // The three columns are headed with texts 143, 160 and 162 for period, base and quota.
    CargarListView(ui_->lst430, Variant(std::move(filas)), {Texto(143), Texto(160), Texto(162)});
    // Every row and column in sight, without scroll bars.
    forms::ListView* vista = ui_->lst430;
    vista->header()->setStretchLastSection(true);
    // The months take the room of their names, the two amounts share the rest.
    vista->resizeColumnToContents(0);
    // Example: a view 300 pixels wide whose month column needs 80 gives column 1 a width of 110.
    // The stretched last column takes what is left.
    vista->setColumnWidth(1, (vista->width() - vista->columnWidth(0)) / 2);
    // The height is the header plus Count() rows of the first row's height plus both frame edges.
    // With 14 rows of 18 pixels and a 20-pixel header, that is 272 plus the frames.
    vista->setFixedHeight(vista->header()->sizeHint().height() + vista->Count() * vista->sizeHintForRow(0) +
                          2 * vista->frameWidth());
  } catch (const std::exception& e) {
    // The return can be saved without the list.
    ui_->lst430->setVisible(false);
    // The error is reported here instead of leaving the constructor. Form_Load goes on to the
    // header and the values.
    forms::ReportError(e);
  }
}

void FrmDatos480c::MostrarCabecera() {
  const cDecResumen& resumen = gDecResumen();
  // The header comes from the returns window's record, not from gDatos480.
  ui_->lbldni->setText(resumen.DNI);
  ui_->lblnombre->setText(resumen.NOMBRE);
  ui_->lblEjer->setText(QString::number(resumen.EJERCICIO));
  FormatearCajas();
}

void FrmDatos480c::FormatearCajas() {
  // Only the nine amount boxes; the two rates were given their own format in the constructor.
  for (forms::CifraBox* caja : {ui_->txt70tot, ui_->txt71tot, ui_->txt73ba1, ui_->txt76ba2, ui_->txt79ba3,
                                ui_->txt75cu1, ui_->txt78cu2, ui_->txt80cu3, ui_->txt81res})
    ConfigurarCajaImporte(caja);
}

void FrmDatos480c::MostrarDatos() {
  const cDatos480& datos = gDatos480();
  // Box 76 is open and white exactly while rate 77 is not 0. For example, with rate 77 at 0 it
  // stays locked with the computed colour.
  const bool segundaTasa = datos.Caja(Caja480::C77_TI2) != 0;
  Bloquear(ui_->txt76ba2, !segundaTasa);
  ui_->txt76ba2->SetBackcolor(segundaTasa ? kBlanco : kCalculada);
  EscribirImporte(ui_->txt70tot, datos.Caja(Caja480::C70_TOT));
  EscribirImporte(ui_->txt71tot, datos.Caja(Caja480::C71_TOT));
  EscribirImporte(ui_->txt73ba1, datos.Caja(Caja480::C73_BA1));
  EscribirImporte(ui_->txt76ba2, datos.Caja(Caja480::C76_BA2));
  EscribirImporte(ui_->txt79ba3, datos.Caja(Caja480::C79_BA3));
  EscribirTasa(ui_->txt74ti1, datos.Caja(Caja480::C74_TI1));
  EscribirTasa(ui_->txt77ti2, datos.Caja(Caja480::C77_TI2));
  EscribirImporte(ui_->txt75cu1, datos.Caja(Caja480::C75_CU1));
  EscribirImporte(ui_->txt78cu2, datos.Caja(Caja480::C78_CU2));
  EscribirImporte(ui_->txt80cu3, datos.Caja(Caja480::C80_CU3));
  EscribirImporte(ui_->txt81res, datos.Caja(Caja480::C81_RES));
}

bool FrmDatos480c::ValidarCampos() {
  cDatos480& datos = gDatos480();
  Variant reg = datos.RegValidacion480();
  // Code 0 is valid and code 2 shows message 272 and moves to box 73. Any other code refuses the
  // accept with no message from this screen.
  const int16_t codigo = datos.ValidarDatos480(reg);
  if (codigo == 0) return true;
  if (codigo == 2) {
    forms::MsgBox(Texto(272), forms::vbExclamation | forms::vbOKOnly, windowTitle());
    ui_->txt73ba1->setFocus(Qt::OtherFocusReason);
  }
  return false;
}

int32_t FrmDatos480c::GuardarDeclaracion() {
  cDatos480& datos = gDatos480();
  // The record for the data server is built from gDatos480 as it stands, including the value
  // committed by Accept.
  Variant reg = datos.RegGuardar480();
  return datos.GuardarDeclaracion(reg);
}

void FrmDatos480c::cmdAceptar_Click() {
  // The box being typed in counts before the check.
  if (!forms::CommitFocus(ui_->cmdAceptar)) return;
  if (!ValidarCampos()) return;
  const cDatos480& datos = gDatos480();
  int32_t nueva = 0;
  // An unchanged return is not saved. nueva then stays 0, and the returns window keeps its current
  // key.
  if (datos.MODIFICADO) {
    // A failing save raises: the screen stays with its values, and the data
    // server has stored nothing.
    const int32_t clave = GuardarDeclaracion();
    // A key below 1 means nothing was saved, and the screen stays open with its values.
    if (clave < 1) return;
    // Only a new return's key goes to gDecResumen. The returns window keeps its key for a return
    // entered from its list.
    if (datos.MODO() == ModoDeclaracion::Alta) nueva = clave;
  }
  Pasar(
      nullptr,
      [nueva] {
        // The returns window, reopened with ENTRADA Vuelta, does not clear CSDE. PresentaDatos
        // then selects this return in its grid.
        if (nueva != 0) gDecResumen().CSDE = nueva;
        gDecResumen().ENTRADA = EntradaResumen::Vuelta;
      },
      MostrarFrmDecResumen);
}

// Previous writes nothing into gDatos480. Screen 2 has no load of its own, so it shows the values
// in memory.
void FrmDatos480c::cmdanterior_Click() { Pasar(ui_->cmdanterior, nullptr, MostrarFrmDatos480b); }
