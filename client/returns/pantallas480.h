// What the three entry screens of a model 480 return share: the table of the
// 46 line boxes of screens 1 and 2 with their behaviour (settings, display,
// entering, leaving), the dotted leaders of the line labels, the reading and
// writing of an amount box, and the window steps common to the three screens
// (locking the main menus while open, Cancel back to the returns window).
//
// The screens hold no values of their own: every box shows a member of
// gDatos480, and the header shows gDecResumen.
#pragma once

#include <QFont>
#include <QList>
#include <QPixmap>
#include <QString>
#include <QWidget>
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>

#include "returns/cdatos480.h"
#include "returns/ventanasdeclaracion.h"

class QGridLayout;
class QLabel;
namespace forms {
class CifraBox;
}

// One line box of screens 1 and 2.
struct CajaDeLinea480 {
  Caja480::Caja caja;    // its number on the form, and the member of gDatos480 it shows
  const char* control;   // the box's name
  const char* etiqueta;  // the name of its line's label
  int32_t texto;         // the string id of that label
  int32_t pantalla;      // 1 or 2
  bool puntos;           // whether the label ends in a dotted leader
};

// The 46 line boxes in tab order: line by line, the box not exempt before the
// exempt one.
inline constexpr std::array<CajaDeLinea480, 46> kCajasDeLinea480 = {{
    {Caja480::C01_VIDA, "txt01vida", "lblVida", 171, 1, true},
    {Caja480::C02_VIDA, "txt02vida", "lblVida", 171, 1, true},
    {Caja480::C04_ACC, "txt04acc", "lblAccidentes", 172, 1, true},
    {Caja480::C05_ACC, "txt05acc", "lblAccidentes", 172, 1, true},
    // The longest label of the screen: no leader.
    {Caja480::C07_ENF, "txt07enf", "lblEnfermedad", 173, 1, false},
    {Caja480::C08_ENF, "txt08enf", "lblEnfermedad", 173, 1, false},
    {Caja480::C10_TERR, "txt10terr", "lblterrestres", 174, 1, true},
    {Caja480::C11_TERR, "txt11terr", "lblterrestres", 174, 1, true},
    {Caja480::C13_FERR, "txt13ferr", "lblFerroviarios", 175, 1, true},
    {Caja480::C14_FERR, "txt14ferr", "lblFerroviarios", 175, 1, true},
    {Caja480::C16_AER, "txt16aer", "lblAereos", 176, 1, true},
    {Caja480::C17_AER, "txt17aer", "lblAereos", 176, 1, true},
    {Caja480::C19_MAR, "txt19mar", "lblMaritimos", 177, 1, true},
    {Caja480::C20_MAR, "txt20mar", "lblMaritimos", 177, 1, true},
    {Caja480::C22_MER, "txt22mer", "lblMecancias", 178, 1, true},
    {Caja480::C23_MER, "txt23mer", "lblMecancias", 178, 1, true},
    {Caja480::C25_INC, "txt25inc", "lblIncendios", 179, 1, true},
    {Caja480::C26_INC, "txt26inc", "lblIncendios", 179, 1, true},
    {Caja480::C28_AGR, "txt28agr", "lblSeguros", 180, 1, true},
    {Caja480::C29_AGR, "txt29agr", "lblSeguros", 180, 1, true},
    {Caja480::C31_OTR, "txt31otr", "lblOtros", 181, 1, true},
    {Caja480::C32_OTR, "txt32otr", "lblOtros", 181, 1, true},
    {Caja480::C34_OBL, "txt34obl", "lblObligatorio", 186, 2, true},
    {Caja480::C35_OBL, "txt35obl", "lblObligatorio", 186, 2, true},
    {Caja480::C37_VOL, "txt37vol", "lblVoluntario", 187, 2, true},
    {Caja480::C38_VOL, "txt38vol", "lblVoluntario", 187, 2, true},
    {Caja480::C40_RCA, "txt40rca", "lblRCEnVehAereos", 188, 2, true},
    {Caja480::C41_RCA, "txt41rca", "lblRCEnVehAereos", 188, 2, true},
    {Caja480::C43_RCM, "txt43rcm", "lblRCEnVehMaritimos", 189, 2, true},
    {Caja480::C44_RCM, "txt44rcm", "lblRCEnVehMaritimos", 189, 2, true},
    {Caja480::C46_NUC, "txt46nuc", "lblRiesgosNucleares", 191, 2, true},
    {Caja480::C47_NUC, "txt47nuc", "lblRiesgosNucleares", 191, 2, true},
    {Caja480::C49_OTR, "txt49otr", "lblOtros", 192, 2, true},
    {Caja480::C50_OTR, "txt50otr", "lblOtros", 192, 2, true},
    {Caja480::C52_CRE, "txt52cre", "lblCredito", 193, 2, true},
    {Caja480::C53_CRE, "txt53cre", "lblCredito", 193, 2, true},
    {Caja480::C55_CAU, "txt55cau", "lblCaucion", 194, 2, true},
    {Caja480::C56_CAU, "txt56cau", "lblCaucion", 194, 2, true},
    {Caja480::C58_PPE, "txt58ppe", "lblPerdidas", 195, 2, true},
    {Caja480::C59_PPE, "txt59ppe", "lblPerdidas", 195, 2, true},
    {Caja480::C61_DJU, "txt61dju", "lblDefensa", 196, 2, true},
    {Caja480::C62_DJU, "txt62dju", "lblDefensa", 196, 2, true},
    {Caja480::C64_ASI, "txt64asi", "lblAsistencia", 197, 2, true},
    {Caja480::C65_ASI, "txt65asi", "lblAsistencia", 197, 2, true},
    {Caja480::C67_DEC, "txt67dec", "lblDecesos", 198, 2, true},
    {Caja480::C68_DEC, "txt68dec", "lblDecesos", 198, 2, true},
}};

