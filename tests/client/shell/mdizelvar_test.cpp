// The main window on fresh copies of the databases: its menus and toolbar
// for the declarants stored, the lock while a data window is open, the
// recent declarants, the captions of each language, help, About, the exits
// and the pictures of the printed forms.
#include "shell/mdizelvar.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QSet>
#include <QTest>
#include <QTextBrowser>
#include <QToolBar>
#include <functional>
#include <memory>

#include "arranque_util.h"
#include "forms/imagelist.h"
#include "forms/mdichild.h"
#include "forms/menubar.h"
#include "forms/windowkit.h"
#include "ground/imagenesimpresion.h"
#include "shell/frmabout.h"
#include "shell/frmayuda.h"
#include "shell/frmpreferencias.h"
#include "support/displayqueue.h"

namespace {

// A data window as the data windows behave towards the main window: it locks
// the menus when it loads and unlocks them when it closes.
class VentanaDatos : public QWidget {
 public:
  // Named as the declarant data window, it locks the menus at once, as a real data window does on
  // loading. cierres counts its closes.
  explicit VentanaDatos(int* cierres) : cierres_(cierres) {
    setObjectName(QStringLiteral("frmDecDatos"));
    DeshabilitarMenu();
  }

 protected:
  // Counts the close, accepts it and unlocks the menus, so a test sees both that its own close
  // handling ran and that the menus follow.
  void closeEvent(QCloseEvent* e) override {
    ++*cierres_;
    e->accept();
    HabilitarMenu();
  }

 private:
  // Owned by the test, it must outlive the window.
  int* cierres_;
};

// A data window opened as the data windows are: it locks the menus when it
// loads and unlocks them when it closes, and its close box leads to a second
// window, as the declarant window's close box leads to the returns window.
class VentanaHija : public QWidget {
 public:
  // Records its name in abiertas on creation, so the test sees every window opened. Closing it
  // unlocks the menus, and its close box opens a maximised "FrmDecResumen" of the same kind, which
  // records itself and locks the menus again.
  VentanaHija(const QString& nombre, QStringList* abiertas, QWidget* parent) : QWidget(parent) {
    setObjectName(nombre);
    abiertas->append(nombre);
    forms::DataWindow* ventana = forms::DataWindow::Of(this);
    ventana->OnClose(HabilitarMenu);
    ventana->OnCloseBox([abiertas] {
      forms::OpenDataWindow<VentanaHija>(forms::Placement::Maximized, QStringLiteral("FrmDecResumen"),
                                         abiertas);
    });
    DeshabilitarMenu();
  }
};

// The main window is made on first use, and principal_.reset() drops it so the next call rebuilds
// it from the data stored by then.
class MDIZelvarTest : public ArranqueTest {
 protected:
  // The main window, loaded as the start-up loads it.
  MDIZelvar& Principal() {
    if (!principal_) principal_ = std::make_unique<MDIZelvar>();
    return *principal_;
  }

  // Looks an item up by object name in the main window and records a failure naming the item when
  // none exists.
  QAction* Accion(const char* nombre) {
    QAction* a = Principal().Accion(QLatin1String(nombre));
    if (a == nullptr) ADD_FAILURE() << "no item " << nombre;
    return a;
  }

  // Opens and closes a top menu, as the user does before choosing an item.
  void AbrirMenu(const char* nombre) {
    // Showing and hiding the menu runs whatever the menu does on opening, so its items' states are
    // read as the user would find them.
    QMenu* menu = Principal().findChild<QMenu*>(QLatin1String(nombre));
    ASSERT_NE(menu, nullptr);
    menu->popup(QPoint(0, 0));
    menu->hide();
  }

  // A fresh main window, shown, with no end asked for.
  MDIZelvar& PrincipalNueva() {
    // The end is cleared first: only the first request counts, so an end left by a previous pass
    // would hide this pass's end.
    ReiniciarTerminacion();
    principal_.reset();
    Principal().show();
    return Principal();
  }

  // The two ways to close the main window: its Exit item or its close box.
  static constexpr const char* kFormasDeSalir[] = {"mnuSalir", "close box"};
  void Salir(const char* forma) {
    if (QLatin1String(forma) == QLatin1String("mnuSalir")) {
      // Its menu is locked while a data window is open; the item itself still acts.
      Principal().Accion(QStringLiteral("mnuSalir"))->trigger();
    } else {
      // close() goes through the main window's own close handling, as the close box does.
      Principal().close();
    }
  }

  QMdiSubWindow* AbrirVentanaDatos(int* cierres) {
    // The area takes the data window as a subwindow, and its constructor has already locked the
    // menus.
    QMdiSubWindow* hija = Principal().mdiArea()->addSubWindow(new VentanaDatos(cierres));
    hija->show();
    return hija;
  }

