/*
 * Holds the client's process-wide state (the language offset, the version, the table and database
 * paths) and the helpers its windows share: language texts, rounding, key filtering, labels,
 * combos, lists, grids, path splitting and data-server calls. PrepararFormularios connects the
 * forms layer to this state. The language source it installs reads gIdioma on every call, so later
 * changes made by AplicarIdioma reach the forms layer's texts. ReiniciarGlobales puts every global
 * back to its starting value, runs the resets registered through RegistrarReinicio in registration
 * order, and ends by calling PrepararFormularios again.
 */
#include "ground/general.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <algorithm>
#include <cmath>
#include <vector>

#include "automation/object.h"
#include "common/comaapunto.h"
#include "forms/colors.h"
#include "forms/combo.h"
#include "forms/datawindow.h"
#include "forms/dialogs.h"
#include "forms/grid.h"
#include "forms/listview.h"
#include "forms/savefile.h"
#include "forms/strings.h"
#include "forms/windowkit.h"
#include "shell/actualizaciononline.h"
#include "shell/cactonline.h"
#include "ground/errores.h"
#include "ground/importes.h"
#include "shell/inicio.h"
#include "ground/servidor.h"
#include "shell/terminacion.h"

using automation::Array;
using automation::Variant;

int16_t gIdioma = 0;
QString gVersion;
QString gRutaTablas;
QString gMdbMod;
QString gMdbLec;

// The offset picks the language's block of ids: Texto(121) reads id 121 in Spanish, and id 10121
// once AplicarIdioma("E") has set gIdioma to 10000.
QString Texto(int id) { return forms::Texto(id + gIdioma); }

// --- The client and the forms layer ----------------------------------------------

namespace {

// The table compiled into the client from resources/strings.tsv.
const forms::StringTable& TablaDeTextos() {
  // The lambda runs only on the first call. A missing or unreadable resource leaves an empty table
  // for the rest of the run, because the static is never built again.
  static const forms::StringTable tabla = [] {
    QFile fichero(QStringLiteral(":/zelvar/strings.tsv"));
    if (!fichero.open(QIODevice::ReadOnly)) {
      qWarning("The string table cannot be read");
      return forms::StringTable();
    }
    return forms::StringTable::Parse(fichero.readAll());
  }();
  return tabla;
}

}  // namespace

void PrepararFormularios() {
  forms::SetStringTable(TablaDeTextos());
  // A lambda rather than the current value, so the forms layer sees each later change of gIdioma.
  forms::SetLanguageSource([] { return static_cast<int>(gIdioma); });
  forms::SetErrorReporter([](const std::exception& e) { MostrarError(e); });
  forms::SetSystemErrorDescriber(DescripcionDelSistema);
}

void EstablecerIdioma(const QString& letra) {
  gEntrada().SetIDI(letra);
  forms::AnnounceLanguageChange();
}

namespace {

// Qt's default locale as the process began, before a language was applied.
const QLocale& LocaleDeArranque() {
  // Built on the first call, so it captures whatever default locale Qt has at that moment;
  // AplicarIdioma touches it before changing the default for this reason.
  static const QLocale inicial;
  return inicial;
}

// A function-local static, so registrations made during the static initialization of other files
// find the vector already constructed, whatever the order of initialization.
std::vector<void (*)()>& Reinicios() {
  static std::vector<void (*)()> reinicios;
  return reinicios;
}

}  // namespace

// The true result lets callers run the registration as a static initializer. Duplicates are not
// filtered, so a function registered twice runs twice.
bool RegistrarReinicio(void (*reiniciar)()) {
  Reinicios().push_back(reiniciar);
  return true;
}

void ReiniciarGlobales() {
  gIdioma = 0;
  // Restores the locale captured by LocaleDeArranque; if no language was ever applied, that
  // capture happens here and equals the current default.
  QLocale::setDefault(LocaleDeArranque());
  gVersion.clear();
  gRutaTablas.clear();
  gMdbMod.clear();
  gMdbLec.clear();
  gEntrada() = CEntrada{};
  gFecha() = cFecha{};
  gActOnline() = cActOnline{};
  StartupEnv() = StartupEnvironment{};
  UpdateEnvironment() = UpdateCheckEnvironment{};
  // Registered resets run after the client's own objects above are back at their start, in the
  // order they registered.
  for (void (*reiniciar)() : Reinicios()) reiniciar();
  ReiniciarTerminacion();
  // Last, so the forms layer receives its table, language source and error hooks again once
  // everything else is reset.
  PrepararFormularios();
}

// --- Texts of the language ---------------------------------------------------

