/*
 * The declarant data window edits the shared cDecDatos returned by gDecDatos through text boxes
 * and three popup pick lists: street type, province and municipality. Leaving an editable box
 * (AlSalir) either stores its text and refreshes every box from the record with RellenarCampos, or
 * runs the code look-up, which opens a pick list for an unknown code. While a list is open the
 * data and button frames are disabled, until a pick or Escape closes it. Accept commits the
 * focused box, validates, saves only after a box changed, and hands over to the summary. A left
 * press on Cancel holds back the look-up of the box being left.
 */
#include "declarants/frmdecdatos.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <algorithm>
#include <cmath>
#include <utility>

#include "common/comaapunto.h"
#include "common/registros.h"
#include "declarants/cdecdatos.h"
#include "forms/captions.h"
#include "forms/cifrabox.h"
#include "forms/colors.h"
#include "forms/controlhelpers.h"
#include "forms/datawindow.h"
#include "forms/dialogs.h"
#include "forms/focus.h"
#include "forms/imagelist.h"
#include "forms/keys.h"
#include "forms/listview.h"
#include "forms/mdichild.h"
#include "forms/numbermask.h"
#include "forms/textbox.h"
#include "forms/windowkit.h"
#include "ground/idioma.h"
#include "ground/listas.h"
#include "ground/principal.h"
#include "ground/ventanas.h"
#include "ui_frmdecdatos.h"

using automation::Variant;

