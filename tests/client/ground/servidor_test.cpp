// The facade through which the client creates the server's objects: each
// class gets the database it is asked for, under the property it reads.
#include "ground/servidor.h"

#include <gtest/gtest.h>

#include <QString>
#include <functional>
#include <stdexcept>

#include "globales_limpios.h"
#include "ground/rutas.h"
#include "support/testsupport.h"

namespace {

using automation::Variant;

// SetUp points gMdbMod, gMdbLec and the tables folder at fresh database copies; GlobalesLimpios
// resets those globals when the fixture is destroyed.
class ServidorTest : public testing::Test {
 protected:
  void SetUp() override { UsarTablas(tablas_); }

  // gMdbMod or gMdbLec pointed at a file that does not exist.
  static void Perder(QString& ruta) { ruta = ruta.left(ruta.lastIndexOf(u'/') + 1) + "NoExiste.mdb"; }

  GlobalesLimpios globales_;
  testsupport::Tablas tablas_;
};

// A call that succeeds with the paths as set, and fails naming the lost file
// once the database it reads is gone.
TEST_F(ServidorTest, EachClassWorksOnTheDatabaseItIsGiven) {
  using Llamada = std::function<void(automation::Object&)>;
  // The user-settings case needs no arguments; the other cases pass an out Variant and, where
  // needed, typed inputs.
  const Llamada sinArgumentos = [](automation::Object& o) { o.call("NumeroDeclarantes"); };
  const struct {
    const char* caso;
    ClaseServidor clase;
    BaseDeDatos base;
    Llamada llamada;
    QString* ruta;  // the path the call reads
  } casos[] = {
      {"user settings", ClaseServidor::DatosGeneral, BaseDeDatos::Usuario, sinArgumentos, &gMdbMod},
      {"reference data", ClaseServidor::DatosGeneral, BaseDeDatos::Referencia,
       [](automation::Object& o) { o.call("URLAct"); }, &gMdbLec},
      {"declarants", ClaseServidor::Declarante, BaseDeDatos::Usuario,
       [](automation::Object& o) {
         Variant lista;
         o.call("ObtenerUltimosDeclarantes", lista);
       },
       &gMdbMod},
      {"list with place names", ClaseServidor::Declarante, BaseDeDatos::UsuarioYReferencia,
       [](automation::Object& o) {
         Variant lista;
         o.call("dameResultado", lista, Variant(int16_t{1}), Variant(int16_t{0}));
       },
       &gMdbLec},
      {"returns", ClaseServidor::Declaracion, BaseDeDatos::Usuario,
       [](automation::Object& o) {
         Variant registro;
         o.call("ObtenerUltimaDeclaracion", registro, Variant(int32_t{1}));
       },
       &gMdbMod},
  };
  // SetUp runs again on each pass because the previous case left one of the paths pointing at
  // NoExiste.mdb.
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    SetUp();
    // A new object is created for each call, so the second call reads the path as Perder left it.
    EXPECT_NO_THROW(c.llamada(*ObjetoServidor(c.clase, c.base)));
    Perder(*c.ruta);
    // Success here would mean the class reads some database other than the one named by ruta.
    try {
      c.llamada(*ObjetoServidor(c.clase, c.base));
      ADD_FAILURE() << "no error with the database gone";
    } catch (const automation::Error& e) {
      // The description must name the missing file; that shows the class got exactly the changed
      // path.
      EXPECT_NE(e.description().find("NoExiste.mdb"), std::string::npos) << e.description();
    }
  }
}

// Traspaso is created without a database argument; on the fresh copies its call runs and answers
// false.
TEST_F(ServidorTest, TheTransferGetsTheUserDatabaseAndTheTablesFolder) {
  EXPECT_FALSE(ObjetoServidor(ClaseServidor::Traspaso)->call("Traspaso").toBool());
}

// Each of these class and database pairs throws std::logic_error when the object is created,
// before any call is made.
TEST_F(ServidorTest, ADatabaseAClassTakesNoPathOfIsRefused) {
  const struct {
    ClaseServidor clase;
    BaseDeDatos base;
  } casos[] = {
      {ClaseServidor::Declaracion, BaseDeDatos::Referencia},
      {ClaseServidor::Declaracion, BaseDeDatos::UsuarioYReferencia},
      {ClaseServidor::DatosGeneral, BaseDeDatos::UsuarioYReferencia},
      {ClaseServidor::Traspaso, BaseDeDatos::Referencia},
      {ClaseServidor::Traspaso, BaseDeDatos::UsuarioYReferencia},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(testing::Message() << static_cast<int>(c.clase) << " " << static_cast<int>(c.base));
    EXPECT_THROW(ObjetoServidor(c.clase, c.base), std::logic_error);
  }
}

// Each class of the outside library must be created and must take Idioma set to 0.
TEST_F(ServidorTest, TheOutsideLibrarysClassesAreCreated) {
  for (ClaseBosko clase : {ClaseBosko::SaveAsRestore, ClaseBosko::Miscelaneos}) {
    automation::ObjectPtr objeto = ObjetoBosko(clase);
    ASSERT_NE(objeto, nullptr);
    EXPECT_NO_THROW(objeto->put("Idioma", Variant(int16_t{0})));
  }
}

}  // namespace
