// What the tests of the model 480 screens share: the main window over fresh
// databases with one declarant, the return prepared as the returns window
// prepares it before it shows screen 1, and the user's typing and keys.
#pragma once

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <memory>

#include "client/ventanas_util.h"
#include "declaraciones_fixture.h"
#include "forms/cifrabox.h"
#include "forms/windowkit.h"
#include "ground/centrada.h"
#include "ground/ventanas.h"
#include "returns/cdatos480.h"
#include "returns/cdecresumen.h"
#include "shell/mdizelvar.h"

class Pantallas480Test : public DeclaracionesTest {
 protected:
  Pantallas480Test() {
    gEntrada().EJERMIN = 2002;
    gEntrada().PERMIN = 1;
    gEntrada().EJERMAX = 2027;
    gEntrada().PERMAX = 13;
    principal_ = std::make_unique<MDIZelvar>();
    principal_->resize(1200, 900);
    principal_->show();
    QApplication::setActiveWindow(principal_.get());
    EXPECT_TRUE(QTest::qWaitForWindowActive(principal_.get()));
  }

  // gDecResumen with the declarant and the annual return of the year.
  void Resumen(int16_t ejercicio) const {
    cDecResumen& r = gDecResumen();
    r.CSCO = csco_;
    r.DNI = QStringLiteral("12345678Z");
    r.NOMBRE = QStringLiteral("ALFA");
    r.EJERCICIO = ejercicio;
    r.PERIODICIDAD = 2;
    r.PERIODO = 12;
    r.MODELO = QStringLiteral("480");
    r.TIPOLOGIA = 2;
  }

  // What the new-return panel's Accept does for model 480.
  void Nueva(int16_t ejercicio = 2003) const {
    Resumen(ejercicio);
    gDatos480().SetMODO(ModoDeclaracion::Alta);
    gDatos480().ENTRADA = EntradaPantalla480::Alta;
    MostrarFrmDatos480a();
  }

  // What the returns window's Datos command does for a stored return.
  void Abrir(int32_t csde, int16_t ejercicio = 2003) const {
    Resumen(ejercicio);
    gDecResumen().CSDE = csde;
    gDatos480().SetMODO(ModoDeclaracion::Consulta);
    gDatos480().ENTRADA = EntradaPantalla480::Alta;
    gDatos480().CSDE = csde;
    MostrarFrmDatos480a();
  }

  // A stored model 480 return of the year with the given boxes (column
  // T04_<box>_...), as the data server keeps it.
  int32_t Guardada(int16_t ejercicio,
                   const std::vector<std::pair<const char*, double>>& columnas = {}) const {
    const int32_t csde = Comun(ejercicio, 2, 12, "480");
    Sql("INSERT INTO T04_480DECLA (T04_CSDE) VALUES (?1)", {csde});
    for (const auto& [columna, valor] : columnas)
      Sql(std::string("UPDATE T04_480DECLA SET ") + columna + " = ?1 WHERE T04_CSDE = ?2", {valor, csde});
    return csde;
  }

  // A stored model 430 return of the month with its totals.
  int32_t Mensual(int16_t ejercicio, uint8_t mes, double base, double cuota) const {
    const int32_t csde = Comun(ejercicio, 1, mes, "430");
    Sql("INSERT INTO T03_430DECLA (T03_CSDE, T03_BASETOT, T03_CUOTATOT) VALUES (?1, ?2, ?3)",
        {csde, base, cuota});
    return csde;
  }

  // The open data window of that name, or nullptr.
  QWidget* Ventana(const char* nombre) const { return AbiertaDeNombre(*principal_, QLatin1String(nombre)); }
  // The names of the open data windows.
  QStringList Abiertas() const { return VentanasAbiertas(*principal_); }

  static forms::CifraBox* Caja(const QWidget* ventana, const char* nombre) {
    return Control<forms::CifraBox>(ventana, QString::fromLatin1(nombre));
  }

  // The user clicks into the box (its text selected) and types over it.
  static void Teclear(forms::CifraBox* caja, const QString& texto) {
    QTest::mouseClick(caja, Qt::LeftButton);
    QApplication::processEvents();
    caja->selectAll();
    if (texto.isEmpty())
      QTest::keyClick(caja, Qt::Key_Delete);
    else
      QTest::keyClicks(caja, texto);
  }
  // Enter in the control that has the focus.
  static void Enter() {
    QWidget* foco = QApplication::focusWidget();
    ASSERT_NE(foco, nullptr);
    QTest::keyClick(foco, Qt::Key_Return);
    QApplication::processEvents();
  }
  static QString Foco() {
    QWidget* foco = QApplication::focusWidget();
    return foco != nullptr ? foco->objectName() : QString();
  }
  // Next on each screen from the open one on, until the screen `hasta` is
  // open; nullptr when it does not open.
  QWidget* Avanzar(const char* hasta) const {
    for (const char* nombre : {"FrmDatos480a", "FrmDatos480b", "FrmDatos480c"}) {
      if (QWidget* v = Ventana(nombre)) {
        if (std::string(nombre) == hasta) return v;
        Pulsar(v, "cmdSiguiente");
      }
    }
    return nullptr;
  }

  // The main window's commands are locked for an open data window.
  bool Bloqueado() const { return !principal_->Boton(1)->isEnabled(); }

  // The screens handed back to the returns window (closed by the test).
  bool EnElResumen() const { return DevueltoAlResumen(*principal_); }

  // The stored model 480 returns, and one box of one of them.
  int64_t Guardadas480() const {
    return static_cast<int64_t>(Valor("SELECT COUNT(*) FROM T04_480DECLA").toDouble());
  }
  double Columna480(int32_t csde, const char* columna) const {
    return Valor(std::string("SELECT ") + columna + " FROM T04_480DECLA WHERE T04_CSDE = ?1", {csde})
        .toDouble();
  }

  // Clicks a command button of the window.
  static void Pulsar(const QWidget* ventana, const char* boton) {
    QTest::mouseClick(Control(ventana, QString::fromLatin1(boton)), Qt::LeftButton);
    QApplication::processEvents();
  }

  std::unique_ptr<MDIZelvar> principal_;
};
