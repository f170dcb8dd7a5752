// The import run through the real data server on fresh copies of the
// databases: its counts, its final message, the report's exact bytes, the
// declarants stored, and the files it refuses.
#include "declarants/cimportar.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <utility>

#include "client/shell/arranque_util.h"
#include "dao/dao.h"
#include "declarants/ficherocontri.h"
#include "declarants/textoansi.h"
#include "forms/dialogs.h"
#include "intercambio_util.h"
#include "support/discos.h"
#include "support/limites.h"
#include "support/lockwaits.h"

using automation::Variant;

namespace {

// The file whose next look by fstat fails with an input/output error, while
// set: a disk that fails as the import looks at the file it has opened.
std::atomic<ino_t> gFstatFalla{0};

}  // namespace

// Every fstat of the program reaches this one before the system's.
extern "C" int fstat(int fd, struct stat* st) noexcept {
  const int r = static_cast<int>(::syscall(SYS_fstat, fd, st));
  if (r == 0 && gFstatFalla != 0 && st->st_ino == gFstatFalla.exchange(0)) {
    errno = EIO;
    return -1;
  }
  return r;
}

namespace {

// A line whose street type is unknown and whose name is blank: two failed checks.
QByteArray LineaInvalida(const QString& dni) {
  RegContri r = DeclaranteValido(dni, QString());
  r.SIGLAS = QStringLiteral("ZZ");
  return LineaContri(r);
}

QByteArray ConCrLf(const QList<QByteArray>& lineas) {
  QByteArray bytes;
  for (const QByteArray& l : lineas) bytes += l + "\r\n";
  return bytes;
}

const QByteArray kLeyenda =
    "\r\nFORMATO: \r\n"
    "         DNI(9)\r\n"
    "         NOMBRE(40)\r\n"
    "         SIGLAS(2)\r\n"
    "         DOMICILIO(30)\r\n"
    "         NUMERO(5)\r\n"
    "         LETRA(2)\r\n"
    "         ESCALERA(2)\r\n"
    "         PISO(2)\r\n"
    "         MANO(3)\r\n"
    "         CODIGO PROVINCIA(2)\r\n"
    "         CODIGO POSTAL(5)\r\n"
    "         CODIGO MUNICIPIO(3)\r\n"
    "         NOMBRE MUNICIOPIO(25)\r\n"
    "         TELEFONO(9)\r\n"
    "         NUMERO DECLARACIONES 430(7)\r\n"
    "         NUMERO DECLARACIONES 480(7)\r\n";

// A stored declarant: its name without the blanks the file's field adds, and its counts.
struct Guardado {
  QString nombre;
  double num430 = 0, num480 = 0;
  bool operator==(const Guardado&) const = default;
};
void PrintTo(const Guardado& g, std::ostream* os) {
  *os << g.nombre.toStdString() << " " << g.num430 << "/" << g.num480;
}

class ImportarTest : public ArranqueTest {
 public:
  ImportarTest() { importar_.FICHEROAIMPORTAR = Ruta(); }

  // What the cases of a table prepare.
  using ArranqueTest::carpeta;
  using ArranqueTest::Sql;
  QString Ruta() const { return carpeta() + QStringLiteral("/Contri.txt"); }
  QString Informe() const { return carpeta() + QStringLiteral("/Errores.txt"); }

  void Fichero(const QByteArray& bytes) const { EscribirFichero(Ruta(), bytes); }

  // A stored declarant with its counts of returns.
  void Guardar(const QString& dni, const QString& nombre, int num430, int num480) const {
    Sql("INSERT INTO T01_DECLARANTES (T01_DNI, T01_NOMBRE, T01_NUM430, T01_NUM480) VALUES (?1, ?2, ?3, ?4)",
        {Variant(dni.toStdString()), Variant(nombre.toStdString()), Variant(num430), Variant(num480)});
  }

 protected:
  // The stored declarant with that tax number, if any.
  std::optional<Guardado> Leido(const QString& dni) const {
    dao::Database db(mod(), dao::Database::Mode::ReadOnly);
    auto rs =
        db.openRecordset("SELECT T01_NOMBRE, T01_NUM430, T01_NUM480 FROM T01_DECLARANTES WHERE T01_DNI = ?1",
                         {Variant(dni.toStdString())});
    if (rs.eof()) return std::nullopt;
    return Guardado{QString::fromStdString(rs.field(0).toString()).trimmed(), rs.field(1).toDouble(),
                    rs.field(2).toDouble()};
  }

  int64_t Declarantes() const { return Valor("SELECT COUNT(*) FROM T01_DECLARANTES").toLong(); }

  ResultadoImportacion Importar(bool automatico) {
    maximo_.reset();
    posiciones_.clear();
    cImportar::Avance avance;
    avance.maximo = [this](int32_t n) { maximo_ = n; };
    avance.posicion = [this](int32_t p) { posiciones_ << p; };
    return importar_.Importar(automatico, avance);
  }