namespace {

double Valor(const QString& texto) { return ValorNumerico(texto.toStdString()); }

// The whole number a numeric text holds, rounded as the record stores it.
int64_t Entero(double valor) { return static_cast<int64_t>(std::nearbyint(valor)); }

// The code a pick list's key carries after its leading "c", as a number.
double ValorDeClave(const QString& clave) { return Valor(clave.mid(1).trimmed()); }

// The key of a province or municipality: "c" and the code without leading zeros.
QString ClaveDeCodigo(const QString& codigo) { return u'c' + QString::number(Entero(Valor(codigo))); }

// The boxes that store their text unchanged when they are left.
struct CampoDeTexto {
  const char* caja;
  // The member of the record that AlSalir writes when the named box is left.
  QString cDecDatos::*campo;
};
// txtvia, txtcodprov and txtcodmun are absent because they go through look-ups. txtnumero is
// stored as a number, and txtnommun only while it is editable. The postal code and telephone are
// stored as typed text.
constexpr CampoDeTexto kCamposDeTexto[] = {
    {"txtdni", &cDecDatos::DNI},
    {"txtnombre", &cDecDatos::NOMBRE},
    {"txtdomicilio", &cDecDatos::DOMICILIO},
    {"txtletra", &cDecDatos::LETRA},
    {"txtescalera", &cDecDatos::ESCALERA},
    {"txtpiso", &cDecDatos::PISO},
    {"txtmano", &cDecDatos::MANO},
    {"txttelefono", &cDecDatos::TELEFONO},
    {"txtcodpos", &cDecDatos::CODPOS},
};

// Keys typed into these boxes go through FiltrarCaracter; into the others,
// through SoloNumeros.
constexpr const char* kCajasDeTexto[] = {"txtdni",      "txtnombre", "txtvia",  "txtdomicilio", "txtletra",
                                         "txtescalera", "txtpiso",   "txtmano", "txtnommun"};
constexpr const char* kCajasNumericas[] = {"txtnumero", "txtcodprov", "txtcodpos", "txtcodmun",
                                           "txttelefono"};
// A change of any of these counts as a change of the declarant; the four
// read-only boxes (descriptions and counts) do not.
constexpr const char* kCajasEditables[] = {
    "txtdni",  "txtnombre", "txtvia",     "txtdomicilio", "txtnumero", "txtletra",  "txtescalera",
    "txtpiso", "txtmano",   "txtcodprov", "txtcodpos",    "txtcodmun", "txtnommun", "txttelefono"};

using forms::Property;

// Each widget's property is set to the text with that id through Texto. Anadir_captions applies
// them again on a language change.
constexpr forms::Caption kCaptions[] = {
    {"frmDecDatos", Property::Caption, 127},  {"lblDatosDelDeclarante", Property::Caption, 127},
    {"lbldni", Property::Caption, 116},       {"lblnombre", Property::Caption, 117},
    {"lblvia", Property::Caption, 129},       {"lbldomicilio", Property::Caption, 130},
    {"lblnumero", Property::Caption, 131},    {"lblletra", Property::Caption, 132},
    {"lblescalera", Property::Caption, 133},  {"lblpiso", Property::Caption, 134},
    {"lblmano", Property::Caption, 135},      {"lblprovincia", Property::Caption, 136},
    {"lblcodpos", Property::Caption, 137},    {"lblmunicipio", Property::Caption, 138},
    {"lbltelefonop", Property::Caption, 139}, {"lblnum430", Property::Caption, 225},
    {"lblnum480", Property::Caption, 226},    {"cmdProvincia", Property::Caption, 232},
    {"cmdMunicipio", Property::Caption, 233},
};

// The box that a failed check sends the user to, by the check's code.
constexpr const char* kCajaDeCodigo[] = {
    nullptr,     "txtdni",    "txtnombre", "txtdomicilio", "txtcodprov",  "txtcodpos",   "txtcodpos",
    "txtcodpos", "txtcodpos", "txtcodmun", "txtnommun",    "txttelefono", "txttelefono",
};
// Codes above this, or below 1, show no message and focus no box.
constexpr int kUltimoCodigo = 12;
// The message id is this base plus the code. For example, code 5 shows text 245 and focuses
// txtcodpos.
constexpr int kIdMensajeValidacion = 240;

// How each pick list is read and headed.
struct DefinicionDeLista {
  // Id of the text that heads the list's single column.
  int cabecera;
  // TextoIdioma picks one of the two statements by the user's language.
  const char* castellano;
  const char* euskera;
  // Runs the chosen statement and fills the Variant with its rows.
  void (*leer)(const QString&, Variant&);
};
const DefinicionDeLista kVias{129, "Select T07_CODIGO, T07_CAS From T07_SIGLASVIA ORDER BY T07_CAS",
                              "Select T07_CODIGO, T07_EUS From T07_SIGLASVIA ORDER BY T07_EUS", &LeerVias};
const DefinicionDeLista kProvincias{
    119, "Select T05_PRO_ID, T05_PRO_CAS From T05_PROVINCIAS ORDER BY T05_PRO_CAS",
    "Select T05_PRO_ID, T05_PRO_EUS From T05_PROVINCIAS ORDER BY T05_PRO_EUS", &LeerProvincias};
// Both statements are the same, so municipality names read alike in either language.
const DefinicionDeLista kMunicipios{
    118, "Select T06_CODMUN, T06_NOMMUN From T06_MUNICIPIOS ORDER BY T06_NOMMUN",
    "Select T06_CODMUN, T06_NOMMUN From T06_MUNICIPIOS ORDER BY T06_NOMMUN", &LeerMunicipios};

// A list statement without rows still gives one row of empty values: it is
// no item to pick.
bool SinFilas(const Variant& lista) {
  // Anything other than a two-dimensional array counts as having no rows.
  if (!lista.isArray() || lista.array().dims() != 2) return true;
  const automation::Array& a = lista.array();
  // One row, index 0 of dimension 2, whose code and name are both empty.
  return a.ubound(2) == 0 && a.at(ListaCodigos::CODIGO, 0).isEmpty() &&
         a.at(ListaCodigos::NOMBRE, 0).isEmpty();
}

void CargarLista(forms::ListView* lista, const DefinicionDeLista& definicion) {
  Variant datos;
  definicion.leer(
      TextoIdioma(QString::fromUtf8(definicion.castellano), QString::fromUtf8(definicion.euskera)), datos);
  // An empty Variant loads an empty list, and AbrirLista will not open a list with no items.
  if (SinFilas(datos)) datos = Variant();
  CargarListView(lista, datos, {Texto(definicion.cabecera)});
  // The column as wide as its longest name, so that no name shows cut.
  lista->resizeColumnToContents(0);
  // The width is also at least the header's, so the heading is not cut either.
  lista->setColumnWidth(0, std::max(lista->columnWidth(0), lista->header()->sectionSizeHint(0)));
}

}  // namespace

