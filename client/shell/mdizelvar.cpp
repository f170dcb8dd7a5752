/*
 * The program's main window: a QMainWindow holding an MDI area for the data windows, four menus, a
 * five-button toolbar and up to four recent-declarant items. The constructor builds and connects
 * the menus and toolbar, then records itself as the one instance that gMDIZelvar and
 * VentanaPrincipal return. After that it applies the captions and enables the menus. The free
 * functions HabilitarMenu and DeshabilitarMenu enable or disable commands from gEntrada's
 * declarant count and fill the recent items from the data server. The first activation runs
 * MDIForm_Activate once. Closing shuts the data windows first, then every other top-level window,
 * and then ends the program.
 */
#include "shell/mdizelvar.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QToolBar>
#include <algorithm>

#include "automation/object.h"
#include "common/registros.h"
#include "declarants/cdecdatos.h"
#include "declarants/cdeclista.h"
#include "forms/captions.h"
#include "forms/dialogs.h"
#include "forms/imagelist.h"
#include "forms/mdichild.h"
#include "forms/menubar.h"
#include "forms/windowkit.h"
#include "ground/centrada.h"
#include "ground/idioma.h"
#include "ground/imagenesimpresion.h"
#include "ground/servidor.h"
#include "ground/ventanas.h"
#include "shell/cactonline.h"
#include "shell/copiaseguridad.h"
#include "shell/frmabout.h"
#include "shell/frmayuda.h"
#include "shell/frmidioma.h"
#include "shell/frmpreferencias.h"
#include "shell/terminacion.h"

using automation::Variant;

namespace {

// The constructor sets this pointer and, if it throws, clears it, so the pointer never refers to a
// half-built window. The destructor clears it only if it still refers to that window.
MDIZelvar*& Instancia() {
  static MDIZelvar* instancia = nullptr;
  return instancia;
}

using forms::Property;

// The toolbar's buttons, by tag (also their name).
constexpr const char* kBotones[] = {"nuedec", "abrdec", "elidec", "ayu", "salir"};

// The menus take their captions whole; a toolbar button shows its tooltip's
// text as its own.
constexpr forms::Caption kCaptions[] = {
    {"MDIZelvar", Property::Caption, 113},
    {"mnuDeclarante", Property::Caption, 101},
    {"mnuNuevoDeclarante", Property::Caption, 102},
    {"mnuAbrirDeclarante", Property::Caption, 103},
    {"mnuEliminarDeclarante", Property::Caption, 104},
    {"mnuSalir", Property::Caption, 105},
    {"mnuUtilidades", Property::Caption, 106},
    {"mnuExport", Property::Caption, 107},
    {"mnuImport", Property::Caption, 108},
    {"mnuBackup", Property::Caption, 318},
    {"mnuRestore", Property::Caption, 319},
    {"mnuPreferencias", Property::Caption, 304},
    {"mnuAsistenciaOnline", Property::Caption, 320},
    {"mnuDescripAsisOnline", Property::Caption, 321},
    {"mnuAsisOnline", Property::Caption, 320},
    {"mnuAyuda", Property::Caption, 110},
    {"mnucontind", Property::Caption, 111},
    {"mnuacerca", Property::Caption, 112},
    {"nuedec", Property::Caption, 227},
    {"nuedec", Property::ToolTip, 227},
    {"abrdec", Property::Caption, 228},
    {"abrdec", Property::ToolTip, 228},
    {"elidec", Property::Caption, 229},
    {"elidec", Property::ToolTip, 229},
    {"ayu", Property::Caption, 230},
    {"ayu", Property::ToolTip, 230},
    {"salir", Property::Caption, 231},
    {"salir", Property::ToolTip, 231},
};

// An empty or null cell gives an empty string rather than whatever toString would return for it.
QString TextoDeCelda(const Variant& valor) {
  if (valor.isEmpty() || valor.isNull()) return QString();
  return QString::fromStdString(valor.toString());
}

// A recent item hands its declarant to the returns window.
void AbrirDeclaranteReciente(const QAction* item) {
  // The declarant comes from the item's data as PonerRecientes stored it; an item without data
  // gives a default DeclaranteReciente.
  EntrarEnResumen(DeclaranteDeMenu(item).CSCO, DniDeMenu(item), NombreDeMenu(item));
  MostrarFrmDecResumen();
}

void MostrarListaDeclarantes(const QString& modo) {
  // The mode is set before the list window is shown, so the window opens in that mode.
  gDecLista().MODO = modo;
  MostrarFrmDecLista();
}

// The caption shows the item; "&" is doubled so that it shows as itself.
QString CaptionReciente(const DeclaranteReciente& d) {
  // A declarant with CSCO 12 and name "A & B" gets the caption "12 - <DNI> - A && B". The menu
  // shows this as "A & B" instead of treating the character after the "&" as the access key.
  QString caption =
      QString::number(d.CSCO) + QStringLiteral(" - ") + d.DNI + QStringLiteral(" - ") + d.NOMBRE;
  return caption.replace(u'&', QStringLiteral("&&"));
}

}  // namespace