void AplicarIdioma(const QString& letra) {
  const bool euskera = letra == u"E";
  gIdioma = euskera ? 10000 : 0;
  gFecha().fecidioma = letra;
  // Called only for its side effect: it must capture the default locale before the first
  // setDefault below, or ReiniciarGlobales would restore a language locale instead of the starting
  // one.
  LocaleDeArranque();
  QLocale::setDefault(euskera ? QLocale(QLocale::Basque, QLocale::Spain)
                              : QLocale(QLocale::Spanish, QLocale::Spain));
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
  // The range is checked before indexing; the table starts at 0, so month 1 reads kMeses[0].
  if (mes < 1 || mes > 12) return QString();
  const Nombres& n = kMeses[mes - 1];
  return TextoIdioma(QString::fromUtf16(n.castellano), QString::fromUtf16(n.euskera));
}

QString DescripcionPeriodo(int16_t periodicidad, int16_t periodo) {
  // Any periodicity other than 2 falls through to the month name, so a period outside 1 to 12
  // gives an empty text.
  if (periodicidad == 2) return TextoIdioma(QStringLiteral("ANUAL"), QStringLiteral("URTEKOA"));
  return NombreMes(periodo);
}

// --- Numbers -------------------------------------------------------------------

double Redondear(double d, int16_t decimales) {
  if (decimales > 6) return d;
  // The sign and whole part are split off so only the fraction is scaled. Example: d = -3.125 to 2
  // decimals gives signo -1, entero -3, fraccion 0.125 × 100 = 12.5, floor 12, raised to 13
  // because 0.5 ≥ 0.5, and a result of -13/100 + -3 = -3.13.
  const double signo = d < 0 ? -1.0 : 1.0;
  const double entero = signo * std::floor(std::fabs(d));
  const double escala = std::pow(10.0, decimales);
  const double fraccion = std::fabs(d - entero) * escala;
  double redondeada = std::floor(fraccion);
  if (fraccion - redondeada >= 0.5) redondeada += 1.0;
  return signo * redondeada / escala + entero;
}

Variant VacioACero(const Variant& valor) {
  // Only Empty and a zero-length string become Integer 0; any other value, a string of blanks
  // included, is returned unchanged.
  if (valor.isEmpty() || (valor.type() == automation::VarType::String && valor.toString().empty()))
    return Variant(int16_t{0});
  return valor;
}

// --- Keys and text boxes --------------------------------------------------------

int16_t FiltrarCaracter(int16_t tecla) {
  constexpr int16_t kRetroceso = 8;
  // Backspace is tested before the sign check and passes through as 8.
  if (tecla == kRetroceso) return kRetroceso;
  if (tecla <= 0) return 0;
  static const QString kPermitidos =
      QString::fromUtf16(u"0123456789ABCDEFGHIJKLMNÑOPQRSTUVWXYZ !$%&()*+,-./:;<=>?\\_ºª¿¡çÇ");
  // The key is raised to upper case before the lookup, so 'a' returns 65 ('A') and 'ñ' returns
  // 'Ñ'. The returned code is that of the raised character, not the typed one.
  const QChar c = QChar(static_cast<char16_t>(tecla)).toUpper();
  return kPermitidos.contains(c) ? static_cast<int16_t>(c.unicode()) : int16_t{0};
}

void SoloNumeros(int16_t& tecla) {
  // Backspace (8) is kept so the user can still erase.
  if ((tecla < '0' || tecla > '9') && tecla != 8) tecla = 0;
}

void SeleccionarTexto(QWidget* control) {
  // The specific widget types are tried before the findChild fallback. A combo box always stops at
  // its own branch, so a non-editable one selects nothing and is never searched for an inner line
  // edit. control must not be null by the time it reaches the fallback.
  if (auto* linea = qobject_cast<QLineEdit*>(control)) {
    linea->selectAll();
  } else if (auto* giratorio = qobject_cast<QAbstractSpinBox*>(control)) {
    giratorio->selectAll();
  } else if (auto* combo = qobject_cast<QComboBox*>(control)) {
    if (combo->lineEdit() != nullptr) combo->lineEdit()->selectAll();
  } else if (auto* texto = qobject_cast<QTextEdit*>(control)) {
    texto->selectAll();
  } else if (auto* plano = qobject_cast<QPlainTextEdit*>(control)) {
    plano->selectAll();
  } else if (auto* interior = control->findChild<QLineEdit*>()) {
    interior->selectAll();
  }
}

// --- Labels and buttons ------------------------------------------------------------

