# The headers that nearly every file of a part reads, compiled once for the
# part (target_precompile_headers): most of the compile time of a file that
# uses Qt's widgets or GoogleTest goes into reading their headers again.
# Configure with -DCMAKE_DISABLE_PRECOMPILE_HEADERS=ON to check that every
# file names the headers it needs.

set(ZELVAR_PCH_STD
  <algorithm> <array> <cstdint> <functional> <memory> <optional> <stdexcept> <string> <string_view>
  <utility> <vector>)

# What the windows, the controls and their tests use, the classes of the
# generated Designer forms included.
set(ZELVAR_PCH_QT ${ZELVAR_PCH_STD}
  <QAction> <QApplication> <QCheckBox> <QColor> <QComboBox> <QDialog> <QDir> <QEvent> <QFile>
  <QFileInfo> <QFont> <QFrame> <QGridLayout> <QGroupBox> <QHBoxLayout> <QHeaderView> <QImage>
  <QKeyEvent> <QLabel> <QLineEdit> <QList> <QMdiArea> <QMdiSubWindow> <QMenu> <QMouseEvent>
  <QPainter> <QPixmap> <QPointer> <QPushButton> <QString> <QStringList> <QTableWidget> <QTimer>
  <QUrl> <QVBoxLayout> <QVariant> <QWidget>)