MDIZelvar::MDIZelvar(QWidget* parent) : QMainWindow(parent) {
  setObjectName(QStringLiteral("MDIZelvar"));
  // The program's icon, for each of its windows: this one, the data windows
  // in its area (their title bars and, maximised, the menu bar), the dialogs
  // and the help window.
  QApplication::setWindowIcon(QIcon(ImagenImpresion(QStringLiteral("Logo"))));
  resize(900, 640);
  setContextMenuPolicy(Qt::NoContextMenu);

  mdiArea_ = new QMdiArea(this);
  mdiArea_->setObjectName(QStringLiteral("mdiArea"));
  setCentralWidget(mdiArea_);
  // The data windows open here, and it scrolls to one larger than it.
  forms::SetDataWindowArea(mdiArea_);

  ConstruirMenus();
  ConstruirBarra();
  ConectarMenus();

  // The instance must be set before HabilitarMenu runs, because HabilitarMenu works through
  // gMDIZelvar and would do nothing while it is null.
  Instancia() = this;
  try {
    Anadir_captions();
    // Set so that the first WindowActivate event runs MDIForm_Activate.
    primeraActivacion_ = true;
    HabilitarMenu();
  } catch (...) {
    // Clears the instance so that no half-built window is left registered, then passes the failure
    // on.
    Instancia() = nullptr;
    throw;
  }
}

void MDIZelvar::ConstruirMenus() {
  auto menu = [this](const char* nombre) {
    QMenu* m = menuBar()->addMenu(QString());
    m->setObjectName(QLatin1String(nombre));
    // Each menu and its menu action share the object name, so that Accion and the name-keyed
    // captions can find them. The texts stay empty until Anadir_captions fills them.
    m->menuAction()->setObjectName(QLatin1String(nombre));
    return m;
  };
  auto separador = [](QMenu* m, const char* nombre) {
    m->addSeparator()->setObjectName(QLatin1String(nombre));
  };

  mnuDeclarante_ = menu("mnuDeclarante");
  NuevaAccion(mnuDeclarante_, "mnuNuevoDeclarante");
  NuevaAccion(mnuDeclarante_, "mnuAbrirDeclarante");
  NuevaAccion(mnuDeclarante_, "mnuEliminarDeclarante");
  separador(mnuDeclarante_, "separa2");
  // Four recent slots, d1 to d4, are created hidden between the two separators; PonerRecientes
  // shows the slots that get a declarant.
  for (int i = 0; i < 4; ++i) {
    recientes_[i] = NuevaAccion(mnuDeclarante_, QStringLiteral("d%1").arg(i + 1).toLatin1().constData());
    recientes_[i]->setVisible(false);
  }
  separador(mnuDeclarante_, "sepa2");
  NuevaAccion(mnuDeclarante_, "mnuSalir");

  mnuUtilidades_ = menu("mnuUtilidades");
  NuevaAccion(mnuUtilidades_, "mnuExport");
  NuevaAccion(mnuUtilidades_, "mnuImport");
  separador(mnuUtilidades_, "Separador");
  NuevaAccion(mnuUtilidades_, "mnuBackup");
  NuevaAccion(mnuUtilidades_, "mnuRestore");
  separador(mnuUtilidades_, "Separa");
  NuevaAccion(mnuUtilidades_, "mnuPreferencias");

  mnuAsistenciaOnline_ = menu("mnuAsistenciaOnline");
  NuevaAccion(mnuAsistenciaOnline_, "mnuDescripAsisOnline");
  NuevaAccion(mnuAsistenciaOnline_, "mnuAsisOnline");

  mnuAyuda_ = menu("mnuAyuda");
  // The menus locked while a data window is open leave their keys to it.
  forms::DisabledTitlesTakeNoAccessKey(menuBar());
  NuevaAccion(mnuAyuda_, "mnucontind");
  NuevaAccion(mnuAyuda_, "mnuacerca");
}

