// The entry point of the test programs that make no QApplication of their own
// before the first test.
#include <gtest/gtest.h>

#include "support/lockwaits.h"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  testsupport::InstallLockWaits();
  return RUN_ALL_TESTS();
}