  cImportar importar_;
  std::optional<int32_t> maximo_;
  QList<int32_t> posiciones_;
};

TEST_F(ImportarTest, FicheroVacio) {
  Fichero(QByteArray());
  const ResultadoImportacion r = Importar(false);
  EXPECT_EQ(r.estado, ResultadoImportacion::Terminada);
  EXPECT_EQ(r.cuentas, ContadoresImportacion{});
  EXPECT_FALSE(maximo_.has_value());
  EXPECT_EQ(r.informe, Informe());
  EXPECT_TRUE(QFile::exists(Informe()));
  EXPECT_EQ(LeerFichero(Informe()), QByteArray());
  EXPECT_FALSE(MensajeFinalImportacion(r.cuentas).has_value());
}

// Counts, final message and stored declarants for files of several kinds.
TEST_F(ImportarTest, TablaDeFicheros) {
  struct Caso {
    const char* caso;
    std::function<void(ImportarTest&)> preparar;
    QByteArray fichero;
    bool automatico;
    std::function<int(const forms::MsgBoxCall&)> respuesta;
    ContadoresImportacion cuentas;
    std::optional<QString> mensaje;
  };
  const QByteArray a = LineaValida(QStringLiteral("11111111H"), QStringLiteral("ALFA"));
  const QByteArray b = LineaValida(QStringLiteral("22222222J"), QStringLiteral("BETA"));
  const QByteArray c = LineaValida(QStringLiteral("33333333P"), QStringLiteral("GAMMA"));
  const QByteArray d = LineaValida(QStringLiteral("44444444A"), QStringLiteral("DELTA"));
  const QByteArray e = LineaValida(QStringLiteral("12345678Z"), QStringLiteral("EPSILON"));
  auto dosGuardados = [](ImportarTest& t) {
    t.Guardar(QStringLiteral("11111111H"), QStringLiteral("VIEJO"), 3, 1);
    t.Guardar(QStringLiteral("22222222J"), QStringLiteral("VIEJO"), 0, 2);
  };
  auto no = [](const forms::MsgBoxCall&) { return forms::vbNo; };
  auto si = [](const forms::MsgBoxCall&) { return forms::vbYes; };
  const Caso casos[] = {
      {"one short line",
       [](ImportarTest&) {},
       ConCrLf({a.left(152)}),
       false,
       no,
       {1, 0, 0, 0, 1},
       QStringLiteral("Todos los declarantes que desea importar son erróneos")},
      {"all new and valid, LF ends",
       [](ImportarTest&) {},
       a + "\n" + b + "\n",
       false,
       no,
       {2, 2, 0, 0, 0},
       QStringLiteral("Sus datos han sido importados correctamente")},
      {"CR ends and no end on the last line",
       [](ImportarTest&) {},
       a + "\r" + b,
       false,
       no,
       {2, 2, 0, 0, 0},
       QStringLiteral("Sus datos han sido importados correctamente")},
      {"10 lines, 2 answered No, 3 incorrect",
       dosGuardados,
       ConCrLf({a, LineaInvalida(QStringLiteral("55555555K")), c, b, QByteArray(), d, e,
                LineaValida(QStringLiteral("88888888Y"), QStringLiteral("THETA")).left(60),
                LineaValida(QStringLiteral("66666666Q"), QStringLiteral("ZETA")),
                LineaValida(QStringLiteral("77777777B"), QStringLiteral("ETA"))}),
       false,
       no,
       {10, 5, 0, 2, 3},
       QStringLiteral("Hay 3 declarantes erroneos")},
      {"exactly one incorrect",
       [](ImportarTest&) {},
       ConCrLf({a, b.left(10), c}),
       false,
       no,
       {3, 2, 0, 0, 1},
       QStringLiteral("Hay 1 declarante erroneo")},
      {"every line answered No", dosGuardados, ConCrLf({a, b}), false, no, {2, 0, 0, 2, 0}, std::nullopt},
      {"answered No before the short line is looked at",
       dosGuardados,
       ConCrLf({a.left(20)}),
       false,
       no,
       {1, 0, 0, 1, 0},
       std::nullopt},
      {"answered Yes: replaced",
       dosGuardados,
       ConCrLf({a, c}),
       false,
       si,
       {2, 2, 1, 0, 0},
       QStringLiteral("Sus datos han sido importados correctamente")},
      {"automatic: replaced without asking",
       dosGuardados,
       ConCrLf({a, b, c}),
       true,
       no,
       {3, 3, 2, 0, 0},
       QStringLiteral("Sus datos han sido importados correctamente")},
      {"the same tax number twice, automatic",
       [](ImportarTest&) {},
       ConCrLf({c, c}),
       true,
       no,
       {2, 2, 1, 0, 0},
       QStringLiteral("Sus datos han sido importados correctamente")},
      {"a longer line keeps its first 153 characters",
       [](ImportarTest&) {},
       ConCrLf({c + "RESTO"}),
       false,
       no,
       {1, 1, 0, 0, 0},
       QStringLiteral("Sus datos han sido importados correctamente")},
      {"a line of megabytes is read up to its end",
       [](ImportarTest&) {},
       ConCrLf({c + QByteArray(8 << 20, 'R'), d}),
       false,
       no,
       {2, 2, 0, 0, 0},
       QStringLiteral("Sus datos han sido importados correctamente")},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.caso);
    Sql("DELETE FROM T01_DECLARANTES");
    k.preparar(*this);
    Fichero(k.fichero);
    responder_.answerWith(k.respuesta);
    const ResultadoImportacion r = Importar(k.automatico);
    EXPECT_EQ(r.estado, ResultadoImportacion::Terminada);
    EXPECT_EQ(r.cuentas.lineas, k.cuentas.lineas);
    EXPECT_EQ(r.cuentas.importados, k.cuentas.importados);
    EXPECT_EQ(r.cuentas.sustituidos, k.cuentas.sustituidos);
    EXPECT_EQ(r.cuentas.ignorados, k.cuentas.ignorados);
    EXPECT_EQ(r.cuentas.incorrectos, k.cuentas.incorrectos);
    EXPECT_EQ(maximo_, k.cuentas.lineas);
    EXPECT_EQ(posiciones_.size(), k.cuentas.lineas);
    const auto mensaje = MensajeFinalImportacion(r.cuentas);
    EXPECT_EQ(mensaje.has_value(), k.mensaje.has_value());
    if (mensaje && k.mensaje) {
      EXPECT_EQ(mensaje->texto, *k.mensaje);
    }
    // The legend follows the report's lines only when a line was incorrect.
    EXPECT_EQ(LeerFichero(Informe()).endsWith(kLeyenda), k.cuentas.incorrectos > 0);
    if (k.cuentas.incorrectos == 0) {
      EXPECT_EQ(LeerFichero(Informe()), QByteArray());
    }
  }
}

TEST_F(ImportarTest, LaPreguntaDeSustitucion) {
  Guardar(QStringLiteral("1234567Z "), QStringLiteral("VIEJO"), 3, 1);
  RegContri r = DeclaranteValido(QStringLiteral("1234567Z"), QStringLiteral("NUEVO"));
  Fichero(ConCrLf({LineaContri(r)}));
  const struct {
    int16_t idioma;
    QString pregunta;
    QString titulo;
  } idiomas[] = {
      {0,
       QStringLiteral("El declarante con dni-cif 1234567Z  ya existe \n¿Está seguro que desea sustituirlo?"),
       QStringLiteral("Importar declarantes")},
      {10000,
       QStringLiteral("1234567Z  zk.ko NA/IFK duen aitortzailea lehenagotik dago \nZiur al zaude ordezkatu "
                      "nahi duzula?"),
       QStringLiteral("Inportatu aitortzaileak")},
  };
  for (const auto& i : idiomas) {
    UsarIdioma(i.idioma);
    const qsizetype antes = responder_.boxes().size();
    const ResultadoImportacion res = Importar(false);  // answered by the default button: No
    ASSERT_EQ(responder_.boxes().size(), antes + 1);
    const forms::MsgBoxCall& caja = responder_.boxes().back();
    EXPECT_EQ(caja.text, i.pregunta);
    EXPECT_EQ(caja.title, i.titulo);
    EXPECT_EQ(caja.flags, forms::vbYesNo | forms::vbQuestion | forms::vbDefaultButton2);
    EXPECT_EQ(res.cuentas.ignorados, 1);
    EXPECT_EQ(Leido(QStringLiteral("1234567Z ")), (Guardado{QStringLiteral("VIEJO"), 3, 1}));
  }
}