void MDIZelvar::ConstruirBarra() {
  Toolbar1_ = addToolBar(QString());
  Toolbar1_->setObjectName(QStringLiteral("Toolbar1"));
  Toolbar1_->setMovable(false);
  Toolbar1_->setFloatable(false);
  Toolbar1_->setIconSize(QSize(16, 16));
  // Hiding the toggle action keeps the toolbar from being switched off by the user.
  Toolbar1_->toggleViewAction()->setVisible(false);
  // Button i takes icon i+1 from ImgMenu. Its tag is stored both as its name and as its data, and
  // the click handler dispatches on the data.
  for (int i = 0; i < 5; ++i) {
    const QString tag = QLatin1String(kBotones[i]);
    botones_[i] = Toolbar1_->addAction(forms::ImgMenu().icon(i + 1), QString());
    botones_[i]->setObjectName(tag);
    botones_[i]->setData(tag);
    // A click and a trigger from code dispatch alike, on the button's tag.
    connect(botones_[i], &QAction::triggered, this,
            forms::Guarded([this, boton = botones_[i]] { Toolbar1_ButtonClick(boton->data().toString()); }));
  }
}

void MDIZelvar::ConectarMenus() {
  using forms::Guarded;
  // Actions are found by the object names given in ConstruirMenus, so a renamed action would make
  // this lookup fail.
  const auto item = [this](const char* nombre) { return Accion(QLatin1String(nombre)); };
  // Connecting to aboutToShow re-checks the items' enabled state against the current count each
  // time the menu opens.
  connect(mnuDeclarante_, &QMenu::aboutToShow, this, Guarded([this] { mnuDeclarante_Click(); }));
  connect(mnuUtilidades_, &QMenu::aboutToShow, this, Guarded([this] { mnuUtilidades_Click(); }));
  // Exit closes the window, which runs closeEvent. The toolbar's exit button instead calls
  // TerminarPrograma directly.
  connect(item("mnuSalir"), &QAction::triggered, this, &QWidget::close);
  // Backup, restore and the online assistance guard their own steps.
  connect(item("mnuBackup"), &QAction::triggered, this, [this] { CrearCopiaSeguridad(this); });
  connect(item("mnuRestore"), &QAction::triggered, this, [this] { RestaurarCopiaSeguridad(this); });
  connect(item("mnuPreferencias"), &QAction::triggered, this, Guarded([this] { mnuPreferencias_Click(); }));
  connect(item("mnuDescripAsisOnline"), &QAction::triggered, this,
          [this] { MostrarDescripcionAsistencia(this); });
  connect(item("mnuAsisOnline"), &QAction::triggered, this, [this] { AbrirAsistenciaOnline(this); });
  connect(item("mnucontind"), &QAction::triggered, this, Guarded([this] { mnucontind_Click(); }));
  connect(item("mnuacerca"), &QAction::triggered, this, Guarded([this] { mnuacerca_Click(); }));
  // The declarant commands and the recent items hand over to the declarant
  // windows; Open with one declarant goes straight to it.
  connect(item("mnuNuevoDeclarante"), &QAction::triggered, this, Guarded([] {
            gDecDatos().SetMODO(ModoDeclarante::Alta);
            MostrarFrmDecDatos();
          }));
  connect(item("mnuAbrirDeclarante"), &QAction::triggered, this, Guarded([this] {
            // With exactly one declarant, the first recent item is opened directly. This relies on
            // PonerRecientes having filled that item.
            if (gEntrada().NUMDECLA == 1) {
              AbrirDeclaranteReciente(recientes_[0]);
            } else {
              MostrarListaDeclarantes(ModoListaDeclarantes::Abrir);
            }
          }));
  connect(item("mnuEliminarDeclarante"), &QAction::triggered, this,
          Guarded([] { MostrarListaDeclarantes(ModoListaDeclarantes::Eliminar); }));
  // Each item is connected only once; it reads its data when it is triggered, so later calls to
  // PonerRecientes change what it opens.
  for (QAction* reciente : recientes_)
    connect(reciente, &QAction::triggered, this, Guarded([reciente] { AbrirDeclaranteReciente(reciente); }));
  // Export and import open their windows.
  connect(item("mnuExport"), &QAction::triggered, this, Guarded([] { MostrarFrmExportar(); }));
  connect(item("mnuImport"), &QAction::triggered, this, Guarded([] { MostrarFrmImport(); }));
}

