// The main window: an MDI parent with the menus, the toolbar, the four most
// recent declarants and the lock that closes the main commands while a data
// window is open.
#pragma once

#include <QMainWindow>
#include <QMetaType>
#include <QString>
#include <cstdint>

#include "automation/variant.h"
#include "ground/principal.h"

class QAction;
class QCloseEvent;
class QMdiArea;
class QMenu;
class QToolBar;

// A declarant shown as a recent item: what the item hands over.
struct DeclaranteReciente {
  int32_t CSCO = 0;
  QString DNI;
  QString NOMBRE;
};
Q_DECLARE_METATYPE(DeclaranteReciente)

class MDIZelvar : public QMainWindow {
  Q_OBJECT
 public:
  // Loads the window: captions, then the menus from the declarants stored.
  explicit MDIZelvar(QWidget* parent = nullptr);
  ~MDIZelvar() override;

  // Captions, menu texts and tooltips in the current language.
  void Anadir_captions();
  // Unloads every loaded window whose name differs from the one given.
  void DescargarTodosLosFormularios(const QString& nombre);

  // The area that holds the data windows.
  QMdiArea* mdiArea() const { return mdiArea_; }
  // A menu item or toolbar button by its name ("mnuSalir", "d1", "nuedec", ...).
  QAction* Accion(const QString& nombre) const;
  // The recent items d1 to d4 (indice 1 to 4).
  QAction* Reciente(int indice) const;
  // The toolbar's five buttons, 1 to 5, in the order of the toolbar.
  QAction* Boton(int indice) const;

  // What the toolbar does for the clicked button's tag; a tag that is none of
  // the five does nothing.
  void Toolbar1_ButtonClick(const QString& tag);

 protected:
  bool event(QEvent* event) override;
  void changeEvent(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  friend void DeshabilitarMenu();
  friend void HabilitarMenu();

  // The first activation: the fixed caption, the language question while
  // the update setting is undecided, then the menus again.
  void MDIForm_Activate();
  void mnuDeclarante_Click();
  void mnuUtilidades_Click();
  void mnucontind_Click();
  void mnuacerca_Click();
  void mnuPreferencias_Click();

  // What the constructor builds: the menus and their items, the toolbar, and
  // the commands of the menu items.
  void ConstruirMenus();
  void ConstruirBarra();
  void ConectarMenus();
  QAction* NuevaAccion(QMenu* menu, const char* nombre);
  void PonerRecientes(const automation::Variant& lista, int32_t cuantos);

  QMdiArea* mdiArea_;
  QMenu* mnuDeclarante_;
  QMenu* mnuUtilidades_;
  QMenu* mnuAsistenciaOnline_;
  QMenu* mnuAyuda_;
  QToolBar* Toolbar1_;
  QAction* recientes_[4] = {};
  QAction* botones_[5] = {};
  bool primeraActivacion_ = true;
};

// The main window, or nullptr while it does not exist.
MDIZelvar* gMDIZelvar();

// The four newest declarants from the data server into the buffer
// (ListaUltimosDeclarantes: four rows, newest first, columns CSCO, DNI, NOMBRE).
void LeerUltimosDeclarantes(automation::Variant& buffer);

// What a recent item holds. The caption only shows it: these read the item's
// own data, so a tax number of any length and a name with "-" or "&" come back
// exactly as they were stored.
DeclaranteReciente DeclaranteDeMenu(const QAction* item);
QString DniDeMenu(const QAction* item);
QString NombreDeMenu(const QAction* item);
