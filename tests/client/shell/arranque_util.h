// What the start-up and main-window tests share: a program folder of their
// own with fresh copies of the databases in its Tablas/, the client's shared
// state put back afterwards, and rows written straight into the copies.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QWidget>
#include <string>
#include <vector>

#include "automation/object.h"
#include "client/ground/globales_limpios.h"
#include "dao/dao.h"
#include "forms/dialogs.h"
#include "ground/centrada.h"
#include "ground/rutas.h"
#include "shell/cactonline.h"
#include "shell/inicio.h"
#include "shell/terminacion.h"
#include "support/testsupport.h"

class ArranqueTest : public testing::Test {
 protected:
  ArranqueTest() {
    testsupport::UseBuiltLibraries();
    QDir(carpeta()).mkpath(QStringLiteral("Tablas"));
    for (const char* nombre : {"ZelvMod.mdb", "ZelvLec.mdb"}) {
      const QString origen = QString::fromStdString(testsupport::ProgramDir()) + "/Tablas/" + nombre;
      EXPECT_TRUE(QFile::copy(origen, carpeta() + "/Tablas/" + nombre)) << nombre;
    }
    ProgramEnv().programFolder = carpeta();
    // The paths as the start-up sets them, for tests that do not run it.
    gRutaTablas = carpeta() + "/Tablas/";
    gMdbMod = gRutaTablas + "ZelvMod.mdb";
    gMdbLec = gRutaTablas + "ZelvLec.mdb";
    quitOnLast_ = QApplication::quitOnLastWindowClosed();
    QApplication::setQuitOnLastWindowClosed(false);
  }

  ~ArranqueTest() override {
    while (QApplication::overrideCursor() != nullptr) QApplication::restoreOverrideCursor();
    QApplication::setQuitOnLastWindowClosed(quitOnLast_);
  }

  QString carpeta() const { return QString::fromStdString(programa_.path()); }
  std::string mod() const { return (carpeta() + "/Tablas/ZelvMod.mdb").toStdString(); }

  // Runs statements on the user database copy, as setup only.
  void Sql(const std::string& sql, const std::vector<automation::Variant>& parametros = {}) const {
    dao::Database db(mod(), dao::Database::Mode::ReadWrite);
    db.execute(sql, parametros);
  }

  // The first field of the first row a query on the user database gives;
  // Empty when it gives none.
  automation::Variant Valor(const std::string& sql,
                            const std::vector<automation::Variant>& parametros = {}) const {
    dao::Database db(mod(), dao::Database::Mode::ReadOnly);
    dao::Recordset rs = db.openRecordset(sql, parametros);
    return rs.eof() ? automation::Variant() : rs.field(0);
  }

  // Stores a declarant and returns its code.
  int32_t Declarante(const QString& dni, const QString& nombre) const {
    dao::Database db(mod(), dao::Database::Mode::ReadWrite);
    db.execute("INSERT INTO T01_DECLARANTES (T01_DNI, T01_NOMBRE) VALUES (?1, ?2)",
               {automation::Variant(dni.toStdString()), automation::Variant(nombre.toStdString())});
    return static_cast<int32_t>(db.lastInsertId());
  }

  // The stored settings: language letter and update-at-start setting.
  void Ajustes(const char* idioma, int16_t actOnline) const {
    Sql("UPDATE T00_GENERAL SET T00_Idioma = ?1, T00_ActOnline = ?2",
        {automation::Variant(std::string(idioma)), automation::Variant(actOnline)});
  }

  GlobalesLimpios globales_;
  testsupport::TempDir programa_;
  forms::ScriptedResponder responder_;
  bool quitOnLast_ = true;
};

// The objectNames of the windows shown while it lives, in order.
class VentanasMostradas : public QObject {
 public:
  VentanasMostradas() { qApp->installEventFilter(this); }
  ~VentanasMostradas() override { qApp->removeEventFilter(this); }
  const QStringList& nombres() const { return nombres_; }

 protected:
  bool eventFilter(QObject* objeto, QEvent* evento) override {
    if (evento->type() == QEvent::Show && objeto->isWidgetType() && static_cast<QWidget*>(objeto)->isWindow())
      nombres_ << objeto->objectName();
    return false;
  }

 private:
  QStringList nombres_;
};