MDIZelvar::~MDIZelvar() {
  // Clears the instance only if it still refers to this window.
  if (Instancia() == this) Instancia() = nullptr;
}

QAction* MDIZelvar::NuevaAccion(QMenu* menu, const char* nombre) {
  QAction* accion = menu->addAction(QString());
  accion->setObjectName(QLatin1String(nombre));
  return accion;
}

QAction* MDIZelvar::Accion(const QString& nombre) const { return forms::Child<QAction>(this, nombre); }

QAction* MDIZelvar::Reciente(int indice) const {
  // The index is 1-based; anything outside 1 to 4 gives null.
  return indice >= 1 && indice <= 4 ? recientes_[indice - 1] : nullptr;
}

QAction* MDIZelvar::Boton(int indice) const {
  // The index is 1-based, in the order of kBotones: 1 is "nuedec" and 5 is "salir". Anything else
  // gives null.
  return indice >= 1 && indice <= 5 ? botones_[indice - 1] : nullptr;
}

// Runs again on every LanguageChange (see changeEvent), so a change of language re-labels the
// menus and the toolbar.
void MDIZelvar::Anadir_captions() { forms::ApplyCaptions(this, kCaptions, Texto); }

// Closes every data window and every real top-level window except those named nombre; closeEvent
// passes its own name so that it is spared. A subwindow is judged by its widget's name when it has
// a widget.
void MDIZelvar::DescargarTodosLosFormularios(const QString& nombre) {
  for (QMdiSubWindow* hija : mdiArea_->subWindowList()) {
    const QWidget* ventana = hija->widget() != nullptr ? hija->widget() : hija;
    if (ventana->objectName() != nombre) hija->close();
  }
  const QWidgetList ventanas = QApplication::topLevelWidgets();
  for (QWidget* w : ventanas) {
    // Closing one window can delete another one that is still in this list; the guard skips any
    // that are gone.
    const QPointer<QWidget> ventana(w);
    if (!ventana) continue;  // gone with a window closed before it
    const Qt::WindowType tipo = ventana->windowType();
    // Only real windows and dialogs are closed; popups, tooltips and similar widgets are left
    // alone.
    if (tipo != Qt::Window && tipo != Qt::Dialog && tipo != Qt::Tool && tipo != Qt::SplashScreen) continue;
    if (ventana->objectName() != nombre) ventana->close();
  }
}

