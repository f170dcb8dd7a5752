// The entry point of the test programs that work with Qt's widgets: the
// program's QApplication exists from before the first test to after the last.
#include <gtest/gtest.h>

#include "support/lockwaits.h"
#include "support/qtenvironment.h"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  testsupport::InstallLockWaits();
  testsupport::AddQtEnvironment(argc > 0 ? argv[0] : "test");
  return RUN_ALL_TESTS();
}