frmDecDatos::frmDecDatos(QWidget* parent) : QWidget(parent), ui_(std::make_unique<Ui::frmDecDatos>()) {
  ui_->setupUi(this);
  // Outside a DataWindow no close handlers are installed. Inside one, HabilitarMenu undoes the
  // DeshabilitarMenu that Cargar calls.
  if (forms::DataWindow* ventana = forms::DataWindow::Of(this)) {
    ventana->OnClose(HabilitarMenu);
    // The close box of an existing declarant goes back to its returns.
    ventana->OnCloseBox([] {
      // A new declarant's close box just closes the window. Any other mode shows the summary.
      if (gDecDatos().MODO() != ModoDeclarante::Alta) MostrarFrmDecResumen();
    });
  }
  // Enter moves on as Tab does, and presses a focused button.
  forms::InstallDataWindowBehaviour(this);

  for (const char* nombre : kCajasDeTexto) {
    connect(forms::Child<forms::TextBox>(this, QLatin1String(nombre)), &forms::TextBox::KeyPress, this,
            [](int16_t& tecla) { tecla = forms::FiltrarCaracter(tecla); });
  }
  for (const char* nombre : kCajasNumericas) {
    connect(forms::Child<forms::TextBox>(this, QLatin1String(nombre)), &forms::TextBox::KeyPress, this,
            [](int16_t& tecla) { forms::SoloNumeros(tecla); });
  }
  for (const char* nombre : kCajasEditables) {
    auto* caja = forms::Child<forms::TextBox>(this, QLatin1String(nombre));
    // cmdAceptar_Click reads this flag to decide whether to save, and Cargar clears it after
    // filling the boxes.
    connect(caja, &forms::TextBox::Change, this, [this] { datosModificados_ = true; });
    connect(caja, &forms::TextBox::LostFocus, this, forms::Guarded([this, caja] { AlSalir(caja); }));
  }
  // A left press on Cancel is known before the box being left looks its
  // code up; the release ends it.
  forms::OnMouseDown(ui_->cmdCancelar,
                     [this] { cancelarPulsado_ = (QGuiApplication::mouseButtons() & Qt::LeftButton) != 0; });
  // The release is handled in eventFilter, which clears cancelarPulsado_ and may run a held-back
  // look-up.
  ui_->cmdCancelar->installEventFilter(this);

  // Read-only at all times.
  for (QWidget* caja :
       std::initializer_list<QWidget*>{ui_->txtviaaux, ui_->txtnomprov, ui_->txtnum430, ui_->txtnum480})
    forms::SetReadOnlyBox(caja, true);

  // Each list starts hidden. Its keys reach TeclaDeLista through eventFilter, and a double click
  // picks the item under the cursor.
  for (Lista cual : {Lista::Via, Lista::Provincia, Lista::Municipio}) {
    forms::ListView* lista = Partes(cual).lista;
    forms::MarkPopupList(lista);
    lista->hide();
    lista->installEventFilter(this);
    connect(lista, &QTreeWidget::itemDoubleClicked, this,
            forms::Guarded([this, cual] { TomarElemento(cual); }));
  }
  connect(ui_->cmdVia, &QPushButton::clicked, this, forms::Guarded([this] { AbrirLista(Lista::Via); }));
  connect(ui_->cmdProvincia, &QPushButton::clicked, this,
          forms::Guarded([this] { AbrirLista(Lista::Provincia); }));
  connect(ui_->cmdMunicipio, &QPushButton::clicked, this,
          forms::Guarded([this] { AbrirLista(Lista::Municipio); }));
  connect(ui_->cmdAceptar, &QPushButton::clicked, this, forms::Guarded([this] { cmdAceptar_Click(); }));
  connect(ui_->cmdCancelar, &QPushButton::clicked, this, forms::Guarded([this] { cmdCancelar_Click(); }));

  ui_->PicAce->SetPicture(forms::ImgBotones().picture(QStringLiteral("aceptar")));
  ui_->Piccan->SetPicture(forms::ImgBotones().picture(QStringLiteral("cerrar")));

  // Called last, so every connection above already exists when the boxes are filled.
  Cargar();
}