bool MDIZelvar::event(QEvent* e) {
  // The base class handles the event first, and then the first activation runs its handler once.
  const bool resultado = QMainWindow::event(e);
  if (e->type() == QEvent::WindowActivate && primeraActivacion_)
    forms::RunHandler([this] { MDIForm_Activate(); });
  return resultado;
}

void MDIZelvar::changeEvent(QEvent* e) {
  QMainWindow::changeEvent(e);
  if (e->type() == QEvent::LanguageChange) forms::RunHandler([this] { Anadir_captions(); });
}

void MDIZelvar::MDIForm_Activate() {
  // The flag is cleared first, so that an activation during the modal dialog below does not run
  // this handler again.
  primeraActivacion_ = false;
  setWindowTitle(QStringLiteral("Zelvar de Seguros"));
  // A negative update setting, as read at start-up, brings up the language dialog before the menus
  // are enabled.
  if (gActOnline().ActOnline < 0) {
    FrmIdioma idioma(this);
    forms::ExecModal(idioma);
  }
  HabilitarMenu();
}

void MDIZelvar::closeEvent(QCloseEvent* e) {
  // The program is ending: no window closed now hands over to another.
  const forms::ProgramEndingScope ending;
  // The data windows close first, each with its own close handling.
  mdiArea_->closeAllSubWindows();
  if (!mdiArea_->subWindowList().isEmpty()) {
    e->ignore();
    return;
  }
  DescargarTodosLosFormularios(objectName());
  e->accept();
  // Runs only once every data window and every other top-level window has been closed.
  TerminarPrograma(0);
}

void MDIZelvar::mnuDeclarante_Click() {
  // Open and Delete need at least one declarant.
  const bool hay = gEntrada().NUMDECLA >= 1;
  Accion(QStringLiteral("mnuAbrirDeclarante"))->setEnabled(hay);
  Accion(QStringLiteral("mnuEliminarDeclarante"))->setEnabled(hay);
}

void MDIZelvar::mnuUtilidades_Click() {
  Accion(QStringLiteral("mnuExport"))->setEnabled(gEntrada().NUMDECLA >= 1);
}

void MDIZelvar::mnucontind_Click() {
  MostrarAyuda(TextoIdioma(QStringLiteral("cap.htm"), QStringLiteral("kap.htm")), this);
}

void MDIZelvar::mnuacerca_Click() {
  frmAbout acerca(this);
  acerca.setWindowTitle(windowTitle());
  forms::ExecModal(acerca);
}

void MDIZelvar::mnuPreferencias_Click() {
  frmPreferencias preferencias(this);
  forms::ExecModal(preferencias);
}

// The three declarant buttons trigger their menu actions, so that the same guarded handlers run.
// Help calls its handler directly, and "salir" ends the program without going through closeEvent.
// An unknown tag does nothing.
void MDIZelvar::Toolbar1_ButtonClick(const QString& tag) {
  // The declarant buttons do what their menu items do.
  if (tag == u"nuedec") {
    Accion(QStringLiteral("mnuNuevoDeclarante"))->trigger();
  } else if (tag == u"abrdec") {
    Accion(QStringLiteral("mnuAbrirDeclarante"))->trigger();
  } else if (tag == u"elidec") {
    Accion(QStringLiteral("mnuEliminarDeclarante"))->trigger();
  } else if (tag == u"ayu") {
    mnucontind_Click();
  } else if (tag == u"salir") {
    TerminarPrograma(0);
  }
}

