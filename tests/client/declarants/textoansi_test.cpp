// Windows-1252 in both directions and the lines of a file as the import reads
// them.
#include "declarants/textoansi.h"

#include <errno.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QList>
#include <algorithm>
#include <limits>
#include <optional>

#include "client/ground/globales_limpios.h"
#include "ficheros_util.h"
#include "forms/savefile.h"
#include "ground/errores.h"
#include "ground/globales.h"
#include "support/discos.h"
#include "support/limites.h"
#include "support/testsupport.h"

namespace {

TEST(CodigoPagina, CadaByteEsUnCaracterYVuelve) {
  QByteArray todos;
  for (int b = 0; b < 256; ++b) todos.append(static_cast<char>(b));
  const QString texto = DecodificarAnsi(todos);
  ASSERT_EQ(texto.size(), 256);
  EXPECT_EQ(CodificarAnsi(texto), todos);

  struct {
    uint8_t byte;
    char16_t caracter;
  } const muestras[] = {
      {0x41, u'A'}, {0xD1, u'Ñ'},    {0xF1, u'ñ'},    {0xBA, u'º'},    {0x80, u'€'},    {0x9E, u'ž'},
      {0x85, u'…'}, {0x81, u'\x81'}, {0x8D, u'\x8D'}, {0x8F, u'\x8F'}, {0x90, u'\x90'}, {0x9D, u'\x9D'},
  };
  for (const auto& m : muestras) {
    EXPECT_EQ(texto[m.byte], QChar(m.caracter)) << int(m.byte);
    EXPECT_EQ(CodificarAnsi(QString(QChar(m.caracter))), QByteArray(1, static_cast<char>(m.byte)))
        << int(m.byte);
  }
}

TEST(CodigoPagina, UnCaracterQueFaltaEsUnaInterrogacion) {
  struct {
    QString texto;
    QByteArray bytes;
  } const casos[] = {
      {QStringLiteral("Ω"), "?"},
      {QStringLiteral("a\U0001F600b"), "a?b"},       // two UTF-16 units, one character
      {QString(QChar(0xD800)) + u'x', "?x"},         // a lone surrogate
      {QStringLiteral("Œuvre ß"), "\x8Cuvre \xDF"},  // in the code page, not transliterated
      {QStringLiteral("ŁŻ"), "??"},
  };
  for (const auto& c : casos) EXPECT_EQ(CodificarAnsi(c.texto), c.bytes) << c.texto.toStdString();
}

// The lines of the bytes, each cut to its first `guardar` bytes.
QList<QByteArray> Lineas(const QByteArray& bytes, qsizetype guardar = std::numeric_limits<qsizetype>::max()) {
  QBuffer buffer;
  buffer.setData(bytes);
  EXPECT_TRUE(buffer.open(QIODevice::ReadOnly));
  LectorLineas lector(buffer, guardar);
  QList<QByteArray> lineas;
  QByteArray linea;
  while (lector.leer(linea)) lineas << linea;
  EXPECT_FALSE(lector.leer(linea));  // stays at the end
  return lineas;
}

TEST(LectorLineas, TablaDeEntradas) {
  const QByteArray largo(64 * 1024 - 1, 'x');  // its CR ends one block, its LF starts the next
  struct {
    const char* caso;
    QByteArray entrada;
    QList<QByteArray> lineas;
  } const casos[] = {
      {"an empty file", "", {}},
      {"CR LF ends", "a\r\nb\r\n", {"a", "b"}},
      {"LF ends", "a\nb\n", {"a", "b"}},
      {"CR ends", "a\rb\r", {"a", "b"}},
      {"a last line without an end", "a\r\nb", {"a", "b"}},
      {"one empty line", "\r\n", {""}},
      {"empty lines between", "a\r\n\r\n\nb", {"a", "", "", "b"}},
      {"CR CR LF is two ends", "a\r\r\nb", {"a", "", "b"}},
      {"LF CR is two ends", "a\n\rb", {"a", "", "b"}},
      {"bytes of every value stay", QByteArray("\xD1\x81\x00z\r\n", 6), {QByteArray("\xD1\x81\x00z", 4)}},
      {"an end split between two blocks", largo + "\r\n" + "y", {largo, "y"}},
      {"a line longer than a block", QByteArray(200'000, 'z') + "\n", {QByteArray(200'000, 'z')}},
  };
  for (const auto& c : casos) EXPECT_EQ(Lineas(c.entrada), c.lineas) << c.caso;
}