// A new declarant is stored with no returns whatever the file says; a
// replaced one keeps its stored counts.
TEST_F(ImportarTest, LasCuentasDeDeclaracionesNoSeImportan) {
  Guardar(QStringLiteral("11111111H"), QStringLiteral("VIEJO"), 3, 1);
  Fichero(ConCrLf({LineaValida(QStringLiteral("11111111H"), QStringLiteral("NUEVO")),
                   LineaValida(QStringLiteral("22222222J"), QStringLiteral("OTRO"))}));
  const ResultadoImportacion r = Importar(true);
  EXPECT_EQ(r.cuentas.sustituidos, 1);
  EXPECT_EQ(Leido(QStringLiteral("11111111H")), (Guardado{QStringLiteral("NUEVO"), 3, 1}));
  EXPECT_EQ(Leido(QStringLiteral("22222222J")), (Guardado{QStringLiteral("OTRO"), 0, 0}));
  EXPECT_EQ(Declarantes(), 2);
}

// A save that fails counts its line incorrect, with the failure told in the
// report, and the run goes on; a replacement is counted only once it is saved.
TEST_F(ImportarTest, UnGuardadoQueFallaNoPara) {
  Guardar(QStringLiteral("22222222J"), QStringLiteral("VIEJO"), 0, 0);
  Sql("CREATE TRIGGER NoInsertar BEFORE INSERT ON T01_DECLARANTES WHEN NEW.T01_DNI = '11111111H' "
      "BEGIN SELECT RAISE(ABORT, 'refused'); END");
  Sql("CREATE TRIGGER NoModificar BEFORE UPDATE ON T01_DECLARANTES WHEN OLD.T01_DNI = '22222222J' "
      "BEGIN SELECT RAISE(ABORT, 'refused'); END");
  Fichero(ConCrLf({LineaValida(QStringLiteral("11111111H"), QStringLiteral("ALFA")),
                   LineaValida(QStringLiteral("22222222J"), QStringLiteral("BETA")),
                   LineaValida(QStringLiteral("33333333P"), QStringLiteral("GAMMA"))}));
  for (bool automatico : {true, false}) {
    SCOPED_TRACE(automatico ? "automatic" : "manual, answered Yes");
    responder_.answerWith([](const forms::MsgBoxCall&) { return forms::vbYes; });
    Sql("DELETE FROM T01_DECLARANTES WHERE T01_DNI = '33333333P'");
    const ResultadoImportacion r = Importar(automatico);
    EXPECT_EQ(r.cuentas, (ContadoresImportacion{3, 1, 0, 0, 2}));
    EXPECT_FALSE(Leido(QStringLiteral("11111111H")).has_value());
    EXPECT_EQ(Leido(QStringLiteral("22222222J"))->nombre, QStringLiteral("VIEJO"));
    EXPECT_EQ(Leido(QStringLiteral("33333333P"))->nombre, QStringLiteral("GAMMA"));
    // The plain sentence of each failure and its detail, then the legend.
    const QList<QByteArray> lineas = LeerFichero(Informe()).split('\n');
    ASSERT_GE(lineas.size(), 2);
    for (const auto& [linea, dni] : {std::pair{0, "1 - DNI 11111111H"}, std::pair{1, "2 - DNI 22222222J"}}) {
      EXPECT_TRUE(lineas[linea].startsWith(
          QByteArray("Linea ") + dni + ": No se ha podido completar la operaci\xF3n. Vuelva a intentarlo"))
          << lineas[linea].toStdString();
      EXPECT_TRUE(lineas[linea].contains(". (Error 3019 (DAO): refused")) << lineas[linea].toStdString();
    }
    EXPECT_TRUE(LeerFichero(Informe()).endsWith(kLeyenda));
    EXPECT_EQ(LeerFichero(Informe()).count("\r\n"), 2 + kLeyenda.count("\r\n"));
    EXPECT_EQ(MensajeFinalImportacion(r.cuentas)->texto, QStringLiteral("Hay 2 declarantes erroneos"));
  }
}

// A line the data server refuses to store, as the tax number belongs to
// another stored declarant, is incorrect and the report says why: nothing
// was written, so nothing is counted imported.
TEST_F(ImportarTest, UnaLineaQueElServidorNoGuardaEsIncorrecta) {
  struct Caso {
    const char* caso;
    std::function<void(ImportarTest&)> preparar;
    bool automatico;
    std::function<int(ImportarTest&)> respuesta;  // to the replacement question
    QByteArray informe;
    std::optional<Guardado> guardado;  // the declarant stored afterwards with the file's tax number
  };
  const Caso casos[] = {
      {"a new declarant whose tax number a hidden stored one has (code 1)",
       [](ImportarTest& t) {
         t.Sql(
             "INSERT INTO T01_DECLARANTES (T01_CSCO, T01_DNI, T01_NOMBRE) VALUES (0, '11111111H', 'OCULTO')");
       },
       true, [](ImportarTest&) { return forms::vbYes; },
       "Linea 1 - DNI 11111111H: No se puede dar de alta al nuevo declarante. Ya existe un declarante con "
       "ese "
       "nuevo DNI\r\n",
       Guardado{QStringLiteral("OCULTO"), 0, 0}},
      {"a replacement whose tax number another program gave to another declarant meanwhile (code 2)",
       [](ImportarTest& t) { t.Guardar(QStringLiteral("11111111H"), QStringLiteral("VIEJO"), 3, 1); }, false,
       [](ImportarTest& t) {
         t.Sql("UPDATE T01_DECLARANTES SET T01_DNI = '22222222J' WHERE T01_DNI = '11111111H'");
         t.Guardar(QStringLiteral("11111111H"), QStringLiteral("OTRO"), 0, 0);
         return forms::vbYes;
       },
       "Linea 1 - DNI 11111111H: Ya existe un declarante con ese DNI, no se pueden modificar los datos\r\n",
       Guardado{QStringLiteral("OTRO"), 0, 0}},
  };
  Fichero(ConCrLf({LineaValida(QStringLiteral("11111111H"), QStringLiteral("ALFA"))}));
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.caso);
    Sql("DELETE FROM T01_DECLARANTES");
    c.preparar(*this);
    const int64_t antes = Declarantes();
    responder_.answerWith([&](const forms::MsgBoxCall&) { return c.respuesta(*this); });
    const ResultadoImportacion r = Importar(c.automatico);
    EXPECT_EQ(r.cuentas, (ContadoresImportacion{1, 0, 0, 0, 1}));
    EXPECT_EQ(LeerFichero(Informe()), c.informe + kLeyenda);
    EXPECT_EQ(MensajeFinalImportacion(r.cuentas)->texto,
              QStringLiteral("Todos los declarantes que desea importar son erróneos"));
    EXPECT_EQ(Declarantes(), antes + (c.automatico ? 0 : 1));
    EXPECT_EQ(Leido(QStringLiteral("11111111H")), c.guardado);
  }
}

