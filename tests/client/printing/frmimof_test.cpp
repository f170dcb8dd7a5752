// The print options dialog, opened as the returns window opens it and
// driven through its controls: the options and their looks, the date checks,
// the copies printed and their order, the failures of a run, and the
// hand-over back however the dialog closes.
#include "printing/frmimof.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <memory>

#include "client/ventanas_util.h"
#include "dao/dao.h"
#include "forms/clock.h"
#include "forms/imagelist.h"
#include "forms/picturebutton.h"
#include "ground/centrada.h"
#include "ground/ventanas.h"
#include "impresion_fixture.h"
#include "printing/cimof.h"
#include "returns/cdatos430.h"
#include "returns/cdecresumen.h"
#include "shell/mdizelvar.h"

using forms::PageOperation;

namespace {

using Conductor = std::function<void(QDialog&)>;

// A click near the left end, where an option's or a tick box's mark is.
void Clic(const QDialog& d, const char* nombre) {
  // The click lands 6 pixels in and halfway down, on the mark rather than on the text.
  QAbstractButton* b = Control<QAbstractButton>(d, nombre);
  QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));
}

// Types a date into the box as the user does: everything erased, then the digits.
void EscribirFecha(const QDialog& d, const QString& digitos) {
  auto* caja = Control<QLineEdit>(d, "txtFechaPresentacion");
  // Focus first, so the keys reach the box as typing does.
  caja->setFocus();
  caja->selectAll();
  // Select all and then backspace empties the box whatever it held; with empty digits it stays
  // that way, which the empty-box date case relies on.
  QTest::keyClick(caja, Qt::Key_Backspace);
  // The cursor goes back to the start without selecting, so the digits go in from the first
  // position.
  caja->home(false);
  QTest::keyClicks(caja, digitos);
}

// The copy label a printed page carries: the picture at the right margin.
QPixmap Etiqueta(const forms::PrintedDocument& d) {
  // The first picture recorded with x1 past 190 is the label; none found gives a null pixmap,
  // whose image matches no real label.
  for (const PageOperation& op : d.operations)
    if (op.kind == PageOperation::Picture && op.x1 > 190) return op.picture;
  return QPixmap();
}

class FrmImOfTest : public ImpresionTest {
 protected:
  // The clock is fixed at 31 January 2005, 10:00, so the date the dialog proposes is known; the
  // first test checks it in both orders.
  FrmImOfTest() : reloj_(QDateTime(QDate(2005, 1, 31), QTime(10, 0))) {
    UsarIdioma(0);
    // One declarant, one 430 return of 2004, period 11, for it, and that return's amounts, each
    // row linked by the id the previous insert returned. BASETOT 1234567 is what later appears on
    // the page as 12.345,67.
    csco_ = Insertar(
        "INSERT INTO T01_DECLARANTES (T01_DNI, T01_NOMBRE, T01_DOMICILIO, T01_CODPROV, T01_CODMUN, "
        "T01_CODPOS) "
        "VALUES ('12345678Z', 'ALFA S.A.', 'MAYOR', 20, 5, 20001)");
    csde_ = Insertar(
        "INSERT INTO T02_COMUNDECLA (T02_CSCO, T02_EJERCICIO, T02_PERIODICIDAD, T02_PERIODO, T02_MODELO, "
        "T02_TIPOLOGIA) VALUES (?1, 2004, 1, 11, '430', 1)",
        {csco_});
    Insertar(
        "INSERT INTO T03_430DECLA (T03_CSDE, T03_BASETOT, T03_TIPOTOT, T03_CUOTATOT) VALUES (?1, 1234567, 6, "
        "74074)",
        {csde_});
    // Made after the rows exist and before any dialog, because the menu-lock and hand-back checks
    // read this window.
    principal_ = std::make_unique<MDIZelvar>();
    // As the returns window leaves things before it opens the dialog.
    cDecResumen& r = gDecResumen();
    // Both the summary and the print options name the same declarant and return; tests that print
    // another return change gImOf, and gDecResumen too where the file names depend on it.
    r.CSCO = csco_;
    r.CSDE = csde_;
    r.EJERCICIO = 2004;
    r.PERIODICIDAD = 1;
    r.PERIODO = 11;
    r.MODELO = QStringLiteral("430");
    gImOf().CSCO = csco_;
    gImOf().CSDE = csde_;
    gImOf().MODELO = QStringLiteral("430");
  }