  std::unique_ptr<MDIZelvar> principal_;
};

// --- Menus and toolbar for the declarants stored -------------------------------------------

TEST_F(MDIZelvarTest, StatesFollowTheNumberOfDeclarants) {
  const struct {
    int declarantes;
    int recientes;
  } casos[] = {{0, 0}, {1, 1}, {2, 2}, {5, 4}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.declarantes);
    Sql("DELETE FROM T01_DECLARANTES");
    QList<int32_t> codigos;
    // Each new code goes first, so codigos[0] is the newest declarant, as d1 shows it. Tax numbers
    // are eight zero-padded digits and an X, e.g. "00000001X".
    for (int i = 0; i < c.declarantes; ++i)
      codigos.prepend(Declarante(QStringLiteral("%1X").arg(i + 1, 8, 10, QLatin1Char('0')),
                                 QStringLiteral("DECLARANTE %1").arg(i + 1)));
    // Rebuilt so that it counts the declarants just stored.
    principal_.reset();
    MDIZelvar& v = Principal();
    const bool hay = c.declarantes > 0;
    EXPECT_EQ(gEntrada().NUMDECLA, c.declarantes);

    // Toolbar: new, help and exit always; open and delete with declarants.
    const bool botones[] = {true, hay, hay, true, true};
    for (int b = 1; b <= 5; ++b) EXPECT_EQ(v.Boton(b)->isEnabled(), botones[b - 1]) << "button " << b;

    // Both menus are opened first so their items are brought up to date.
    AbrirMenu("mnuDeclarante");
    AbrirMenu("mnuUtilidades");
    EXPECT_EQ(Accion("mnuAbrirDeclarante")->isEnabled(), hay);
    EXPECT_EQ(Accion("mnuEliminarDeclarante")->isEnabled(), hay);
    EXPECT_EQ(Accion("mnuExport")->isEnabled(), hay);
    for (const char* siempre :
         {"mnuDeclarante", "mnuNuevoDeclarante", "mnuSalir", "mnuUtilidades", "mnuImport", "mnuBackup",
          "mnuRestore", "mnuPreferencias", "mnuAsistenciaOnline", "mnuAsisOnline", "mnuDescripAsisOnline",
          "mnuAyuda", "mnucontind", "mnuacerca"})
      EXPECT_TRUE(Accion(siempre)->isEnabled()) << siempre;

    // The recent items: the newest declarants first, the rest hidden.
    for (int r = 1; r <= 4; ++r) {
      SCOPED_TRACE(r);
      QAction* item = v.Reciente(r);
      ASSERT_NE(item, nullptr);
      EXPECT_EQ(item->objectName(), QStringLiteral("d%1").arg(r));
      // Only the first min(declarants, 4) items are visible.
      EXPECT_EQ(item->isVisible(), r <= c.recientes);
      if (r > c.recientes) continue;
      const int32_t csco = codigos[r - 1];
      // r counts from the newest: with five declarants, r = 1 is the fifth stored and r = 4 is the
      // second.
      const int n = c.declarantes - r + 1;  // the n-th declarant stored
      EXPECT_EQ(DeclaranteDeMenu(item).CSCO, csco);
      // The caption is "code - tax number - name", e.g. for n = 2 "<code> - 00000002X - DECLARANTE
      // 2".
      EXPECT_EQ(item->text(),
                QStringLiteral("%1 - %2X - DECLARANTE %3").arg(csco).arg(n, 8, 10, QLatin1Char('0')).arg(n));
    }
  }
}

// While a data window is open, the Declarant and Utilities menus, their buttons and the exit
// button are off, and the recent items are hidden. Help, on-line assistance and About stay usable.
TEST_F(MDIZelvarTest, LockedWhileADataWindowIsOpen) {
  Declarante(QStringLiteral("11111111H"), QStringLiteral("UNO"));
  MDIZelvar& v = Principal();
  int cierres = 0;
  QMdiSubWindow* hija = AbrirVentanaDatos(&cierres);

  EXPECT_FALSE(Accion("mnuDeclarante")->isEnabled());
  EXPECT_FALSE(Accion("mnuUtilidades")->isEnabled());
  // Only the help button, the fourth, stays on.
  const bool botones[] = {false, false, false, true, false};  // help stays
  for (int b = 1; b <= 5; ++b) EXPECT_EQ(v.Boton(b)->isEnabled(), botones[b - 1]) << "button " << b;
  for (int r = 1; r <= 4; ++r) EXPECT_FALSE(v.Reciente(r)->isVisible()) << r;
  for (const char* libre : {"mnuAsistenciaOnline", "mnuAsisOnline", "mnuDescripAsisOnline", "mnuAyuda",
                            "mnucontind", "mnuacerca"})
    EXPECT_TRUE(Accion(libre)->isEnabled()) << libre;
  // The locked titles leave their access keys to the data window.
  EXPECT_EQ(Accion("mnuDeclarante")->text(), QStringLiteral("Declarante"));
  EXPECT_EQ(Accion("mnuUtilidades")->text(), QStringLiteral("Utilidades"));
  // TitleCaption still gives the full caption with its access key, which returns when the lock is
  // lifted.
  EXPECT_EQ(forms::TitleCaption(Accion("mnuDeclarante")), QStringLiteral("&Declarante"));
  EXPECT_EQ(Accion("mnuAyuda")->text(), QStringLiteral("A&yuda"));

  // A declarant stored meanwhile shows once the window closes.
  const int32_t nuevo = Declarante(QStringLiteral("22222222J"), QStringLiteral("DOS"));
  // Closing runs VentanaDatos' close handling once, which unlocks the menus and reloads them.
  // NUMDECLA becomes 2 and d1 holds the new code.
  hija->close();
  EXPECT_EQ(cierres, 1);
  EXPECT_EQ(gEntrada().NUMDECLA, 2);
  for (int b = 1; b <= 5; ++b) EXPECT_TRUE(v.Boton(b)->isEnabled()) << "button " << b;
  EXPECT_TRUE(Accion("mnuDeclarante")->isEnabled());
  EXPECT_TRUE(Accion("mnuUtilidades")->isEnabled());
  // The access keys are back on the unlocked titles.
  EXPECT_EQ(Accion("mnuDeclarante")->text(), QStringLiteral("&Declarante"));
  EXPECT_EQ(Accion("mnuUtilidades")->text(), QStringLiteral("&Utilidades"));
  EXPECT_TRUE(v.Reciente(2)->isVisible());
  EXPECT_EQ(DeclaranteDeMenu(v.Reciente(1)).CSCO, nuevo);
  EXPECT_FALSE(TerminacionPedida().has_value());
}

// The keys typed straight after a menu's keys, read from the display's queue
// in the same go, reach the window its item opens: New declarant, then the
// tax number.
TEST_F(MDIZelvarTest, KeysTypedStraightAfterAMenuItemsKeyReachTheWindowItOpens) {
  // Alt with the menu key, then the item key, opens New declarant in each language: D then N in
  // Spanish, A then B in Basque, the letters marked with "&" in kMenus.
  const struct {
    int16_t idioma;
    Qt::Key menu;
    Qt::Key item;
  } casos[] = {{0, Qt::Key_D, Qt::Key_N}, {10000, Qt::Key_A, Qt::Key_B}};
  MDIZelvar& v = PrincipalNueva();
  v.activateWindow();
  // Keys go to the active window, so the test waits until the main window is active.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&v));
  for (const auto& c : casos) {
    SCOPED_TRACE(c.idioma);
    UsarIdioma(c.idioma);
    // Captions are set again so the access keys match the language just chosen.
    v.Anadir_captions();
    QList<testsupport::Keystroke> teclas{{c.menu, Qt::AltModifier}, {c.item}};
    teclas << testsupport::Keystrokes(QStringLiteral("12345678Z"));
    // All keystrokes are queued on the window together, so the tax number is already waiting while
    // the new window opens.
    testsupport::TypeQueued(v.windowHandle(), teclas);
    const QMdiSubWindow* hija = v.mdiArea()->activeSubWindow();
    ASSERT_NE(hija, nullptr);
    EXPECT_EQ(hija->widget()->objectName(), QStringLiteral("frmDecDatos"));
    QWidget* foco = QApplication::focusWidget();
    ASSERT_NE(foco, nullptr);
    // The typed tax number arrived whole in the new window's tax-number field.
    EXPECT_EQ(foco->objectName(), QStringLiteral("txtdni"));
    EXPECT_EQ(foco->property("text").toString(), QStringLiteral("12345678Z"));
    // Every subwindow is closed and the events handled, so the next case opens into an empty area.
    v.mdiArea()->closeAllSubWindows();
    QCoreApplication::processEvents();
  }
}

