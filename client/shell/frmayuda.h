// Help: the topic pages of the program's "Ayuda" folder, shown in a help
// window of the program that belongs to the window that asked for it.
#pragma once

#include <QString>
#include <QWidget>
#include <memory>

namespace Ui {
class frmAyuda;
}

class frmAyuda : public QWidget {
  Q_OBJECT
 public:
  // A window of its own, kept above its owner and closed with it. Its close
  // command, Esc and Ctrl+W close it.
  explicit frmAyuda(QWidget* propietario = nullptr);
  ~frmAyuda() override;

  // Shows a page; its title becomes the window's caption. Opened first below
  // its owner's menu bar and toolbar, within the screen.
  void MostrarPagina(const QString& fichero);

  // The close command's caption in the current language.
  void Anadir_captions();

 protected:
  void changeEvent(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  std::unique_ptr<Ui::frmAyuda> ui_;
};

// The full path of a help topic: the program folder's "Ayuda/" and the topic.
QString FicheroAyuda(const QString& tema);

// Opens the topic in the help window of `ventana` (one help window per owner,
// reused). A topic whose page is missing is reported in a message box that
// names the file; the result is then nullptr.
frmAyuda* MostrarAyuda(const QString& tema, QWidget* ventana);