frmDecDatos::~frmDecDatos() = default;

// Returns the list, its code box and its description box. Lista::Municipio breaks out to the final
// return, which serves it.
frmDecDatos::PartesDeLista frmDecDatos::Partes(Lista cual) const {
  switch (cual) {
    case Lista::Via:
      return {ui_->lstVia, ui_->txtvia, ui_->txtviaaux};
    case Lista::Provincia:
      return {ui_->lstCodProv, ui_->txtcodprov, ui_->txtnomprov};
    case Lista::Municipio:
      break;
  }
  return {ui_->lstCodMun, ui_->txtcodmun, ui_->txtnommun};
}

// The lists load before CargarDatosDeclarante, which looks descriptions up in them. The boxes are
// filled from the loaded record, and only then are both flags cleared.
void frmDecDatos::Cargar() {
  Anadir_captions();
  DeshabilitarMenu();
  for (forms::CifraBox* caja :
       {ui_->txtnumero, ui_->txtcodprov, ui_->txtcodpos, ui_->txtcodmun, ui_->txtnum430, ui_->txtnum480})
    caja->setFont(QFont(QStringLiteral("Verdana")));
  CargarListas();
  CargarDatosDeclarante();
  RellenarCampos();
  HabilitarBotones();
  datosModificados_ = false;
  cancelarPulsado_ = false;
  ui_->txtdni->setFocus(Qt::OtherFocusReason);
}

void frmDecDatos::Anadir_captions() {
  forms::ApplyCaptions(this, kCaptions, Texto);
  PonerBotonesAceptarCancelar(this, Texto(140), Texto(158));
}

void frmDecDatos::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::LanguageChange) forms::RunHandler([this] { Anadir_captions(); });
}

// ------------------------------------------------------------------ loading

void frmDecDatos::CargarListas() {
  CargarLista(ui_->lstVia, kVias);
  CargarLista(ui_->lstCodProv, kProvincias);
  CargarLista(ui_->lstCodMun, kMunicipios);
  forms::AjustarAnchoListas(ui_->lstCodMun, ui_->lstCodProv, ui_->lstVia);
}

void frmDecDatos::CargarDatosDeclarante() {
  cDecDatos& d = gDecDatos();
  // Only Consulta reloads the declarant by its CSCO. Other modes keep what gDecDatos already
  // holds. A municipality code of 0 shows the stored name, and any other code shows the list's
  // name.
  if (d.MODO() == ModoDeclarante::Consulta) {
    d.CargarDeclarante(d.CSCO);
    ui_->txtnommun->SetText(
        Valor(d.CODMUN) == 0 ? d.NOMMUN : forms::TextoDeClave(ui_->lstCodMun, ClaveDeCodigo(d.CODMUN)));
  }
  // The street-type description is looked up in every mode.
  ui_->txtviaaux->SetText(forms::TextoDeClave(ui_->lstVia, d.VIA));
}

