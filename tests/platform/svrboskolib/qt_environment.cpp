// One QApplication for the library's tests: its dialogs go through the forms
// seam, which works on Qt's objects.
#include "support/qtenvironment.h"

namespace {

[[maybe_unused]] const ::testing::Environment* const kQtEnvironment =
    testsupport::AddQtEnvironment("test_svrboskolib");

}  // namespace
