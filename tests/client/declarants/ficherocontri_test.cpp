// The exchange file: the line of a record byte by byte, the values that
// cannot be written, the filling of a record from the data server's list and
// the writing of a whole file.
#include "declarants/ficherocontri.h"

#include <errno.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QStringList>
#include <functional>
#include <string>

#include "client/ground/globales_limpios.h"
#include "common/registros.h"
#include "declarants/textoansi.h"
#include "ficheros_util.h"
#include "ground/errores.h"
#include "support/cerrojos.h"
#include "support/limites.h"
#include "support/temporales.h"
#include "support/testsupport.h"

using automation::Array;
using automation::Variant;

namespace {

QByteArray Bytes(const char* texto) { return QByteArray(texto); }

// A declarant with every field given.
RegContri Completo() {
  RegContri r;
  r.CSCO = 7;
  r.DNI = QStringLiteral("12345678Z");
  r.NOMBRE = QStringLiteral("ALFA SEGUROS SA");
  r.SIGLAS = QStringLiteral("CL");
  r.DOMICILIO = QStringLiteral("MAYOR");
  r.NUMERO = 7;
  r.LETRA = QStringLiteral("B");
  r.ESCALERA = QStringLiteral("2");
  r.PISO = QStringLiteral("3");
  r.MANO = QStringLiteral("IZQ");
  r.CODPROV = 1;
  r.CODPOS = 1234;
  r.CODMUN = 69;
  r.NOMMUN = QStringLiteral("VILLA");
  r.TELEFONO = 12345678;
  r.NUM430 = 12;
  r.NUM480 = 0;
  return r;
}

QByteArray LineaCompleta() {
  return Bytes("12345678Z")                                   // DNI
         + Bytes("ALFA SEGUROS SA                         ")  // NOMBRE, 40
         + Bytes("CL")                                        // SIGLAS
         + Bytes("MAYOR                         ")            // DOMICILIO, 30
         + Bytes("00007")                                     // NUMERO
         + Bytes("B 2 3 IZQ")                                 // LETRA, ESCALERA, PISO, MANO
         + Bytes("01") + Bytes("01234") + Bytes("069")        // CODPROV, CODPOS, CODMUN
         + Bytes("VILLA                    ")                 // NOMMUN, 25
         + Bytes("12345678 ")                                 // TELEFONO: eight digits and a blank
         + Bytes("0000012") + Bytes("0000000");               // NUM430, NUM480
}

// The field of the line replaced by `valor`, filled with blanks to its width.
void Poner(QByteArray& linea, CampoContri campo, const QByteArray& valor) {
  const DefinicionCampo& d = Definicion(campo);
  ASSERT_LE(valor.size(), d.ancho);
  linea.replace(d.inicio - 1, d.ancho, valor + QByteArray(d.ancho - valor.size(), ' '));
}

struct CasoLinea {
  const char* caso;
  std::function<void(RegContri&)> cambio;
  std::function<void(QByteArray&)> esperada;  // from the full line
};

TEST(LineaContri, TablaDeRegistros) {
  const CasoLinea casos[] = {
      {"a full declarant", [](RegContri&) {}, [](QByteArray&) {}},
      {"every text empty and every number 0", [](RegContri& r) { r = RegContri(); },
       [](QByteArray& l) {
         l = QByteArray(9 + 40 + 2 + 30, ' ') + "00000" + QByteArray(9, ' ') + "00" + "00000" + "000" +
             QByteArray(25 + 9, ' ') + "0000000" + "0000000";
       }},
      {"a name of 45 characters keeps its first 40",
       [](RegContri& r) { r.NOMBRE = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789abcdefghi"); },
       [](QByteArray& l) { Poner(l, CampoContri::NOMBRE, "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789abcd"); }},
      {"Ñ is the byte D1", [](RegContri& r) { r.NOMBRE = QStringLiteral("IBAÑEZ"); },
       [](QByteArray& l) {
         Poner(l, CampoContri::NOMBRE,
               "IBA\xD1"
               "EZ");
       }},
      {"a decomposed Ñ is one character too", [](RegContri& r) { r.NOMBRE = QStringLiteral("IBAN\u0303EZ"); },
       [](QByteArray& l) {
         Poner(l, CampoContri::NOMBRE,
               "IBA\xD1"
               "EZ");
       }},
      {"the euro sign and ž are in the code page", [](RegContri& r) { r.DOMICILIO = QStringLiteral("€ž"); },
       [](QByteArray& l) { Poner(l, CampoContri::DOMICILIO, "\x80\x9E"); }},
      {"a character outside the code page is one ?", [](RegContri& r) { r.DOMICILIO = QStringLiteral("Ωx"); },
       [](QByteArray& l) { Poner(l, CampoContri::DOMICILIO, "?x"); }},
      {"a character beyond the BMP is one ?",
       [](RegContri& r) { r.DOMICILIO = QStringLiteral("a\U0001F600b"); },
       [](QByteArray& l) { Poner(l, CampoContri::DOMICILIO, "a?b"); }},
      {"a leading U+FEFF is a character of its own, outside the code page",
       [](RegContri& r) { r.NOMBRE = QStringLiteral("\uFEFFALFA"); },
       [](QByteArray& l) { Poner(l, CampoContri::NOMBRE, "?ALFA"); }},
      {"a line break inside a text is a blank", [](RegContri& r) { r.NOMMUN = QStringLiteral("A\r\nB\nC"); },
       [](QByteArray& l) { Poner(l, CampoContri::NOMMUN, "A  B C"); }},
      {"a province of two digits and a five-digit postal code",
       [](RegContri& r) { r.CODPROV = 20, r.CODPOS = 20001, r.CODMUN = 0; },
       [](QByteArray& l) {
         Poner(l, CampoContri::CODPROV, "20"), Poner(l, CampoContri::CODPOS, "20001"),
             Poner(l, CampoContri::CODMUN, "000");
       }},
      {"the largest numbers that fit",
       [](RegContri& r) { r.NUMERO = 99999, r.CODPROV = 99, r.CODPOS = 99999, r.CODMUN = 999; },
       [](QByteArray& l) {
         Poner(l, CampoContri::NUMERO, "99999"), Poner(l, CampoContri::CODPROV, "99"),
             Poner(l, CampoContri::CODPOS, "99999"), Poner(l, CampoContri::CODMUN, "999");
       }},
      {"no telephone is nine blanks", [](RegContri& r) { r.TELEFONO = 0; },
       [](QByteArray& l) { Poner(l, CampoContri::TELEFONO, ""); }},
      {"a telephone of nine digits", [](RegContri& r) { r.TELEFONO = 123456789; },
       [](QByteArray& l) { Poner(l, CampoContri::TELEFONO, "123456789"); }},
      {"a negative count of returns is written as zeros", [](RegContri& r) { r.NUM430 = -3, r.NUM480 = -1; },
       [](QByteArray& l) {
         Poner(l, CampoContri::NUM430, "0000000"), Poner(l, CampoContri::NUM480, "0000000");
       }},
      {"the largest counts", [](RegContri& r) { r.NUM430 = 9999999, r.NUM480 = 1; },
       [](QByteArray& l) {
         Poner(l, CampoContri::NUM430, "9999999"), Poner(l, CampoContri::NUM480, "0000001");
       }},
  };
  for (const CasoLinea& c : casos) {
    RegContri r = Completo();
    c.cambio(r);
    QByteArray esperada = LineaCompleta();
    c.esperada(esperada);
    ASSERT_EQ(esperada.size(), 153) << c.caso;
    EXPECT_FALSE(CampoQueNoCabe(r).has_value()) << c.caso;
    EXPECT_EQ(LineaContri(r), esperada) << c.caso;
  }
}

struct CasoNoCabe {
  const char* caso;
  std::function<void(RegContri&)> cambio;
  CampoContri campo;
  int64_t valor;
};

const CasoNoCabe kNoCaben[] = {
    {"a negative street number", [](RegContri& r) { r.NUMERO = -1234; }, CampoContri::NUMERO, -1234},
    {"a street number of six digits", [](RegContri& r) { r.NUMERO = 100000; }, CampoContri::NUMERO, 100000},
    {"a province of three digits", [](RegContri& r) { r.CODPROV = 100; }, CampoContri::CODPROV, 100},
    {"a negative province", [](RegContri& r) { r.CODPROV = -1; }, CampoContri::CODPROV, -1},
    {"a postal code of six digits", [](RegContri& r) { r.CODPOS = 123456; }, CampoContri::CODPOS, 123456},
    {"a municipality of four digits", [](RegContri& r) { r.CODMUN = 1000; }, CampoContri::CODMUN, 1000},
    {"a telephone of ten digits", [](RegContri& r) { r.TELEFONO = 1234567890; }, CampoContri::TELEFONO,
     1234567890},
    {"a count of eight digits", [](RegContri& r) { r.NUM480 = 10000000; }, CampoContri::NUM480, 10000000},
    {"the first of two values at fault", [](RegContri& r) { r.CODMUN = -5, r.NUMERO = -1; },
     CampoContri::NUMERO, -1},
};

TEST(LineaContri, ValoresQueNoCaben) {
  for (const CasoNoCabe& c : kNoCaben) {
    RegContri r = Completo();
    c.cambio(r);
    const auto valor = CampoQueNoCabe(r);
    ASSERT_TRUE(valor.has_value()) << c.caso;
    EXPECT_EQ(valor->campo, c.campo) << c.caso;
    EXPECT_EQ(valor->valor, c.valor) << c.caso;
    EXPECT_THROW(LineaContri(r), std::logic_error) << c.caso;
  }
}

TEST(LineaContri, FormateadoresDeCampo) {
  struct {
    int32_t numero;
    int ancho;
    const char* esperado;
  } const numeros[] = {
      {7, 5, "00007"},    {0, 3, "000"},         {69, 3, "069"},
      {1234, 5, "01234"}, {123456, 5, "123456"}, {-5, 3, "-005"},
  };
  for (const auto& n : numeros)
    EXPECT_EQ(FormatearNumero(n.numero, n.ancho, u'0'), QLatin1String(n.esperado)) << n.numero;

  EXPECT_EQ(CompletarTexto(QStringLiteral("AB"), 5, u' '), QStringLiteral("AB   "));
  EXPECT_EQ(CompletarTexto(QString(), 2, u' '), QStringLiteral("  "));
  EXPECT_EQ(CompletarTexto(QStringLiteral("ABCDEF"), 5, u' '), QStringLiteral("ABCDEF"));
  EXPECT_EQ(CompletarTexto(QStringLiteral("a\U0001F600"), 3, u'.'), QStringLiteral("a\U0001F600."));
  EXPECT_EQ(AjustarAncho(QStringLiteral("ABCDE"), 3), QStringLiteral("ABC"));
  EXPECT_EQ(AjustarAncho(QStringLiteral("\U0001F600\U0001F600"), 1), QStringLiteral("\U0001F600"));
  // U+FEFF is a character like any other, first or not.
  EXPECT_EQ(AjustarAncho(QStringLiteral("\uFEFFAB"), 4), QStringLiteral("\uFEFFAB "));
  EXPECT_EQ(AjustarAncho(QStringLiteral("\uFEFF\uFEFFABC"), 3), QStringLiteral("\uFEFF\uFEFFA"));
  EXPECT_EQ(TextoFijo<2>(QStringLiteral("\uFEFF")).texto(), QStringLiteral("\uFEFF "));
}

// A ListaExportacion of one row with the values as the data server stores them.
Array Lista(const std::function<void(Array&)>& cambio) {
  Array lista(RegDeclarante::kCampos - 1, 0);
  namespace L = ListaExportacion;
  const Variant fila[] = {Variant(int32_t{7}),  Variant("12345678Z"), Variant("ALFA SEGUROS SA"),
                          Variant("CL"),        Variant("MAYOR"),     Variant(int32_t{7}),
                          Variant("B"),         Variant("2"),         Variant("3"),
                          Variant("IZQ"),       Variant(int32_t{1}),  Variant(int32_t{1234}),
                          Variant(int32_t{69}), Variant("VILLA"),     Variant(int32_t{12345678}),
                          Variant(12.0),        Variant(0.0)};
  for (int32_t k = 0; k < L::kCampos; ++k) lista(k, 0) = fila[k];
  cambio(lista);
  return lista;
}

// Forty characters, one more than a name of 40 that begins with U+FEFF can keep.
constexpr const char* kCuarenta = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789abcd";

TEST(RegContriDeLista, TablaDeValores) {
  namespace L = ListaExportacion;
  struct {
    const char* caso;
    std::function<void(Array&)> cambio;
    std::function<void(RegContri&)> esperado;  // from Completo()
  } const casos[] = {
      {"values as stored", [](Array&) {}, [](RegContri&) {}},
      {"a name of 45 characters",
       [](Array& l) { l(L::NOMBRE, 0) = Variant("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789abcdefghi"); },
       [](RegContri& r) { r.NOMBRE = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789abcd"); }},
      {"a null street number", [](Array& l) { l(L::NUMERO, 0) = Variant(automation::Null); },
       [](RegContri& r) { r.NUMERO = 0; }},
      {"an empty street number", [](Array& l) { l(L::NUMERO, 0) = Variant(); },
       [](RegContri& r) { r.NUMERO = 0; }},
      {"a street number kept as text", [](Array& l) { l(L::NUMERO, 0) = Variant(" 12 "); },
       [](RegContri& r) { r.NUMERO = 12; }},
      {"a street number that is no number", [](Array& l) { l(L::NUMERO, 0) = Variant("12B"); },
       [](RegContri& r) { r.NUMERO = 0; }},
      {"halves go to the even neighbour",
       [](Array& l) { l(L::NUMERO, 0) = Variant(2.5), l(L::NUM430, 0) = Variant(3.5); },
       [](RegContri& r) { r.NUMERO = 2, r.NUM430 = 4; }},
      {"a negative street number is kept for the check",
       [](Array& l) { l(L::NUMERO, 0) = Variant(int32_t{-1234}); }, [](RegContri& r) { r.NUMERO = -1234; }},
      {"a name that begins with U+FEFF keeps it",
       [](Array& l) { l(L::NOMBRE, 0) = Variant("\xEF\xBB\xBFNOMBRE UNO"); },
       [](RegContri& r) { r.NOMBRE = QStringLiteral("\uFEFFNOMBRE UNO"); }},
      {"a name of 41 characters that begins with U+FEFF keeps its first 40",
       [](Array& l) { l(L::NOMBRE, 0) = Variant("\xEF\xBB\xBF" + std::string(kCuarenta)); },
       [](RegContri& r) { r.NOMBRE = QStringLiteral("\uFEFF") + QLatin1String(kCuarenta).left(39); }},
  };
  for (const auto& c : casos) {
    RegContri esperado = Completo();
    c.esperado(esperado);
    EXPECT_EQ(RegContriDeLista(Lista(c.cambio), 0), esperado) << c.caso;
  }
  EXPECT_THROW(RegContriDeLista(Lista([](Array& l) { l(L::CODPROV, 0) = Variant(int32_t{70000}); }), 0),
               std::exception);
}

// A stored name that begins with U+FEFF goes out as the code page's stand-in
// for it, and every field keeps its place.
TEST(RegContriDeLista, UnNombreQueEmpiezaPorFeffNoSeCorreEnLaLinea) {
  namespace L = ListaExportacion;
  const QByteArray linea = LineaContri(RegContriDeLista(
      Lista([](Array& l) { l(L::NOMBRE, 0) = Variant("\xEF\xBB\xBF" + std::string(kCuarenta)); }), 0));
  QByteArray esperada = LineaCompleta();
  Poner(esperada, CampoContri::NOMBRE, "?" + QByteArray(kCuarenta).left(39));
  EXPECT_EQ(linea, esperada);
}

TEST(EscribirFicheroContri, DosDeclarantesSobreUnFicheroMasLargo) {
  testsupport::TempDir dir;
  const QString ruta = QString::fromStdString(dir.file("Contri.txt"));
  EscribirFichero(ruta, QByteArray(1000, 'x'));
  RegContri segundo = Completo();
  segundo.DNI = QStringLiteral("B1234567A");
  const ResultadoEscritura r = EscribirFicheroContri(ruta, {Completo(), segundo});
  ASSERT_EQ(r.estado, ResultadoEscritura::Escrito) << r.fallo.text.toStdString();
  QByteArray segunda = LineaCompleta();
  segunda.replace(0, 9, "B1234567A");
  const QByteArray bytes = LeerFichero(ruta);
  EXPECT_EQ(bytes.size(), 310);
  EXPECT_EQ(bytes, LineaCompleta() + "\r\n" + segunda + "\r\n");
}

TEST(EscribirFicheroContri, UnFalloDejaElFicheroAnterior) {
  testsupport::TempDir dir;
  const QString carpeta = QString::fromStdString(dir.path());
  const QString viejo = carpeta + "/Contri.txt";
  const QByteArray antes("old contents\r\n");
  EscribirFichero(viejo, antes);
  ASSERT_TRUE(QDir(carpeta).mkdir(QStringLiteral("carpeta")));
  RegContri malo = Completo();
  malo.DNI = QStringLiteral("X1234567L ");
  malo.CODPOS = 123456;

  // A value that does not fit: nothing is written, not even the good records.
  ResultadoEscritura r = EscribirFicheroContri(viejo, {Completo(), malo});
  EXPECT_EQ(r.estado, ResultadoEscritura::NoCabe);
  EXPECT_EQ(r.dni, QStringLiteral("X1234567L"));
  ASSERT_TRUE(r.valor.has_value());
  EXPECT_EQ(r.valor->campo, CampoContri::CODPOS);
  EXPECT_EQ(LeerFichero(viejo), antes);

  // Targets that cannot be written: a folder, a path under a regular file.
  for (const QString& destino :
       {carpeta + "/carpeta", viejo + "/Contri.txt", carpeta + "/falta/Contri.txt"}) {
    r = EscribirFicheroContri(destino, {Completo()});
    EXPECT_EQ(r.estado, ResultadoEscritura::NoSeEscribe) << destino.toStdString();
    EXPECT_NE(r.fallo.number, 0) << destino.toStdString();
    EXPECT_FALSE(r.fallo.text.isEmpty()) << destino.toStdString();
  }
  EXPECT_EQ(LeerFichero(viejo), antes);
  EXPECT_TRUE(QFileInfo(carpeta + "/carpeta").isDir());
  EXPECT_EQ(QDir(carpeta).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("Contri.txt")});
}

// The temporary files of exports killed midway in the folder are removed by
// the next export into it; one another copy of the program is writing now,
// and the user's files, are left alone.
TEST(EscribirFicheroContri, QuitaLosTemporalesDeExportacionesInterrumpidas) {
  testsupport::TempDir dir;
  const std::string carpeta = dir.path();
  testsupport::EscritorDeTemporal muerto(dir.file("Otro.txt.AbCdEf"), forms::kExportTemporary);
  testsupport::EscritorDeTemporal vivo(dir.file("Contri.txt.GhIjKl"), forms::kExportTemporary);
  testsupport::EscritorDeTemporal copia(dir.file("ZelvMod_bak.mdb.MnOpQr"), forms::kDatabaseCopyTemporary);
  ASSERT_TRUE(muerto.valido() && vivo.valido() && copia.valido());
  if (!testsupport::GuardaMarcas(dir.file("Otro.txt.AbCdEf")))
    GTEST_SKIP() << "this disk keeps no extended attributes";
  muerto.Matar();
  copia.Matar();
  EscribirFichero(QString::fromStdString(dir.file("Notas.txt.QrStUv")), "del usuario");

  const QString ruta = QString::fromStdString(dir.file("Contri.txt"));
  const ResultadoEscritura r = EscribirFicheroContri(ruta, {Completo()});
  ASSERT_EQ(r.estado, ResultadoEscritura::Escrito) << r.fallo.text.toStdString();
  EXPECT_EQ(QDir(QString::fromStdString(carpeta)).entryList(QDir::Files | QDir::Hidden, QDir::Name),
            (QStringList{"Contri.txt", "Contri.txt.GhIjKl", "Notas.txt.QrStUv", "ZelvMod_bak.mdb.MnOpQr"}));
}

// An export killed as it renames its file into place over an older one,
// the temporary file named by then: the temporary it leaves is still marked,
// and the next export removes it; the file that export writes keeps no mark.
// Written straight, and through a link in another folder, the temporary then
// beside the file the link names. In a process of its own, with no other
// thread, whose copy is the export killed.
TEST(EscribirFicheroContri, UnaExportacionMatadaAntesDeColocarElFicheroDejaUnTemporalQueLaSiguienteQuita) {
  {
    testsupport::TempDir prueba;
    if (!testsupport::CarpetaGuardaMarcas(prueba.path()))
      GTEST_SKIP() << "this disk keeps no extended attributes";
  }
  if (!testsupport::FiltraLlamadas()) GTEST_SKIP() << "the system does not let a process filter its calls";
  const auto exportar = [] {
    for (const bool enlace : {false, true}) {
      SCOPED_TRACE(enlace ? "through a link" : "straight");
      testsupport::TempDir dir;
      const QString carpeta = QString::fromStdString(dir.path());
      const QString fichero = carpeta + QStringLiteral("/datos/Contri.txt");
      const QString ruta = enlace ? carpeta + QStringLiteral("/Enlace.txt") : fichero;
      const QDir datos(carpeta + QStringLiteral("/datos"));
      EXPECT_TRUE(QDir(carpeta).mkdir(QStringLiteral("datos")));
      EscribirFichero(fichero, "old\r\n");
      if (enlace) {
        EXPECT_TRUE(QFile::link(fichero, ruta));
      }

      EXPECT_EQ(testsupport::EscribirEnOtroProceso([&] { EscribirFicheroContri(ruta, {Completo()}); },
                                                   testsupport::Paso::Renombrar),
                testsupport::FinDelEscritor::Matado);
      const QStringList dejados = datos.entryList(QDir::Files | QDir::Hidden, QDir::Name);
      EXPECT_EQ(dejados.size(), 2) << dejados.join(u' ').toStdString();
      for (const QString& d : dejados)
        EXPECT_EQ(testsupport::Marcado(QFile::encodeName(datos.filePath(d)).toStdString()),
                  d != u"Contri.txt")
            << d.toStdString();

      const ResultadoEscritura r = EscribirFicheroContri(ruta, {Completo()});
      EXPECT_EQ(r.estado, ResultadoEscritura::Escrito) << r.fallo.text.toStdString();
      EXPECT_EQ(datos.entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("Contri.txt")});
      EXPECT_EQ(LeerFichero(fichero), LineaCompleta() + "\r\n");
      EXPECT_FALSE(testsupport::Marcado(QFile::encodeName(fichero).toStdString()));
    }
    // No end of the program's own: nothing else is to run in this process.
    ::_exit(testing::Test::HasFailure() ? 1 : 0);
  };
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(exportar(), testing::ExitedWithCode(0), "");
}

// A read transaction the program holds on a database of the folder an export
// writes into keeps its lock through the export: another program still
// cannot write that database. So does one whose name looks like a
// temporary's, which only its lack of the mark tells apart.
TEST(EscribirFicheroContri, RespetaLosCerrojosDeUnaBaseDeDatosDeLaCarpeta) {
  for (const char* nombre : {"Otra.mdb", "Otra.mdb.AbCdEf"}) {
    SCOPED_TRACE(nombre);
    testsupport::TempDir dir;
    const std::string otra = dir.file(nombre);
    const testsupport::LecturaAbierta lectura(otra);
    ASSERT_TRUE(lectura.valida());
    ASSERT_EQ(testsupport::TomarCerrojoDeEscritura(otra), testsupport::CerrojoDeEscritura::Ocupado);

    const ResultadoEscritura r =
        EscribirFicheroContri(QString::fromStdString(dir.file("Contri.txt")), {Completo()});
    ASSERT_EQ(r.estado, ResultadoEscritura::Escrito) << r.fallo.text.toStdString();
    EXPECT_EQ(testsupport::TomarCerrojoDeEscritura(otra), testsupport::CerrojoDeEscritura::Ocupado);
  }
}

// The first file written in a session while the program has one descriptor
// left: the new file takes it, and the code page, whose converter is loaded
// from files, cannot be made. The system's reason is told, in each language,
// and the old file stays. In a process of its own, where the code page has
// not been made yet.
TEST(EscribirFicheroContri, SinDescriptoresParaElCodigoDePaginaDiceLaRazon) {
  const auto escribir = [] {
    const GlobalesLimpios globales;
    testsupport::TempDir dir;
    const QString carpeta = QString::fromStdString(dir.path());
    const QString ruta = carpeta + QStringLiteral("/Contri.txt");
    const QByteArray antes("old\r\n");
    EscribirFichero(ruta, antes);
    // First, the calls the sanitizer build checks the first time they meet an
    // object of a kind, through a pipe that the limit would refuse: a file of
    // no line, which makes no code page, and an error of the code page.
    const QString vacio = carpeta + QStringLiteral("/Vacio.txt");
    EXPECT_EQ(EscribirFicheroContri(vacio, {}).estado, ResultadoEscritura::Escrito);
    EXPECT_TRUE(QFile::remove(vacio));
    EXPECT_EQ(ErrorCodigoPagina(EMFILE).numero(), EMFILE);
    ResultadoEscritura r;
    bool limitado = false;
    {
      const testsupport::Limite limite(RLIMIT_NOFILE, testsupport::PrimerDescriptorLibre() + 1);
      limitado = limite.valido();
      r = EscribirFicheroContri(ruta, {Completo()});
    }
    EXPECT_TRUE(limitado);
    EXPECT_EQ(r.estado, ResultadoEscritura::NoSeEscribe);
    EXPECT_EQ(r.fallo.number, EMFILE) << r.fallo.text.toStdString();
    const struct {
      int16_t idioma;
      const char* razon;
    } idiomas[] = {{0, "Hay demasiados ficheros abiertos"}, {10000, "Fitxategi gehiegi daude irekita"}};
    for (const auto& i : idiomas) {
      UsarIdioma(i.idioma);
      EXPECT_EQ(DescripcionDelSistema(r.fallo.number), QString::fromUtf8(i.razon));
    }
    EXPECT_EQ(LeerFichero(ruta), antes);
    EXPECT_EQ(QDir(carpeta).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("Contri.txt")});
    // No end of the program's own: nothing else is to run in this process.
    ::_exit(testing::Test::HasFailure() ? 1 : 0);
  };
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(escribir(), testing::ExitedWithCode(0), "");
}

TEST(CortarLinea, CamposDeAnchoFijo) {
  const QString linea = QString::fromLatin1(LineaCompleta());
  auto campos = CortarLinea(linea);
  EXPECT_EQ(campos[static_cast<int>(CampoContri::DNI)], QStringLiteral("12345678Z"));
  EXPECT_EQ(campos[static_cast<int>(CampoContri::NOMBRE)],
            QStringLiteral("ALFA SEGUROS SA").leftJustified(40));
  EXPECT_EQ(campos[static_cast<int>(CampoContri::TELEFONO)], QStringLiteral("12345678 "));
  EXPECT_EQ(campos[static_cast<int>(CampoContri::NUM480)], QStringLiteral("0000000"));

  // A line that ends early: blanks to the width; fields past its end blank.
  campos = CortarLinea(linea.left(12));
  EXPECT_EQ(campos[static_cast<int>(CampoContri::NOMBRE)], QStringLiteral("ALF").leftJustified(40));
  EXPECT_EQ(campos[static_cast<int>(CampoContri::NUM480)], QString(7, u' '));

  // Characters after the 153rd are ignored.
  campos = CortarLinea(linea + QStringLiteral("EXTRA"));
  EXPECT_EQ(campos[static_cast<int>(CampoContri::NUM480)], QStringLiteral("0000000"));
}

}  // namespace
