// The treasury's name for the printed forms and the online assistance pages,
// through the library as the client calls it.
#include <gtest/gtest.h>

#include <QString>
#include <QUrl>
#include <fstream>
#include <string>

#include "automation/object.h"
#include "bibliotecacopiada.h"
#include "forms/dialogs.h"
#include "qtprint.h"
#include "support/testsupport.h"

namespace {

using automation::Variant;
using automation::VarType;

// The names the tests expect: the first for Idioma 0 and for an object whose Idioma was never set,
// the second for every other value tried.
const char* const kHaciendaCastellano = "Departamento de Hacienda y Finanzas";
const char* const kHaciendaEuskera = "Ogasun eta Finantza Saila";

// Every test and every loop pass gets a fresh object this way, so an Idioma or Parent put in one
// case never reaches the next.
automation::ObjectPtr NuevoMiscelaneos() {
  testsupport::UseBuiltLibraries();
  return automation::CreateObject("SvrBoskoLib.cMiscelaneos");
}

// Only 0 gives the Spanish name; 1000, 10000, -1 and 1 all give the Basque one, so the rows check
// zero against non-zero values rather than particular codes.
TEST(HaciendaFiscalidad, NamesTheDepartmentInTheLanguageOfIdioma) {
  const struct {
    int16_t idioma;
    const char* nombre;
  } casos[] = {
      {0, kHaciendaCastellano}, {1000, kHaciendaEuskera}, {10000, kHaciendaEuskera},
      {-1, kHaciendaEuskera},   {1, kHaciendaEuskera},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.idioma);
    automation::ObjectPtr m = NuevoMiscelaneos();
    m->put("Idioma", c.idioma);
    // The result must come back typed as a string, not merely as something that converts to text.
    const Variant nombre = m->get("HaciendaFiscalidad");
    EXPECT_EQ(nombre.type(), VarType::String);
    EXPECT_EQ(nombre.toString(), c.nombre);
  }
}

// The printed header reads the name twice from one object: Basque, then Spanish.
TEST(HaciendaFiscalidad, FollowsEachChangeOfLanguageAndIsSpanishUntilSet) {
  automation::ObjectPtr m = NuevoMiscelaneos();
  // The lower-case member name reads the same property, so lookup ignores case; with Idioma never
  // put, the name is Spanish.
  EXPECT_EQ(m->get("haciendafiscalidad").toString(), kHaciendaCastellano);
  m->put("Idioma", int16_t{1000});
  EXPECT_EQ(m->get("HaciendaFiscalidad").toString(), kHaciendaEuskera);
  // Putting 0 after 1000 brings Spanish back, so the name follows the current Idioma on each read.
  m->put("Idioma", int16_t{0});
  EXPECT_EQ(m->get("HaciendaFiscalidad").toString(), kHaciendaCastellano);
}

TEST(HaciendaFiscalidad, IsReadOnly) {
  automation::ObjectPtr m = NuevoMiscelaneos();
  try {
    // Writing the name fails with MemberNotFound, and the read afterwards shows the value
    // unchanged.
    m->put("HaciendaFiscalidad", "otra");
    FAIL() << "the name was written";
  } catch (const automation::Error& e) {
    EXPECT_EQ(e.number(), automation::err::MemberNotFound);
  }
  EXPECT_EQ(m->get("HaciendaFiscalidad").toString(), kHaciendaCastellano);
}

TEST(Miscelaneos, ParentTakesAThirtyTwoBitHandle) {
  automation::ObjectPtr m = NuevoMiscelaneos();
  // 0x7FFF0001 fits a signed 32-bit integer and is accepted without error.
  m->put("Parent", int32_t{0x7FFF0001});
  try {
    // 3.0e9 is above the signed 32-bit maximum of 2147483647, so the put raises Overflow.
    m->put("Parent", 3.0e9);
    FAIL() << "a handle outside 32 bits was accepted";
  } catch (const automation::Error& e) {
    EXPECT_EQ(e.number(), automation::err::Overflow);
  }
}

// One row per call: the member, the language, whether Parent is put first, and the single address
// the call must open.
struct CasoPagina {
  const char* miembro;
  int16_t idioma;
  bool conParent;  // the service description sets Parent as well
  const char* direccion;
};

// Idioma 1000 and 10000 both lead to the Basque address, 0 to the Spanish one.
const CasoPagina kPaginas[] = {
    {"AccesoAyuOnline", 0, false, "https://asistencia.example.org/zelvar/?idioma=c"},
    {"AccesoAyuOnline", 10000, false, "https://asistencia.example.org/zelvar/?idioma=e"},
    {"AccesoAyuOnline", 1000, false, "https://asistencia.example.org/zelvar/?idioma=e"},
    {"MostrarOnlineInfo", 0, true, "https://asistencia.example.org/zelvar/servicio.html?idioma=c"},
    {"MostrarOnlineInfo", 10000, true, "https://asistencia.example.org/zelvar/servicio.html?idioma=e"},
};

class PaginaAsistencia : public testing::TestWithParam<CasoPagina> {};

