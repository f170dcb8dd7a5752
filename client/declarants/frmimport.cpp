/*
 * The import window's behaviour: the constructor disables the main menu, sets the pictures and
 * zeroed counts, wires the buttons and starts with Contri.txt in the program folder as the file.
 * imgmodi_Click lets the user choose another file, and cmdAceptar_Click runs cImportar::Importar
 * with a progress bar, then shows counts and messages according to the run's state. A run that
 * read the whole file turns the window finished through MostrarFinal and terminada_, which
 * Anadir_captions also reads, so a language change keeps the exit caption. Closing by the cancel
 * button or by the data window enables the menu again.
 */
#include "declarants/frmimport.h"

#include <QApplication>
#include <QEvent>
#include <QStyle>

#include "forms/captions.h"
#include "forms/datawindow.h"
#include "forms/dialogs.h"
#include "forms/imagelist.h"
#include "forms/mdichild.h"
#include "forms/paths.h"
#include "forms/windowkit.h"
#include "ground/idioma.h"
#include "ground/principal.h"
#include "ground/rutas.h"
#include "ground/ventanas.h"
#include "ui_frmimport.h"

namespace {

// Strings of the window (Spanish ids; the Basque text is at + 10000).
constexpr int kSalir = 105;
constexpr int kVolver = 158;
constexpr int kTotal = 165;
constexpr int kFicheroAImportar = 216;
constexpr int kResultados = 217;
constexpr int kImportados = 218;
constexpr int kIncorrectos = 219;
constexpr int kSustituidos = 220;
constexpr int kIgnorados = 221;
constexpr int kAutomatico = 222;
constexpr int kConsulte = 224;
constexpr int kCaption = 238;
constexpr int kInformeNoEscrito = 531;

// Pictures of the main window's button list.
const QString kCerrar = QStringLiteral("cerrar");
const QString kAceptar = QStringLiteral("aceptar");
const QString kExaminar = QStringLiteral("examinar");
const QString kExaminarGris = QStringLiteral("examinargris");

using forms::Property;

// Applied by Anadir_captions: each entry names a widget, the property to set and the text id
// passed to Texto.
constexpr forms::Caption kCaptions[] = {
    {"frmimport", Property::Caption, kCaption},
    {"lblImportar", Property::Caption, kFicheroAImportar},
    {"chkauto", Property::Caption, kAutomatico},
    {"Frame2", Property::Caption, kResultados},
    {"lblTotal", Property::Caption, kTotal},
    {"lblImportados", Property::Caption, kImportados},
    {"lblSustituidos", Property::Caption, kSustituidos},
    {"lblIgnorados", Property::Caption, kIgnorados},
    {"lblIcorrectos", Property::Caption, kIncorrectos},
    {"lblError", Property::Caption, kConsulte},
};

}  // namespace

frmimport::frmimport(QWidget* parent) : QWidget(parent), ui_(std::make_unique<Ui::frmimport>()) {
  ui_->setupUi(this);
  forms::InstallDataWindowBehaviour(this);
  // Paired with OnClose(HabilitarMenu) below, so the menu comes back however the data window
  // closes.
  DeshabilitarMenu();
  forms::DataWindow::Of(this)->OnClose(HabilitarMenu);
  const QStyle* estilo = style();
  ui_->Image2->setPixmap(estilo->standardIcon(QStyle::SP_FileIcon).pixmap(32, 32));
  ui_->imgerror->setPixmap(estilo->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(24, 24));
  ui_->Image3->setPixmap(estilo->standardIcon(QStyle::SP_FileIcon).pixmap(16, 16));
  ui_->imgmodi->setPixmap(forms::ImgBotones().picture(kExaminar));
  ui_->PicAce->SetPicture(forms::ImgBotones().picture(kAceptar));
  ui_->Piccan->SetPicture(forms::ImgBotones().picture(kCerrar));
  // The path box is read-only, so the file changes only through the chooser of imgmodi_Click.
  forms::SetReadOnlyBox(ui_->txtruta, true);
  for (QLabel* cuenta : {ui_->lbltot, ui_->lblimp, ui_->lblsus, ui_->lblign, ui_->lblinc})
    cuenta->setText(QStringLiteral("0"));

  using forms::Guarded;
  connect(ui_->cmdAceptar, &QPushButton::clicked, this, Guarded([this] { cmdAceptar_Click(); }));
  connect(ui_->cmdCancelar, &QPushButton::clicked, this, Guarded([this] {
            forms::DataWindow::Of(this)->Close();
            HabilitarMenu();
          }));
  forms::OnClick(ui_->imgmodi, [this] { imgmodi_Click(); });

  // The starting file, shown in the box with its full path as tooltip in case the box is too
  // narrow.
  importar_.FICHEROAIMPORTAR = CarpetaDelPrograma() + QStringLiteral("/Contri.txt");
  ui_->txtruta->setText(importar_.FICHEROAIMPORTAR);
  ui_->txtruta->setToolTip(importar_.FICHEROAIMPORTAR);
  // The error area keeps its place while hidden, so that showing it at the
  // end squeezes nothing.
  for (QWidget* area : {static_cast<QWidget*>(ui_->lblError), static_cast<QWidget*>(ui_->FraErrores)}) {
    QSizePolicy politica = area->sizePolicy();
    politica.setRetainSizeWhenHidden(true);
    area->setSizePolicy(politica);
    area->hide();
  }
  Anadir_captions();
}