// Four declarants fill all four recent items. In the caption each "&" is doubled so it shows as
// itself and marks no access key. DniDeMenu and NombreDeMenu still return the tax number and name
// as stored, with "&", hyphens and an empty tax number kept; the empty one gives " -  - ".
TEST_F(MDIZelvarTest, RecentItemsHandOverCodeTaxNumberAndNameIntact) {
  const struct {
    const char* dni;
    const char* nombre;
    const char* caption;  // with the code in front
  } casos[] = {
      {"12345678Z", "ALFA-BETA S.L.", " - 12345678Z - ALFA-BETA S.L."},
      {"X-1234567-L", "SEGUROS & REASEGUROS - NORTE", " - X-1234567-L - SEGUROS && REASEGUROS - NORTE"},
      {"B123", "A&B", " - B123 - A&&B"},
      {"", "SIN NIF", " -  - SIN NIF"},
  };
  QList<int32_t> codigos;
  for (const auto& c : casos)
    codigos << Declarante(QString::fromLatin1(c.dni), QString::fromLatin1(c.nombre));
  MDIZelvar& v = Principal();
  for (int i = 0; i < 4; ++i) {
    const auto& c = casos[3 - i];  // d1 is the newest
    SCOPED_TRACE(c.nombre);
    QAction* item = v.Reciente(i + 1);
    ASSERT_TRUE(item->isVisible());
    const DeclaranteReciente d = DeclaranteDeMenu(item);
    // The code read back matches the one Declarante returned for that case when it was stored.
    EXPECT_EQ(d.CSCO, codigos[3 - i]);
    EXPECT_EQ(DniDeMenu(item), QString::fromLatin1(c.dni));
    EXPECT_EQ(NombreDeMenu(item), QString::fromLatin1(c.nombre));
    EXPECT_EQ(item->text(), QString::number(d.CSCO) + QLatin1String(c.caption));
  }
}

// --- Captions ------------------------------------------------------------------------------------

struct TextoPrincipal {
  // Object name of a menu item, or tag of a toolbar button.
  const char* nombre;
  // Spanish text for language 0 and Basque for 10000, where "&" marks the access key.
  const char16_t* castellano;
  const char16_t* euskera;
};

// Every main-window item with its caption in each language, all checked by
// CaptionsInTheCurrentLanguage.
constexpr TextoPrincipal kMenus[] = {
    {"mnuDeclarante", u"&Declarante", u"&Aitortzailea"},
    {"mnuNuevoDeclarante", u"&Nuevo declarante", u"Aitortzaile &berria"},
    {"mnuAbrirDeclarante", u"&Abrir declarante", u"&Ireki aitortzailea"},
    {"mnuEliminarDeclarante", u"&Eliminar declarante", u"&Deuseztatu aitortzailea"},
    {"mnuSalir", u"&Salir", u"I&rten"},
    {"mnuUtilidades", u"&Utilidades", u"A&ukerak"},
    {"mnuExport", u"&Exportar declarantes", u"&Esportatu aitortzaileak"},
    {"mnuImport", u"&Importar declarantes", u"&Inportatu aitortzaileak"},
    {"mnuBackup", u"Crear copia de seguridad", u"Segurtasun kopia sortu"},
    {"mnuRestore", u"Restaurar copia de seguridad", u"Segurtasun kopia leheneratu"},
    {"mnuPreferencias", u"Preferencias", u"Lehentasunak"},
    {"mnuAsistenciaOnline", u"Asistencia on-line", u"On-line laguntza"},
    {"mnuDescripAsisOnline", u"Descripción del servicio", u"Deskripzioa"},
    {"mnuAsisOnline", u"Asistencia on-line", u"On-line laguntza"},
    {"mnuAyuda", u"A&yuda", u"&Laguntza"},
    {"mnucontind", u"&Contenido e índice", u"&Edukia eta aurkibidea"},
    {"mnuacerca", u"&Acerca de...", u"&Aseguru Zelvaren gaineko informazioa"},
};

// Toolbar buttons in toolbar order, by tag, with their tooltips in each language.
constexpr TextoPrincipal kBotones[] = {
    {"nuedec", u"Nuevo declarante", u"Aitortzaile berria"},
    {"abrdec", u"Abrir declarante", u"Ireki aitortzailea"},
    {"elidec", u"Eliminar declarante", u"Deuseztatu aitortzailea"},
    {"ayu", u"Ayuda", u"Laguntza"},
    {"salir", u"Salir de la aplicación", u"Irten aplikaziotik"},
};