TEST_P(PaginaAsistencia, OpensThePlaceholderAddressOfTheLanguage) {
  const CasoPagina& c = GetParam();
  // Created before the object, the responder records each address the call asks to open and each
  // message box it shows.
  forms::ScriptedResponder respuestas;
  automation::ObjectPtr m = NuevoMiscelaneos();
  m->put("Idioma", c.idioma);
  if (c.conParent) m->put("Parent", int32_t{4242});
  const Variant r = m->call(c.miembro);
  // The member returns an empty Variant, and a successful open shows no box.
  EXPECT_TRUE(r.isEmpty());
  EXPECT_EQ(respuestas.urls(), QList<QUrl>{QUrl(QString::fromLatin1(c.direccion))});
  EXPECT_TRUE(respuestas.boxes().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Tabla, PaginaAsistencia, testing::ValuesIn(kPaginas));

TEST(PaginaAsistencia, ADesktopThatCannotOpenTheAddressIsReported) {
  const struct {
    int16_t idioma;
    const char* titulo;
  } casos[] = {{0, "Asistencia on-line"}, {10000, "On-line laguntza"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.idioma);
    forms::ScriptedResponder respuestas;
    // The next open request answers false, as from a desktop that cannot open the address.
    respuestas.queueUrlAnswer(false);
    automation::ObjectPtr m = NuevoMiscelaneos();
    m->put("Idioma", c.idioma);
    m->call("AccesoAyuOnline");
    ASSERT_EQ(respuestas.urls().size(), 1);
    ASSERT_EQ(respuestas.boxes().size(), 1);
    // The box title follows Idioma, its text quotes the address that was tried, and it uses the
    // exclamation icon; the call itself returns normally.
    EXPECT_EQ(respuestas.boxes()[0].title, QString::fromUtf8(c.titulo));
    EXPECT_TRUE(respuestas.boxes()[0].text.contains(respuestas.urls()[0].toString()));
    EXPECT_EQ(respuestas.boxes()[0].flags, forms::vbExclamation);
  }
}

// Addresses from the settings file beside the library: web addresses are
// opened as written, anything else is refused with a message and not opened;
// a key the file lacks keeps its placeholder.
TEST(PaginaAsistencia, SettingsFileAddressesAreOpenedOnlyWhenTheyAreWebAddresses) {
  // Objects created from this copy read the settings file written beside it.
  testsupport::BibliotecaCopiada biblioteca;
  {
    // The stream closes at the end of the block, so the file is complete before any object reads
    // it.
    std::ofstream ini(biblioteca.file("SvrBoskoLib.ini"));
    ini << "[Asistencia]\n"
           "AyudaCastellano=file:///etc/passwd\n"
           "AyudaEuskera=https://otra.example.net/laguntza?hizkuntza=eu\n"
           "ServicioCastellano=javascript:alert(1)\n"
           "ServicioEuskera=ftp://otra.example.net/deskripzioa\n";
  }
  // When abierta is null, nothing may be opened and the single box must quote the address exactly
  // as escrita holds it.
  const struct {
    const char* miembro;
    int16_t idioma;
    const char* abierta;  // nullptr: nothing opened
    const char* escrita;  // the address as the file has it
  } casos[] = {
      {"AccesoAyuOnline", 0, nullptr, "file:///etc/passwd"},
      {"AccesoAyuOnline", 10000, "https://otra.example.net/laguntza?hizkuntza=eu", nullptr},
      {"MostrarOnlineInfo", 0, nullptr, "javascript:alert(1)"},
      {"MostrarOnlineInfo", 10000, nullptr, "ftp://otra.example.net/deskripzioa"},
  };
  // Only the https row is opened; the file, javascript and ftp addresses are each refused with one
  // box.
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.miembro) + " " + std::to_string(c.idioma));
    forms::ScriptedResponder respuestas;
    automation::ObjectPtr m = biblioteca.crear("cMiscelaneos");
    m->put("Idioma", c.idioma);
    m->call(c.miembro);
    if (c.abierta != nullptr) {
      EXPECT_EQ(respuestas.urls(), QList<QUrl>{QUrl(QString::fromLatin1(c.abierta))});
      EXPECT_TRUE(respuestas.boxes().isEmpty());
    } else {
      EXPECT_TRUE(respuestas.urls().isEmpty());
      ASSERT_EQ(respuestas.boxes().size(), 1);
      EXPECT_TRUE(respuestas.boxes()[0].text.contains(QString::fromLatin1(c.escrita)));
    }
  }
}

// A comma inside a value stays part of the address, and MostrarOnlineInfo, whose keys the file
// lacks, still opens its built-in Spanish address.
TEST(PaginaAsistencia, SettingsFileKeepsCommasAndMissingKeysKeepThePlaceholder) {
  testsupport::BibliotecaCopiada biblioteca;
  {
    std::ofstream ini(biblioteca.file("SvrBoskoLib.ini"));
    ini << "[Asistencia]\nAyudaCastellano=https://otra.example.net/ayuda?temas=a,b\n";
  }
  forms::ScriptedResponder respuestas;
  automation::ObjectPtr m = biblioteca.crear("cMiscelaneos");
  // Both calls share one responder, so urls() lists the two addresses in call order.
  m->call("AccesoAyuOnline");
  m->call("MostrarOnlineInfo");
  EXPECT_EQ(
      respuestas.urls(),
      (QList<QUrl>{QUrl(QStringLiteral("https://otra.example.net/ayuda?temas=a,b")),
                   QUrl(QStringLiteral("https://asistencia.example.org/zelvar/servicio.html?idioma=c"))}));
  EXPECT_TRUE(respuestas.boxes().isEmpty());
}

}  // namespace