void AjustarEtiqueta(QLabel* etiqueta, const QString& texto, std::optional<int> anchoMaximo) {
  if (texto.isEmpty()) {
    etiqueta->hide();
    return;
  }
  etiqueta->setText(texto);
  // Without a maximum width, the label keeps its size and only its text and visibility change.
  if (anchoMaximo) {
    // Wrapping is switched off first so that sizeHint measures the text on a single line.
    etiqueta->setWordWrap(false);
    const int natural = etiqueta->sizeHint().width();
    // Example: with anchoMaximo 3000 and a text wider than that on one line, the label wraps at
    // 3000 twips and is 450 high.
    const int maximo = forms::Twips(*anchoMaximo);
    if (natural > maximo) {
      etiqueta->setWordWrap(true);
      etiqueta->resize(maximo, forms::Twips(450));
    } else {
      etiqueta->resize(natural, forms::Twips(240));
    }
  }
  etiqueta->show();
}

void PonerBotonesAceptarCancelar(QWidget* ventana, const QString& tipAceptar, const QString& tipCancelar) {
  auto* aceptar = forms::Child<QAbstractButton>(ventana, QStringLiteral("cmdAceptar"));
  auto* cancelar = forms::Child<QAbstractButton>(ventana, QStringLiteral("cmdCancelar"));
  if (aceptar != nullptr) {
    // Basque captions read ids 10121 and 10122 directly; Spanish ones read 121 and 122 behind
    // leading blanks. In both, the ampersand marks the following letter as the keyboard shortcut.
    aceptar->setText(gIdioma != 0 ? u'&' + forms::Texto(10121) : QStringLiteral("   &") + forms::Texto(121));
    aceptar->setToolTip(tipAceptar);
  }
  if (cancelar != nullptr) {
    cancelar->setText(gIdioma != 0 ? u'&' + forms::Texto(10122)
                                   : QStringLiteral("     &") + forms::Texto(122));
    cancelar->setToolTip(tipCancelar);
  }
}

// --- Lists and combo boxes ------------------------------------------------------------

void CargarCombo(QComboBox* combo, const Variant& datos, bool conItemData) {
  // Cleared first, so with no data the combo ends up empty as well as locked.
  combo->clear();
  if (!datos.isArray() || datos.array().dims() == 0) {
    forms::SetLocked(combo, true);
    forms::SetBackColor(combo, forms::ColorFromBgr(0xE0E0E0));
    forms::SetTabStop(combo, false);
    return;
  }
  const Array& filas = datos.array();
  // Rows run from 0 to ubound(1), with the caption in column 0 and the item data in column 1.
  for (int32_t i = 0; i <= filas.ubound(1); ++i) {
    const QString texto = QString::fromStdString(filas.at(i, 0).toString());
    if (conItemData) {
      // The column-1 text goes through ValorNumerico and then to a long, which becomes the item's
      // numeric data.
      forms::AddItem(combo, texto, Variant(ValorNumerico(filas.at(i, 1).toString())).toLong());
    } else {
      combo->addItem(texto);
    }
  }
}

void SeleccionarEnCombo(const QString& texto, QComboBox* combo) {
  if (combo->count() == 0) {
    if (combo->isEditable()) combo->setEditText(texto);
    return;
  }
  // With items present, the index comes from forms::TypedItem matching the text.
  forms::SetListIndex(combo, forms::TypedItem(combo, texto));
}

void DesplegarCombo(QComboBox* combo) { combo->showPopup(); }

namespace {

// An amount of a list: its text form, zero as a single blank.
QString TextoImporteDeLista(const Variant& valor) {
  const int64_t centimos = ImporteDeVariant(valor);
  // A zero amount gives a single blank rather than an empty text.
  return centimos == 0 ? QStringLiteral(" ") : FormatearImporte(centimos);
}

QString TextoDe(const Variant& valor) { return QString::fromStdString(valor.toString()); }

}  // namespace

void CargarListView(forms::ListView* lista, const Variant& datos, const QStringList& cabeceras) {
  // Headers are added before the data is checked, so the list gets its columns even when no rows
  // follow.
  for (qsizetype i = 0; i < cabeceras.size(); ++i)
    lista->AddColumnHeader(cabeceras[i], i == 0 ? Qt::AlignLeft : Qt::AlignRight);
  if (!datos.isArray() || datos.array().dims() != 2) return;
  const Array& d = datos.array();
  // The data is laid out as (column, row): ubound(1) is the last column and ubound(2) the last
  // row. Any column count other than two or three adds headers only.
  const int32_t ultimaColumna = d.ubound(1);
  const int32_t ultimaFila = d.ubound(2);
  if (ultimaColumna == 1) {
    for (int32_t r = 0; r <= ultimaFila; ++r) lista->AddItem(TextoDe(d.at(0, r)), TextoDe(d.at(1, r)));
  } else if (ultimaColumna == 2) {
    // Example: a list 3000 twips wide gives each header 1000 twips.
    const int tercio = forms::PixelsToTwips(lista->width()) / 3;
    for (int col = 0; col < lista->ColumnHeaderCount(); ++col) lista->SetColumnHeaderWidth(col, tercio);
    constexpr int32_t kFilaNegrita = 13;  // the fourteenth row: the totals
    for (int32_t r = 0; r <= ultimaFila; ++r) {
      const QString clave = TextoDe(d.at(0, r));
      // The key text is also the item's text in column 0.
      QTreeWidgetItem* item = lista->AddItem(clave, clave);
      lista->SetSubItem(item, 1, TextoImporteDeLista(d.at(1, r)));
      lista->SetSubItem(item, 2, TextoImporteDeLista(d.at(2, r)));
      if (r == kFilaNegrita) forms::ListView::SetItemBold(item, true);
    }
  }
}