// Only the first bytes of a line are kept; the line ends where it did.
TEST(LectorLineas, GuardaSoloElPrincipioDeCadaLinea) {
  const QByteArray largo(200'000, 'z');
  struct {
    const char* caso;
    QByteArray entrada;
    qsizetype guardar;
    QList<QByteArray> lineas;
  } const casos[] = {
      {"lines longer and shorter", "abcdef\r\nxy\r\nabc", 3, {"abc", "xy", "abc"}},
      {"nothing kept, every line counted", "abc\r\n\r\nd", 0, {"", "", ""}},
      {"a line over several blocks", largo + "\nq\r\n", 153, {largo.left(153), "q"}},
      {"an end split between two blocks", QByteArray(64 * 1024 - 1, 'x') + "\r\ny", 5, {"xxxxx", "y"}},
  };
  for (const auto& c : casos) EXPECT_EQ(Lineas(c.entrada, c.guardar), c.lineas) << c.caso;
}

// A device that gives `tamano` zero bytes and no line end, made as it is
// read: a file without line ends of any size, held nowhere.
class Ceros : public QIODevice {
 public:
  explicit Ceros(qint64 tamano) : quedan_(tamano) { open(QIODevice::ReadOnly); }
  bool isSequential() const override { return true; }

 protected:
  qint64 readData(char* datos, qint64 maximo) override {
    const qint64 n = std::min(maximo, quedan_);
    std::fill_n(datos, n, '\0');
    quedan_ -= n;
    return n;
  }
  qint64 writeData(const char*, qint64) override { return -1; }

 private:
  qint64 quedan_;
};

// A line that never ends costs no more memory than the bytes kept.
TEST(LectorLineas, UnaLineaSinFinNoCreceEnMemoria) {
  Ceros ceros(256LL * 1024 * 1024);
  LectorLineas lector(ceros, 153);
  QByteArray linea;
  ASSERT_TRUE(lector.leer(linea));
  EXPECT_EQ(linea, QByteArray(153, '\0'));
  EXPECT_LT(linea.capacity(), 64 * 1024);
  EXPECT_FALSE(lector.leer(linea));
}

TEST(FicheroAnsi, LineasConCrLf) {
  testsupport::TempDir dir;
  const QString ruta = QString::fromStdString(dir.file("Errores.txt"));
  FicheroAnsi f(ruta);
  ASSERT_TRUE(f.abrir());
  EXPECT_TRUE(f.escribirLinea(QStringView(u"Línea Ñ")));
  EXPECT_TRUE(f.escribirLinea(QStringView()));
  // Nothing shows at the path until the file is complete.
  EXPECT_FALSE(QFile::exists(ruta));
  ASSERT_TRUE(f.confirmar());
  QFile leido(ruta);
  ASSERT_TRUE(leido.open(QIODevice::ReadOnly));
  EXPECT_EQ(leido.readAll(), QByteArray("L\xEDnea \xD1\r\n\r\n"));
}

// A file that cannot be created: the system's reason is kept, and every
// later step fails too.
TEST(FicheroAnsi, UnFicheroQueNoSeCreaDiceSuRazon) {
  testsupport::TempDir dir;
  const QString carpeta = QString::fromStdString(dir.path());
  const struct {
    QString ruta;
    int numero;
  } casos[] = {
      {carpeta + QStringLiteral("/falta/Errores.txt"), ENOENT},
      {carpeta, EISDIR},
  };
  for (const auto& c : casos) {
    FicheroAnsi f(c.ruta);
    EXPECT_FALSE(f.abrir());
    EXPECT_EQ(f.fallo().number, c.numero) << c.ruta.toStdString();
    EXPECT_FALSE(f.escribirLinea(QStringView(u"x")));
    EXPECT_FALSE(f.confirmar());
    EXPECT_EQ(f.fallo().number, c.numero);
  }
  EXPECT_TRUE(QDir(carpeta).isEmpty());
}

// What the system says when a file cannot be created or written, in the
// words of the program's language, never in the system's English: real
// failures of the system, each at the step where it comes.
void RazonesDelSistemaEnCadaIdioma() {
  const GlobalesLimpios globales;
  // As the program runs: a write past the size limit fails, and is told.
  ::signal(SIGXFSZ, SIG_DFL);
  PrepararProceso();
  testsupport::TempDir dir;
  const QString carpeta = QString::fromStdString(dir.path());
  ASSERT_TRUE(QFile::link(carpeta + QStringLiteral("/bucle"), carpeta + QStringLiteral("/bucle")));
  CrearTuberia(carpeta + QStringLiteral("/tuberia"));
  // When a limit of the system holds: never, while the file is created, or
  // while its lines are written out.
  enum Cuando { Nunca, AlCrear, AlEscribir };
  const struct {
    const char* caso;
    QString ruta;
    Cuando cuando;
    int recurso;
    int numero;
    const char* castellano;
    const char* euskera;
  } casos[] = {
      {"a name of 300 characters", carpeta + u'/' + QString(300, u'x'), Nunca, 0, ENAMETOOLONG,
       "El nombre del fichero o el de una de sus carpetas es demasiado largo",
       "Fitxategiaren izena edo haren karpetetako baten izena luzeegia da"},
      {"a loop of links", carpeta + QStringLiteral("/bucle/Errores.txt"), Nunca, 0, ELOOP,
       "La ruta tiene un bucle de enlaces o demasiados enlaces",
       "Bideak esteka-begizta bat edo esteka gehiegi ditu"},
      {"too many open files", carpeta + QStringLiteral("/a.txt"), AlCrear, RLIMIT_NOFILE, EMFILE,
       "Hay demasiados ficheros abiertos", "Fitxategi gehiegi daude irekita"},
      {"a file too large", carpeta + QStringLiteral("/b.txt"), AlEscribir, RLIMIT_FSIZE, EFBIG,
       "El fichero es demasiado grande", "Fitxategia handiegia da"},
      {"a named pipe", carpeta + QStringLiteral("/tuberia"), Nunca, 0, forms::kNotARegularFile,
       "Es un dispositivo, una tubería o un socket, no un fichero",
       "Gailu bat, hodi bat edo socket bat da, ez fitxategi bat"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    // No descriptor is left to open a file; a file may hold 100 bytes.
    auto limitar = [&](std::optional<testsupport::Limite>& limite, Cuando ahora) {
      if (c.cuando != ahora) return;
      limite.emplace(c.recurso,
                     c.recurso == RLIMIT_NOFILE ? testsupport::PrimerDescriptorLibre() : rlim_t{100});
    };
    FicheroAnsi f(c.ruta);
    bool limitado = true;
    {
      std::optional<testsupport::Limite> limite;
      limitar(limite, AlCrear);
      limitado = !limite || limite->valido();
      if (f.abrir()) {
        for (int i = 0; i < 10; ++i) f.escribirLinea(QByteArray(153, 'x'));
      }
    }
    bool confirmado = false;
    {
      std::optional<testsupport::Limite> limite;
      limitar(limite, AlEscribir);
      limitado = limitado && (!limite || limite->valido());
      confirmado = f.confirmar();
    }
    ASSERT_TRUE(limitado);
    EXPECT_FALSE(confirmado);
    EXPECT_EQ(f.fallo().number, c.numero) << f.fallo().text.toStdString();
    for (const int16_t idioma : {0, 10000}) {
      UsarIdioma(idioma);
      EXPECT_EQ(DescripcionDelSistema(f.fallo().number),
                QString::fromUtf8(idioma == 0 ? c.castellano : c.euskera));
    }
  }
  // No file was left behind, not even a temporary one.
  EXPECT_EQ(QDir(carpeta).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System),
            QStringList({QStringLiteral("bucle"), QStringLiteral("tuberia")}));
}

// In a process of its own, where the signal is as the system leaves it and
// what the program sets up for its process reaches no other case.
TEST(FicheroAnsi, LaRazonDelSistemaEnCadaIdioma) {
  const auto comprobar = [] {
    RazonesDelSistemaEnCadaIdioma();
    // No end of the program's own: nothing else is to run in this process.
    ::_exit(testing::Test::HasFailure() ? 1 : 0);
  };
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(comprobar(), testing::ExitedWithCode(0), "");
}

// On a full disk nothing replaces the old file, whether the lines fill the
// write buffer or the failure shows only when the last ones are written out,
// and the reason is the disk's.
TEST(FicheroAnsi, EnUnDiscoLlenoElFicheroAnteriorQuedaEntero) {
  testsupport::TempDir dir;
  const testsupport::DiscoPequeno disco(dir.path());
  if (!disco.valido()) GTEST_SKIP() << disco.motivo();
  const QString ruta = QString::fromStdString(dir.file("Errores.txt"));
  EscribirFichero(ruta, "old\r\n");
  disco.Llenar();
  for (const int lineas : {1, 1000}) {
    SCOPED_TRACE(lineas);
    FicheroAnsi f(ruta);
    ASSERT_TRUE(f.abrir());
    bool escrito = true;
    for (int i = 0; i < lineas && escrito; ++i) escrito = f.escribirLinea(QByteArray(153, 'x'));
    if (escrito) escrito = f.confirmar();
    EXPECT_FALSE(escrito);
    EXPECT_EQ(f.fallo().number, ENOSPC);
  }
  EXPECT_EQ(LeerFichero(ruta), QByteArray("old\r\n"));
  EXPECT_EQ(QDir(QString::fromStdString(dir.path())).entryList(QDir::Files | QDir::Hidden),
            QStringList({QStringLiteral("Errores.txt"), QStringLiteral("relleno")}));
}

}  // namespace
