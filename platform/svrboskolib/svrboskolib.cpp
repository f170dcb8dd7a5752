// The outside library's exported factory: its classes by name.
#include "automation/object.h"
#include "cmiscelaneos.h"
#include "csaveasrestore.h"

namespace {
const automation::ClassEntry kClasses[] = {
    {"cMiscelaneos", automation::Make<cMiscelaneos>},
    {"cSaveAsRestore", automation::Make<cSaveAsRestore>},
};
}  // namespace

extern "C" __attribute__((visibility("default"))) automation::Object* AutomationCreateObject(
    const char* className) {
  return automation::CreateFromTable(kClasses, className);
}
