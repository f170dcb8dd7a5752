// A key held down, read as a display delivers it: the press, the display's
// repeats (marked as such, or a release and a press at the same instant)
// and the release, with a modifier pressed or let go midway too. A key
// whose press acted acts once; a key whose press did not act repeats as it
// was pressed until a repeat would act: no repeat runs a command.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>
#include <functional>
#include <memory>

#include "forms/datawindow.h"
#include "forms/dialogs.h"
#include "forms/windowkit.h"
#include "support/displayqueue.h"
#include "windows_util.h"

namespace forms {
namespace {

// A data window in small: the base and quota boxes, the rectification check
// box, Next (to the quota box), Accept (refuses the empty base with a
// message and sends the focus to Cancel, as the model 430 window does) and
// Cancel (closes the window). What the user's keys pressed and answered is
// noted in order.
struct Formulario {
  Formulario() {
    auto* layout = new QVBoxLayout(&ventana);
    txtbase = Caja(QStringLiteral("txtbase"));
    txtcuota = Caja(QStringLiteral("txtcuota"));
    chkrect = new QCheckBox(QStringLiteral("Rectificación"), &ventana);
    chkrect->setObjectName(QStringLiteral("chkrect"));
    cmdSiguiente = Boton(QStringLiteral("cmdSiguiente"), QStringLiteral("&Siguiente"));
    cmdAceptar = Boton(QStringLiteral("cmdAceptar"), QStringLiteral("&Aceptar"));
    cmdCancelar = Boton(QStringLiteral("cmdCancelar"), QStringLiteral("&Cancelar"));
    for (QWidget* w :
         std::initializer_list<QWidget*>{txtbase, txtcuota, chkrect, cmdSiguiente, cmdAceptar, cmdCancelar})
      layout->addWidget(w);
    QObject::connect(chkrect, &QCheckBox::clicked, [this] { hecho << chkrect->objectName(); });
    QObject::connect(cmdSiguiente, &QPushButton::clicked, Guarded([this] { txtcuota->setFocus(); }));
    QObject::connect(
        cmdAceptar, &QPushButton::clicked, Guarded([this] {
          Responder(MsgBox(QStringLiteral("La casilla Base imponible no puede ser 0"), vbExclamation));
          cmdCancelar->setFocus();
        }));
    QObject::connect(cmdCancelar, &QPushButton::clicked, Guarded([this] { ventana.hide(); }));
    InstallDataWindowBehaviour(&ventana);
    ShowActive(&ventana);
  }

  QLineEdit* Caja(const QString& nombre) {
    auto* caja = new QLineEdit(&ventana);
    caja->setObjectName(nombre);
    return caja;
  }
  QPushButton* Boton(const QString& nombre, const QString& texto) {
    auto* boton = new QPushButton(texto, &ventana);
    boton->setObjectName(nombre);
    QObject::connect(boton, &QPushButton::clicked, [this, nombre] { hecho << nombre; });
    return boton;
  }
  // A box answered: the answer noted.
  void Responder(int respuesta) {
    hecho << (respuesta == vbYes  ? QStringLiteral("Sí")
              : respuesta == vbNo ? QStringLiteral("No")
                                  : QStringLiteral("Aceptar"));
  }
  // The question "¿Eliminar la declaración?", Yes or No with No the default,
  // asked by a command of the window.
  void Preguntar() {
    RunHandler([this] {
      Responder(MsgBox(QStringLiteral("¿Eliminar la declaración?"), vbYesNo + vbDefaultButton2));
    });
  }
  QString Foco() const {
    const QWidget* foco = QApplication::focusWidget();
    return foco != nullptr ? foco->objectName() : QStringLiteral("(none)");
  }