void MDIZelvar::PonerRecientes(const Variant& lista, int32_t cuantos) {
  // Only a two-dimensional array is read; any other value hides all four items. Row r fills item r
  // only when r is below cuantos and within the upper bound of the array's first dimension. For
  // example, with cuantos 2 and three rows, items 1 and 2 are shown and items 3 and 4 are hidden.
  const automation::Array* filas = lista.isArray() && lista.array().dims() == 2 ? &lista.array() : nullptr;
  for (int32_t r = 0; r < 4; ++r) {
    QAction* item = recientes_[r];
    DeclaranteReciente d;
    if (filas != nullptr && r < cuantos && r <= filas->ubound(1)) {
      const Variant& csco = filas->at(r, ListaUltimosDeclarantes::CSCO);
      d.CSCO = csco.isEmpty() || csco.isNull() ? 0 : csco.toLong();
      d.DNI = TextoDeCelda(filas->at(r, ListaUltimosDeclarantes::DNI));
      d.NOMBRE = TextoDeCelda(filas->at(r, ListaUltimosDeclarantes::NOMBRE));
    }
    // A declarant code of 0 hides the item and clears its data, whether the row was missing, empty
    // or null.
    if (d.CSCO == 0) {
      item->setVisible(false);
      item->setData(QVariant());
      continue;
    }
    item->setData(QVariant::fromValue(d));
    item->setText(CaptionReciente(d));
    item->setVisible(true);
  }
}

MDIZelvar* gMDIZelvar() { return Instancia(); }

QWidget* VentanaPrincipal() { return Instancia(); }

// Disables the declarant and utilities menus and toolbar buttons 1, 2, 3 and 5, leaving help
// usable, and hides the recent items. It does nothing when there is no main window.
void DeshabilitarMenu() {
  MDIZelvar* v = gMDIZelvar();
  if (v == nullptr) return;
  v->mnuDeclarante_->menuAction()->setEnabled(false);
  v->mnuUtilidades_->menuAction()->setEnabled(false);
  for (int boton : {1, 2, 3, 5}) v->Boton(boton)->setEnabled(false);
  for (QAction* item : v->recientes_) item->setVisible(false);
}

void HabilitarMenu() {
  // The counters are refreshed even when there is no main window yet.
  gEntrada().InicializarContadores();
  MDIZelvar* v = gMDIZelvar();
  if (v == nullptr) return;
  const int32_t n = gEntrada().NUMDECLA;
  // Read before anything changes, so that a failed read leaves the window as it was.
  Variant lista;
  // With no declarants the list stays empty, so PonerRecientes hides every recent item.
  if (n >= 1) LeerUltimosDeclarantes(lista);

  v->mnuDeclarante_->menuAction()->setEnabled(true);
  v->mnuUtilidades_->menuAction()->setEnabled(true);
  v->Boton(5)->setEnabled(true);
  v->Boton(2)->setEnabled(n >= 1);
  v->Boton(3)->setEnabled(n >= 1);
  // The count is capped at 4, the number of recent slots.
  v->PonerRecientes(lista, std::min<int32_t>(n, 4));
  v->Boton(1)->setEnabled(true);
  // The items follow the count at once, as the menus' opening sets them.
  v->mnuDeclarante_Click();
  v->mnuUtilidades_Click();
}

void LeerUltimosDeclarantes(Variant& buffer) {
  // The server fills the buffer in place; any failure of the call propagates to the caller.
  ObjetoServidor(ClaseServidor::Declarante)->call("ObtenerUltimosDeclarantes", buffer);
}

DeclaranteReciente DeclaranteDeMenu(const QAction* item) {
  // A null item, or one without data, gives a default DeclaranteReciente.
  return item != nullptr ? item->data().value<DeclaranteReciente>() : DeclaranteReciente{};
}

QString DniDeMenu(const QAction* item) { return DeclaranteDeMenu(item).DNI; }

QString NombreDeMenu(const QAction* item) { return DeclaranteDeMenu(item).NOMBRE; }
