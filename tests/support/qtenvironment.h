// One QApplication for a whole test program that works with Qt's widgets.
#pragma once

#include <gtest/gtest.h>

namespace testsupport {

// Registers with GoogleTest an environment that makes the program's
// QApplication before the first test and destroys it after the last, under
// the offscreen platform unless the environment chooses another. With an
// application object already there it makes none. `programName` is the
// application's argv[0]. GoogleTest owns the returned environment.
::testing::Environment* AddQtEnvironment(const char* programName);

}  // namespace testsupport