void frmDecDatos::RellenarCampos() {
  const cDecDatos& d = gDecDatos();
  ui_->txtdni->SetText(d.DNI);
  ui_->txtnombre->SetText(d.NOMBRE);
  ui_->txtvia->SetText(d.VIA);
  ui_->txtdomicilio->SetText(d.DOMICILIO);
  ui_->txtletra->SetText(d.LETRA);
  ui_->txtescalera->SetText(d.ESCALERA);
  ui_->txtpiso->SetText(d.PISO);
  ui_->txtmano->SetText(d.MANO);
  ui_->txtnomprov->SetText(d.NOMPROV);
  ui_->txtnumero->SetText(forms::FormatNumber(d.NUMERO, ui_->txtnumero->formato()));
  ui_->txtcodprov->SetText(d.CODPROV);
  // A postal code of 0 shows an empty box.
  ui_->txtcodpos->SetText(Valor(d.CODPOS) == 0 ? QString() : d.CODPOS);
  // With no municipality code the name box shows the record's typed name. With a code, the name
  // box keeps what a look-up or pick put there.
  if (Valor(d.CODMUN) == 0) {
    ui_->txtcodmun->SetText(QString());
    ui_->txtnommun->SetText(d.NOMMUN);
  } else {
    ui_->txtcodmun->SetText(d.CODMUN);
  }
  for (forms::CifraBox* caja : {ui_->txtnumero, ui_->txtcodprov, ui_->txtcodpos, ui_->txtcodmun})
    caja->SetTextoInicial(caja->Text());
  // The counts are rounded with Entero before they are formatted.
  ui_->txtnum430->SetText(forms::FormatNumber(Entero(d.NUM430), ui_->txtnum430->formato()));
  ui_->txtnum480->SetText(forms::FormatNumber(Entero(d.NUM480), ui_->txtnum480->formato()));
  ui_->txttelefono->SetText(Valor(d.TELEFONO) == 0 ? QString() : d.TELEFONO);

  // Only in the own province is the municipality chosen by code. Elsewhere its code box is
  // read-only and the name is typed.
  const bool propia = d.CODPROV == kProvinciaPropia;
  forms::SetReadOnlyBox(ui_->txtcodmun, !propia);
  forms::SetReadOnlyBox(ui_->txtnommun, propia);
}

void frmDecDatos::HabilitarBotones() {
  ui_->cmdProvincia->setEnabled(true);
  // Matches the read-only state of txtcodmun set in RellenarCampos.
  ui_->cmdMunicipio->setEnabled(gDecDatos().CODPROV == kProvinciaPropia);
}

// --------------------------------------------------------------- the boxes

void frmDecDatos::AlSalir(forms::TextBox* caja) {
  cDecDatos& d = gDecDatos();
  const QString texto = caja->Text();
  bool guardado = false;
  // A box that stores its text here is never a look-up box. Returning early after a store
  // therefore skips no look-up.
  for (const CampoDeTexto& c : kCamposDeTexto) {
    if (caja->objectName() != QLatin1String(c.caja)) continue;
    if (texto != d.*c.campo) {
      d.*c.campo = texto;
      guardado = true;
    }
  }
  if (caja == ui_->txtnommun && !caja->isReadOnly() && texto != d.NOMMUN) {
    d.NOMMUN = texto;
    guardado = true;
  }
  // Compared as numbers, so "12" against a stored 12 is no change.
  if (caja == ui_->txtnumero && Valor(texto) != d.NUMERO) {
    d.NUMERO = Variant(Valor(texto)).toLong();
    guardado = true;
  }
  if (guardado) {
    RellenarCampos();
    HabilitarBotones();
    return;
  }
  // The look-ups, unless the box was left for a left press on Cancel.
  if (cancelarPulsado_) {
    busquedaPendiente_ = caja;
    return;
  }
  if (caja == ui_->txtvia) BuscarVia();
  if (caja == ui_->txtcodprov) BuscarProvincia();
  if (caja == ui_->txtcodmun) BuscarMunicipio();
}

void frmDecDatos::BuscarVia() {
  cDecDatos& d = gDecDatos();
  const QString codigo = ui_->txtvia->Text();
  // An unchanged code is not looked up, so leaving the box again does not reopen the list.
  if (codigo == d.VIA) return;
  const QString descripcion = forms::TextoDeClave(ui_->lstVia, codigo);
  ui_->txtviaaux->SetText(descripcion);
  // An unknown code blanks the description, and AbrirLista then selects the list's first item.
  if (descripcion.trimmed().isEmpty()) {
    AbrirLista(Lista::Via);
    return;
  }
  d.VIA = codigo;
  RellenarCampos();
  HabilitarBotones();
}

