/*
 * A GoogleTest global environment that makes a QApplication before the first test, offscreen
 * unless QT_QPA_PLATFORM is already set, and destroys it after the last.
 */
#include "support/qtenvironment.h"

#include <QApplication>
#include <memory>
#include <string>

namespace testsupport {
namespace {

class QtEnvironment : public ::testing::Environment {
 public:
  explicit QtEnvironment(const char* programName) : name_(programName) {}

  void SetUp() override {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // With an application already there, app_ stays empty and TearDown destroys nothing.
    if (QCoreApplication::instance() == nullptr) app_ = std::make_unique<QApplication>(argc_, argv_);
  }
  void TearDown() override { app_.reset(); }

 private:
  // QApplication keeps the arguments it was given for its whole life.
  std::string name_;
  int argc_ = 1;
  // Points into name_, which is declared earlier and so built first.
  char* argv_[2] = {name_.data(), nullptr};
  std::unique_ptr<QApplication> app_;
};

}  // namespace

::testing::Environment* AddQtEnvironment(const char* programName) {
  return ::testing::AddGlobalTestEnvironment(new QtEnvironment(programName));
}

}  // namespace testsupport
