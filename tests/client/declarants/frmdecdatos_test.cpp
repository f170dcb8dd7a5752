// The declarant data window driven as the user drives it, over fresh
// databases: what it shows, the checks with their messages, what is stored
// and handed over at each ending, the look-ups of typed codes, the pick
// lists, and the mouse on Cancel.
#include "declarants/frmdecdatos.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "declarants/cdecdatos.h"
#include "forms/cifrabox.h"
#include "forms/colors.h"
#include "forms/datawindow.h"
#include "forms/dialogs.h"
#include "forms/listview.h"
#include "ground/ventanas.h"
#include "returns/cdecresumen.h"
#include "returns/frmdecresumen.h"
#include "shell/terminacion.h"
#include "ventanas_fixture.h"

namespace {

using forms::TextBox;

// FrmDecDatosTest opens frmDecDatos with real key and mouse events and finds its controls by
// object name. ventana_ holds the window from the last Abrir. escriturasAlAbrir_ holds the write
// count taken just after opening. Tests compare later counts against that number, not against
// zero, so writes made before the window opened are left out.
class FrmDecDatosTest : public VentanasTest {
 protected:
  // Every write to the declarants table is counted by a trigger.
  void SetUp() override {
    // The counter table has a single row, and each trigger adds one to it. Escrituras therefore
    // gives the number of rows inserted, updated or deleted in T01_DECLARANTES since SetUp.
    // Example: storing one new declarant adds 1, and an unchanged accept adds 0.
    Sql("CREATE TABLE escrituras (n INTEGER NOT NULL)");
    Sql("INSERT INTO escrituras VALUES (0)");
    // There is one trigger per kind of write. Each trigger gets the suffix contar_INSERT,
    // contar_UPDATE or contar_DELETE, so the three CREATE TRIGGER statements do not share a name.
    for (const char* suceso : {"INSERT", "UPDATE", "DELETE"}) {
      Sql(std::string("CREATE TRIGGER contar_") + suceso + " AFTER " + suceso +
          " ON T01_DECLARANTES BEGIN UPDATE escrituras SET n = n + 1; END");
    }
  }
  // Reads the single counter row. The test declarants stored before opening are in this total too.
  int Escrituras() const { return Contar("SELECT n FROM escrituras"); }

  // The mode and code go into the shared gDecDatos record before MostrarFrmDecDatos, so they are
  // set when the window is opened. A csco of 0 is passed for a new declarant. processEvents lets
  // the subwindow appear before Abierta searches for it.
  frmDecDatos* Abrir(const QString& modo, int32_t csco = 0) {
    Principal();
    gDecDatos().SetMODO(modo);
    gDecDatos().CSCO = csco;
    MostrarFrmDecDatos();
    QApplication::processEvents();
    // EXPECT is used rather than ASSERT because gtest's ASSERT macros can only be used in
    // functions that return void.
    ventana_ = Abierta<frmDecDatos>();
    EXPECT_NE(ventana_, nullptr);
    // The snapshot is taken after the window is open, so any write done while opening is not
    // charged to the ending under test.
    escriturasAlAbrir_ = Escrituras();
    return ventana_;
  }
  // A new declarant opens in Alta mode with code 0. An existing one opens in Consulta mode with
  // the code returned by Guardar.
  frmDecDatos* AbrirNuevo() { return Abrir(ModoDeclarante::Alta); }
  frmDecDatos* AbrirExistente(int32_t csco) { return Abrir(ModoDeclarante::Consulta, csco); }
  bool Abierto() const { return Abierta<frmDecDatos>() != nullptr; }
  // Closes every MDI subwindow, including a returns window that an ending may have opened.
  // processEvents delivers the closes before the next step.
  void Cerrar() {
    principal_->mdiArea()->closeAllSubWindows();
    QApplication::processEvents();
  }

  // These lookups search ventana_, so they apply to the window opened most recently by Abrir.
  TextBox* Caja(const char* nombre) const { return Control<TextBox>(ventana_, nombre); }
  QWidget* C(const char* nombre) const { return Control(ventana_, nombre); }
  forms::ListView* Lista(const char* nombre) const { return Control<forms::ListView>(ventana_, nombre); }
  // Returns an empty name when no widget has the focus. A comparison with a control name then
  // fails instead of dereferencing null.
  QString Foco() const {
    return QApplication::focusWidget() != nullptr ? QApplication::focusWidget()->objectName() : QString();
  }

  // Types into the box as the user does, after the focus reaches it (the
  // box left before gets its focus lost); "" empties it.
  void Teclear(const char* caja, const QString& texto) {
    // Focusing with TabFocusReason acts like arriving by Tab. The box that had the focus loses it,
    // and its leave handling runs during processEvents, before any key reaches this box.
    QWidget* w = C(caja);
    w->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    // With all the text selected, typed keys replace the old contents instead of adding to them.
    Caja(caja)->selectAll();
    if (texto.isEmpty()) {
      // An empty text is typed as one Backspace on the selection, because keyClicks with an empty
      // string would send no key at all.
      QTest::keyClick(w, Qt::Key_Backspace);
    } else {
      QTest::keyClicks(w, texto);
    }
  }
  void Tecla(Qt::Key tecla) {
    // The key goes to whichever widget has the focus now, so a sequence of keys follows the focus
    // as the window moves it.
    QTest::keyClick(QApplication::focusWidget(), tecla);
    QApplication::processEvents();
  }
  void Aceptar() { Raton(C("cmdAceptar"), Qt::LeftButton); }

  // A valid new declarant of the home province, typed box by box; `cambios`
  // replaces the text of a box.
  void TeclearNuevo(const std::map<std::string, QString>& cambios = {}) {
    // The boxes are typed in this order, and each one is left when the next is focused, so their
    // look-ups run one after another. Example: passing {{"txtcodpos","2001"}} types every base
    // value except the postal code. A key in cambios that is not in base is ignored, since only
    // base is walked.
    const std::vector<std::pair<const char*, QString>> base = {
        {"txtdni", QStringLiteral("12345678Z")},   {"txtnombre", QStringLiteral("ALFA")},
        {"txtdomicilio", QStringLiteral("MAYOR")}, {"txtcodpos", QStringLiteral("20001")},
        {"txtcodmun", QStringLiteral("5")},        {"txttelefono", QStringLiteral("943000000")},
    };
    for (const auto& [caja, texto] : base) {
      const auto cambio = cambios.find(caja);
      Teclear(caja, cambio != cambios.end() ? cambio->second : texto);
    }
  }