// Another program holds the database: the run stops at the first line the
// database refuses, after one wait for it, not one a line. The lines before
// it stay stored and reported; it and the rest are left for a later run,
// which stores them once the other program is done.
TEST_F(ImportarTest, UnaBaseEnUsoDetieneLaImportacion) {
  const QByteArray a = LineaValida(QStringLiteral("11111111H"), QStringLiteral("ALFA"));
  const QByteArray b = LineaValida(QStringLiteral("22222222J"), QStringLiteral("BETA"));
  const QByteArray d = LineaValida(QStringLiteral("44444444A"), QStringLiteral("DELTA"));
  const QByteArray e = LineaValida(QStringLiteral("12345678Z"), QStringLiteral("EPSILON"));
  Fichero(ConCrLf({a, b, "CORTA", d, e}));
  std::optional<dao::Database> otro;
  // Another program starts a write of its own; EXCLUSIVE keeps readers out too.
  auto tomar = [&](const char* bloqueo) {
    otro.emplace(mod(), dao::Database::Mode::ReadWrite);
    otro->execute(bloqueo);
  };
  struct Caso {
    const char* caso;
    bool automatico;
    std::function<void()> preparar;
    std::function<void(int32_t)> enLinea;  // at the start of each line
    std::function<int()> respuesta;        // to the replacement question
    int32_t detenida;                      // the line refused
    ContadoresImportacion cuentas;         // of the lines before it
    QByteArray informe;                    // the report of those lines
    QString mensaje;
  };
  const Caso casos[] = {
      {"held for writing from the start",
       true,
       [&] { tomar("BEGIN IMMEDIATE"); },
       [](int32_t) {},
       [] { return forms::vbYes; },
       1,
       {0, 0, 0, 0, 0},
       QByteArray(),
       QStringLiteral(
           "La importación se ha detenido en la línea 1: otro programa, u otra copia de este programa, "
           "está usando los datos.\nDeclarantes guardados de las líneas anteriores: 0. Cierre ese "
           "programa e importe de nuevo el fichero para guardar el resto.")},
      {"held with readers locked out from the fourth line, after a short one",
       true,
       [] {},
       [&](int32_t linea) {
         if (linea == 4) tomar("BEGIN EXCLUSIVE");
       },
       [] { return forms::vbYes; },
       4,
       {3, 2, 0, 0, 1},
       "Linea 3: No se han importado todos los datos\r\n" + kLeyenda,
       QStringLiteral(
           "La importación se ha detenido en la línea 4: otro programa, u otra copia de este programa, "
           "está usando los datos.\nDeclarantes guardados de las líneas anteriores: 2. Cierre ese "
           "programa e importe de nuevo el fichero para guardar el resto.")},
      {"taken while the replacement question is open",
       false,
       [this] { Guardar(QStringLiteral("22222222J"), QStringLiteral("VIEJO"), 3, 1); },
       [](int32_t) {},
       [&] {
         tomar("BEGIN IMMEDIATE");
         return forms::vbYes;
       },
       2,
       {1, 1, 0, 0, 0},
       QByteArray(),
       QStringLiteral(
           "La importación se ha detenido en la línea 2: otro programa, u otra copia de este programa, "
           "está usando los datos.\nDeclarantes guardados de las líneas anteriores: 1. Cierre ese "
           "programa e importe de nuevo el fichero para guardar el resto.")},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.caso);
    Sql("DELETE FROM T01_DECLARANTES");
    c.preparar();
    responder_.answerWith([&](const forms::MsgBoxCall&) { return c.respuesta(); });
    cImportar::Avance avance;
    avance.posicion = c.enLinea;
    ResultadoImportacion r;
    {
      const testsupport::LockWaitWatch espera;
      r = importar_.Importar(c.automatico, avance);
      EXPECT_GE(espera.waited(), std::chrono::seconds(5));
      EXPECT_LT(espera.waited(), std::chrono::seconds(6));
    }
    otro.reset();
    EXPECT_EQ(r.estado, ResultadoImportacion::BaseEnUso);
    EXPECT_EQ(r.lineaDetenida, c.detenida);
    EXPECT_EQ(r.cuentas, c.cuentas);
    EXPECT_EQ(Declarantes(), c.cuentas.importados + (c.automatico ? 0 : 1));
    EXPECT_EQ(LeerFichero(Informe()), c.informe);
    const Mensaje m = MensajeErrorImportacion(r);
    EXPECT_EQ(m.texto, c.mensaje);
    EXPECT_EQ(m.flags, forms::vbOKOnly | forms::vbExclamation);
    EXPECT_EQ(m.titulo, QStringLiteral("Importar declarantes"));
    if (!c.automatico) {
      EXPECT_EQ(Leido(QStringLiteral("22222222J")), (Guardado{QStringLiteral("VIEJO"), 3, 1}));
    }

    // The other program done, the file is imported again: the rest is stored.
    responder_.answerWith([](const forms::MsgBoxCall&) { return forms::vbYes; });
    const ResultadoImportacion otra = Importar(true);
    EXPECT_EQ(otra.estado, ResultadoImportacion::Terminada);
    EXPECT_EQ(otra.cuentas.importados, 4);
    for (const char* dni : {"11111111H", "22222222J", "44444444A", "12345678Z"})
      EXPECT_TRUE(Leido(QString::fromLatin1(dni)).has_value()) << dni;
  }
}

