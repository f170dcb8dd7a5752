// The data server's exported factory: its public classes by name.
#include "automation/object.h"
#include "cdatosgeneral.h"
#include "cdeclaracion.h"
#include "cdeclarante.h"
#include "ctraspaso.h"

namespace {
// Each class name a caller may ask for, paired with the Make factory that builds it.
const automation::ClassEntry kClasses[] = {
    {"cTraspaso", automation::Make<cTraspaso>},
    {"cDatosGeneral", automation::Make<cDatosGeneral>},
    {"cDeclaracion", automation::Make<cDeclaracion>},
    {"cDeclarante", automation::Make<cDeclarante>},
};
}  // namespace

// C linkage and default visibility export the plain symbol name; looking up className in kClasses
// is left to CreateFromTable.
extern "C" __attribute__((visibility("default"))) automation::Object* AutomationCreateObject(
    const char* className) {
  return automation::CreateFromTable(kClasses, className);
}