  // Override cursors stack, and a run that stops part way could leave one set; popping them all
  // keeps a wait cursor from reaching the next test.
  ~FrmImOfTest() override {
    while (QApplication::overrideCursor() != nullptr) QApplication::restoreOverrideCursor();
  }

  // Each call opens its own read-write connection and returns that statement's last insert id, cut
  // to 32 bits; callers that run an UPDATE ignore it.
  int32_t Insertar(const char* sql, const std::vector<automation::Variant>& parametros = {}) const {
    dao::Database db(tablas_.mod(), dao::Database::Mode::ReadWrite);
    db.execute(sql, parametros);
    return static_cast<int32_t>(db.lastInsertId());
  }

  // Opens the dialog as the returns window does and works it with `conductor`.
  bool Abrir(Conductor conductor) {
    // The conductor is queued before the dialog opens, so when MostrarFrmImOf shows it modally the
    // conductor acts in place of the user. The result is MostrarFrmImOf's: true in the runs that
    // printed, false on Cancel or when the return cannot be loaded.
    respuestas_.queueModal(std::move(conductor));
    return MostrarFrmImOf();
  }

  bool MenusBloqueados() const { return ::MenusBloqueados(*principal_); }
  // The dialog handed back to the returns window (closed by the test).
  bool EnElResumen() const { return DevueltoAlResumen(*principal_); }

  // The messages shown, as "title|text".
  QStringList Mensajes() const {
    // In the order shown, across the whole test, not only the last dialog.
    QStringList m;
    for (const forms::MsgBoxCall& c : respuestas_.boxes()) m << c.title + u'|' + c.text;
    return m;
  }

  forms::TestClock reloj_;
  std::unique_ptr<MDIZelvar> principal_;
  int32_t csco_ = 0;
  int32_t csde_ = 0;
};