// The stop told in Basque.
TEST_F(ImportarTest, UnaBaseEnUsoEnEuskera) {
  UsarIdioma(10000);
  ResultadoImportacion r;
  r.estado = ResultadoImportacion::BaseEnUso;
  r.lineaDetenida = 7;
  r.cuentas = {6, 5, 1, 0, 1};
  const Mensaje m = MensajeErrorImportacion(r);
  EXPECT_EQ(m.texto,
            QStringLiteral("Inportazioa 7. lerroan gelditu da: beste programa bat, edo programa honen "
                           "beste kopia bat, datuak erabiltzen ari da.\nAurreko lerroetatik gordetako "
                           "aitortzaileak: 5. Itxi programa hori eta inportatu berriro fitxategia "
                           "gainerakoak gordetzeko."));
  EXPECT_EQ(m.titulo, QStringLiteral("Inportatu aitortzaileak"));
}

// A report that finds no room on the disk: the declarants stay imported,
// the old report stays whole, and the reason is the disk's, in the language
// of the program.
TEST_F(ImportarTest, UnInformeSinSitioEnElDisco) {
  const QString disco = carpeta() + QStringLiteral("/disco");
  ASSERT_TRUE(QDir().mkpath(disco));
  const testsupport::DiscoPequeno pequeno(disco.toStdString());
  if (!pequeno.valido()) GTEST_SKIP() << pequeno.motivo();
  importar_.FICHEROAIMPORTAR = disco + QStringLiteral("/Contri.txt");
  EscribirFichero(importar_.FICHEROAIMPORTAR,
                  ConCrLf({LineaValida(QStringLiteral("11111111H"), QStringLiteral("ALFA")), "CORTA"}));
  EscribirFichero(disco + QStringLiteral("/Errores.txt"), "old report\r\n");
  pequeno.Llenar();
  for (const int16_t idioma : {0, 10000}) {
    UsarIdioma(idioma);
    Sql("DELETE FROM T01_DECLARANTES");
    const ResultadoImportacion r = Importar(true);
    EXPECT_EQ(r.estado, ResultadoImportacion::Terminada);
    EXPECT_EQ(r.cuentas, (ContadoresImportacion{2, 1, 0, 0, 1}));
    EXPECT_EQ(r.errorInforme, idioma == 0 ? QStringLiteral("No queda espacio en el disco")
                                          : QStringLiteral("Ez dago lekurik diskoan"));
    EXPECT_EQ(Leido(QStringLiteral("11111111H"))->nombre, QStringLiteral("ALFA"));
    EXPECT_EQ(LeerFichero(disco + QStringLiteral("/Errores.txt")), QByteArray("old report\r\n"));
  }
}

// A full disk under the user database: the report says so for each line, in
// the program's language, and the run goes on; what was stored before stays.
TEST_F(ImportarTest, UnDiscoLlenoBajoLaBaseSeDiceEnElInforme) {
  const QString disco = carpeta() + QStringLiteral("/disco");
  ASSERT_TRUE(QDir().mkpath(disco));
  const testsupport::DiscoPequeno pequeno(disco.toStdString());
  if (!pequeno.valido()) GTEST_SKIP() << pequeno.motivo();
  ASSERT_TRUE(QFile::copy(gMdbMod, disco + QStringLiteral("/ZelvMod.mdb")));
  gMdbMod = disco + QStringLiteral("/ZelvMod.mdb");
  Fichero(ConCrLf({LineaValida(QStringLiteral("11111111H"), QStringLiteral("ALFA"))}));
  ASSERT_EQ(Importar(true).cuentas.importados, 1);
  pequeno.Llenar();
  Fichero(ConCrLf({LineaValida(QStringLiteral("22222222J"), QStringLiteral("BETA")),
                   LineaValida(QStringLiteral("33333333P"), QStringLiteral("GAMMA"))}));
  const struct {
    int16_t idioma;
    QByteArray razon;
  } idiomas[] = {
      {0, ": No queda espacio en el disco para guardar los datos en el archivo " +
              QFile::encodeName(gMdbMod) +
              ". Libere espacio en el disco y vuelva a intentarlo: lo que ya estaba guardado sigue guardado. "
              "(Error 3013 (DAO): "},
      {10000, ": Ez dago lekurik diskoan datuak " + QFile::encodeName(gMdbMod) +
                  " fitxategian gordetzeko. Egin lekua diskoan eta saiatu berriro: lehendik gordeta zegoena "
                  "gordeta dago oraindik. (Errorea 3013 (DAO): "},
  };
  for (const auto& i : idiomas) {
    UsarIdioma(i.idioma);
    const ResultadoImportacion r = Importar(true);
    EXPECT_EQ(r.estado, ResultadoImportacion::Terminada);
    EXPECT_EQ(r.cuentas, (ContadoresImportacion{2, 0, 0, 0, 2}));
    const QList<QByteArray> lineas = LeerFichero(Informe()).split('\n');
    ASSERT_GE(lineas.size(), 2);
    const QByteArray prefijos[] = {i.idioma == 0 ? "Linea 1 - DNI 22222222J" : "1. lerroa NA 22222222J",
                                   i.idioma == 0 ? "Linea 2 - DNI 33333333P" : "2. lerroa NA 33333333P"};
    for (int k = 0; k < 2; ++k)
      EXPECT_TRUE(lineas[k].startsWith(prefijos[k] + i.razon)) << lineas[k].toStdString();
  }
  dao::Database db(gMdbMod.toStdString(), dao::Database::Mode::ReadOnly);
  auto rs = db.openRecordset("SELECT T01_DNI FROM T01_DECLARANTES");
  ASSERT_FALSE(rs.eof());
  EXPECT_EQ(rs.field(0).toString(), "11111111H");
  rs.moveNext();
  EXPECT_TRUE(rs.eof());
}

