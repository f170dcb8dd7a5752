// Windows-1252 in both directions and the lines of a file as the import reads
// them.
#include "declarants/textoansi.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QList>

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

QList<QByteArray> Lineas(const QByteArray& bytes) {
  QBuffer buffer;
  buffer.setData(bytes);
  EXPECT_TRUE(buffer.open(QIODevice::ReadOnly));
  LectorLineas lector(buffer);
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

}  // namespace