// The window title is "Imprimir" in both languages; only the controls' texts change.
TEST_F(FrmImOfTest, TheDialogOpensWithItsCaptionsDefaultsAndTabOrder) {
  for (int16_t idioma : {int16_t{0}, int16_t{10000}}) {
    SCOPED_TRACE(idioma);
    UsarIdioma(idioma);
    const bool euskera = idioma != 0;
    Abrir([&](QDialog& d) {
      EXPECT_EQ(d.objectName(), QStringLiteral("FrmImOf"));
      EXPECT_EQ(d.windowTitle(), QStringLiteral("Imprimir"));
      EXPECT_TRUE(MenusBloqueados());
      const struct {
        const char* control;
        const char* castellano;
        const char* euskera;
      } textos[] = {
          {"optTipoImpreso(0)", "Oficial", "Ofiziala"},
          {"optTipoImpreso(1)", "Borrador", "Zirriborroa"},
          {"chkCopiaInteresado", "Copia interesado", "Interesatuaren kopia"},
          {"chkCopiaAdministracion", "Copia administración", "Administrazioaren kopia"},
          {"btnOpcionesImpresora", "&Opciones impresora", "&Inprimagailuaren aukerak"},
          {"btnAceptar", "  &Aceptar", "  &Ados"},
          {"btnCancelar", "  &Cancelar", "  &Utzi"},
      };
      for (const auto& t : textos)
        EXPECT_EQ(Control<QAbstractButton>(d, t.control)->text(),
                  QString::fromUtf8(euskera ? t.euskera : t.castellano))
            << t.control;
      EXPECT_EQ(Control<QGroupBox>(d, "frameTipoImpreso")->title(),
                euskera ? QStringLiteral("Inprimaki mota") : QStringLiteral("Tipo de impreso"));
      EXPECT_EQ(Control<QGroupBox>(d, "fraDestinatario")->title(),
                euskera ? QStringLiteral("Hartzailea") : QStringLiteral("Destinatario"));
      EXPECT_EQ(Control<QGroupBox>(d, "fraFechaDePresentacion")->title(),
                euskera ? QStringLiteral("Aurkezpen data") : QStringLiteral("Fecha de presentación"));
      EXPECT_EQ(Control<QAbstractButton>(d, "btnAceptar")->toolTip(),
                euskera ? QStringLiteral("Inprimatu") : QStringLiteral("Imprimir"));
      EXPECT_EQ(
          Control<QAbstractButton>(d, "btnCancelar")->toolTip(),
          euskera ? QStringLiteral("Joan aurreko pantailara") : QStringLiteral("Ir a la pantalla anterior"));
      // The printer options button repeats its own text as its tooltip, whatever the language.
      EXPECT_EQ(Control<QAbstractButton>(d, "btnOpcionesImpresora")->toolTip(),
                Control<QAbstractButton>(d, "btnOpcionesImpresora")->text());

      // Official, both copies, today's date in the language's order.
      EXPECT_TRUE(Control<QRadioButton>(d, "optTipoImpreso(0)")->isChecked());
      EXPECT_TRUE(Control<QCheckBox>(d, "chkCopiaInteresado")->isChecked());
      EXPECT_TRUE(Control<QCheckBox>(d, "chkCopiaAdministracion")->isChecked());
      // The same fixed day, day first in Spanish and year first in Basque.
      EXPECT_EQ(Control<QLineEdit>(d, "txtFechaPresentacion")->displayText(),
                euskera ? QStringLiteral("2005/01/31") : QStringLiteral("31/01/2005"));
      EXPECT_TRUE(Control<QAbstractButton>(d, "btnAceptar")->isEnabled());
      // Picture 11 is the enabled look of Accept's picture; picture 12 is its disabled look,
      // checked further down.
      EXPECT_EQ(Control<QLabel>(d, "PicAce")->pixmap().toImage(), forms::ImgBotones().picture(11).toImage());

      // Tab order, first to last.
      const char* orden[] = {
          "optTipoImpreso(0)",    "optTipoImpreso(1)", "chkCopiaInteresado", "chkCopiaAdministracion",
          "btnOpcionesImpresora", "btnAceptar",        "btnCancelar",        "txtFechaPresentacion"};
      // Walks the focus chain from the first option, skipping widgets that take no focus or are
      // hidden, so only these eight are compared; the date box comes last, after Cancel.
      QWidget* w = Control<QWidget>(d, orden[0]);
      for (const char* siguiente : orden) {
        EXPECT_EQ(w->objectName(), QLatin1String(siguiente));
        w = w->nextInFocusChain();
        while (w->focusPolicy() == Qt::NoFocus || !w->isVisibleTo(&d)) w = w->nextInFocusChain();
      }
      // Cancel ends the modal so the next language opens a fresh dialog.
      Clic(d, "btnCancelar");
    });
  }
}

TEST_F(FrmImOfTest, TheOptionsAndTheirLooks) {
  Abrir([&](QDialog& d) {
    auto* oficial = Control<QRadioButton>(d, "optTipoImpreso(0)");
    auto* interesado = Control<QCheckBox>(d, "chkCopiaInteresado");
    auto* administracion = Control<QCheckBox>(d, "chkCopiaAdministracion");
    auto* aceptar = Control<QPushButton>(d, "btnAceptar");
    auto* picAce = Control<forms::PictureButton>(d, "PicAce");

    // Draft: both copies cleared and locked; Accept stays.
    Clic(d, "optTipoImpreso(1)");
    EXPECT_FALSE(oficial->isChecked());
    EXPECT_FALSE(interesado->isChecked() || administracion->isChecked());
    EXPECT_FALSE(interesado->isEnabled() || administracion->isEnabled());
    EXPECT_TRUE(aceptar->isEnabled());
    // The dialog writes each choice into gImOf as it changes: draft is "B" and a cleared copy is
    // empty.
    EXPECT_EQ(gImOf().TIPOIMP, QStringLiteral("B"));
    EXPECT_EQ(gImOf().COPIAINT, QString());

    // Official again ticks both copies again.
    Clic(d, "optTipoImpreso(0)");
    EXPECT_TRUE(interesado->isChecked() && administracion->isChecked());
    EXPECT_TRUE(interesado->isEnabled() && administracion->isEnabled());

    // Both copies cleared: Accept off, button and picture.
    Clic(d, "chkCopiaInteresado");
    EXPECT_EQ(gImOf().COPIAINT, QString());
    EXPECT_TRUE(aceptar->isEnabled());
    Clic(d, "chkCopiaAdministracion");
    EXPECT_EQ(gImOf().COPIAADM, QString());
    EXPECT_FALSE(aceptar->isEnabled());
    EXPECT_FALSE(picAce->isEnabled());
    EXPECT_EQ(picAce->pixmap().toImage(), forms::ImgBotones().picture(12).toImage());
    // A disabled picture ignores the click, so the dialog stays open.
    QTest::mouseClick(picAce, Qt::LeftButton);  // does nothing
    EXPECT_TRUE(d.isVisible());

    Clic(d, "chkCopiaAdministracion");
    EXPECT_TRUE(aceptar->isEnabled());
    EXPECT_EQ(picAce->pixmap().toImage(), forms::ImgBotones().picture(11).toImage());

    // The printer options open the platform's printer dialog.
    QTest::mouseClick(Control<QLabel>(d, "picimp"), Qt::LeftButton);
    EXPECT_EQ(respuestas_.printerDialogs(), 1);
    Clic(d, "btnCancelar");
  });
  // Nothing was printed, since the dialog was only cancelled.
  EXPECT_TRUE(Documentos().isEmpty());
}