// A control character read from a line is stored as a blank: a NUL would
// cut the text for every reader that stops at it, DEL and the bytes the code
// page leaves undefined (read as C1 controls) would stand unseen in a name.
TEST_F(ImportarTest, LosCaracteresDeControlSeGuardanComoBlancos) {
  RegContri r = DeclaranteValido(QStringLiteral("11111111H"),
                                 QStringLiteral("ASEGUR") + QChar(u'\0') + QStringLiteral("DORA\x01"));
  r.DOMICILIO = QStringLiteral("MAYOR\tKALEA\x1F");
  r.NOMMUN = QStringLiteral("VILLA\u007F\u0081\u008D\u008F\u0090\u009DNUEVA");
  const QByteArray linea = LineaContri(r);
  ASSERT_EQ(linea.mid(9, 12), QByteArray("ASEGUR\0DORA\x01", 12));
  ASSERT_EQ(linea.mid(105, 16), QByteArray("VILLA\x7F\x81\x8D\x8F\x90\x9DNUEVA"));
  Fichero(ConCrLf({linea}));
  EXPECT_EQ(Importar(true).cuentas, (ContadoresImportacion{1, 1, 0, 0, 0}));
  const std::string nombre = Valor("SELECT T01_NOMBRE FROM T01_DECLARANTES").toString();
  const std::string domicilio = Valor("SELECT T01_DOMICILIO FROM T01_DECLARANTES").toString();
  const std::string municipio = Valor("SELECT T01_NOMMUN FROM T01_DECLARANTES").toString();
  EXPECT_EQ(nombre, std::string("ASEGUR DORA ") + std::string(28, ' '));
  EXPECT_EQ(domicilio, std::string("MAYOR KALEA ") + std::string(18, ' '));
  EXPECT_EQ(municipio, std::string("VILLA      NUEVA") + std::string(9, ' '));
}

// The report byte by byte: the short line, then each failed check of a
// line in the data server's order, then the legend; Windows-1252 and CR LF.
TEST_F(ImportarTest, ElInformeExactoEnCadaIdioma) {
  RegContri tres = DeclaranteValido(QStringLiteral("22222222J"), QStringLiteral("BETA"));
  tres.SIGLAS = QStringLiteral("ZZ");
  tres.DOMICILIO = QString();
  tres.TELEFONO = 12345678;
  Fichero(ConCrLf({LineaValida(QStringLiteral("11111111H"), QStringLiteral("ALFA")).left(100),
                   LineaInvalida(QStringLiteral("12345678Z")), LineaContri(tres)}));
  const struct {
    int16_t idioma;
    QByteArray informe;
    QString mensaje;
  } idiomas[] = {
      {0,
       "Linea 1: No se han importado todos los datos\r\n"
       "Linea 2 - DNI 12345678Z: La sigla del domicilio no es una de las admisibles\r\n"
       "Linea 2 - DNI 12345678Z: La casilla Raz\xF3n Social debe tener alg\xFAn valor\r\n"
       "Linea 3 - DNI 22222222J: La sigla del domicilio no es una de las admisibles\r\n"
       "Linea 3 - DNI 22222222J: El domicilio debe tener alg\xFAn valor\r\n"
       "Linea 3 - DNI 22222222J: El n\xFAmero de tel\xE9"
       "fono del declarante debe ser un n\xFAmero de 9 cifras\r\n" +
           kLeyenda,
       QStringLiteral("Todos los declarantes que desea importar son erróneos")},
      {10000,
       "1. lerroa: ez dira inportatu datu guztiak\r\n"
       "2. lerroa NA 12345678Z: Helbideari jarri zaion sigla ez da onartzen\r\n"
       "2. lerroa NA 12345678Z: Sozietatearen Izena laukian balioren bat jarri behar da\r\n"
       "3. lerroa NA 22222222J: Helbideari jarri zaion sigla ez da onartzen\r\n"
       "3. lerroa NA 22222222J: Eman balore bat helbideari\r\n"
       "3. lerroa NA 22222222J: Aitortzailearen telefono zenbakiak 9 zifra eduki behar ditu\r\n" +
           kLeyenda,
       QStringLiteral("Inportatu nahi dituzun zergadun guztiak okerrak dira")},
  };
  for (const auto& i : idiomas) {
    UsarIdioma(i.idioma);
    const ResultadoImportacion r = Importar(false);
    EXPECT_EQ(r.cuentas, (ContadoresImportacion{3, 0, 0, 0, 3}));
    EXPECT_EQ(LeerFichero(Informe()), i.informe);
    const auto mensaje = MensajeFinalImportacion(r.cuentas);
    ASSERT_TRUE(mensaje.has_value());
    EXPECT_EQ(mensaje->texto, i.mensaje);
    EXPECT_EQ(mensaje->flags, forms::vbOKOnly | forms::vbInformation);
    EXPECT_EQ(mensaje->titulo, Texto(238));
  }
}

TEST_F(ImportarTest, MensajesFinalesEnEuskera) {
  UsarIdioma(10000);
  const struct {
    ContadoresImportacion c;
    QString texto;
  } casos[] = {
      {{4, 3, 0, 0, 1}, QStringLiteral("Aitortzaile bat okerra da")},
      {{5, 2, 0, 0, 3}, QStringLiteral("3 aitortzaile okerrak dira")},
      {{5, 5, 1, 0, 0}, QStringLiteral("Zure datuak behar bezala inportatu dira")},
  };
  for (const auto& k : casos) EXPECT_EQ(MensajeFinalImportacion(k.c)->texto, k.texto);
  // The success message has the program's title, the others the window's.
  EXPECT_TRUE(MensajeFinalImportacion({1, 1, 0, 0, 0})->titulo.isEmpty());
  EXPECT_EQ(MensajeFinalImportacion({1, 0, 0, 0, 1})->titulo, QStringLiteral("Inportatu aitortzaileak"));
}