QString TextoDeClave(const forms::ListView* lista, const QString& clave) {
  const QTreeWidgetItem* item = lista->FindKey(clave);
  return item != nullptr ? item->text(0) : QString();
}

void AjustarAnchoListas(forms::ListView* primera, forms::ListView* segunda, forms::ListView* tercera) {
  auto ajustar = [](forms::ListView* lista, int margen) {
    // The new width is the first column's width plus the margin, converted by forms::Twips; the
    // height is left as it is.
    lista->resize(forms::Twips(lista->ColumnHeaderWidth(0) + margen), lista->height());
  };
  ajustar(primera, 250);
  ajustar(segunda, 348);
  ajustar(tercera, 348);
}

// --- Grids ---------------------------------------------------------------------------------

namespace {

// The first data row whose cell reads as the value; 0 when none does.
int FilaConValor(const forms::Grid* grid, int columna, int32_t valor) {
  // The search starts at row 1, so row 0 is never matched. Each cell is read through ValorNumerico
  // before the comparison.
  for (int fila = 1; fila < grid->Rows(); ++fila) {
    if (ValorNumerico(grid->TextMatrix(fila, columna).toStdString()) == valor) return fila;
  }
  return 0;
}

}  // namespace

int BuscarFila(const forms::Grid* grid, int columna, int32_t valor) {
  if (grid->Rows() < 2) return 0;  // no data row: there is no row 1 to fall back on
  // A value of 0 is never searched for and goes straight to the fallback row 1.
  const int fila = valor != 0 ? FilaConValor(grid, columna, valor) : 0;
  return fila != 0 ? fila : 1;
}

int BuscarFilaUltima(const forms::Grid* grid, int columna, int32_t valor) {
  const int fila = valor != 0 ? FilaConValor(grid, columna, valor) : 0;
  // A value of 0 skips the search. The fallback is Rows() - 1, so a grid with only row 0 gives 0.
  return fila != 0 ? fila : grid->Rows() - 1;
}

// --- Paths ---------------------------------------------------------------------------------

namespace {

qsizetype UltimoSeparador(const QString& ruta) {
  // Either separator counts. lastIndexOf gives -1 when a separator is absent, so the result is -1
  // only when neither appears. Example: "C:\a/b.txt" gives 4.
  return std::max(ruta.lastIndexOf(u'/'), ruta.lastIndexOf(u'\\'));
}

}  // namespace

QString ObtenerDirectorio(const QString& ruta) {
  const qsizetype p = UltimoSeparador(ruta);
  // With that example, the directory is "C:\a/" and the file name "b.txt".
  return p < 0 ? QString() : ruta.left(p + 1);
}

QString ObtenerNombreFichero(const QString& ruta) {
  const qsizetype p = UltimoSeparador(ruta);
  return p < 0 ? ruta : ruta.mid(p + 1);
}

// --- Data-server calls ---------------------------------------------------------------

namespace {

void LeerLista(const char* miembro, const QString& sql, Variant& buffer) {
  // Each list is read through a DatosGeneral object on the reference database. The call passes the
  // member name, the statement as text and the buffer.
  ObjetoServidor(ClaseServidor::DatosGeneral, BaseDeDatos::Referencia)
      ->call(miembro, Variant(sql.toStdString()), buffer);
}

}  // namespace

void LeerVias(const QString& sql, Variant& buffer) { LeerLista("CargarVias", sql, buffer); }
void LeerProvincias(const QString& sql, Variant& buffer) { LeerLista("CargarProvincias", sql, buffer); }
void LeerMunicipios(const QString& sql, Variant& buffer) { LeerLista("CargarMunicipios", sql, buffer); }

void BorrarDeclaracionCompleta(int32_t csde, const QString& modelo) {
  automation::ObjectPtr declaracion = ObjetoServidor(ClaseServidor::Declaracion);
  // The non-common data is removed before the declaration itself.
  declaracion->call("BorrarDatosNoComunes", Variant(csde), Variant(modelo.toStdString()));
  declaracion->call("BorrarDeclaracion", Variant(csde));
}