// The menu bar holds four top menus in this order, each with its items and named separators in
// order. The toolbar holds the five buttons in the order Boton numbers them.
TEST_F(MDIZelvarTest, MenuTreeAndToolbar) {
  MDIZelvar& v = Principal();
  EXPECT_EQ(v.objectName(), QStringLiteral("MDIZelvar"));
  const struct {
    const char* menu;
    QStringList items;
  } arbol[] = {
      {"mnuDeclarante",
       {"mnuNuevoDeclarante", "mnuAbrirDeclarante", "mnuEliminarDeclarante", "separa2", "d1", "d2", "d3",
        "d4", "sepa2", "mnuSalir"}},
      {"mnuUtilidades",
       {"mnuExport", "mnuImport", "Separador", "mnuBackup", "mnuRestore", "Separa", "mnuPreferencias"}},
      {"mnuAsistenciaOnline", {"mnuDescripAsisOnline", "mnuAsisOnline"}},
      {"mnuAyuda", {"mnucontind", "mnuacerca"}},
  };
  QStringList barra;
  // Top-level order as the menu bar holds it.
  for (QAction* top : v.menuBar()->actions()) barra << top->objectName();
  EXPECT_EQ(barra, (QStringList{"mnuDeclarante", "mnuUtilidades", "mnuAsistenciaOnline", "mnuAyuda"}));
  for (const auto& m : arbol) {
    SCOPED_TRACE(m.menu);
    QMenu* menu = v.findChild<QMenu*>(QLatin1String(m.menu));
    ASSERT_NE(menu, nullptr);
    QStringList items;
    for (QAction* a : menu->actions()) items << a->objectName();
    EXPECT_EQ(items, m.items);
  }
  for (const char* separador : {"separa2", "sepa2", "Separador", "Separa"})
    EXPECT_TRUE(Accion(separador)->isSeparator()) << separador;

  auto* barraHerramientas = v.findChild<QToolBar*>(QStringLiteral("Toolbar1"));
  ASSERT_NE(barraHerramientas, nullptr);
  ASSERT_EQ(barraHerramientas->actions().size(), 5);
  for (int b = 1; b <= 5; ++b) {
    QAction* boton = barraHerramientas->actions()[b - 1];
    EXPECT_EQ(boton, v.Boton(b));
    // Each button carries its tag as data and, at 16x16, the ImgMenu picture at the same position.
    EXPECT_EQ(boton->data().toString(), QLatin1String(kBotones[b - 1].nombre));
    EXPECT_EQ(boton->icon().pixmap(16, 16).toImage(), forms::ImgMenu().picture(b).toImage()) << b;
  }
}

// Anadir_captions sets the title, every menu caption and every button tooltip from the current
// language. Going Basque, Spanish, then Basque again checks the change both ways on one window.
TEST_F(MDIZelvarTest, CaptionsInTheCurrentLanguage) {
  MDIZelvar& v = Principal();
  const struct {
    int16_t idioma;
    const char16_t* titulo;
  } idiomas[] = {{10000, u"Aseguru Zelvarak"}, {0, u"Zelvar de seguros"}, {10000, u"Aseguru Zelvarak"}};
  for (const auto& i : idiomas) {
    SCOPED_TRACE(i.idioma);
    UsarIdioma(i.idioma);
    v.Anadir_captions();
    EXPECT_EQ(v.windowTitle(), QString::fromUtf16(i.titulo));
    for (const TextoPrincipal& m : kMenus)
      EXPECT_EQ(Accion(m.nombre)->text(), QString::fromUtf16(i.idioma == 0 ? m.castellano : m.euskera))
          << m.nombre;
    for (const TextoPrincipal& b : kBotones)
      EXPECT_EQ(Accion(b.nombre)->toolTip(), QString::fromUtf16(i.idioma == 0 ? b.castellano : b.euskera))
          << b.nombre;
  }
}

TEST_F(MDIZelvarTest, LanguageWindowChangesTheMainWindowTexts) {
  // With ActOnline -1 the first activation opens the language window. Choosing Basque there sets
  // gIdioma to 10000 and changes the main window's texts at once.
  Ajustes("C", -1);
  gActOnline().ActOnline = -1;
  MDIZelvar& v = Principal();
  EXPECT_EQ(Accion("mnuDeclarante")->text(), QStringLiteral("&Declarante"));
  // The queued handler runs when the modal language window shows, and presses its Basque button.
  responder_.queueModal([](QDialog& idioma) {
    QTest::mouseClick(idioma.findChild<QPushButton*>(QStringLiteral("cmdeuskera")), Qt::LeftButton);
  });
  // A WindowActivate event sent directly stands for the window becoming active.
  QEvent activacion(QEvent::WindowActivate);
  QApplication::sendEvent(&v, &activacion);
  EXPECT_EQ(responder_.modals(), QStringList{QStringLiteral("FrmIdioma")});
  EXPECT_EQ(gIdioma, 10000);
  EXPECT_EQ(Accion("mnuDeclarante")->text(), QStringLiteral("&Aitortzailea"));
  EXPECT_EQ(Accion("salir")->toolTip(), QStringLiteral("Irten aplikaziotik"));
  // The language window left the menus unlocked again.
  EXPECT_TRUE(Accion("mnuDeclarante")->isEnabled());
  EXPECT_TRUE(v.Boton(1)->isEnabled());
}

// A language chosen while windows are open: each one sets its own texts
// again, the main window, a dialog over it and a window of its own alike.
TEST_F(MDIZelvarTest, EveryOpenWindowFollowsALanguageChange) {
  Ajustes("C", 0);
  // Spanish is stored and read first, so every window starts in Spanish.
  gEntrada().LeerIdioma();
  MDIZelvar& v = Principal();
  // About is a child of the main window and Preferences a separate top-level window; both must
  // follow the change.
  frmAbout acerca(&v);
  frmPreferencias preferencias;
  acerca.show();
  preferencias.show();
  const auto texto = [](const QWidget& ventana, const char* nombre) {
    return ventana.findChild<QAbstractButton*>(QLatin1String(nombre))->text();
  };
  ASSERT_EQ(texto(acerca, "cmdOK"), QStringLiteral("&Aceptar"));
  ASSERT_EQ(texto(preferencias, "cmdCancelar"), QStringLiteral("Cancelar"));

  // EstablecerIdioma switches the language, and each open window sets its own texts again.
  EstablecerIdioma(QStringLiteral("E"));
  EXPECT_EQ(v.windowTitle(), QStringLiteral("Aseguru Zelvarak"));
  EXPECT_EQ(Accion("mnuDeclarante")->text(), QStringLiteral("&Aitortzailea"));
  EXPECT_EQ(texto(acerca, "cmdOK"), QStringLiteral("&Ados"));
  EXPECT_EQ(preferencias.windowTitle(), QStringLiteral("Lehentasunak"));
  EXPECT_EQ(texto(preferencias, "cmdCancelar"), QStringLiteral("Utzi"));

  EstablecerIdioma(QStringLiteral("C"));
  EXPECT_EQ(v.windowTitle(), QStringLiteral("Zelvar de seguros"));
  EXPECT_EQ(texto(acerca, "cmdOK"), QStringLiteral("&Aceptar"));
  EXPECT_EQ(preferencias.windowTitle(), QStringLiteral("Preferencias"));
}