// Files that are not imported at all: nothing stored, the report untouched.
TEST_F(ImportarTest, FicherosQueNoSeImportan) {
  const QByteArray informeViejo = "old report\r\n";
  const QString kNoEsFichero =
      QStringLiteral("%1 no es un fichero: es un dispositivo, una tubería o un socket.\nElija un fichero.");
  const struct {
    const char* caso;
    std::function<QString(ImportarTest&)> preparar;  // gives the path to import
    ResultadoImportacion::Estado estado;
    QString mensaje;
  } casos[] = {
      {"a missing file", [](ImportarTest& t) { return t.Ruta(); }, ResultadoImportacion::NoExiste,
       QStringLiteral("No existe el fichero que se desea importar")},
      {"the report of its own folder",
       [&](ImportarTest& t) {
         EscribirFichero(
             t.Informe(),
             informeViejo + LineaValida(QStringLiteral("11111111H"), QStringLiteral("ALFA")) + "\r\n");
         return t.Informe();
       },
       ResultadoImportacion::YaAbierto, QStringLiteral("El fichero ya está abierto")},
      {"a link to the report",
       [&](ImportarTest& t) {
         EscribirFichero(t.Informe(), informeViejo);
         EXPECT_TRUE(QFile::link(t.Informe(), t.Ruta()));
         return t.Ruta();
       },
       ResultadoImportacion::YaAbierto, QStringLiteral("El fichero ya está abierto")},
      {"a folder",
       [](ImportarTest& t) {
         QDir().mkpath(t.carpeta() + QStringLiteral("/carpeta"));
         return t.carpeta() + QStringLiteral("/carpeta");
       },
       ResultadoImportacion::ErrorFichero, QStringLiteral("ERROR Nº: 21: Es una carpeta")},
      {"a named pipe",
       [](ImportarTest& t) {
         CrearTuberia(t.Ruta());
         return t.Ruta();
       },
       ResultadoImportacion::NoEsFichero, kNoEsFichero},
      {"a link to a named pipe",
       [](ImportarTest& t) {
         CrearTuberia(t.carpeta() + QStringLiteral("/tuberia"));
         EXPECT_TRUE(QFile::link(t.carpeta() + QStringLiteral("/tuberia"), t.Ruta()));
         return t.Ruta();
       },
       ResultadoImportacion::NoEsFichero, kNoEsFichero},
      {"a link to a device",
       [](ImportarTest& t) {
         EXPECT_TRUE(QFile::link(QStringLiteral("/dev/null"), t.Ruta()));
         return t.Ruta();
       },
       ResultadoImportacion::NoEsFichero, kNoEsFichero},
      {"a socket",
       [](ImportarTest& t) {
         CrearSocket(t.Ruta());
         return t.Ruta();
       },
       ResultadoImportacion::NoEsFichero, kNoEsFichero},
      {"a report that cannot be created",
       [](ImportarTest& t) {
         EscribirFichero(t.Ruta(), LineaValida(QStringLiteral("11111111H"), QStringLiteral("ALFA")) + "\r\n");
         QDir().mkpath(t.Informe());
         return t.Ruta();
       },
       ResultadoImportacion::ErrorFichero, QString()},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.caso);
    for (const QString& resto : {Ruta(), carpeta() + QStringLiteral("/tuberia"), Informe()})
      QFile::remove(resto);
    QDir(Informe()).removeRecursively();
    importar_.FICHEROAIMPORTAR = k.preparar(*this);
    const QByteArray informeAntes = LeerFichero(Informe());
    // Opening a pipe that has no writer would wait for ever.
    const LimiteDeTiempo limite(20);
    const ResultadoImportacion r = Importar(true);
    EXPECT_EQ(r.estado, k.estado);
    if (k.mensaje.isEmpty()) {
      EXPECT_TRUE(MensajeErrorImportacion(r).texto.startsWith(QStringLiteral("ERROR Nº: ")));
    } else {
      EXPECT_EQ(MensajeErrorImportacion(r).texto, QString(k.mensaje).replace(QLatin1String("%1"), Ruta()));
    }
    EXPECT_EQ(MensajeErrorImportacion(r).flags, forms::vbOKOnly);
    EXPECT_TRUE(MensajeErrorImportacion(r).titulo.isEmpty());
    EXPECT_EQ(Declarantes(), 0);
    EXPECT_EQ(LeerFichero(Informe()), informeAntes);
    EXPECT_TRUE(posiciones_.isEmpty());
  }
}

// The system cannot look at the file to import: each reason is told as the
// system's, in the user's language, never as a missing file; nothing is
// imported and no report is written.
TEST_F(ImportarTest, UnFicheroQueElSistemaNoDejaMirarDiceSuRazon) {
  Fichero(ConCrLf({LineaValida(QStringLiteral("11111111H"), QStringLiteral("ALFA"))}));
  ASSERT_TRUE(QFile::link(carpeta() + QStringLiteral("/bucle"), carpeta() + QStringLiteral("/bucle")));
  const struct {
    const char* caso;
    QString ruta;
    bool fstatFalla;  // the look at the opened file fails
    const char* castellano;
    const char* euskera;
  } casos[] = {
      {"a loop of links", carpeta() + QStringLiteral("/bucle"), false,
       "ERROR Nº: 40: La ruta tiene un bucle de enlaces o demasiados enlaces",
       "ERRORE ZK.: 40: Bideak esteka-begizta bat edo esteka gehiegi ditu"},
      {"a name of 256 bytes", carpeta() + u'/' + QString(252, u'x') + QStringLiteral(".txt"), false,
       "ERROR Nº: 36: El nombre del fichero o el de una de sus carpetas es demasiado largo",
       "ERRORE ZK.: 36: Fitxategiaren izena edo haren karpetetako baten izena luzeegia da"},
      {"a disk failing once the file is open", Ruta(), true,
       "ERROR Nº: 5: Error de lectura o escritura en el disco",
       "ERRORE ZK.: 5: Irakurtze- edo idazte-errorea diskoan"},
  };
  struct stat fichero {};
  ASSERT_EQ(::stat(QFile::encodeName(Ruta()).constData(), &fichero), 0);
  for (const auto& c : casos) {
    for (const int16_t idioma : {0, 10000}) {
      SCOPED_TRACE(testing::Message() << c.caso << " " << idioma);
      UsarIdioma(idioma);
      importar_.FICHEROAIMPORTAR = c.ruta;
      if (c.fstatFalla) gFstatFalla = fichero.st_ino;
      const ResultadoImportacion r = Importar(true);
      gFstatFalla = 0;
      EXPECT_EQ(r.estado, ResultadoImportacion::ErrorFichero);
      EXPECT_EQ(MensajeErrorImportacion(r).texto, QString::fromUtf8(idioma == 0 ? c.castellano : c.euskera));
      EXPECT_EQ(Declarantes(), 0);
      EXPECT_FALSE(QFile::exists(Informe()));
    }
  }
}