void frmDecDatos::BuscarProvincia() {
  cDecDatos& d = gDecDatos();
  const QString codigo = ui_->txtcodprov->Text();
  // Compared as text, so "7" against a stored "07" is looked up again. It is then stored in the
  // box's number format.
  if (codigo == d.CODPROV) return;
  const QString nombre = forms::TextoDeClave(ui_->lstCodProv, ClaveDeCodigo(codigo));
  ui_->txtnomprov->SetText(nombre);
  if (nombre.trimmed().isEmpty()) {
    AbrirLista(Lista::Provincia);
    // A code typed as "00" finds no province and is emptied from the box.
    if (ui_->txtcodprov->Text() == u"00") ui_->txtcodprov->SetText(QString());
    return;
  }
  d.CODPROV = forms::FormatNumber(Entero(Valor(codigo)), ui_->txtcodprov->formato());
  d.NOMPROV = nombre;
  // A province other than the own one drops the municipality code. The municipality name is
  // cleared on any province change.
  if (Valor(d.CODPROV) != Valor(kProvinciaPropia)) d.CODMUN.clear();
  d.NOMMUN.clear();
  RellenarCampos();
  HabilitarBotones();
}

void frmDecDatos::BuscarMunicipio() {
  cDecDatos& d = gDecDatos();
  const QString codigo = ui_->txtcodmun->Text();
  // A read-only code box, meaning another province, runs no look-up. An empty stored code is
  // always looked up, so an empty box opens the list.
  if (ui_->txtcodmun->isReadOnly() || (codigo == d.CODMUN && !d.CODMUN.isEmpty())) return;
  const QString nombre = forms::TextoDeClave(ui_->lstCodMun, ClaveDeCodigo(codigo));
  ui_->txtnommun->SetText(nombre);
  // The name now comes from the list, not from the record.
  d.NOMMUN.clear();
  if (nombre.trimmed().isEmpty()) {
    AbrirLista(Lista::Municipio);
    return;
  }
  d.CODMUN = codigo;
  RellenarCampos();
  HabilitarBotones();
}

void frmDecDatos::BuscarPendiente() {
  // Cleared on taking, so the look-up runs at most once. QPointer is null if the box was
  // destroyed, and a closing window runs nothing.
  const QPointer<forms::TextBox> caja = std::exchange(busquedaPendiente_, nullptr);
  if (!caja || forms::Closing(this)) return;
  if (caja == ui_->txtvia) BuscarVia();
  if (caja == ui_->txtcodprov) BuscarProvincia();
  if (caja == ui_->txtcodmun) BuscarMunicipio();
}

bool frmDecDatos::eventFilter(QObject* watched, QEvent* event) {
  if (watched == ui_->cmdCancelar && event->type() == QEvent::MouseButtonRelease &&
      static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
    cancelarPulsado_ = false;
    // Released off the button, it cancels nothing: the look-up it held back runs now.
    const auto* raton = static_cast<QMouseEvent*>(event);
    // The release counts as a click only while the button is down and the cursor is inside it.
    // Otherwise the held-back look-up runs now.
    const bool cancela =
        ui_->cmdCancelar->isDown() && ui_->cmdCancelar->rect().contains(raton->position().toPoint());
    if (!cancela && busquedaPendiente_) forms::RunHandler([this] { BuscarPendiente(); });
    // Returns false so the button still gets the release and emits clicked.
    return false;
  }
  if (event->type() == QEvent::KeyPress) {
    for (Lista cual : {Lista::Via, Lista::Provincia, Lista::Municipio}) {
      if (watched != Partes(cual).lista) continue;
      bool tomada = false;
      forms::RunHandler([&] { tomada = TeclaDeLista(cual, static_cast<QKeyEvent*>(event)); });
      // A key the list handler takes is eaten. Other keys go on to the list.
      return tomada;
    }
  }
  return QWidget::eventFilter(watched, event);
}

