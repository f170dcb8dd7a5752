/*
 * Exercises the automation object layer through a small test object that registers its properties
 * and methods as lambdas over its own fields. The tests check case-blind member lookup, arguments
 * that write back into the caller's Variant, and the error number and source raised for unknown
 * members or missing arguments. They also check the error CreateObject raises for bad identifiers,
 * including when a library folder cannot be listed because no file descriptor is free. Each test
 * that changes the library folder sets it back to the built libraries before it ends.
 */
#include <errno.h>
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <optional>
#include <string>

#include "automation/object.h"
#include "support/limites.h"
#include "support/testsupport.h"

using automation::Args;
using automation::Error;
using automation::Variant;

namespace {

// Registers under the source name "Test.Counter", which every Error raised by its members carries,
// as the table test checks.
class Counter : public automation::Object {
 public:
  Counter() : Object("Test.Counter") {
    // Reads and writes valor_ through the Variant conversions, so put("VALOR", 5) stores 5 through
    // toLong.
    property("Valor", [this] { return Variant(valor_); }, [this](const Variant& v) { valor_ = v.toLong(); });
    // With no getter the property is write-only: get raises MemberNotFound, as one case of the
    // error table expects.
    property("Nombre", nullptr, [this](const Variant& v) { nombre_ = v.toString(); });
    // Reading a[0] when no argument was passed raises ArgumentNotOptional, as the last case of the
    // error table expects.
    method("Sumar", [this](Args a) {
      // Adds to the property and hands the new value back through argument 1.
      valor_ += a[0].toLong();
      // Assigning a[1] reaches the caller's Variant, so call("Sumar", 3, out) leaves out holding
      // the new total.
      if (a.size() > 1) a[1] = valor_;
      return Variant(valor_);
    });
    method("Total", [this](Args) { return Variant(valor_); });
  }
  int32_t valor_ = 0;
  std::string nombre_;
};

TEST(AutomationObject, MembersMatchWithoutRegardToCase) {
  Counter c;
  c.put("VALOR", 5);
  EXPECT_EQ(c.get("valor").toLong(), 5);
  c.put("nombre", "x");
  EXPECT_EQ(c.nombre_, "x");
  EXPECT_EQ(c.call("sUmAr", 2).toLong(), 7);
  // A method without arguments reads like a property.
  EXPECT_EQ(c.get("TOTAL").toLong(), 7);
}

// The first call makes 0 + 3 = 3. The second passes in = 4, giving 3 + 4 = 7 in out, while in
// stays 4 because Sumar writes only argument 1.
TEST(AutomationObject, ArgumentsPassByReference) {
  Counter c;
  Variant out;
  c.call("Sumar", 3, out);
  EXPECT_EQ(out.toLong(), 3);
  Variant in = 4;
  c.call("Sumar", in, out);
  EXPECT_EQ(in.toLong(), 4);
  EXPECT_EQ(out.toLong(), 7);
}

TEST(AutomationObject, UnknownMembersAndMissingArgumentsRaise) {
  Counter c;
  struct {
    std::function<void()> f;
    int32_t number;
  } cases[] = {
      {[&] { c.call("Restar", 1); }, automation::err::MemberNotFound},
      {[&] { (void)c.get("Nombre"); }, automation::err::MemberNotFound},  // write-only
      {[&] { c.put("Total", 1); }, automation::err::MemberNotFound},      // a method
      {[&] { c.call("Sumar"); }, automation::err::ArgumentNotOptional},
  };
  for (auto& k : cases) {
    try {
      k.f();
      // Reached only when the call returned normally, which counts as a failure of that case.
      ADD_FAILURE() << "no error raised";
    } catch (const Error& e) {
      EXPECT_EQ(e.number(), k.number);
      EXPECT_EQ(e.source(), "Test.Counter");
    }
  }
}

TEST(CreateObject, UnknownLibraryClassOrIdentifierRaises) {
  testsupport::UseBuiltLibraries();
  // The identifiers cover a library that is not there, a class the library lacks, no dot at all,
  // nothing before the dot and nothing after it.
  for (const char* id : {"NoSuchLib.cClase", "SvrZelv.cNoExiste", "SvrZelv", ".x", "SvrZelv."}) {
    SCOPED_TRACE(id);
    try {
      automation::CreateObject(id);
      ADD_FAILURE() << "created";
    } catch (const Error& e) {
      EXPECT_EQ(e.number(), automation::err::CannotCreateObject);
    }
  }
}

// A library folder that cannot be listed at the first use of a library (no
// descriptor left to open it) is not one without the library: the error
// carries the system's reason for the caller to word, and no description
// speaks the words of a platform.
TEST(CreateObject, AFolderThatCannotBeListedGivesTheSystemsReason) {
  // The file has the library's name but no content, so it is found and yet cannot be loaded, which
  // is the third case.
  testsupport::TempDir carpeta;
  { std::ofstream(carpeta.file("libpresente.so")); }
  automation::SetLibraryFolder(carpeta.path());
  const struct {
    const char* caso;
    const char* id;
    bool sinDescriptores;
    int sistema;
  } casos[] = {
      {"no descriptor left", "Presente.cClase", true, EMFILE},
      {"no such library", "Ausente.cClase", false, 0},
      {"a library that does not load", "Presente.cClase", false, 0},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    try {
      // The optional lives inside the try block, so its lifetime ends during unwinding, before the
      // catch checks run.
      std::optional<testsupport::Limite> limite;
      if (c.sinDescriptores) {
        // Capping RLIMIT_NOFILE at the first free descriptor leaves none to open, so listing the
        // folder fails with EMFILE.
        limite.emplace(RLIMIT_NOFILE, testsupport::PrimerDescriptorLibre());
        ASSERT_TRUE(limite->valido());
      }
      automation::CreateObject(c.id);
      ADD_FAILURE() << "created";
    } catch (const Error& e) {
      EXPECT_EQ(e.number(), automation::err::CannotCreateObject);
      // The source is the requested identifier, not a class name.
      EXPECT_EQ(e.source(), c.id);
      EXPECT_EQ(e.systemError(), c.sistema);
      EXPECT_EQ(e.description().find("ActiveX"), std::string::npos) << e.description();
      // The reason travels as the number in systemError, and the caller words it; the system's own
      // message must not appear in the description.
      EXPECT_EQ(e.description().find(std::strerror(EMFILE)), std::string::npos) << e.description();
      EXPECT_EQ(e.description().find("no library") != std::string::npos,
                c.id == std::string("Ausente.cClase"))
          << e.description();
    }
  }
  // Sets the library folder back so that later tests find the built libraries again.
  testsupport::UseBuiltLibraries();
}

}  // namespace
