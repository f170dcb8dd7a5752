// What the return windows (the returns window, the model 430 window, the
// model 480 screens) share: the font of their numeric boxes, the text of
// their amount and rate boxes, the header with the declarant and the return
// period, and the pictures of their command buttons.
#pragma once

#include <QFont>
#include <QString>
#include <cstdint>
#include <optional>

class QAbstractButton;
class QWidget;
namespace forms {
class CifraBox;
class PictureButton;
}  // namespace forms

// The patterns of the amount boxes and of the rate boxes.
inline const QString kFormatoImporte = QStringLiteral("#,###,###,###,##0.00");
inline const QString kFormatoTasa = QStringLiteral("#0.00");

// Backgrounds of the amount boxes (&HBBGGRR): a box typed in, a computed or
// locked one, the result.
inline constexpr uint32_t kBlanco = 0xFFFFFF;
inline constexpr uint32_t kCalculada = 0xCEFFFF;
inline constexpr uint32_t kResultado = 0xC0E0FF;

// A box locked or open, leaving the tab order with its lock.
void Bloquear(forms::CifraBox* caja, bool bloqueada);

// The one font of a window's numeric boxes: "Verdana" at the window's size.
QFont FuenteCifras(const QWidget* ventana);

// An amount box as the windows set it up: 13 integer digits, 2 decimals and
// the amount pattern.
void ConfigurarCajaImporte(forms::CifraBox* caja);

// Writes an amount of hundredths into its box in the amount text form, an
// empty box for 0; a rate (hundredths of a percent) always, 0 as 0,00. The
// box's TextoInicial follows its Text.
void EscribirImporte(forms::CifraBox* caja, int64_t centimos);
void EscribirTasa(forms::CifraBox* caja, int64_t tasa);
// The amount the box's text reads as (empty is 0). A text that is no amount,
// such as a lone minus sign, is not read: the box shows `actual`, the amount
// it stands for, again, and the result is empty.
std::optional<int64_t> LeerCajaImporte(forms::CifraBox* caja, int64_t actual);

// The header of a return window from gDecResumen: lbldni and lblnombre, the
// year's third and fourth digits in txtejer(0) and txtejer(1), the month's
// two digits in txtper(0) and txtper(1), and lblperiodo with the period's
// name. Each digit box keeps its TextoInicial equal to its Text.
void PresentarCabeceraDeclaracion(QWidget* ventana);

// A command button and its picture enabled or disabled together, the picture
// showing the shared button picture of that state (forms::ImgBotones).
void PonerBoton(QAbstractButton* boton, forms::PictureButton* imagen, bool habilitado, int imagenHabilitada,
                int imagenDeshabilitada);