// The group headings of screen 2: a bold label on a row of its own over the
// lines whose class of insurance stands under it (Linea480::encabezado).
struct Encabezado480 {
  int32_t texto;
  const char* etiqueta;
};
inline constexpr std::array<Encabezado480, 2> kEncabezados480 = {{
    {185, "lblRespCivilVeh"},
    {190, "lblRespCivilGen"},
}};

// The place in kEncabezados480 of the heading a line stands under; the
// table's size for a line under none, and for a heading without a label,
// which CajasDeLineaCoinciden refuses.
constexpr std::size_t EncabezadoDe(const Linea480& linea) {
  for (std::size_t i = 0; i < kEncabezados480.size(); ++i)
    if (linea.encabezado != 0 && kEncabezados480[i].texto == linea.encabezado) return i;
  return kEncabezados480.size();
}

// The box is exempt (the second of its line).
constexpr bool EsExenta(Caja480::Caja caja) { return caja % 3 == 2; }

// The table agrees with the record's operations table: the same boxes in the
// same order, with their line's label and screen; every group heading a line
// stands under has its label.
constexpr bool CajasDeLineaCoinciden() {
  for (std::size_t k = 0; k < kLineas480.size(); ++k) {
    const Linea480& linea = kLineas480[k];
    const CajaDeLinea480& no = kCajasDeLinea480[2 * k];
    const CajaDeLinea480& si = kCajasDeLinea480[2 * k + 1];
    if (no.caja != linea.noExenta || si.caja != linea.exenta) return false;
    if (no.texto != linea.etiqueta || si.texto != linea.etiqueta) return false;
    if (no.pantalla != linea.pantalla || si.pantalla != linea.pantalla) return false;
    if (EsExenta(no.caja) || !EsExenta(si.caja)) return false;
    if (linea.encabezado != 0 && EncabezadoDe(linea) == kEncabezados480.size()) return false;
  }
  return true;
}
static_assert(CajasDeLineaCoinciden());

