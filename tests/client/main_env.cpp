// The one QApplication of the client's test program. Widgets need it before
// any window or control exists. Every test file of this folder relies on it:
// none creates its own.
#include "support/qtenvironment.h"

namespace {

[[maybe_unused]] const ::testing::Environment* const kQtEnvironment =
    testsupport::AddQtEnvironment("test_client");

}  // namespace