frmimport::~frmimport() = default;

void frmimport::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::LanguageChange) forms::RunHandler([this] { Anadir_captions(); });
}

void frmimport::Anadir_captions() {
  forms::ApplyCaptions(this, kCaptions, Texto);
  // The same text in both languages.
  ui_->imgmodi->setToolTip(QStringLiteral("Seleccionar fichero"));
  PonerBotonesAceptarCancelar(this, Texto(kCaption), Texto(kVolver));
  // After a finished run the cancel button must keep the exit text that MostrarFinal gave it; the
  // call above has just put the Volver text back.
  if (terminada_) ui_->cmdCancelar->setText(Texto(kSalir));
}

void frmimport::imgmodi_Click() {
  // MostrarFinal disables the picture, and this check keeps the file of a finished window fixed.
  if (!ui_->imgmodi->isEnabled()) return;
  const QString actual = importar_.FICHEROAIMPORTAR;
  const QString ruta = forms::ChooseOpenFile(Texto(kFicheroAImportar), forms::ObtenerNombreFichero(actual),
                                             forms::ObtenerDirectorio(actual), QStringLiteral("*.txt|*.*"));
  // A cancelled chooser gives no path: the file stays.
  if (forms::ObtenerDirectorio(ruta).isEmpty()) return;
  importar_.FICHEROAIMPORTAR = ruta;
  ui_->txtruta->setText(ruta);
  ui_->txtruta->setToolTip(ruta);
}

void frmimport::cmdAceptar_Click() {
  // The box holds whatever path imgmodi_Click last stored, since it cannot be typed into.
  importar_.FICHEROAIMPORTAR = ui_->txtruta->text();
  cImportar::Avance avance;
  // The bar's maximum is the number of lines the run reports, and its value follows the line being
  // read.
  avance.maximo = [this](int32_t lineas) { ui_->Progreso->setMaximum(lineas); };
  avance.posicion = [this](int32_t linea) { ui_->Progreso->setValue(linea); };
  ResultadoImportacion r;
  {
    // The wait cursor lasts only for the run, so every message box below shows the normal cursor.
    const forms::WaitCursor reloj;
    r = importar_.Importar(ui_->chkauto->isChecked(), avance);
  }
  // A run the database in use stopped has stored the lines before the one
  // refused: their counts are shown, and the window stays ready to import
  // the file again. Any other run that did not end stored nothing.
  const bool terminada = r.estado == ResultadoImportacion::Terminada;
  const bool detenida = r.estado == ResultadoImportacion::BaseEnUso;
  if (terminada || detenida) MostrarCuentas(r);
  if (terminada) {
    MostrarFinal();
    // A finished run shows a message only when MensajeFinalImportacion returns one.
    if (const auto m = MensajeFinalImportacion(r.cuentas)) forms::MsgBox(m->texto, m->flags, m->titulo);
  } else {
    const Mensaje m = MensajeErrorImportacion(r);
    forms::MsgBox(m.texto, m.flags, m.titulo);
    // Other failures end here after their message; the report warning below is given only for
    // finished or stopped runs.
    if (!detenida) return;
  }
  // The error report could not be written: its path and the system's reason are shown.
  if (!r.errorInforme.isEmpty())
    forms::MsgBox(Texto(kInformeNoEscrito).arg(r.informe), forms::vbOKOnly | forms::vbCritical, windowTitle(),
                  r.errorInforme);
}

void frmimport::MostrarCuentas(const ResultadoImportacion& r) {
  const ContadoresImportacion& c = r.cuentas;
  ui_->lbltot->setText(QString::number(c.lineas));
  ui_->lblimp->setText(QString::number(c.importados));
  ui_->lblsus->setText(QString::number(c.sustituidos));
  ui_->lblign->setText(QString::number(c.ignorados));
  ui_->lblinc->setText(QString::number(c.incorrectos));
  // Shown only when some line was incorrect; the constructor made both widgets keep their space
  // while hidden.
  ui_->lblError->setVisible(c.incorrectos > 0);
  ui_->FraErrores->setVisible(c.incorrectos > 0);
  ui_->lblError2->setText(r.informe);
  ui_->lblError2->setToolTip(r.informe);
}

void frmimport::MostrarFinal() {
  // Read by Anadir_captions so that later caption changes keep the finished look.
  terminada_ = true;
  ui_->cmdCancelar->setText(Texto(kSalir));
  ui_->Piccan->SetPicture(forms::ImgBotones().picture(kCerrar));
  ui_->cmdAceptar->hide();
  ui_->PicAce->hide();
  ui_->imgmodi->setEnabled(false);
  // The grey picture marks the chooser as unavailable now that only closing is left.
  ui_->imgmodi->setPixmap(forms::ImgBotones().picture(kExaminarGris));
}

// Opens the import window at the top left of the data area.
void MostrarFrmImport() { forms::OpenDataWindow<frmimport>(forms::Placement::TopLeft); }