// ---------------------------------------------------------- the pick lists

void frmDecDatos::AbrirLista(Lista cual) {
  const PartesDeLista p = Partes(cual);
  forms::ListView* lista = p.lista;
  // A list without rows has nothing to offer: it does not open.
  if (lista->Count() == 0) return;
  // The default choice is the first item. A non-empty description selects the first item whose
  // text starts with it: "Ca" selects the first name beginning with "Ca".
  QTreeWidgetItem* elegido = lista->topLevelItem(0);
  const QString descripcion = p.descripcion->Text();
  if (!descripcion.isEmpty()) {
    for (int i = 0; i < lista->Count(); ++i) {
      if (lista->topLevelItem(i)->text(0).startsWith(descripcion)) {
        elegido = lista->topLevelItem(i);
        break;
      }
    }
  }
  // Over the data, below its code box, inside the window.
  const QPoint esquina = p.codigo->mapTo(this, QPoint(0, p.codigo->height()));
  // At most 3000 twips high, or less where the window ends sooner, but never below 1200 twips. So
  // it may pass the window's bottom.
  const int alto = std::min(forms::Twips(3000), height() - esquina.y());
  lista->setGeometry(esquina.x(), esquina.y(), lista->width(), std::max(alto, forms::Twips(1200)));
  lista->show();
  lista->raise();
  lista->setCurrentItem(elegido);
  lista->scrollToItem(elegido);
  lista->setFocus(Qt::OtherFocusReason);
  // With both frames disabled, only the list takes input until CerrarLista enables them again.
  ui_->FraDatos->setEnabled(false);
  ui_->fraBotones->setEnabled(false);
}

void frmDecDatos::CerrarLista(Lista cual) {
  Partes(cual).lista->hide();
  ui_->FraDatos->setEnabled(true);
  ui_->fraBotones->setEnabled(true);
}

bool frmDecDatos::TeclaDeLista(Lista cual, QKeyEvent* tecla) {
  switch (tecla->key()) {
    case Qt::Key_Escape:
      CerrarLista(cual);
      Partes(cual).codigo->setFocus(Qt::OtherFocusReason);
      return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      TomarElemento(cual);
      return true;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
      return true;  // nothing else of the window is reachable
    default:
      break;
  }
  const QString texto = forms::TypedCharacters(*tecla);
  // For example, arrows type no characters, so the list moves its current item itself.
  if (texto.isEmpty()) return false;  // moving keys
  // The list's own search sees only what the key filter lets through.
  QString filtrado;
  for (const QChar c : texto) {
    const int16_t codigo = forms::FiltrarCaracter(static_cast<int16_t>(c.unicode()));
    // Characters the filter turns to 0, or to backspace, are left out of the search.
    if (codigo > 0 && codigo != forms::kBackspaceCode) filtrado += QChar(static_cast<char16_t>(codigo));
  }
  if (!filtrado.isEmpty()) Partes(cual).lista->keyboardSearch(filtrado);
  return true;
}

