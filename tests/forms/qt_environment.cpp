// One QApplication for every test of the forms layer.
#include "support/qtenvironment.h"

namespace {

[[maybe_unused]] const ::testing::Environment* const kQtEnvironment =
    testsupport::AddQtEnvironment("test_forms");

}  // namespace