// The first activation sets the title, and for ActOnline -1 or -2 it opens the language window,
// while 0 and 1 open nothing.
TEST_F(MDIZelvarTest, FirstActivationOnly) {
  const struct {
    int16_t actOnline;
    bool idioma;  // the language window opens
  } casos[] = {{-1, true}, {-2, true}, {0, false}, {1, false}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.actOnline);
    for (int16_t idioma : {int16_t{0}, int16_t{10000}}) {
      forms::ScriptedResponder responder;
      UsarIdioma(idioma);
      gActOnline().ActOnline = c.actOnline;
      principal_.reset();
      MDIZelvar& v = Principal();
      EXPECT_EQ(v.windowTitle(), Texto(113));
      // Sent twice, so the second activation must open no further language window.
      for (int vez = 0; vez < 2; ++vez) {
        QEvent activacion(QEvent::WindowActivate);
        QApplication::sendEvent(&v, &activacion);
      }
      // After activation the title is the same in both languages.
      EXPECT_EQ(v.windowTitle(), QStringLiteral("Zelvar de Seguros"));
      EXPECT_EQ(responder.modals().size(), c.idioma ? 1 : 0);
    }
  }
}

// A data window shows the program's icon (in its title bar, and at the left
// of the menu bar when maximised), and one larger than the main window's
// area is reached by scrolling the area.
TEST_F(MDIZelvarTest, DataWindowsShowTheProgramsIconAndScrollIntoView) {
  MDIZelvar& v = Principal();
  // The window is sized so its area has a known viewport that the child is later made larger than.
  v.resize(1024, 768);
  v.show();
  QStringList abiertas;
  auto* ventana = forms::OpenDataWindow<VentanaHija>(forms::Placement::TopLeft,
                                                     QStringLiteral("FrmDatos480c"), &abiertas);
  QMdiSubWindow* hija = forms::DataWindow::Of(ventana);
  // The "Logo" print picture at 16x16 is the expected icon.
  const QImage logo = QIcon(ImagenImpresion(QStringLiteral("Logo"))).pixmap(16, 16).toImage();
  ASSERT_FALSE(hija->windowIcon().isNull());
  EXPECT_EQ(hija->windowIcon().pixmap(16, 16).toImage(), logo);

  QMdiArea* area = v.mdiArea();
  // 150 and 120 pixels beyond the viewport, so both scroll bars must appear.
  hija->resize(area->viewport()->width() + 150, area->viewport()->height() + 120);
  QCoreApplication::processEvents();
  ASSERT_TRUE(area->horizontalScrollBar()->isVisible());
  ASSERT_TRUE(area->verticalScrollBar()->isVisible());
  // At the far end of both bars, the child's bottom-right corner must lie inside the viewport.
  area->horizontalScrollBar()->setValue(area->horizontalScrollBar()->maximum());
  area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
  QCoreApplication::processEvents();
  EXPECT_TRUE(area->viewport()->rect().contains(hija->geometry().bottomRight()))
      << "the far corner comes into view";
  area->horizontalScrollBar()->setValue(0);
  area->verticalScrollBar()->setValue(0);
  QCoreApplication::processEvents();
  // With both bars back at zero, the child sits at the area's origin again.
  EXPECT_EQ(hija->pos(), QPoint(0, 0));

  // A control past the edge that gets the focus (Tab to it) is scrolled into view.
  auto* boton = new QPushButton(QStringLiteral("&Aceptar"), ventana);
  // Placed 4 pixels inside the child's bottom-right corner, outside the visible viewport while the
  // bars are at zero.
  boton->move(ventana->width() - boton->sizeHint().width() - 4,
              ventana->height() - boton->sizeHint().height() - 4);
  boton->show();
  v.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&v));
  // Tab is given as the focus reason, and the area must scroll so the whole button shows.
  boton->setFocus(Qt::TabFocusReason);
  QCoreApplication::processEvents();
  EXPECT_TRUE(
      area->viewport()->rect().contains(QRect(boton->mapTo(area->viewport(), QPoint(0, 0)), boton->size())));

  // Maximised, the subwindow keeps the same icon.
  hija->showMaximized();
  EXPECT_EQ(hija->windowIcon().pixmap(16, 16).toImage(), logo);
  hija->close();
}

// --- Help and About --------------------------------------------------------------------------------

TEST_F(MDIZelvarTest, HelpShowsTheTopicOfTheLanguage) {
  // The help files are in the test program's folder. The fixture's own folder has none, as
  // MissingHelpTopicIsReportedByName shows.
  ProgramEnv().programFolder = QString::fromStdString(testsupport::ProgramDir());
  const struct {
    int16_t idioma;
    const char* orden;
    const char16_t* titulo;
    const char16_t* contiene;
  } casos[] = {
      {0, "mnucontind", u"Ayuda de Zelvar de Seguros", u"Eliminar declarante"},
      {10000, "ayu", u"Aseguru Zelvaren laguntza", u"Deuseztatu aitortzailea"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.orden);
    UsarIdioma(c.idioma);
    // The Spanish case uses the Help menu item and the Basque one the toolbar's help tag. Both
    // open the page of the language in use.
    Accion(c.orden)->trigger();
    auto* ayuda = Principal().findChild<frmAyuda*>();
    ASSERT_NE(ayuda, nullptr);
    EXPECT_TRUE(ayuda->isVisible());
    EXPECT_EQ(ayuda->windowTitle(), QString::fromUtf16(c.titulo));
    auto* pagina = ayuda->findChild<QTextBrowser*>(QStringLiteral("txtAyuda"));
    EXPECT_TRUE(pagina->toPlainText().contains(QString::fromUtf16(c.contiene)));
  }
  // The second opening reused the window made by the first.
  EXPECT_EQ(Principal().findChildren<frmAyuda*>().size(), 1);  // one help window, reused
  EXPECT_TRUE(responder_.boxes().isEmpty());
}