void frmDecDatos::TomarElemento(Lista cual) {
  const PartesDeLista p = Partes(cual);
  const QTreeWidgetItem* item = p.lista->currentItem();
  // Only a visible list's current item is taken. A pick arriving after the list has closed does
  // nothing.
  if (item == nullptr || !p.lista->isVisible()) return;
  const QString clave = forms::ListView::ItemKey(item);
  const QString texto = item->text(0);
  cDecDatos& d = gDecDatos();
  QWidget* siguiente = nullptr;
  switch (cual) {
    case Lista::Via:
      ui_->txtviaaux->SetText(texto);
      // The street type stores the item's key as it is. Province and municipality keys are turned
      // into numbers and formatted below.
      d.VIA = clave;
      siguiente = ui_->txtdomicilio;
      break;
    case Lista::Provincia:
      ui_->txtnomprov->SetText(texto);
      d.NOMPROV = texto;
      d.CODPROV = forms::FormatNumber(Entero(ValorDeClave(clave)), ui_->txtcodprov->formato());
      if (Valor(d.CODPROV) != Valor(kProvinciaPropia)) d.CODMUN.clear();
      d.NOMMUN.clear();
      siguiente = ui_->txtcodpos;
      break;
    case Lista::Municipio:
      ui_->txtnommun->SetText(texto);
      d.NOMMUN.clear();
      d.CODMUN = forms::FormatNumber(Entero(ValorDeClave(clave)), ui_->txtcodmun->formato());
      siguiente = ui_->txttelefono;
      break;
  }
  // The list closes before the refill, so the frames are enabled when focus moves to the box after
  // the group.
  CerrarLista(cual);
  RellenarCampos();
  HabilitarBotones();
  siguiente->setFocus(Qt::OtherFocusReason);
}

// ---------------------------------------------------------------- commands

bool frmDecDatos::ValidarCampos() {
  Variant reg = RegValidacionDeclaranteDe(gDecDatos());
  const int16_t codigo = gDecDatos().ValidarDatosDeclarante(reg);
  if (codigo == 0) return true;
  // Only codes 1 to kUltimoCodigo have a message and a box in kCajaDeCodigo.
  if (codigo < 1 || codigo > kUltimoCodigo) return false;
  forms::MsgBox(Texto(kIdMensajeValidacion + codigo), forms::vbExclamation, windowTitle());
  if (QWidget* caja = forms::Child(this, QLatin1String(kCajaDeCodigo[codigo])))
    caja->setFocus(Qt::OtherFocusReason);
  return false;
}

int16_t frmDecDatos::GuardarDeclarante() {
  Variant reg = RegDeclaranteDe(gDecDatos());
  const int16_t resultado = gDecDatos().GuardarDeclarante(reg);
  // Results 1 and 2 show a message. Any non-zero result stops cmdAceptar_Click from leaving.
  if (resultado == 1 || resultado == 2)
    forms::MsgBox(Texto(resultado == 1 ? 253 : 254), forms::vbExclamation, windowTitle());
  return resultado;
}

void frmDecDatos::cmdAceptar_Click() {
  // Qt moves no focus for an access key or the picture: the box being
  // edited hands over its text first, and a pick list it opens stops here.
  if (!forms::CommitFocus(ui_->cmdAceptar)) return;
  if (!ValidarCampos()) return;
  // Taken before the handover, whose action runs after this window's state may be gone.
  const bool guardar = datosModificados_;
  if (guardar && GuardarDeclarante() != 0) return;
  forms::DataWindow::Of(this)->HandOver(
      nullptr,
      [guardar] {
        cDecDatos& d = gDecDatos();
        if (!guardar) {
          // Nothing was saved, so the summary is reached without a declaration.
          ResumenSinDeclaracion();
        } else if (d.MODO() == ModoDeclarante::Alta) {
          // The key just given to the new declarant, found by its tax number.
          EntrarEnResumen(d.ObtenerCodigoDeclarante(d.DNI), d.DNI, d.NOMBRE);
        } else {
          VolverAResumen(d.CSCO, d.DNI, d.NOMBRE);
        }
      },
      MostrarFrmDecResumen);
}

void frmDecDatos::cmdCancelar_Click() {
  forms::DataWindow* ventana = forms::DataWindow::Of(this);
  // A new declarant not saved leaves the user on the main window.
  if (gDecDatos().MODO() == ModoDeclarante::Alta) {
    // Nothing is saved, and the summary is not shown for a new declarant.
    ventana->Close();
    return;
  }
  // An existing declarant goes back to its summary without saving.
  ventana->HandOver(
      nullptr, [] { VolverAResumen(); }, MostrarFrmDecResumen);
}

void MostrarFrmDecDatos() { forms::OpenDataWindow<frmDecDatos>(forms::Placement::Maximized); }