// What leaving a typed amount box does with its text and the box's member:
// an empty text is 0; a value equal to the member changes nothing (the text
// stays as typed); a different one is stored, marks the return modified and
// recomputes the derived boxes. True when the member changed: the caller
// then shows the screen's boxes again. A text that reads as no amount ("-",
// ",") is not taken: the box shows the member's value again.
bool LeerCaja480(forms::CifraBox* caja, Caja480::Caja miembro);

// The text followed by as many dots as fit in the label, measured in its
// font, ending at least 50 twips short of its right edge; a text already that
// wide gets none.
QString RellenarPuntos(const QLabel* etiqueta, const QString& texto);

// The boxes of a screen: each a box of the screen and the member it shows.
struct CajaPantalla480 {
  forms::CifraBox* control;
  Caja480::Caja caja;
};

// What the three screens share as data windows of the main window (see
// forms/mdichild.h): the menus locked at load and at each activation and
// unlocked however the screen closes, the hand-overs that commit the box
// being typed in first, and Cancel back to the returns window.
class Pantalla480 : public QWidget {
  Q_OBJECT
 protected:
  // `parent` is the screen's data window, whose hooks it registers.
  explicit Pantalla480(QWidget* parent);

  // The screen became the active data window: the menus locked again, and
  // the first time the focus in its first box.
  void Form_Activate();

  // The screen's texts in the current language.
  virtual void Anadir_captions() = 0;
  // What a language change sets again: the texts, and what else the screen
  // shows in the language.
  virtual void CambiarIdioma() { Anadir_captions(); }
  // Redisplays the screen after a box changed.
  virtual void MostrarDatos() = 0;

  // Leaving a typed box: stores its value and redisplays the screen.
  void SalirDeCaja(forms::CifraBox* control, Caja480::Caja caja);
  // Hands over from `orden` (the button of the command): the box being typed
  // in is committed, `escribir` writes the shared records, the screen closes
  // and `siguiente` shows the next window.
  void Pasar(QWidget* orden, const std::function<void()>& escribir, const std::function<void()>& siguiente);
  // Back to the returns window on the return being edited, without saving.
  void cmdCancelar_Click();

  void changeEvent(QEvent* event) override;

 private:
  bool activada_ = false;
};

// Screens 1 and 2: a header with the declarant and the return period, and
// the screen's lines of the operations table, built from kCajasDeLinea480
// into `rejilla` (the lines frame's grid, whose first row holds the column
// headings): label, box number, box not exempt, box number, exempt box.
class PantallaLineas480 : public Pantalla480 {
  Q_OBJECT
 protected:
  // `siguiente` shows the screen that Next opens.
  PantallaLineas480(int pantalla, void (*siguiente)(), QWidget* parent);

  // The load, at the end of the screen's constructor: the texts, the menus
  // locked, the header (with the stored return loaded when one is due), the
  // boxes' settings and the values. A failing load raises: the screen never
  // opens.
  void Form_Load();

  // After the form is set up: the rows of the screen, their settings and
  // handlers, and the tab order (the line boxes, then `botones`).
  void ConstruirLineas(QGridLayout* rejilla, const QList<QWidget*>& botones);

  // The captions every line screen has: the header, the column headings,
  // the line labels with their leaders, Next and Cancel.
  void Anadir_captions() override;
  void CambiarIdioma() override;
  // The screen's members in their boxes, the column not exempt first.
  void MostrarDatos() override;
  // The header from gDecResumen, then the boxes' settings.
  virtual void MostrarCabecera();
  void FormatearCajas();

  // Next, from the screen's button.
  void cmdSiguiente_Click(QWidget* boton);

 private:
  int pantalla_;
  void (*siguiente_)();
  QList<CajaPantalla480> cajas_;
};

// The small picture at the top left of screens 2 and 3: the treasury's emblem.
QPixmap ImagenCabecera480();