// The help window opens below the main window's menus and closes with its
// own command, with Esc and with Ctrl+W.
TEST_F(MDIZelvarTest, TheHelpWindowOpensBelowTheMenusAndClosesFromTheKeyboard) {
  ProgramEnv().programFolder = QString::fromStdString(testsupport::ProgramDir());
  MDIZelvar& v = Principal();
  v.show();
  // The three ways the help window closes: Esc, Ctrl+W and its Close button.
  const std::function<void(frmAyuda&)> cierres[] = {
      [](frmAyuda& a) { QTest::keyClick(&a, Qt::Key_Escape); },
      [](frmAyuda& a) { QTest::keyClick(&a, Qt::Key_W, Qt::ControlModifier); },
      [](frmAyuda& a) {
        QTest::mouseClick(a.findChild<QPushButton*>(QStringLiteral("cmdCerrar")), Qt::LeftButton);
      },
  };
  for (int16_t idioma : {int16_t{0}, int16_t{10000}}) {
    UsarIdioma(idioma);
    // Announced so that open windows read their texts again, including the Close button's caption
    // checked below.
    forms::AnnounceLanguageChange();
    for (const auto& cerrar : cierres) {
      SCOPED_TRACE(&cerrar - cierres);
      Accion("mnucontind")->trigger();
      auto* ayuda = v.findChild<frmAyuda*>();
      ASSERT_NE(ayuda, nullptr);
      // Keys go to the focused window, so the test waits until the help window is both active and
      // focused before checking and closing it.
      ASSERT_TRUE(QTest::qWaitFor([ayuda] {
        return QApplication::activeWindow() == ayuda &&
               QGuiApplication::focusWindow() == ayuda->windowHandle();
      }));
      // Global y of the central widget's top, just below the menu bar and toolbar.
      const int bajoLasBarras = v.centralWidget()->mapToGlobal(QPoint(0, 0)).y();
      EXPECT_GE(ayuda->frameGeometry().top(), bajoLasBarras);
      EXPECT_EQ(ayuda->findChild<QPushButton*>(QStringLiteral("cmdCerrar"))->text(),
                idioma == 0 ? QStringLiteral("&Cerrar") : QStringLiteral("&Itxi"));
      cerrar(*ayuda);
      EXPECT_FALSE(ayuda->isVisible());
      // The main window has the keyboard again.
      EXPECT_TRUE(QTest::qWaitFor([&v] { return QApplication::activeWindow() == &v; }, 1000));
    }
  }
  EXPECT_TRUE(responder_.boxes().isEmpty());
}

// With the default folder the help file is missing: cap.htm for Spanish, kap.htm for Basque. The
// box names the full path, starts with the message in that language and carries the exclamation
// sign, and no help window is made.
TEST_F(MDIZelvarTest, MissingHelpTopicIsReportedByName) {
  for (int16_t idioma : {int16_t{0}, int16_t{10000}}) {
    SCOPED_TRACE(idioma);
    forms::ScriptedResponder responder;
    UsarIdioma(idioma);
    Accion("mnucontind")->trigger();
    ASSERT_EQ(responder.boxes().size(), 1);
    const QString fichero =
        carpeta() + (idioma == 0 ? QStringLiteral("/Ayuda/cap.htm") : QStringLiteral("/Ayuda/kap.htm"));
    EXPECT_TRUE(responder.boxes().front().text.contains(fichero))
        << responder.boxes().front().text.toStdString();
    EXPECT_TRUE(responder.boxes().front().text.startsWith(
        idioma == 0 ? QStringLiteral("No se encuentra el archivo de ayuda")
                    : QStringLiteral("Ez da aurkitu")));
    EXPECT_EQ(responder.boxes().front().flags, forms::vbExclamation);
  }
  EXPECT_EQ(Principal().findChild<frmAyuda*>(), nullptr);
}

// About takes the main window's current title as its own. It shows the texts of the language, with
// gVersion inside the version line, and OK as the default button; Esc closes it.
TEST_F(MDIZelvarTest, AboutTextsPerLanguage) {
  gVersion = QStringLiteral("1.21.1");
  const struct {
    int16_t idioma;
    const char16_t* titulo;
    const char16_t* version;
    const char16_t* descripcion;
    const char16_t* ok;
  } casos[] = {
      {0, u"Zelvar de Seguros. Impuesto sobre Zelvar de Seguros.", u"Versión 1.21.1",
       u"El programa de ayuda ZELVAR DE SEGUROS permite confeccionar desde un ordenador personal las "
       u"declaraciones correspondientes al Impuesto sobre Zelvar de Seguros de los modelos 430 y 480.",
       u"&Aceptar"},
      {10000, u"Aseguru Zelvarak. Aseguru Zelvaren gaineko Zerga.", u"1.21.1 bertsioa",
       u"ASEGURU ZELVAREN laguntza programak aukera ematen du Aseguru Zelvaren gaineko Zergaren aitorpenak "
       u"ordenadore pertsonal bat erabiliz egiteko, 430 eta 480 ereduetan.",
       u"&Ados"},
  };
  MDIZelvar& v = Principal();
  for (const auto& c : casos) {
    SCOPED_TRACE(c.idioma);
    UsarIdioma(c.idioma);
    // A distinct title set here shows that About copies the title as it opens.
    v.setWindowTitle(QStringLiteral("Título actual"));
    bool visto = false;
    // Runs while the modal dialog is shown, and visto proves it ran.
    responder_.queueModal([&](QDialog& acerca) {
      visto = true;
      auto texto = [&](const char* nombre) {
        return acerca.findChild<QLabel*>(QLatin1String(nombre))->text();
      };
      EXPECT_EQ(acerca.windowTitle(), QStringLiteral("Título actual"));
      EXPECT_EQ(texto("lblTitle"), QString::fromUtf16(c.titulo));
      EXPECT_EQ(texto("lblVersion"), QString::fromUtf16(c.version));
      EXPECT_EQ(texto("lblDescription"), QString::fromUtf16(c.descripcion));
      auto* ok = acerca.findChild<QPushButton*>(QStringLiteral("cmdOK"));
      EXPECT_EQ(ok->text(), QString::fromUtf16(c.ok));
      EXPECT_TRUE(ok->isDefault());
      QTest::keyClick(&acerca, Qt::Key_Escape);
      EXPECT_FALSE(acerca.isVisible());
    });
    Accion("mnuacerca")->trigger();
    EXPECT_TRUE(visto);
    EXPECT_EQ(responder_.modals().last(), QStringLiteral("frmAbout"));
  }
}