// The first import of a session while the program has two descriptors
// left: the file and its report take them, and the code page, whose
// converter is loaded from files, cannot be made. The system's reason is
// told in each language; nothing is imported and no report is written. In a
// process of its own, where the code page has not been made yet: the file is
// written without it.
TEST_F(ImportarTest, SinDescriptoresParaElCodigoDePaginaDiceLaRazon) {
  const auto importar = [this] {
    // First, the calls the sanitizer build checks the first time they meet
    // an object of a kind, through a pipe that the limit would refuse: an
    // import of no line, which makes no code page, and an error of the code
    // page.
    Fichero(QByteArray());
    EXPECT_EQ(Importar(true).estado, ResultadoImportacion::Terminada);
    EXPECT_TRUE(QFile::remove(Informe()));
    EXPECT_EQ(ErrorCodigoPagina(EMFILE).numero(), EMFILE);
    Fichero(QByteArray(153, 'x') + "\r\n");
    const struct {
      int16_t idioma;
      const char* mensaje;
    } idiomas[] = {{0, "ERROR Nº: 24: Hay demasiados ficheros abiertos"},
                   {10000, "ERRORE ZK.: 24: Fitxategi gehiegi daude irekita"}};
    for (const auto& i : idiomas) {
      SCOPED_TRACE(i.idioma);
      UsarIdioma(i.idioma);
      ResultadoImportacion r;
      {
        const testsupport::Limite limite(RLIMIT_NOFILE, testsupport::PrimerDescriptorLibre() + 2);
        EXPECT_TRUE(limite.valido());
        r = Importar(true);
      }
      EXPECT_EQ(r.estado, ResultadoImportacion::ErrorFichero);
      EXPECT_EQ(MensajeErrorImportacion(r).texto, QString::fromUtf8(i.mensaje));
      EXPECT_EQ(Declarantes(), 0);
      EXPECT_FALSE(QFile::exists(Informe()));
    }
    // No end of the program's own: nothing else is to run in this process.
    ::_exit(HasFailure() ? 1 : 0);
  };
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(importar(), testing::ExitedWithCode(0), "");
}

// The report's name taken by a link to a named pipe: the run is refused
// naming the report, which is never put in the pipe's place; nothing is
// imported. (Reading the pipe to compare would wait for a writer.)
TEST_F(ImportarTest, UnInformeQueEsUnaTuberiaSeRechaza) {
  Fichero(ConCrLf({LineaValida(QStringLiteral("11111111H"), QStringLiteral("ALFA"))}));
  const QString tuberia = carpeta() + QStringLiteral("/tuberia");
  CrearTuberia(tuberia);
  ASSERT_TRUE(QFile::link(tuberia, Informe()));
  const LimiteDeTiempo limite(20);
  const ResultadoImportacion r = Importar(true);
  EXPECT_EQ(r.estado, ResultadoImportacion::NoEsFichero);
  EXPECT_EQ(
      MensajeErrorImportacion(r).texto,
      Informe() + QStringLiteral(" no es un fichero: es un dispositivo, una tubería o un socket.\nElija un "
                                 "fichero."));
  EXPECT_EQ(Declarantes(), 0);
  EXPECT_TRUE(QFileInfo(Informe()).isSymLink());
  EXPECT_FALSE(QFileInfo(tuberia).isFile());
  EXPECT_TRUE(QFileInfo::exists(tuberia));
}

// A file in a folder whose name is not UTF-8: Qt reads such a name with
// U+FFFD for each byte it cannot decode, and the path it gives names nothing.
// The import says the name cannot be used, and why; never that the file,
// which is there, does not exist.
TEST_F(ImportarTest, UnNombreQueNoEsUtf8SeDiceComoTal) {
  const QByteArray ilegible = QFile::encodeName(carpeta()) + "/carpeta-\xE9";
  ASSERT_EQ(::mkdir(ilegible.constData(), 0700), 0);
  EscribirEnBruto(ilegible + "/Contribuci\xF3n.txt",
                  ConCrLf({LineaValida(QStringLiteral("11111111H"), QStringLiteral("ALFA"))}));
  importar_.FICHEROAIMPORTAR = QFile::decodeName(ilegible + "/Contribuci\xF3n.txt");
  const QString ruta = carpeta() + QStringLiteral("/carpeta-\uFFFD/Contribuci\uFFFDn.txt");
  ASSERT_EQ(importar_.FICHEROAIMPORTAR, ruta);
  const auto idiomas = NombreIlegibleEnCadaIdioma(QStringLiteral("carpeta-\uFFFD"));
  for (const auto& i : idiomas) {
    UsarIdioma(i.idioma);
    const ResultadoImportacion r = Importar(true);
    EXPECT_EQ(r.estado, ResultadoImportacion::NombreIlegible);
    const Mensaje m = MensajeErrorImportacion(r);
    EXPECT_EQ(m.texto, i.texto.arg(ruta));
    EXPECT_EQ(m.flags, forms::vbOKOnly);
    EXPECT_EQ(Declarantes(), 0);
  }
}

// The run looks at the file again once it has opened it for the import: a
// pipe or a device put at the path after the first look (here, once the
// lines are counted) is refused, and nothing is imported.
TEST_F(ImportarTest, UnFicheroCambiadoTrasLaPrimeraMiradaSeRechaza) {
  const struct {
    const char* caso;
    std::function<void(const QString&)> poner;
  } casos[] = {
      {"a named pipe", [](const QString& ruta) { CrearTuberia(ruta); }},
      {"a link to a device",
       [](const QString& ruta) { EXPECT_TRUE(QFile::link(QStringLiteral("/dev/null"), ruta)); }},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    QFile::remove(Ruta());
    Fichero(ConCrLf({LineaValida(QStringLiteral("11111111H"), QStringLiteral("ALFA"))}));
    cImportar::Avance avance;
    avance.maximo = [&](int32_t) {
      ASSERT_TRUE(QFile::remove(Ruta()));
      c.poner(Ruta());
    };
    QList<int32_t> posiciones;
    avance.posicion = [&](int32_t p) { posiciones << p; };
    // Opening a pipe that has no writer would wait for ever.
    const LimiteDeTiempo limite(20);
    const ResultadoImportacion r = importar_.Importar(true, avance);
    EXPECT_EQ(r.estado, ResultadoImportacion::NoEsFichero);
    EXPECT_TRUE(posiciones.isEmpty());
    EXPECT_EQ(Declarantes(), 0);
    EXPECT_FALSE(QFile::exists(Informe()));
  }
}

}  // namespace

namespace {

// More lines than a 16-bit count holds: every count and line number goes on.
TEST_F(ImportarTest, MasDe32767Lineas) {
  constexpr int32_t kLineas = 32'770;
  Fichero(QByteArray(kLineas, '\n'));
  const ResultadoImportacion r = Importar(true);
  EXPECT_EQ(r.cuentas, (ContadoresImportacion{kLineas, 0, 0, 0, kLineas}));
  EXPECT_EQ(maximo_, kLineas);
  EXPECT_EQ(posiciones_.back(), kLineas);
  const QByteArray informe = LeerFichero(Informe());
  EXPECT_TRUE(informe.contains("\r\nLinea 32768: No se han importado todos los datos\r\n"));
  EXPECT_TRUE(informe.contains("\r\nLinea 32770: No se han importado todos los datos\r\n"));
}

}  // namespace