  QWidget ventana;
  QLineEdit* txtbase = nullptr;
  QLineEdit* txtcuota = nullptr;
  QCheckBox* chkrect = nullptr;
  QPushButton* cmdSiguiente = nullptr;
  QPushButton* cmdAceptar = nullptr;
  QPushButton* cmdCancelar = nullptr;
  QStringList hecho;
};

// How the display gives the repeats.
struct Forma {
  const char* nombre;
  bool soltando;  // a release and a press at the same instant, unmarked
  bool aMedias;   // a modifier pressed (or Alt let go) after the first repeat
};
constexpr Forma kFormas[] = {
    {"marked repeats", false, false},
    {"released and pressed again", true, false},
    {"marked repeats, a modifier changed midway", false, true},
    {"released and pressed again, a modifier changed midway", true, true},
};

// A key held down in a window: `accion` sets the window up and calls
// `mantener` with the window the key is held in, once it has the keyboard.
using Mantener = std::function<void(QWindow*)>;
struct Fila {
  const char* tecla;
  testsupport::Keystroke pulsada;
  std::function<void(Formulario&, const Mantener&)> accion;
  QStringList hecho;  // what the key pressed and answered, in order
  const char* foco;   // where the focus is at the end
  bool abierta;       // the window still shown
};

// The key held in the window, with the focus on the control of that name.
std::function<void(Formulario&, const Mantener&)> EnLaVentana(const char* control) {
  return [control](Formulario& f, const Mantener& mantener) {
    f.ventana.findChild<QWidget*>(QLatin1String(control))->setFocus();
    mantener(f.ventana.windowHandle());
  };
}

// The key held on the window's question, asked with the focus in the base box.
void EnLaPregunta(Formulario& f, const Mantener& mantener) {
  f.txtbase->setFocus();
  CuandoHayaMensaje(&f.ventana, [&](QMessageBox& caja) { mantener(caja.windowHandle()); });
  f.Preguntar();
}

TEST(HeldKeys, ARepeatNeverRunsACommand) {
  const Fila filas[] = {
      {"an access key (Next)",
       {Qt::Key_S, Qt::AltModifier},
       EnLaVentana("txtbase"),
       {QStringLiteral("cmdSiguiente")},
       "txtcuota",
       true},
      {"the letter of a question's No", {Qt::Key_N}, EnLaPregunta, {QStringLiteral("No")}, "txtbase", true},
      {"Enter on a message, which sends the focus to Cancel",
       {Qt::Key_Return},
       [](Formulario& f, const Mantener& mantener) {
         CuandoHayaMensaje(&f.ventana, [&](QMessageBox& caja) { mantener(caja.windowHandle()); });
         f.cmdAceptar->click();
       },
       {QStringLiteral("cmdAceptar"), QStringLiteral("Aceptar")},
       "cmdCancelar",
       true},
      {"Enter on a focused button (Next)",
       {Qt::Key_Return},
       EnLaVentana("cmdSiguiente"),
       {QStringLiteral("cmdSiguiente")},
       "txtcuota",
       true},
      {"Enter moving on as Tab, up to Next",
       {Qt::Key_Return},
       EnLaVentana("txtbase"),
       {},
       "cmdSiguiente",
       true},
      {"Space on a question's No", {Qt::Key_Space}, EnLaPregunta, {QStringLiteral("No")}, "txtbase", true},
      {"Escape on a dialog over another",
       {Qt::Key_Escape},
       [](Formulario& f, const Mantener& mantener) {
         RunHandler([&] {
           QDialog opciones(&f.ventana);
           opciones.setObjectName(QStringLiteral("opciones"));
           new QLineEdit(&opciones);
           QTimer::singleShot(0, &opciones, [&] {
             RunHandler([&] {
               QDialog propiedades(&opciones);
               new QLineEdit(&propiedades);
               CuandoHayaModal(&propiedades, [&](QWidget&) { mantener(propiedades.windowHandle()); });
               f.hecho << (ExecModal(propiedades) == QDialog::Accepted
                               ? QStringLiteral("propiedades aceptadas")
                               : QStringLiteral("propiedades cerradas"));
             });
             // The user accepts the options once they have the keyboard again.
             CuandoHayaModal(&opciones, [&](QWidget&) { opciones.accept(); });
           });
           f.hecho << (ExecModal(opciones) == QDialog::Accepted ? QStringLiteral("opciones aceptadas")
                                                                : QStringLiteral("opciones cerradas"));
         });
       },
       {QStringLiteral("propiedades cerradas"), QStringLiteral("opciones aceptadas")},
       nullptr,
       true},
  };
  for (const Fila& fila : filas) {
    for (const Forma& forma : kFormas) {
      SCOPED_TRACE(std::string(fila.tecla) + " held, " + forma.nombre);
      Formulario f;
      const Qt::KeyboardModifiers aMedias = !forma.aMedias ? fila.pulsada.modifiers
                                            : (fila.pulsada.modifiers & Qt::AltModifier) != 0
                                                ? fila.pulsada.modifiers & ~Qt::AltModifier
                                                : fila.pulsada.modifiers | Qt::ShiftModifier;
      fila.accion(f, [&](QWindow* donde) {
        testsupport::QueueHeldKey(donde, fila.pulsada, 6, forma.soltando, aMedias);
        testsupport::ReadQueue();
      });
      testsupport::ReadQueue();
      QCoreApplication::processEvents();
      EXPECT_EQ(f.hecho, fila.hecho);
      EXPECT_EQ(f.txtbase->text(), QString());
      EXPECT_EQ(f.txtcuota->text(), QString());
      if (fila.foco != nullptr) {
        EXPECT_EQ(f.Foco(), QLatin1String(fila.foco));
      }
      EXPECT_EQ(f.ventana.isVisible(), fila.abierta);
    }
  }
}

}  // namespace
}  // namespace forms