// Copies come out administration first, then the declarant's; draft prints one draft copy, and
// going back to official restores both.
TEST_F(FrmImOfTest, TheCopiesPrintedInTheirOrder) {
  const struct {
    const char* caso;
    std::vector<const char*> clics;
    std::vector<QString> copias;
  } casos[] = {
      {"defaults", {}, {CodigoCopia::Administracion, CodigoCopia::Interesado}},
      {"draft", {"optTipoImpreso(1)"}, {CodigoCopia::Borrador}},
      {"administration only", {"chkCopiaInteresado"}, {CodigoCopia::Administracion}},
      {"declarant only", {"chkCopiaAdministracion"}, {CodigoCopia::Interesado}},
      {"draft, then official",
       {"optTipoImpreso(1)", "optTipoImpreso(0)"},
       {CodigoCopia::Administracion, CodigoCopia::Interesado}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    // Each case starts with an empty printer record, so the counts are that case's alone.
    impresora_->clear();
    const bool impreso = Abrir([&](QDialog& d) {
      for (const char* control : c.clics) Clic(d, control);
      // Typed day, month and year in the Spanish order: 05032024 is stored as 20240305, as checked
      // below.
      EscribirFecha(d, QStringLiteral("05032024"));
      QTest::mouseClick(Control<QLabel>(d, "PicAce"), Qt::LeftButton);  // the picture acts as its button
      EXPECT_FALSE(d.isVisible());
    });
    EXPECT_TRUE(impreso);
    ASSERT_EQ(Documentos().size(), static_cast<qsizetype>(c.copias.size()));
    for (size_t i = 0; i < c.copias.size(); ++i) {
      const forms::PrintedDocument& d = Documentos()[static_cast<qsizetype>(i)];
      // Each page's label is compared with the label image of the copy expected at that position.
      EXPECT_EQ(Etiqueta(d).toImage(), EtiquetaDeCopia(c.copias[i]).toImage()) << c.copias[i].toStdString();
      // The return and the declarant loaded by the run.
      EXPECT_EQ(Textos(d, QStringLiteral("12.345,67")).size(), 1);
      EXPECT_EQ(Textos(d, QStringLiteral("12345678Z")).size(), 1);
    }
    EXPECT_EQ(gImOf().FECHAPRE, 20240305);
    EXPECT_TRUE(EnElResumen());
    // The hand-back leaves the summary on entry "P" and on the same return, with no wait cursor
    // left behind.
    EXPECT_EQ(gDecResumen().ENTRADA, QStringLiteral("P"));
    EXPECT_EQ(gDecResumen().CSDE, csde_);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  }
}

TEST_F(FrmImOfTest, AModel480ReturnPrintsItsOwnPage) {
  // A 480 return of the same declarant; pointing gImOf at it is enough to print the 480 page.
  const int32_t csde = Insertar(
      "INSERT INTO T02_COMUNDECLA (T02_CSCO, T02_EJERCICIO, T02_PERIODICIDAD, T02_PERIODO, T02_MODELO, "
      "T02_TIPOLOGIA) VALUES (?1, 2004, 2, 12, '480', 2)",
      {csco_});
  Insertar("INSERT INTO T04_480DECLA (T04_CSDE, T04_01_VIDA, T04_70_TOT) VALUES (?1, 98765, 98765)", {csde});
  gImOf().CSDE = csde;
  gImOf().MODELO = QStringLiteral("480");
  Abrir([](QDialog& d) {
    Clic(d, "optTipoImpreso(1)");
    Clic(d, "btnAceptar");
  });
  ASSERT_EQ(Documentos().size(), 1);
  EXPECT_EQ(Textos(Documentos()[0], QStringLiteral("480")).size(), 1);
  // 98765 prints as 987,65.
  EXPECT_EQ(Textos(Documentos()[0], QStringLiteral("987,65")).size(), 4);  // boxes 01, 03, 70 and 72
}

// Spanish dates are typed day first and Basque ones year first; 01/01/2002 is the first accepted
// day, 30 February is refused, and an empty box gets the earliest-date message rather than the
// wrong-date one.
TEST_F(FrmImOfTest, ThePresentationDateIsChecked) {
  const struct {
    const char* caso;
    int16_t idioma;
    const char* digitos;  // typed after erasing the box
    const char* mensaje;  // nullptr: accepted
  } casos[] = {
      {"day before the first", 0, "31122001", "La Fecha de presentación no puede ser anterior al 01/01/2002"},
      {"impossible date", 0, "30022004", "La Fecha de presentación introducida no es correcta"},
      {"half a date", 0, "3102", "La Fecha de presentación introducida no es correcta"},
      {"empty box", 0, "", "La Fecha de presentación no puede ser anterior al 01/01/2002"},
      {"the first day", 0, "01012002", nullptr},
      {"a later day", 0, "29022028", nullptr},
      {"Basque, before the first", 10000, "20011231",
       "Aurkezpen data ezin da 2002/01/01 baino lehenagokoa izan"},
      {"Basque, impossible", 10000, "20040230", "Aurkezpen data okerra da"},
      {"Basque, the first day", 10000, "20020101", nullptr},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    UsarIdioma(c.idioma);
    impresora_->clear();
    // Preset to a known value so a refused date can be shown not to have been stored.
    gImOf().FECHAPRE = 20000101;
    // Queued directly and shown with MostrarFrmImOf, because this test does not use the result.
    respuestas_.queueModal([&](QDialog& d) {
      EscribirFecha(d, QLatin1String(c.digitos));
      // Counted before the click, so only the message this click raised is checked.
      const qsizetype antes = respuestas_.boxes().size();
      Clic(d, "btnAceptar");
      if (c.mensaje == nullptr) {
        EXPECT_EQ(respuestas_.boxes().size(), antes);
        EXPECT_FALSE(d.isVisible());
        return;
      }
      ASSERT_EQ(respuestas_.boxes().size(), antes + 1);
      const forms::MsgBoxCall& m = respuestas_.boxes().last();
      EXPECT_EQ(m.text.toStdString(), c.mensaje);
      EXPECT_EQ(m.flags, forms::vbExclamation);
      EXPECT_EQ(m.title, c.idioma == 0 ? QStringLiteral("Error en la Introducción de Datos")
                                       : QStringLiteral("Akatsa egon da datuak sartzen"));
      // The dialog stays, the date unchanged, nothing printed.
      EXPECT_TRUE(d.isVisible());
      EXPECT_EQ(gImOf().FECHAPRE, 20000101);
      Clic(d, "btnCancelar");
    });
    MostrarFrmImOf();
    // An accepted date prints the two default copies; a refused one prints nothing.
    EXPECT_EQ(Documentos().size(), c.mensaje == nullptr ? 2 : 0);
  }
}

TEST_F(FrmImOfTest, WithoutAPrinterNothingIsPrintedAndTheDialogStays) {
  // An empty printer list for the whole test.
  forms::ScopedPrinters ninguna({});
  for (int16_t idioma : {int16_t{0}, int16_t{10000}}) {
    UsarIdioma(idioma);
    Abrir([&](QDialog& d) {
      Clic(d, "btnAceptar");
      ASSERT_FALSE(respuestas_.boxes().isEmpty());
      const forms::MsgBoxCall& m = respuestas_.boxes().last();
      EXPECT_EQ(m.text, idioma == 0
                            ? QStringLiteral("No es posible imprimir. No hay impresoras instaladas.")
                            : QStringLiteral("Ezin da inprimatu. Ez dago inprimagailurik instalatuta"));
      EXPECT_EQ(m.flags, forms::vbInformation);
      EXPECT_EQ(m.title, QStringLiteral("Imprimir"));
      EXPECT_TRUE(d.isVisible());
      // The preset differs from the test above: here the value is simply left at 0.
      EXPECT_EQ(gImOf().FECHAPRE, 0);  // the date is not even read
      Clic(d, "btnCancelar");
    });
  }
}

// impresos is how many of the two copies were already out when the failure hit; failing at the
// first document's start or end leaves none, and failing on the second page leaves the first copy.
TEST_F(FrmImOfTest, APrinterFailureIsReportedTheDialogStaysAndEarlierCopiesStayPrinted) {
  const struct {
    const char* caso;
    std::function<void(forms::RecordingPrinter&)> preparar;
    qsizetype impresos;  // of the two copies
  } casos[] = {
      {"cannot start the first", [](auto& p) { p.failNextDocument(forms::RecordingPrinter::Failure::Begin); },
       0},
      {"cannot finish the first", [](auto& p) { p.failNextDocument(forms::RecordingPrinter::Failure::End); },
       0},
      {"fails in the middle of the first page", [](auto& p) { p.failAtMeasure(60); }, 0},
      {"fails in the middle of the second page", [](auto& p) { p.failAtMeasure(250); }, 1},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    impresora_->clear();
    c.preparar(*impresora_);
    // Scale mode and date order are set to known values before the run so the test can check a
    // failed run leaves them as they were.
    Impresora().setScaleMode(forms::vbTwips);
    gFecha().fecidioma = QStringLiteral("C");
    const qsizetype mensajes = respuestas_.boxes().size();
    const bool impreso = Abrir([&](QDialog& d) {
      Clic(d, "btnAceptar");
      // Reported once, the pointer back, the dialog still usable.
      ASSERT_EQ(respuestas_.boxes().size(), mensajes + 1);
      // Only the bits kept by the mask are compared with vbCritical, so other flags set alongside
      // do not matter.
      EXPECT_EQ(respuestas_.boxes().last().flags & 0x70, forms::vbCritical);
      EXPECT_EQ(QApplication::overrideCursor(), nullptr);
      EXPECT_TRUE(d.isVisible());
      EXPECT_TRUE(Control<QAbstractButton>(d, "btnAceptar")->isEnabled());
      EXPECT_EQ(Documentos().size(), c.impresos);
      EXPECT_FALSE(Impresora().documentOpen());
      EXPECT_EQ(Impresora().scaleMode(), forms::vbTwips);
      EXPECT_EQ(gFecha().fecidioma, QStringLiteral("C"));
      // Trying again prints both copies.
      Clic(d, "btnAceptar");
      EXPECT_FALSE(d.isVisible());
    });
    EXPECT_TRUE(impreso);
    EXPECT_EQ(Documentos().size(), c.impresos + 2);
  }
}

// Copies are asked in print order, so the empty first answer drops the administration copy and
// only the declarant's file is written.
TEST_F(FrmImOfTest, ThePdfPrinterAsksTheFileOfEachCopyAndAnEmptyAnswerDropsOnlyThatOne) {
  QTemporaryDir carpeta;
  forms::ScopedPrinters pdf({std::make_shared<forms::PdfPrinter>()});
  respuestas_.queueFile(QString());
  respuestas_.queueFile(carpeta.filePath(QStringLiteral("interesado.pdf")));
  Abrir([](QDialog& d) { Clic(d, "btnAceptar"); });
  EXPECT_EQ(respuestas_.fileRequests().size(), 2);
  EXPECT_EQ(QDir(carpeta.path()).entryList(QDir::Files), QStringList{QStringLiteral("interesado.pdf")});
}

// Two copies to PDF in one run: each chooser names its copy as the label
// prints it and proposes a name of its own, so accepting both proposals
// keeps both files.
TEST_F(FrmImOfTest, EachPdfCopyIsNamedAfterItsCopyAndBothProposalsKeepTheirFile) {
  // A 480 return with periodicity 2 and period 12, whose proposed names use "Anual" and "Urtekoa"
  // where the 430 uses its period 11.
  const int32_t csde480 = Insertar(
      "INSERT INTO T02_COMUNDECLA (T02_CSCO, T02_EJERCICIO, T02_PERIODICIDAD, T02_PERIODO, T02_MODELO, "
      "T02_TIPOLOGIA) VALUES (?1, 2004, 2, 12, '480', 2)",
      {csco_});
  Insertar("INSERT INTO T04_480DECLA (T04_CSDE, T04_01_VIDA, T04_70_TOT) VALUES (?1, 98765, 98765)",
           {csde480});
  const struct {
    const char* caso;
    int16_t idioma;
    const char* modelo;
    bool borrador;
    std::vector<std::pair<const char*, const char*>> copias;  // title, proposed name
  } casos[] = {
      {"Spanish, 430",
       0,
       "430",
       false,
       {{"Ejemplar para la Administración - Guardar el documento en PDF",
         "430_2004_11_12345678Z_Administracion.pdf"},
        {"Ejemplar para el Interesado - Guardar el documento en PDF",
         "430_2004_11_12345678Z_Interesado.pdf"}}},
      {"Basque, 430",
       10000,
       "430",
       false,
       {{"Administrazioarentzako alea - Dokumentua PDF fitxategian gorde",
         "430_2004_11_12345678Z_Administrazioa.pdf"},
        {"Aitortzailearentzako alea - Dokumentua PDF fitxategian gorde",
         "430_2004_11_12345678Z_Aitortzailea.pdf"}}},
      {"Spanish, 480",
       0,
       "480",
       false,
       {{"Ejemplar para la Administración - Guardar el documento en PDF",
         "480_2004_Anual_12345678Z_Administracion.pdf"},
        {"Ejemplar para el Interesado - Guardar el documento en PDF",
         "480_2004_Anual_12345678Z_Interesado.pdf"}}},
      {"Basque, 480 draft",
       10000,
       "480",
       true,
       {{"Zirriborroa - Dokumentua PDF fitxategian gorde", "480_2004_Urtekoa_12345678Z_Zirriborroa.pdf"}}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    UsarIdioma(c.idioma);
    // Model, return and summary fields are set together for each case, since the titles and
    // proposed names come from them.
    const bool es480 = QLatin1String(c.modelo) == QLatin1String("480");
    gImOf().MODELO = QLatin1String(c.modelo);
    gImOf().CSDE = es480 ? csde480 : csde_;
    // As the returns window leaves them before it opens the dialog.
    gDecResumen().MODELO = QLatin1String(c.modelo);
    gDecResumen().EJERCICIO = 2004;
    gDecResumen().PERIODICIDAD = es480 ? 2 : 1;
    gDecResumen().PERIODO = es480 ? 12 : 11;
    QTemporaryDir carpeta;
    forms::ScopedPrinters pdf({std::make_shared<forms::PdfPrinter>()});
    // The user accepts every proposal in the folder of the first.
    const qsizetype antes = respuestas_.fileRequests().size();
    // The answers are the proposals themselves, placed in this case's folder.
    for (const auto& copia : c.copias) respuestas_.queueFile(carpeta.filePath(QLatin1String(copia.second)));
    Abrir([&](QDialog& d) {
      if (c.borrador) Clic(d, "optTipoImpreso(1)");
      Clic(d, "btnAceptar");
    });
    ASSERT_EQ(respuestas_.fileRequests().size() - antes, static_cast<qsizetype>(c.copias.size()));
    QStringList escritos;
    for (size_t i = 0; i < c.copias.size(); ++i) {
      const forms::FileRequest& r = respuestas_.fileRequests()[antes + static_cast<qsizetype>(i)];
      EXPECT_EQ(r.title.toStdString(), c.copias[i].first);
      EXPECT_EQ(r.fileName.toStdString(), c.copias[i].second);
      escritos << QLatin1String(c.copias[i].second);
    }
    // Sorted because entryList returns the folder sorted by name, while the requests come in print
    // order.
    escritos.sort();
    EXPECT_EQ(QDir(carpeta.path()).entryList(QDir::Files, QDir::Name), escritos);
  }
}

TEST_F(FrmImOfTest, AReturnThatCannotBeLoadedIsReportedAndTheUserGoesBackAsWithCancel) {
  // An amount no record can hold: the return cannot be loaded, while the
  // returns window, which shows only its quota, still can.
  Insertar("UPDATE T03_430DECLA SET T03_BASETOT = 1e300");
  bool mostrado = false;
  // The conductor never runs and no modal is recorded: the dialog is not opened at all.
  EXPECT_FALSE(Abrir([&](QDialog&) { mostrado = true; }));
  EXPECT_FALSE(mostrado);
  EXPECT_TRUE(respuestas_.modals().isEmpty());
  ASSERT_EQ(respuestas_.boxes().size(), 1);
  EXPECT_EQ(respuestas_.boxes().first().flags & 0x70, forms::vbCritical);
  EXPECT_TRUE(Documentos().isEmpty());
  // The summary ends as after Cancel: entry "P", same return, dialog handed back.
  EXPECT_EQ(gDecResumen().ENTRADA, QStringLiteral("P"));
  EXPECT_EQ(gDecResumen().CSDE, csde_);
  EXPECT_TRUE(EnElResumen());
}

TEST_F(FrmImOfTest, ADeclarantThatCannotBeLoadedAtAcceptIsReportedAndTheDialogStays) {
  Abrir([&](QDialog& d) {
    // The declarant's province name cannot be read.
    const QString lec = gMdbLec;
    // Pointed at a file that does not exist, and set back before Cancel so the rest of the test
    // reads the real one.
    gMdbLec = QString::fromStdString(tablas_.folder()) + QStringLiteral("/NoExiste.mdb");
    Clic(d, "btnAceptar");
    // One critical message, no page printed and no wait cursor left, with the dialog still open.
    ASSERT_EQ(respuestas_.boxes().size(), 1);
    EXPECT_EQ(respuestas_.boxes().last().flags & 0x70, forms::vbCritical);
    EXPECT_TRUE(d.isVisible());
    EXPECT_TRUE(Documentos().isEmpty());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    gMdbLec = lec;
    Clic(d, "btnCancelar");
  });
  EXPECT_TRUE(EnElResumen());
}

TEST_F(FrmImOfTest, CancelAndTheCloseBoxHandBackWithoutPrinting) {
  const struct {
    const char* caso;
    Conductor cerrar;
  } casos[] = {
      {"Cancel", [](QDialog& d) { Clic(d, "btnCancelar"); }},
      {"Cancel's picture",
       [](QDialog& d) { QTest::mouseClick(Control<QLabel>(d, "Piccan"), Qt::LeftButton); }},
      {"close box", [](QDialog& d) { d.close(); }},
      {"Esc", [](QDialog& d) { QTest::keyClick(&d, Qt::Key_Escape); }},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    // Entry is set to "A" first, so finding "P" afterwards shows that each way of closing set it
    // again.
    gDecResumen().ENTRADA = QStringLiteral("A");
    const int32_t fecha = gImOf().FECHAPRE;
    EXPECT_FALSE(Abrir([&](QDialog& d) {
      c.cerrar(d);
      EXPECT_FALSE(d.isVisible());
    }));
    EXPECT_TRUE(Documentos().isEmpty());
    EXPECT_TRUE(EnElResumen());
    EXPECT_EQ(gDecResumen().ENTRADA, QStringLiteral("P"));
    EXPECT_EQ(gDecResumen().CSDE, csde_);
    // Closing leaves the stored date untouched, even though the dialog proposed today's date.
    EXPECT_EQ(gImOf().FECHAPRE, fecha);
  }
  // No way of closing shows any message.
  EXPECT_TRUE(respuestas_.boxes().isEmpty());
}

}  // namespace