// Return, through the default OK button, and a click on OK both close About.
TEST_F(MDIZelvarTest, AboutClosesWithEnterAndItsButton) {
  MDIZelvar& v = Principal();
  const std::function<void(QDialog&)> formas[] = {
      [](QDialog& d) { QTest::keyClick(&d, Qt::Key_Return); },
      [](QDialog& d) {
        QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("cmdOK")), Qt::LeftButton);
      },
  };
  for (const auto& cerrar : formas) {
    bool cerrada = false;
    responder_.queueModal([&](QDialog& d) {
      cerrar(d);
      cerrada = !d.isVisible();
    });
    v.Accion(QStringLiteral("mnuacerca"))->trigger();
    EXPECT_TRUE(cerrada);
  }
}

// --- Exits ---------------------------------------------------------------------------------------

TEST_F(MDIZelvarTest, ToolbarExitEndsAtOnceWithoutCloseHandling) {
  // The toolbar's exit records exit code 0 and closes nothing. The data window's close handling
  // never runs, and the window still exists.
  int cierres = 0;
  QPointer<QMdiSubWindow> hija = AbrirVentanaDatos(&cierres);
  // Locked while the data window is open: the button does nothing then.
  EXPECT_FALSE(Principal().Boton(5)->isEnabled());
  // The lock is lifted by hand so the button can be pressed with the data window still open.
  HabilitarMenu();
  Principal().Boton(5)->trigger();
  EXPECT_EQ(TerminacionPedida(), 0);
  EXPECT_EQ(cierres, 0);
  // The QPointer would be null had the subwindow been deleted.
  EXPECT_TRUE(hija);
}

// The Exit item and the close box each close every window and record exit code 0: the data window
// through its own close handling, a separate top-level window, and the main window.
TEST_F(MDIZelvarTest, ExitItemAndCloseBoxUnloadEveryWindow) {
  for (const char* forma : kFormasDeSalir) {
    SCOPED_TRACE(forma);
    MDIZelvar& v = PrincipalNueva();
    int cierres = 0;
    AbrirVentanaDatos(&cierres);
    // A top-level window outside the area, which must be closed too.
    QWidget otra;
    otra.setObjectName(QStringLiteral("frmOtra"));
    otra.show();
    Salir(forma);
    EXPECT_EQ(cierres, 1);  // the data window ran its own close handling
    EXPECT_TRUE(v.mdiArea()->subWindowList().isEmpty());
    EXPECT_FALSE(otra.isVisible());
    EXPECT_FALSE(v.isVisible());
    EXPECT_EQ(TerminacionPedida(), 0);
  }
}

// Closing the main window over a data window whose close box leads to
// another: the data window closes and unlocks the menus, nothing else opens,
// and the program ends.
TEST_F(MDIZelvarTest, ClosingOverADataWindowThatLeadsToAnotherEndsTheProgram) {
  Declarante(QStringLiteral("11111111H"), QStringLiteral("UNO"));
  for (const char* forma : kFormasDeSalir) {
    SCOPED_TRACE(forma);
    MDIZelvar& v = PrincipalNueva();
    QStringList abiertas;
    // By its own close box the window leads on, and the menus stay locked.
    forms::DataWindow* datos = forms::DataWindow::Of(forms::OpenDataWindow<VentanaHija>(
        forms::Placement::Maximized, QStringLiteral("frmDecDatos"), &abiertas));
    // Closing by its close box leads on: FrmDecResumen opens and locks the menus again, leaving
    // one subwindow.
    datos->close();
    EXPECT_EQ(abiertas, (QStringList{QStringLiteral("frmDecDatos"), QStringLiteral("FrmDecResumen")}));
    EXPECT_FALSE(Accion("mnuDeclarante")->isEnabled());
    ASSERT_EQ(v.mdiArea()->subWindowList().size(), 1);
    // The summary is closed through its DataWindow, and a new declarant window is opened, so the
    // exit starts over a window that leads on.
    forms::DataWindow::Of(v.mdiArea()->subWindowList().front()->widget())->Close();

    forms::OpenDataWindow<VentanaHija>(forms::Placement::Maximized, QStringLiteral("frmDecDatos"), &abiertas);
    // Cleared so that any window opened during the exit is recorded.
    abiertas.clear();
    Salir(forma);
    // The exit closed the data window without its close box leading on: nothing opened, and the
    // menus ended unlocked.
    EXPECT_TRUE(abiertas.isEmpty()) << abiertas.join(u' ').toStdString();
    EXPECT_TRUE(v.mdiArea()->subWindowList().isEmpty());
    EXPECT_FALSE(v.isVisible());
    EXPECT_EQ(TerminacionPedida(), 0);
    EXPECT_TRUE(Accion("mnuDeclarante")->isEnabled());
  }
}

// DescargarTodosLosFormularios closes every window except the one whose name matches. It runs each
// data window's close handling and does not end the program.
TEST_F(MDIZelvarTest, DescargarTodosLosFormulariosKeepsOnlyTheNamedWindow) {
  MDIZelvar& v = Principal();
  v.show();
  int cierres = 0;
  AbrirVentanaDatos(&cierres);
  QWidget mayusculas, otra;
  mayusculas.setObjectName(QStringLiteral("MDIZELVAR"));
  otra.setObjectName(QStringLiteral("frmImport"));
  for (QWidget* w : {&mayusculas, &otra}) w->show();
  // The main window's own name is passed, so it alone stays.
  v.DescargarTodosLosFormularios(v.objectName());
  EXPECT_TRUE(v.isVisible());
  EXPECT_EQ(cierres, 1);
  EXPECT_FALSE(mayusculas.isVisible());  // names compared exactly
  EXPECT_FALSE(otra.isVisible());
  EXPECT_FALSE(TerminacionPedida().has_value());  // unloading the others does not end the program
}

// Toolbar tags are matched exactly, so an unknown tag and "SALIR" in capitals open no window, show
// no box and end nothing.
TEST_F(MDIZelvarTest, UnknownToolbarTagDoesNothing) {
  VentanasMostradas mostradas;
  Principal().Toolbar1_ButtonClick(QStringLiteral("otro"));
  Principal().Toolbar1_ButtonClick(QStringLiteral("SALIR"));
  EXPECT_FALSE(TerminacionPedida().has_value());
  EXPECT_TRUE(mostradas.nombres().isEmpty());
  EXPECT_TRUE(responder_.boxes().isEmpty());
}

