#include <gtest/gtest.h>

#include "automation/object.h"
#include "support/testsupport.h"

namespace {

// The first call from outside the library: by programmatic identifier, in the
// spellings the client uses, with its properties set by name.
TEST(Traspaso, CreatedByNameInAnyCaseAndReturnsFalse) {
  testsupport::Tablas tablas;
  for (const char* id : {"svrZelv.cTraspaso", "SvrZelv.cTraspaso", "SVRZELV.CTRASPASO"}) {
    SCOPED_TRACE(id);
    automation::ObjectPtr t = automation::CreateObject(id);
    t->put("mdbmod", tablas.mod());
    t->put("MDBPATH", tablas.folder());
    t->put("mdblec", tablas.lec());
    automation::Variant r = t->call("Traspaso");
    EXPECT_EQ(r.type(), automation::VarType::Boolean);
    EXPECT_FALSE(r.toBool());
    EXPECT_THROW(t->get("mdbmod"), automation::Error);  // write-only
  }
}

}  // namespace