  const forms::MsgBoxCall* UltimoMensaje() const {
    // Gives the last message box that responder_ recorded, or null when none has been shown yet.
    return responder_.boxes().isEmpty() ? nullptr : &responder_.boxes().last();
  }

  frmDecDatos* ventana_ = nullptr;
  int escriturasAlAbrir_ = 0;
};

// --------------------------------------------------------------- on show

TEST_F(FrmDecDatosTest, ShowsTheDeclarantWithTheHomeProvinceRule) {
  // A province whose name is longer than its box takes by typing.
  const int32_t otra = Guardar({.via = "AV",
                                .numero = 0,
                                .codprov = 38,
                                .codpos = 38001,
                                .codmun = 0,
                                .nommun = "LA LAGUNA",
                                .telefono = 0,
                                .num430 = 1234,
                                .num480 = 1234567});
  // In each case, municipioEditable says which municipality box takes typing. When it is true, the
  // code box is editable and the name box is read-only. When it is false, this is reversed.
  const struct {
    const char* caso;
    QString modo;
    int32_t csco;
    std::map<std::string, QString> textos;
    bool municipioEditable;
  } casos[] = {
      {"new",
       ModoDeclarante::Alta,
       0,
       {{"txtvia", "CL"},
        {"txtviaaux", "Calle"},
        {"txtcodprov", "20"},
        {"txtnomprov", "ARBELIA"},
        {"txtnumero", ""},
        {"txtnum430", ""},
        {"txtnum480", ""},
        {"txtcodpos", ""},
        {"txttelefono", ""}},
       true},
      {"another province",
       ModoDeclarante::Consulta,
       otra,
       {{"txtvia", "AV"},
        {"txtviaaux", "Avenida"},
        {"txtcodprov", "38"},
        {"txtnomprov", "SANTA CRUZ DE TENERIFE"},
        {"txtcodmun", ""},
        {"txtnommun", "LA LAGUNA"},
        {"txtnumero", ""},
        {"txttelefono", ""},
        {"txtcodpos", "38001"},
        {"txtnum430", "1.234"},
        {"txtnum480", "1.234.567"}},
       false},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    // Each case opens a fresh window and closes it at the end of the loop, so no state from the
    // first case carries into the second.
    Abrir(c.modo, c.csco);
    // Only the boxes listed are compared. Example: in the other-province case num430 is stored as
    // 1234 and shown as "1.234" through the box's mask.
    for (const auto& [caja, texto] : c.textos) EXPECT_EQ(Caja(caja.c_str())->Text(), texto) << caja;
    EXPECT_EQ(Caja("txtcodmun")->isReadOnly(), !c.municipioEditable);
    EXPECT_EQ(Caja("txtnommun")->isReadOnly(), c.municipioEditable);
    EXPECT_EQ(forms::BackColor(C("txtcodmun")),
              c.municipioEditable ? forms::EditableBoxColor() : forms::ReadOnlyBoxColor());
    EXPECT_EQ(forms::BackColor(C("txtnommun")),
              c.municipioEditable ? forms::ReadOnlyBoxColor() : forms::EditableBoxColor());
    EXPECT_EQ(C("cmdMunicipio")->isEnabled(), c.municipioEditable);
    EXPECT_TRUE(C("cmdProvincia")->isEnabled());
    // The focus starts on the DNI box in both modes.
    EXPECT_EQ(Foco(), "txtdni");
    EXPECT_EQ(ventana_->windowTitle(), "Datos del declarante");
    // The main window stays locked while the window is open.
    EXPECT_FALSE(Principal().Accion(QStringLiteral("mnuDeclarante"))->isEnabled());
    Cerrar();
  }
}

TEST_F(FrmDecDatosTest, EnterMovesOnPressesAButtonAndBelongsToAnOpenList) {
  AbrirNuevo();
  // Return moves the focus forward as Tab does, from DNI to name to street type and then to the
  // picker button.
  Tecla(Qt::Key_Return);
  EXPECT_EQ(Foco(), "txtnombre");
  Tecla(Qt::Key_Return);
  EXPECT_EQ(Foco(), "txtvia");
  Tecla(Qt::Key_Return);
  EXPECT_EQ(Foco(), "cmdVia");
  Tecla(Qt::Key_Return);  // presses the picker: the list opens and keeps the focus
  EXPECT_TRUE(Lista("lstVia")->isVisible());
  EXPECT_EQ(Foco(), "lstVia");
  Tecla(Qt::Key_Down);
  // Down moves from the preselected "Calle" to the next item. Return takes that item: its code CJ
  // goes to the record and the box, and the focus skips the picker to the street box.
  Tecla(Qt::Key_Return);  // takes the item below "Calle"
  EXPECT_FALSE(Lista("lstVia")->isVisible());
  EXPECT_EQ(gDecDatos().VIA, "CJ");
  EXPECT_EQ(Caja("txtvia")->Text(), "CJ");
  EXPECT_EQ(Foco(), "txtdomicilio");
}

TEST_F(FrmDecDatosTest, TypingAndPastingPassTheKeyFilters) {
  AbrirNuevo();
  // The filter upper-cases letters and drops '#', so "alfa#" is left as "ALFA".
  Teclear("txtnombre", QStringLiteral("alfa#"));
  // A key that types a letter outside ASCII, as the keyboard sends it.
  QKeyEvent ene(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString::fromUtf8("ñ"));
  QApplication::sendEvent(C("txtnombre"), &ene);
  EXPECT_EQ(Caja("txtnombre")->Text(), QString::fromUtf8("ALFAÑ"));
  // The telephone box keeps only digits: "94a3" becomes "943".
  Teclear("txttelefono", QStringLiteral("94a3"));
  EXPECT_EQ(Caja("txttelefono")->Text(), "943");
  // Pasted text goes through the same filter. In "é-1 b\"c", the é and the quote are dropped, the
  // '-', digits and space are kept, and the letters are upper-cased, giving "-1 BC".
  QGuiApplication::clipboard()->setText(QString::fromUtf8("é-1 b\"c"));
  Teclear("txtdomicilio", QString());
  QTest::keySequence(C("txtdomicilio"), QKeySequence::Paste);
  EXPECT_EQ(Caja("txtdomicilio")->Text(), "-1 BC");
}

TEST_F(FrmDecDatosTest, TabWalksTheControlsInTheirOrderAndTypingStopsAtEachLimit) {
  // Guardar({}) stores a declarant with default values, so every box starts out filled.
  AbrirExistente(Guardar({}));
  // The read-only boxes are passed over: description, province name, the
  // municipality name of the home province and the two counts.
  const QStringList orden = {"txtnombre",    "txtvia",      "cmdVia",    "txtdomicilio", "txtnumero",
                             "txtletra",     "txtescalera", "txtpiso",   "txtmano",      "txtcodprov",
                             "cmdProvincia", "txtcodpos",   "txtcodmun", "cmdMunicipio", "txttelefono",
                             "cmdAceptar",   "cmdCancelar"};
  // ASSERT stops the test here, because a wrong starting focus would shift every entry of the
  // walk.
  ASSERT_EQ(Foco(), "txtdni");
  QStringList recorrido;
  // Tab is pressed once per expected stop, and the focus is recorded after each press.
  for (qsizetype i = 0; i < orden.size(); ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QApplication::processEvents();
    recorrido << Foco();
  }
  EXPECT_EQ(recorrido, orden);
  // Moving the focus through every box, each left unchanged, writes nothing.
  EXPECT_EQ(Escrituras(), escriturasAlAbrir_);

  // Each case types past the box's limit. Example: twelve digits typed into txtdni leave nine.
  const struct {
    const char* caja;
    const char* tecleado;
    const char* queda;
  } casos[] = {
      {"txtdni", "123456789012", "123456789"},
      {"txtnombre", "ABCDEFGHIJABCDEFGHIJABCDEFGHIJABCDEFGHIJXYZ",
       "ABCDEFGHIJABCDEFGHIJABCDEFGHIJABCDEFGHIJ"},
      {"txtvia", "AVE", "AV"},
      {"txtdomicilio", "ABCDEFGHIJABCDEFGHIJXYZ", "ABCDEFGHIJABCDEFGHIJ"},
      {"txtnumero", "1234567", "12345"},
      {"txtletra", "ABC", "AB"},
      {"txtescalera", "ABC", "AB"},
      {"txtpiso", "ABC", "AB"},
      {"txtmano", "ABCD", "ABC"},
      {"txtcodprov", "123", "12"},
      {"txtcodpos", "1234567", "12345"},
      {"txtcodmun", "12345", "123"},
      {"txttelefono", "9430000001", "943000000"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caja);
    const QString antes = Caja(c.caja)->Text();
    Teclear(c.caja, QString::fromLatin1(c.tecleado));
    EXPECT_EQ(Caja(c.caja)->Text(), QString::fromLatin1(c.queda));
    Caja(c.caja)->SetText(antes);  // left as it was, so that no look-up runs
  }
  // The name of a municipality outside the home province.
  Cerrar();
  // The declarant is stored in province 1, outside the home province, so the municipality name box
  // is the editable one and can be typed into.
  AbrirExistente(Guardar({.dni = "87654321X", .codprov = 1, .codpos = 1001, .codmun = 0, .nommun = "X"}));
  Teclear("txtnommun", QStringLiteral("ABCDEFGHIJABCDEFGHIJABCDEFGHIJ"));
  // Thirty letters are typed and twenty-five are kept.
  EXPECT_EQ(Caja("txtnommun")->Text(), "ABCDEFGHIJABCDEFGHIJABCDE");

  // The masks with which the numeric boxes show their values.
  const struct {
    const char* caja;
    const char* formato;
    int enteros;
  } mascaras[] = {
      {"txtnumero", "#####", 5}, {"txtcodprov", "00", 2},       {"txtcodpos", "00000", 5},
      {"txtcodmun", "###", 3},   {"txtnum430", "#,###,###", 7}, {"txtnum480", "#,###,###", 7},
  };
  // enteros counts integer digits, not separators: "#,###,###" gives 7.
  for (const auto& m : mascaras) {
    const auto* caja = Control<forms::CifraBox>(ventana_, m.caja);
    EXPECT_EQ(caja->formato(), m.formato) << m.caja;
    EXPECT_EQ(caja->enteros(), m.enteros) << m.caja;
  }
}

TEST_F(FrmDecDatosTest, CaptionsAreInTheLanguageOfTheProgram) {
  const struct {
    const char* control;
    const char* castellano;
    const char* euskera;
  } casos[] = {
      {"lblDatosDelDeclarante", "Datos del declarante", "Aitortzailearen datuak"},
      {"lbldni", "DNI", "NA"},
      {"lblnombre", "Razón social", "Sozietatearen izena"},
      {"lblvia", "Vía", "Kalea"},
      {"lbldomicilio", "Domicilio", "Helbidea"},
      {"lblnumero", "Nº", "Zk."},
      {"lblletra", "Letra", "Letra"},
      {"lblescalera", "Esc", "Esk."},
      {"lblpiso", "Piso", "Oina"},
      {"lblmano", "Mano", "Aldea"},
      {"lblprovincia", "Nombre de provincia", "Probintziaren izena"},
      {"lblcodpos", "Cód. Postal", "Posta kodea"},
      {"lblmunicipio", "Nombre del municipio", "Udalerriaren izena"},
      {"lbltelefonop", "Teléfono", "Telefonoa"},
      {"lblnum430", "Nº declaraciones contables", "Kontabilitate aitorpenen kop."},
      {"lblnum480", "Nº declaraciones informativas", "Aitorpen informatiboen kop."},
      {"cmdProvincia", "Provincia ...", "Probintzia ..."},
      {"cmdMunicipio", "Municipio ...", "Udalerria ..."},
      {"cmdVia", "...", "..."},
  };
  // Idioma 0 expects the castellano column. The other value expects the euskera column, following
  // the comparison below.
  for (const int16_t idioma : {0, 10000}) {
    SCOPED_TRACE(idioma);
    UsarIdioma(idioma);
    AbrirNuevo();
    for (const auto& c : casos) {
      const QWidget* w = C(c.control);
      // Each control listed is either a label or a button. Labels are read through QLabel, and the
      // rest through QAbstractButton.
      const QString texto = qobject_cast<const QLabel*>(w) != nullptr
                                ? qobject_cast<const QLabel*>(w)->text()
                                : qobject_cast<const QAbstractButton*>(w)->text();
      EXPECT_EQ(texto, QString::fromUtf8(idioma == 0 ? c.castellano : c.euskera)) << c.control;
    }
    EXPECT_EQ(ventana_->windowTitle(),
              QString::fromUtf8(idioma == 0 ? "Datos del declarante" : "Aitortzailearen datuak"));
    EXPECT_EQ(C("cmdAceptar")->toolTip(), QString::fromUtf8(idioma == 0 ? "Guardar datos del declarante"
                                                                        : "Gorde aitortzailearen datuak"));
    EXPECT_EQ(C("cmdCancelar")->toolTip(),
              QString::fromUtf8(idioma == 0 ? "Volver al menú principal" : "Itzuli menu nagusira"));
    // Checks the header of the first column of the province list.
    EXPECT_EQ(Lista("lstCodProv")->headerItem()->text(0),
              QString::fromUtf8(idioma == 0 ? "Provincia" : "Probintzia"));
    Cerrar();
  }
}

// -------------------------------------------------------------- the checks

TEST_F(FrmDecDatosTest, FailedCheckShowsItsMessageAndSendsTheFocusToItsBox) {
  // States that typing cannot reach (a code no list holds cannot be left in
  // its box) come from declarants stored as such.
  const int32_t sinProvincia = Guardar({.dni = "11111111H", .codprov = 0});
  // This declarant is in the home province with no municipality code. The other two have no
  // province, or a province outside the home one with neither municipality code nor name.
  const int32_t sinCodigoDeMunicipio = Guardar({.dni = "33333333P", .codprov = 20, .codmun = 0});
  const int32_t sinMunicipio = Guardar({.dni = "22222222J", .codprov = 1, .codpos = 1001, .codmun = 0});
  // A csco of 0 means a new declarant typed with the one change in cambios. Examples: "01001" does
  // not match province 20. "2001" has four digits. "20000" ends in three zeros. An empty box reads
  // as zero. "000000000" has nine digits but is zero.
  const struct {
    const char* caso;
    int32_t csco;  // 0: a new declarant typed
    std::map<std::string, QString> cambios;
    int16_t idioma;
    const char* texto;
    const char* titulo;
    const char* caja;
  } casos[] = {
      {"1",
       0,
       {{"txtdni", "12345678A"}},
       0,
       "El campo DNI-CIF es erróneo o carece de dígito de control.",
       "Datos del declarante",
       "txtdni"},
      {"2",
       0,
       {{"txtnombre", ""}},
       0,
       "La casilla Razón Social debe tener algún valor",
       "Datos del declarante",
       "txtnombre"},
      {"3",
       0,
       {{"txtdomicilio", ""}},
       0,
       "La casilla Domicilio debe tener algún valor",
       "Datos del declarante",
       "txtdomicilio"},
      {"4",
       sinProvincia,
       {},
       0,
       "La casilla Código de Provincia debe tener algún valor.",
       "Datos del declarante",
       "txtcodprov"},
      {"5",
       0,
       {{"txtcodpos", "01001"}},
       0,
       "El Código de Provincia y el Código Postal no coinciden",
       "Datos del declarante",
       "txtcodpos"},
      {"6",
       0,
       {{"txtcodpos", "2001"}},
       0,
       "El Código Postal debe ser un número de 5 cifras.",
       "Datos del declarante",
       "txtcodpos"},
      {"7",
       0,
       {{"txtcodpos", "20000"}},
       0,
       "Los tres últimos dígitos del Código Postal deben ser distintos de cero.",
       "Datos del declarante",
       "txtcodpos"},
      {"8",
       0,
       {{"txtcodpos", ""}},
       0,
       "El Código Postal debe ser distinto de cero.",
       "Datos del declarante",
       "txtcodpos"},
      {"9",
       sinCodigoDeMunicipio,
       {},
       0,
       "La casilla Código de Municipio debe tener algún valor.",
       "Datos del declarante",
       "txtcodmun"},
      {"10",
       sinMunicipio,
       {},
       0,
       "La casilla Municipio debe tener algún valor.",
       "Datos del declarante",
       "txtnommun"},
      {"11",
       0,
       {{"txttelefono", "12345678"}},
       0,
       "El Teléfono debe ser un número de 9 cifras",
       "Datos del declarante",
       "txttelefono"},
      {"12",
       0,
       {{"txttelefono", "000000000"}},
       0,
       "La casilla Teléfono debe tener algún valor.",
       "Datos del declarante",
       "txttelefono"},
      {"1 in Basque",
       0,
       {{"txtdni", "12345678A"}},
       10000,
       "NA-IFK eremua okerra da edo ez du kontrol digiturik",
       "Aitortzailearen datuak",
       "txtdni"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    UsarIdioma(c.idioma);
    // The row count is taken before accepting, to show that a refused accept adds no row.
    const int filas = Contar("SELECT COUNT(*) FROM T01_DECLARANTES");
    if (c.csco == 0) {
      AbrirNuevo();
      TeclearNuevo(c.cambios);
    } else {
      AbrirExistente(c.csco);
    }
    // The number of messages is taken before accepting, so the check below requires exactly one
    // new box. ASSERT is used because UltimoMensaje is dereferenced next.
    const qsizetype mensajes = responder_.boxes().size();
    Aceptar();
    ASSERT_EQ(responder_.boxes().size(), mensajes + 1);
    EXPECT_EQ(UltimoMensaje()->text, QString::fromUtf8(c.texto));
    EXPECT_EQ(UltimoMensaje()->title, QString::fromUtf8(c.titulo));
    EXPECT_EQ(UltimoMensaje()->flags, forms::vbExclamation);
    // A failed check moves the focus to the box it names, and the window stays open.
    EXPECT_EQ(Foco(), c.caja);
    EXPECT_TRUE(Abierto());
    // Neither the write counter nor the row count moves when a check fails.
    EXPECT_EQ(Escrituras(), escriturasAlAbrir_);
    EXPECT_EQ(Contar("SELECT COUNT(*) FROM T01_DECLARANTES"), filas);
    Cerrar();
  }
}

// ------------------------------------------------- storing and handing over

// gDecResumen with values that no ending writes, to see what each one sets.
void PrepararResumen() {
  // These marker values are ones no ending writes. Any field still holding 777, 55, "X", "DNI" or
  // "NOMBRE" afterwards shows that the ending left it alone.
  cDecResumen& r = gDecResumen();
  r.CSCO = 777;
  r.CSDE = 55;
  r.ENTRADA = QStringLiteral("X");
  r.DNI = QStringLiteral("DNI");
  r.NOMBRE = QStringLiteral("NOMBRE");
}

// Expected gDecResumen fields after an ending. A CSCO of -1 means the code of the newly stored
// row, found by its DNI.
struct Resumen {
  int32_t CSCO;  // -1: the new declarant's code
  int32_t CSDE;
  const char* ENTRADA;
  const char* DNI;
  const char* NOMBRE;
};

TEST_F(FrmDecDatosTest, EachEndingStoresAndHandsOverAsItShould) {
  const int32_t csco = Guardar({.dni = "87654321X", .nombre = "BETA"});
  enum Fin { AceptarCambiado, AceptarSinCambios, Cancelar, PicCancelar, Cierre };
  // Expected results, read from the table: storing sets all five fields, with "A" for a new
  // declarant and "P" for an existing one. An unchanged accept only sets CSDE to 0. Cancelling an
  // existing declarant sets CSDE and ENTRADA only. The close box sets nothing. A new declarant
  // never reaches the returns window unless it is stored, and an existing one always does.
  const struct {
    const char* caso;
    bool nuevo;
    Fin fin;
    Resumen resumen;
    int escrituras;
    bool aSusDeclaraciones;  // hands over to the returns window
  } casos[] = {
      // A new declarant reaches its returns with no return chosen.
      {"new, stored", true, AceptarCambiado, {-1, 0, "A", "12345678Z", "ALFA"}, 1, true},
      {"existing, stored", false, AceptarCambiado, {csco, 0, "P", "87654321X", "GAMMA"}, 1, true},
      {"existing, unchanged", false, AceptarSinCambios, {777, 0, "X", "DNI", "NOMBRE"}, 0, true},
      {"new, cancelled", true, Cancelar, {777, 55, "X", "DNI", "NOMBRE"}, 0, false},
      {"existing, cancelled", false, Cancelar, {777, 0, "P", "DNI", "NOMBRE"}, 0, true},
      {"existing, cancelled by the picture", false, PicCancelar, {777, 0, "P", "DNI", "NOMBRE"}, 0, true},
      {"new, close box", true, Cierre, {777, 55, "X", "DNI", "NOMBRE"}, 0, false},
      {"existing, close box", false, Cierre, {777, 55, "X", "DNI", "NOMBRE"}, 0, true},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    PrepararResumen();
    if (c.nuevo) {
      AbrirNuevo();
      TeclearNuevo();
    } else {
      // The "new" cases type all fields. The existing cases open the stored BETA declarant.
      AbrirExistente(csco);
      // Typing counts as a change even when it types the same text again:
      // the unchanged endings only pass through the boxes.
      if (c.fin == AceptarCambiado) Teclear("txtnombre", QStringLiteral("GAMMA"));
      // Focusing the street box leaves txtnombre, so the typed GAMMA is committed. In the
      // unchanged cases only the focus passes through.
      C("txtdomicilio")->setFocus(Qt::TabFocusReason);
    }
    switch (c.fin) {
      case AceptarCambiado:
      case AceptarSinCambios:
        Aceptar();
        break;
      case Cancelar:
        Raton(C("cmdCancelar"), Qt::LeftButton);
        break;
      case PicCancelar:
        QTest::mouseClick(C("Piccan"), Qt::LeftButton);
        break;
      case Cierre:
        // Closing the subwindow frame (the parent of the form) acts like its title-bar close box.
        Abierta<frmDecDatos>()->parentWidget()->close();
        break;
    }
    QApplication::processEvents();
    EXPECT_FALSE(Abierto());
    // No ending shows a message.
    EXPECT_TRUE(responder_.boxes().isEmpty());
    const cDecResumen& r = gDecResumen();
    const int32_t nuevo = Contar("SELECT T01_CSCO FROM T01_DECLARANTES WHERE T01_DNI = '12345678Z'");
    EXPECT_EQ(r.CSCO, c.resumen.CSCO == -1 ? nuevo : c.resumen.CSCO);
    EXPECT_EQ(r.CSDE, c.resumen.CSDE);
    EXPECT_EQ(r.ENTRADA, c.resumen.ENTRADA);
    EXPECT_EQ(r.DNI, c.resumen.DNI);
    EXPECT_EQ(r.NOMBRE, c.resumen.NOMBRE);
    // Exactly one write when something is stored, and none otherwise.
    EXPECT_EQ(Escrituras() - escriturasAlAbrir_, c.escrituras);
    EXPECT_EQ(Abierta<FrmDecResumen>() != nullptr, c.aSusDeclaraciones);
    // The returns window, if one opened, is closed so the main window is unlocked and the next
    // case starts from it.
    principal_->mdiArea()->closeAllSubWindows();
    QApplication::processEvents();
    // The main window is unlocked and counts the declarants again.
    EXPECT_TRUE(Principal().Accion(QStringLiteral("mnuDeclarante"))->isEnabled());
    // After the window closes, NUMDECLA matches the stored row count.
    EXPECT_EQ(gEntrada().NUMDECLA, Contar("SELECT COUNT(*) FROM T01_DECLARANTES"));
    // The new declarant is removed so the next "new" case can store 12345678Z again without
    // hitting the duplicate-DNI refusal.
    Sql("DELETE FROM T01_DECLARANTES WHERE T01_DNI = '12345678Z'");
  }
  // Only the "existing, stored" case typed GAMMA, and the later cancels and closes did not undo
  // it.
  EXPECT_EQ(LeerTexto("SELECT T01_NOMBRE FROM T01_DECLARANTES WHERE T01_CSCO = ?1", {csco}), "GAMMA");
}

TEST_F(FrmDecDatosTest, ClosingTheMainWindowOverAnExistingDeclarantEndsTheProgram) {
  const int32_t csco = Guardar({});
  PrepararResumen();
  AbrirExistente(csco);
  Teclear("txtnombre", QStringLiteral("GAMMA"));
  // Closing the main window while an edit is pending asks for the program to end. It closes the
  // subwindows, hands nothing over and writes nothing.
  principal_->close();
  QApplication::processEvents();
  EXPECT_TRUE(TerminacionPedida().has_value());
  EXPECT_TRUE(principal_->mdiArea()->subWindowList().isEmpty());
  EXPECT_EQ(gDecResumen().ENTRADA, "X");  // nothing handed over
  EXPECT_EQ(Escrituras(), escriturasAlAbrir_);
}

TEST_F(FrmDecDatosTest, NewDeclarantIsStoredAsTyped) {
  AbrirNuevo();
  TeclearNuevo();
  Teclear("txtnumero", QStringLiteral("12"));
  Teclear("txtletra", QStringLiteral("b"));
  Teclear("txtpiso", QStringLiteral("3"));
  Aceptar();
  ASSERT_FALSE(Abierto());
  // In SQLite, || with a NULL gives NULL, so matching the whole string also proves no column is
  // NULL.
  const std::string sql =
      "SELECT T01_DNI || '|' || T01_NOMBRE || '|' || T01_VIA || '|' || T01_DOMICILIO || '|' || T01_NUMERO || "
      "'|' || T01_LETRA || '|' || T01_PISO || '|' || T01_CODPROV || '|' || T01_CODPOS || '|' || T01_CODMUN "
      "|| "
      "'|' || T01_NOMMUN || '|' || T01_TELEFONO || '|' || T01_NUM430 || '|' || T01_NUM480 FROM "
      "T01_DECLARANTES";
  // In this expected row, the letter "b" is stored upper-cased, the municipality name is empty for
  // the home province, and both counts are stored as 0.0.
  EXPECT_EQ(LeerTexto(sql), "12345678Z|ALFA|CL|MAYOR|12|B|3|20|20001|5||943000000|0.0|0.0");
}

TEST_F(FrmDecDatosTest, RefusedStorageShowsWhyAndKeepsTheWindow) {
  // Both DNIs are stored first. The new declarant in the first case and the changed declarant a in
  // the second then collide with 87654321X.
  const int32_t a = Guardar({.dni = "12345678Z", .nombre = "A"});
  Guardar({.dni = "87654321X", .nombre = "B"});
  const struct {
    const char* caso;
    int32_t csco;
    const char* dni;
    const char* texto;
  } casos[] = {
      {"new with a stored tax number", 0, "87654321X",
       "No se puede dar de alta al nuevo declarante. Ya existe un declarante con ese nuevo DNI"},
      {"changed to another's tax number", a, "87654321X",
       "Ya existe un declarante con ese DNI, no se pueden modificar los datos"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    PrepararResumen();
    if (c.csco == 0) {
      AbrirNuevo();
      TeclearNuevo({{"txtdni", QString::fromLatin1(c.dni)}});
    } else {
      AbrirExistente(c.csco);
      Teclear("txtdni", QString::fromLatin1(c.dni));
    }
    Aceptar();
    ASSERT_NE(UltimoMensaje(), nullptr);
    EXPECT_EQ(UltimoMensaje()->text, c.texto);
    EXPECT_EQ(UltimoMensaje()->title, "Datos del declarante");
    EXPECT_EQ(UltimoMensaje()->flags, forms::vbExclamation);
    EXPECT_TRUE(Abierto());
    EXPECT_EQ(Escrituras(), escriturasAlAbrir_);
    // The marker values are unchanged, so a refused store hands nothing over.
    EXPECT_EQ(gDecResumen().CSCO, 777);
    EXPECT_EQ(gDecResumen().ENTRADA, "X");
    Cerrar();
  }
}

TEST_F(FrmDecDatosTest, StoredDeclarantsAcceptedUnchangedWriteNothingAndShowNothing) {
  const struct {
    const char* caso;
    FilaDeclarante fila;
  } casos[] = {
      {"postal code with a leading zero", {.codprov = 1, .codpos = 1001, .codmun = 0, .nommun = "VITORIA"}},
      {"street longer than the box",
       {.domicilio = "CALLE DE LA ESTACION DEL NORTE", .num430 = 2, .num480 = 1}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    // Each case starts with only its own declarant stored.
    Sql("DELETE FROM T01_DECLARANTES");
    const int32_t csco = Guardar(c.fila);
    AbrirExistente(csco);
    // The stored street is shown in full, even though typing stops at twenty characters.
    EXPECT_EQ(Caja("txtdomicilio")->Text(), QString::fromStdString(c.fila.domicilio));
    // Every box entered and left as it was.
    for (const char* caja : {"txtnombre", "txtvia", "txtdomicilio", "txtnumero", "txtcodprov", "txtcodpos",
                             "txtnommun", "txtcodmun", "txttelefono"}) {
      // Read-only boxes are skipped here, as Tab skips them. Which boxes these are depends on the
      // province.
      if (forms::TabStop(C(caja))) C(caja)->setFocus(Qt::TabFocusReason);
    }
    Aceptar();
    EXPECT_TRUE(responder_.boxes().isEmpty());
    EXPECT_FALSE(Abierto());
    EXPECT_EQ(Escrituras(), escriturasAlAbrir_);
    // CSDE is set to 0 even when nothing changed.
    EXPECT_EQ(gDecResumen().CSDE, 0);
  }
}

TEST_F(FrmDecDatosTest, AChangeMadeOnlyByPickingIsStored) {
  const int32_t csco = Guardar({.via = "CL"});
  AbrirExistente(csco);
  // The picker opens the list with the item that matches the description already shown.
  Raton(C("cmdVia"), Qt::LeftButton);
  ASSERT_TRUE(Lista("lstVia")->isVisible());
  EXPECT_EQ(Lista("lstVia")->currentItem()->text(0), "Calle");  // the description preselects
  QTest::keyClicks(Lista("lstVia"), QStringLiteral("pa"));      // type-ahead, upper-cased by the filter
  EXPECT_EQ(Lista("lstVia")->currentItem()->text(0), "Parque");
  // Return takes Parque. Its code PQ goes to the box and the description to txtviaaux, with no
  // typing in either box.
  Tecla(Qt::Key_Return);
  EXPECT_EQ(Caja("txtvia")->Text(), "PQ");
  EXPECT_EQ(Caja("txtviaaux")->Text(), "Parque");
  Aceptar();
  EXPECT_FALSE(Abierto());
  // A change made only through the list counts as a change and is stored.
  EXPECT_EQ(LeerTexto("SELECT T01_VIA FROM T01_DECLARANTES WHERE T01_CSCO = ?1", {csco}), "PQ");
}

TEST_F(FrmDecDatosTest, APictureClickCommitsTheFocusedBoxFirst) {
  const int32_t csco = Guardar({.nombre = "BETA"});
  AbrirExistente(csco);
  // GAMMA is typed but the box is not left, so this only stores if the picture click commits the
  // focused box before accepting.
  Teclear("txtnombre", QStringLiteral("GAMMA"));
  QTest::mouseClick(C("PicAce"), Qt::LeftButton);
  EXPECT_FALSE(Abierto());
  EXPECT_EQ(LeerTexto("SELECT T01_NOMBRE FROM T01_DECLARANTES WHERE T01_CSCO = ?1", {csco}), "GAMMA");
}

// ---------------------------------------------------- look-ups and pick lists

// The record's fields a look-up writes.
struct Provincia {
  const char* CODPROV;
  const char* NOMPROV;
  const char* CODMUN;
  const char* NOMMUN;
};

TEST_F(FrmDecDatosTest, TypedCodesAreLookedUpOnLeavingTheirBox) {
  // The stored declarant has street type CL and municipality 5 of the home province. Each case
  // starts from this declarant in a fresh window.
  const int32_t csco = Guardar({.via = "CL", .codprov = 20, .codmun = 5, .nommun = ""});
  const struct {
    const char* caso;
    const char* caja;
    const char* tecleado;
    const char* lista;        // the list that opens, or none
    const char* cajaDespues;  // the box's text once left
    const char* descripcion;  // the description box
    const char* campo;        // VIA, CODPROV or CODMUN afterwards
    bool municipioEditable;
  } casos[] = {
      {"street type in small letters", "txtvia", "av", nullptr, "AV", "Avenida", "AV", true},
      {"unknown street type", "txtvia", "ZZ", "lstVia", "ZZ", "", "CL", true},
      {"province 1", "txtcodprov", "1", nullptr, "01", "ÁLAVA", "01", false},
      {"province 01", "txtcodprov", "01", nullptr, "01", "ÁLAVA", "01", false},
      {"province 00", "txtcodprov", "00", "lstCodProv", "", "", "20", true},
      {"unknown province", "txtcodprov", "99", "lstCodProv", "99", "", "20", true},
      {"municipality 8", "txtcodmun", "8", nullptr, "8", "Arrietabeitia", "8", true},
      {"unknown municipality", "txtcodmun", "2", "lstCodMun", "2", "", "5", true},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    AbrirExistente(csco);
    Teclear(c.caja, QString::fromUtf8(c.tecleado));
    Tecla(Qt::Key_Tab);
    // Only the list named by the case may be visible, and none when the look-up found the code.
    for (const char* lista : {"lstVia", "lstCodProv", "lstCodMun"})
      EXPECT_EQ(Lista(lista)->isVisible(), c.lista != nullptr && std::string(c.lista) == lista) << lista;
    // While a list is open, the data frame and the button frame are both disabled.
    EXPECT_EQ(C("FraDatos")->isEnabled(), c.lista == nullptr);
    EXPECT_EQ(C("fraBotones")->isEnabled(), c.lista == nullptr);
    if (c.lista != nullptr) {
      EXPECT_EQ(Foco(), c.lista);
      // An unknown code has no match, so the list opens at its first item.
      EXPECT_EQ(Lista(c.lista)->currentItem(), Lista(c.lista)->topLevelItem(0));
    }
    EXPECT_EQ(Caja(c.caja)->Text(), QString::fromUtf8(c.cajaDespues));
    const cDecDatos& d = gDecDatos();
    const std::string caja = c.caja;
    const char* descripcion = caja == "txtvia"       ? "txtviaaux"
                              : caja == "txtcodprov" ? "txtnomprov"
                                                     : "txtnommun";
    EXPECT_EQ(Caja(descripcion)->Text(), QString::fromUtf8(c.descripcion));
    const QString campo = caja == "txtvia" ? d.VIA : caja == "txtcodprov" ? d.CODPROV : d.CODMUN;
    EXPECT_EQ(campo, QString::fromUtf8(c.campo));
    EXPECT_EQ(Caja("txtcodmun")->isReadOnly(), !c.municipioEditable);
    // isEnabledTo(FraDatos) checks the button's own state, which a disabled frame would otherwise
    // hide.
    EXPECT_EQ(C("cmdMunicipio")->isEnabledTo(C("FraDatos")), c.municipioEditable);
    // Taking a province clears the record's municipality code and name.
    if (caja == "txtcodprov" && c.lista == nullptr) {
      EXPECT_EQ(d.NOMPROV, QString::fromUtf8(c.descripcion));
      EXPECT_EQ(d.CODMUN, "");
      EXPECT_EQ(d.NOMMUN, "");
    }
    Cerrar();
  }
}

TEST_F(FrmDecDatosTest, AnOpenListHoldsTheFocusUntilEscOrAPick) {
  const int32_t csco = Guardar({.via = "CL"});
  AbrirExistente(csco);
  Teclear("txtvia", QStringLiteral("ZZ"));
  Tecla(Qt::Key_Tab);
  ASSERT_EQ(Foco(), "lstVia");

  // Neither Tab nor a click reaches a box or a button.
  Tecla(Qt::Key_Tab);
  EXPECT_EQ(Foco(), "lstVia");
  Raton(C("txtnombre"), Qt::LeftButton);
  EXPECT_EQ(Foco(), "lstVia");
  Raton(C("cmdCancelar"), Qt::LeftButton);
  EXPECT_TRUE(Abierto());
  EXPECT_EQ(Foco(), "lstVia");

  // Esc: back to the code box, nothing written; leaving it again reopens the list.
  Tecla(Qt::Key_Escape);
  EXPECT_FALSE(Lista("lstVia")->isVisible());
  EXPECT_TRUE(C("FraDatos")->isEnabled());
  EXPECT_EQ(Foco(), "txtvia");
  // Esc leaves the record's VIA at CL, the value before typing.
  EXPECT_EQ(gDecDatos().VIA, "CL");
  Tecla(Qt::Key_Tab);
  EXPECT_EQ(Foco(), "lstVia");

  // A double click takes the item.
  QTreeWidget* lista = Lista("lstVia");
  QTreeWidgetItem* item = lista->topLevelItem(1);
  const QPoint punto = lista->visualItemRect(item).center();
  // The first click selects the item and the double click then takes it. The focus moves past the
  // picker to the street box.
  QTest::mouseClick(lista->viewport(), Qt::LeftButton, Qt::NoModifier, punto);
  QTest::mouseDClick(lista->viewport(), Qt::LeftButton, Qt::NoModifier, punto);
  EXPECT_FALSE(lista->isVisible());
  EXPECT_EQ(gDecDatos().VIA, forms::ListView::ItemKey(item));
  EXPECT_EQ(Foco(), "txtdomicilio");
}

TEST_F(FrmDecDatosTest, HomeProvinceAgainLeavesTheMunicipalityToPick) {
  const int32_t csco = Guardar({.codprov = 1, .codpos = 1001, .codmun = 0, .nommun = "VITORIA"});
  AbrirExistente(csco);
  // The declarant moves from province 1 back to the home province 20. The old name VITORIA is
  // dropped, and the code box becomes the editable one, left empty.
  Teclear("txtcodprov", QStringLiteral("20"));
  Tecla(Qt::Key_Tab);
  const cDecDatos& d = gDecDatos();
  EXPECT_EQ(d.CODPROV, "20");
  EXPECT_EQ(d.NOMPROV, "ARBELIA");
  EXPECT_EQ(d.NOMMUN, "");
  EXPECT_FALSE(Caja("txtcodmun")->isReadOnly());
  EXPECT_EQ(Caja("txtcodmun")->Text(), "");
  EXPECT_EQ(Caja("txtnommun")->Text(), "");

  // Leaving the empty municipality code opens its list; a pick writes the
  // code without leading zeros and keeps the name out of the record.
  C("txtcodmun")->setFocus(Qt::TabFocusReason);
  Tecla(Qt::Key_Tab);
  ASSERT_EQ(Foco(), "lstCodMun");
  // Down moves from the first item to the second, which has code 3. Its name is shown in the box
  // but NOMMUN stays empty, and the focus jumps to the telephone.
  Tecla(Qt::Key_Down);
  Tecla(Qt::Key_Return);
  EXPECT_EQ(d.CODMUN, "3");
  EXPECT_EQ(d.NOMMUN, "");
  EXPECT_EQ(Caja("txtcodmun")->Text(), "3");
  EXPECT_EQ(Caja("txtnommun")->Text(), QString::fromUtf8("Albéniz de Suso"));
  EXPECT_EQ(Foco(), "txttelefono");

  // Picking the province list preselects the province shown.
  Raton(C("cmdProvincia"), Qt::LeftButton);
  ASSERT_EQ(Foco(), "lstCodProv");
  EXPECT_EQ(Lista("lstCodProv")->currentItem()->text(0), "ARBELIA");
  // Taking ARBELIA, the province already shown, keeps the municipality code 3 just picked.
  Tecla(Qt::Key_Return);
  EXPECT_EQ(d.CODMUN, "3");
  EXPECT_EQ(d.NOMMUN, "");
  EXPECT_EQ(Foco(), "txtcodpos");
}

TEST_F(FrmDecDatosTest, AListOpensAtItsFirstItemWithoutAMatchAndNeverWithoutRows) {
  // A name typed for another province, kept with the home province.
  const int32_t csco = Guardar({.via = "CL", .codprov = 20, .codmun = 0, .nommun = "XYZ"});
  AbrirExistente(csco);
  ASSERT_EQ(Caja("txtnommun")->Text(), "XYZ");
  Raton(C("cmdMunicipio"), Qt::LeftButton);
  ASSERT_TRUE(Lista("lstCodMun")->isVisible());
  EXPECT_EQ(Lista("lstCodMun")->currentItem(), Lista("lstCodMun")->topLevelItem(0));
  Tecla(Qt::Key_Escape);
  // Esc keeps the stored name XYZ.
  EXPECT_EQ(gDecDatos().NOMMUN, "XYZ");
  Cerrar();

  // A reference table without rows gives a list without items, which never opens.
  {
    // The street types are deleted from the reference database. The braces end lec's lifetime
    // before the window is opened again.
    dao::Database lec(gMdbLec.toStdString(), dao::Database::Mode::ReadWrite);
    lec.execute("DELETE FROM T07_SIGLASVIA");
  }
  AbrirExistente(csco);
  // With no rows, the list has no items, and the stored CL gets no description.
  EXPECT_EQ(Lista("lstVia")->Count(), 0);
  EXPECT_EQ(Caja("txtviaaux")->Text(), "");
  Raton(C("cmdVia"), Qt::LeftButton);
  // The picker does nothing: the list stays hidden, the frame stays enabled and the focus stays on
  // the button.
  EXPECT_FALSE(Lista("lstVia")->isVisible());
  EXPECT_TRUE(C("FraDatos")->isEnabled());
  EXPECT_EQ(Foco(), "cmdVia");
  Teclear("txtvia", QStringLiteral("AV"));
  // With an empty list the typed AV is not taken, VIA stays CL and no list opens.
  Tecla(Qt::Key_Tab);
  EXPECT_FALSE(Lista("lstVia")->isVisible());
  EXPECT_EQ(gDecDatos().VIA, "CL");
  EXPECT_EQ(Foco(), "cmdVia");
}

TEST_F(FrmDecDatosTest, TheMouseOnCancelSkipsTheLookUpOnlyWhileTheLeftButtonIsDown) {
  const int32_t csco = Guardar({.via = "CL"});
  PrepararResumen();

  // Left press: the unknown code is not looked up; the release cancels.
  AbrirExistente(csco);
  Teclear("txtvia", QStringLiteral("ZZ"));
  // The false argument leaves the left button held. The release is sent separately below.
  Raton(C("cmdCancelar"), Qt::LeftButton, false);
  // While the left button is down on Cancel, leaving txtvia does not run the look-up, so no list
  // opens.
  EXPECT_FALSE(Lista("lstVia")->isVisible());
  EXPECT_EQ(Foco(), "cmdCancelar");
  QWindow* w = principal_->windowHandle();
  // The centre of the button is mapped from global coordinates into the main window's coordinates,
  // where the release is delivered.
  const QPoint punto = w->mapFromGlobal(C("cmdCancelar")->mapToGlobal(C("cmdCancelar")->rect().center()));
  QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, punto);
  QApplication::processEvents();
  EXPECT_FALSE(Abierto());
  // The release on the button cancels: ENTRADA becomes "P" as in the existing-cancel ending, and
  // the unknown ZZ never reaches VIA.
  EXPECT_EQ(gDecResumen().ENTRADA, "P");
  EXPECT_EQ(gDecDatos().VIA, "CL");

  // Right press: the look-up runs and its list opens.
  AbrirExistente(csco);
  Teclear("txtvia", QStringLiteral("ZZ"));
  // A right press does not skip the look-up, so the list opens and the window stays open.
  Raton(C("cmdCancelar"), Qt::RightButton);
  EXPECT_TRUE(Lista("lstVia")->isVisible());
  EXPECT_TRUE(Abierto());
  Tecla(Qt::Key_Escape);

  // Left press released off the button: no cancel, and the skipped look-up runs.
  Teclear("txtvia", QStringLiteral("ZZ"));
  Raton(C("cmdCancelar"), Qt::LeftButton, false);
  EXPECT_FALSE(Lista("lstVia")->isVisible());
  const QPoint fuera = w->mapFromGlobal(C("txtnombre")->mapToGlobal(C("txtnombre")->rect().center()));
  // The press is released over the name box, off the button. Cancel is not pressed, and the
  // look-up that was held back runs and opens the list.
  QTest::mouseMove(w, fuera);
  QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, fuera);
  QApplication::processEvents();
  EXPECT_TRUE(Abierto());
  EXPECT_TRUE(Lista("lstVia")->isVisible());

  // The later look-ups run as before.
  Tecla(Qt::Key_Escape);
  // After the skip ends, a normal leave looks the code up again: "av" becomes AV.
  Teclear("txtvia", QStringLiteral("av"));
  Tecla(Qt::Key_Tab);
  EXPECT_EQ(gDecDatos().VIA, "AV");
}

}  // namespace