TEST_F(MDIZelvarTest, ServerFailureAtLoadIsRaised) {
  // Pointing the user database at a file that does not exist makes constructing the main window
  // throw the error, and no main window is registered.
  gMdbMod = carpeta() + QStringLiteral("/Tablas/NoExiste.mdb");
  EXPECT_THROW(MDIZelvar v, automation::Error);
  EXPECT_EQ(gMDIZelvar(), nullptr);
}

// --- Pictures of the printed forms -------------------------------------------------------------------

TEST(ImagenesImpresion, SizesAndLabels) {
  const struct {
    const char* nombre;
    int indice;
    QSize tamano;
    bool vertical;
  } casos[] = {
      {"resul", 1, {75, 139}, true},          {"opera", 2, {75, 555}, true},
      {"egoliar1", 3, {75, 66}, false},       {"ident1", 4, {75, 94}, true},
      {"Borrador", 5, {17, 295}, true},       {"Interesado", 6, {15, 299}, true},
      {"Administracion", 7, {16, 344}, true}, {"liquida", 8, {90, 58}, false},
      {"justif", 9, {45, 157}, true},         {"Egoliar", 10, {45, 115}, true},
      {"Devengo", 11, {45, 138}, true},       {"Identificacion", 12, {45, 138}, true},
      {"Logo", 13, {64, 54}, false},
  };
  ASSERT_EQ(ImagenesImpresas().size(), 13);
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    const QPixmap porNombre = ImagenImpresion(QLatin1String(c.nombre));
    ASSERT_FALSE(porNombre.isNull());
    EXPECT_EQ(porNombre.size(), c.tamano);
    // The picture by position must match the one by name, pixel for pixel.
    EXPECT_EQ(ImagenImpresion(c.indice).toImage(), porNombre.toImage());

    // Dark ink on the picture; a vertical label's ink runs along its height.
    const QImage imagen = porNombre.toImage();
    // Bounding box of the dark ink, grey below 96. It starts empty, so abajo stays -1 when there
    // is no ink.
    int arriba = imagen.height(), abajo = -1, izquierda = imagen.width(), derecha = -1;
    for (int y = 0; y < imagen.height(); ++y)
      for (int x = 0; x < imagen.width(); ++x)
        if (qGray(imagen.pixel(x, y)) < 96) {
          arriba = std::min(arriba, y);
          abajo = std::max(abajo, y);
          izquierda = std::min(izquierda, x);
          derecha = std::max(derecha, x);
        }
    ASSERT_GE(abajo, 0) << "no ink";
    // For a vertical label the ink is taller than it is wide.
    if (c.vertical) {
      EXPECT_GT(abajo - arriba, derecha - izquierda) << "text not vertical";
      // A narrow mark holds one line of text along most of its height.
      if (c.tamano.width() < 20) {
        // For example, Borrador at 17 by 295 must have ink over more than 147 pixels of its
        // height.
        EXPECT_GT(abajo - arriba, c.tamano.height() / 2);
      }
    }
  }
  for (int fuera : {0, 14, -1}) EXPECT_TRUE(ImagenImpresion(fuera).isNull()) << fuera;
  EXPECT_TRUE(ImagenImpresion(QStringLiteral("logo")).isNull());  // names compared exactly
}

// For each picture but the logo, the ground is read at the top-left pixel. Ink is counted among
// the dark pixels as exact purple 64,0,64 or as neutral grey.
TEST(ImagenesImpresion, GroundAndInkAsTheFormsPrintThem) {
  // Side bands on a grey 224 ground; copy marks on white. The annual form's
  // bands and the payment receipt's band carry their titles in dark purple,
  // the others in black.
  const QStringList moradas = {QStringLiteral("resul"), QStringLiteral("opera"), QStringLiteral("egoliar1"),
                               QStringLiteral("ident1"), QStringLiteral("justif")};
  const QStringList marcas = {QStringLiteral("Borrador"), QStringLiteral("Interesado"),
                              QStringLiteral("Administracion")};
  for (const ImagenImpresa& i : ImagenesImpresas()) {
    const QString nombre = QLatin1String(i.nombre);
    if (nombre == QLatin1String("Logo")) continue;
    SCOPED_TRACE(i.nombre);
    const QImage imagen = ImagenImpresion(nombre).toImage();
    EXPECT_EQ(QColor(imagen.pixel(0, 0)),
              marcas.contains(nombre) ? QColor(Qt::white) : QColor(224, 224, 224));
    int moradoOscuro = 0, grisOscuro = 0;
    for (int y = 0; y < imagen.height(); ++y)
      for (int x = 0; x < imagen.width(); ++x) {
        const QRgb p = imagen.pixel(x, y);
        if (qGray(p) >= 96) continue;
        if (qRed(p) == 64 && qGreen(p) == 0 && qBlue(p) == 64) ++moradoOscuro;
        // Equal red, green and blue means grey or black.
        if (qRed(p) == qGreen(p) && qGreen(p) == qBlue(p)) ++grisOscuro;
      }
    // A picture with purple titles must have no grey ink, and the others no purple.
    if (moradas.contains(nombre)) {
      EXPECT_GT(moradoOscuro, 20);
      EXPECT_EQ(grisOscuro, 0);
    } else {
      EXPECT_GT(grisOscuro, 20);
      EXPECT_EQ(moradoOscuro, 0);
    }
  }
  // The ground and purple colours are also offered as named values.
  EXPECT_EQ(FondoBandaImpresa(), QColor(224, 224, 224));
  EXPECT_EQ(TintaMorada(), QColor(64, 0, 64));
}

// The logo needs at least three distinct colours that are not grey.
TEST(ImagenesImpresion, EmblemInColour) {
  const QImage logo = ImagenImpresion(QStringLiteral("Logo")).toImage();
  QSet<QRgb> colores;
  for (int y = 0; y < logo.height(); ++y)
    for (int x = 0; x < logo.width(); ++x)
      if (const QRgb p = logo.pixel(x, y); qRed(p) != qGreen(p) || qGreen(p) != qBlue(p))
        colores << (p & 0xF0F0F0);
  EXPECT_GE(colores.size(), 3);
}

}  // namespace
