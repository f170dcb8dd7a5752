// About: the program's title, version and description in the current
// language. Enter, Esc and its one button close it.
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

class frmAbout : public QDialog {
  Q_OBJECT
 public:
  // The caption is the caller's: the main window's caption when it opens.
  explicit frmAbout(QWidget* parent = nullptr);

 private:
  QLabel* lblTitle_;
  QLabel* lblVersion_;
  QLabel* lblDescription_;
  QPushButton* cmdOK_;
};
