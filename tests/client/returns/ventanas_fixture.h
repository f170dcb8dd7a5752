// What the tests of the return windows share: the main window over fresh
// databases, a declarant with stored returns, and the data windows found by
// name among the main window's children.
#pragma once

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <memory>

#include "client/ventanas_util.h"
#include "declaraciones_fixture.h"
#include "forms/mdichild.h"
#include "forms/windowkit.h"
#include "ground/centrada.h"
#include "returns/cdecresumen.h"
#include "shell/mdizelvar.h"

class VentanasTest : public DeclaracionesTest {
 protected:
  VentanasTest() {
    gEntrada().EJERMIN = 2002;
    gEntrada().PERMIN = 1;
    gEntrada().EJERMAX = 2027;
    gEntrada().PERMAX = 13;
    principal_ = std::make_unique<MDIZelvar>();
    principal_->resize(1000, 760);
    principal_->show();
    principal_->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(principal_.get()));
  }

  // A stored model 430 return of the declarant with its total quota, counted
  // in the declarant's number of returns as the data server counts them.
  int32_t Guardar430(int16_t ejercicio, uint8_t mes, double cuotatot = 0, double baseliq = 0) const {
    const int32_t clave = Comun(ejercicio, 1, mes, "430");
    Sql("INSERT INTO T03_430DECLA (T03_CSDE, T03_BASELIQ, T03_TIPOLIQ, T03_CUOTALIQ, T03_BASETOT, "
        "T03_TIPOTOT, "
        "T03_CUOTATOT) VALUES (?1, ?2, 6, ?3, ?2, 6, ?3)",
        {clave, baseliq, cuotatot});
    Sql("UPDATE T01_DECLARANTES SET T01_NUM430 = T01_NUM430 + 1 WHERE T01_CSCO = ?1", {csco_});
    return clave;
  }
  int32_t Guardar480(int16_t ejercicio, double resultado = 0) const {
    const int32_t clave = Comun(ejercicio, 2, 12, "480");
    Sql("INSERT INTO T04_480DECLA (T04_CSDE, T04_81_RES) VALUES (?1, ?2)", {clave, resultado});
    Sql("UPDATE T01_DECLARANTES SET T01_NUM480 = T01_NUM480 + 1 WHERE T01_CSCO = ?1", {csco_});
    return clave;
  }

  // How many model 430 rows are stored.
  int64_t Filas430() const { return Valor("SELECT COUNT(*) FROM T03_430DECLA").toLong(); }

  // gDecResumen as the main window fills it before it shows the returns window.
  void Entrar(const QString& entrada = EntradaResumen::Alta) const {
    cDecResumen& r = gDecResumen();
    r.ENTRADA = entrada;
    r.CSCO = csco_;
    r.DNI = QStringLiteral("12345678Z");
    r.NOMBRE = QStringLiteral("ALFA");
  }

  // The open data window of that name, or nullptr.
  template <class T = QWidget>
  T* Ventana(const char* nombre) const {
    return AbiertaDeNombre<T>(*principal_, QLatin1String(nombre));
  }

  // Closes a data window as its own code does.
  static void Cerrar(QWidget* ventana) { forms::DataWindow::Of(ventana)->Close(); }

  // The main window's lock, on while a data window is open.
  bool MenusBloqueados() const { return ::MenusBloqueados(*principal_); }
  bool MenusAbiertos() const { return ::MenusAbiertos(*principal_); }

  // The message boxes shown so far, and the last one.
  const QList<forms::MsgBoxCall>& Mensajes() const { return responder_.boxes(); }

  std::unique_ptr<MDIZelvar> principal_;
};
