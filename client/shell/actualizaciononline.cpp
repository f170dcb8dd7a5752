#include "shell/actualizaciononline.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSaveFile>
#include <QStringDecoder>
#include <QTimer>
#include <QUrlQuery>

#include "forms/clock.h"
#include "forms/dialogs.h"
#include "forms/paths.h"
#include "forms/savefile.h"
#include "forms/windowkit.h"
#include "ground/errores.h"
#include "ground/globales.h"
#include "ground/idioma.h"
#include "shell/cactonline.h"
#include "shell/frmsinconexion.h"
#include "shell/frmversioncheck.h"

namespace {

// The platform's profile reader filled a buffer of this many characters.
constexpr qsizetype kIniBuffer = 1024;

// The answer of the update service, kept only when it arrived whole, with a
// success status and within the size limit.
bool Descargar(const QUrl& direccion, QByteArray& datos) {
  datos.clear();
  QNetworkAccessManager red;
  QNetworkReply* respuesta = red.get(QNetworkRequest(direccion));  // owned by `red`
  bool demasiado = false;
  const auto leer = [&] {
    datos += respuesta->read(kMaxInfoVersion + 1 - datos.size());
    if (datos.size() > kMaxInfoVersion && !demasiado) {
      demasiado = true;
      respuesta->abort();
    }
  };
  // The loop is the handler's context: it goes before the locals the handler
  // reads and writes, and the connection with it.
  QEventLoop bucle;
  QObject::connect(respuesta, &QNetworkReply::readyRead, &bucle, leer);
  QObject::connect(respuesta, &QNetworkReply::finished, &bucle, &QEventLoop::quit);
  QTimer limite;
  limite.setSingleShot(true);
  QObject::connect(&limite, &QTimer::timeout, respuesta, &QNetworkReply::abort);
  limite.start(UpdateEnvironment().timeoutMs);
  {
    // The hourglass while the download runs.
    const forms::WaitCursor ocupado;
    // The windows keep painting; the user cannot start anything meanwhile.
    if (!respuesta->isFinished()) bucle.exec(QEventLoop::ExcludeUserInputEvents);
  }
  if (!demasiado && respuesta->error() == QNetworkReply::NoError) leer();
  if (demasiado || respuesta->error() != QNetworkReply::NoError) return false;
  const int estado = respuesta->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  return estado >= 200 && estado < 300;
}

QString DecodificarIni(const QByteArray& datos) {
  QStringDecoder utf8(QStringConverter::Utf8);
  QString texto = utf8(datos);
  // An information file that is not UTF-8 is single-byte text: each byte is
  // read as one Latin-1 character.
  if (utf8.hasError()) texto = QString::fromLatin1(datos);
  return texto;
}

QString SinComillas(const QString& valor) {
  if (valor.size() >= 2 && valor.front() == valor.back() && (valor.front() == u'"' || valor.front() == u'\''))
    return valor.mid(1, valor.size() - 2);
  return valor;
}

bool PreferenciasVisibles() {
  for (const QWidget* ventana : QApplication::topLevelWidgets()) {
    if (ventana->objectName() == QLatin1String("frmPreferencias") && ventana->isVisible()) return true;
  }
  return false;
}

void MostrarSinConexion() {
  FrmSinConexion ventana;
  forms::ExecModal(ventana);
}

}  // namespace

UpdateCheckEnvironment& UpdateEnvironment() {
  static UpdateCheckEnvironment entorno;
  return entorno;
}

namespace {

const bool kReinicio = RegistrarReinicio([] { UpdateEnvironment() = UpdateCheckEnvironment{}; });

}  // namespace

QString FicheroVersion() {
  const QString carpeta = UpdateEnvironment().programFolder.isEmpty() ? QCoreApplication::applicationDirPath()
                                                                      : UpdateEnvironment().programFolder;
  return QDir(carpeta).filePath(QStringLiteral("version.ini"));
}

QUrl ConsultaActualizacion() {
  QUrl direccion(gActOnline().URLAct.trimmed());
  QUrlQuery consulta(direccion);
  consulta.addQueryItem(QStringLiteral("Programa"), QStringLiteral("ZELVA DE SEGUROS"));
  consulta.addQueryItem(QStringLiteral("idioma"), gIdioma == 0 ? QStringLiteral("c") : QStringLiteral("e"));
  direccion.setQuery(consulta);
  return direccion;
}

int DescargarFichero(const QUrl& direccion, const QString& fichero) {
  QByteArray datos;
  if (!Descargar(direccion, datos)) return ResultadoDescarga::Fallida;
  QSaveFile salida(fichero);
  forms::SystemFailure fallo;
  if (!forms::OpenToReplace(salida, fallo) || salida.write(datos) != datos.size() ||
      !forms::CommitWhole(salida, fallo))
    return ResultadoDescarga::Fallida;
  return QFileInfo::exists(fichero) ? ResultadoDescarga::Descargado : ResultadoDescarga::Fallida;
}

int DescargarInfoVersion() {
  try {
    const QString fichero = FicheroVersion();
    // A folder whose name the program read wrongly: the file would be
    // written nowhere the program reads, so nothing is asked or written.
    if (const QString ilegible = forms::UnreadableNamePart(fichero); !ilegible.isEmpty()) {
      forms::MsgBox(TextoNombreIlegible(fichero, ilegible), forms::vbOKOnly | forms::vbExclamation);
      return ResultadoDescarga::Error;
    }
    // Removed first, so that a failed download never leaves an old file to be read.
    QFile anterior(fichero);
    if ((anterior.exists() || QFileInfo(fichero).isSymLink()) && !anterior.remove())
      return ResultadoDescarga::Error;
    return DescargarFichero(ConsultaActualizacion(), fichero);
  } catch (...) {
    return ResultadoDescarga::Error;
  }
}

QString LeerIni(const QString& seccion, const QString& clave, const QString& fichero) {
  QFile entrada(fichero);
  if (!entrada.open(QIODevice::ReadOnly)) return QString();
  const QString texto = DecodificarIni(entrada.read(kMaxInfoVersion));
  bool dentro = false;
  bool vista = false;
  for (QString linea : texto.split(u'\n')) {
    linea = linea.trimmed();
    if (linea.startsWith(u'[')) {
      // Only the first section of that name counts.
      if (vista) break;
      const qsizetype fin = linea.indexOf(u']');
      const QString nombre = linea.mid(1, fin < 0 ? -1 : fin - 1).trimmed();
      dentro = nombre.compare(seccion, Qt::CaseInsensitive) == 0;
      vista = dentro;
      continue;
    }
    if (!dentro) continue;
    const qsizetype igual = linea.indexOf(u'=');
    if (igual < 0 || linea.left(igual).trimmed().compare(clave, Qt::CaseInsensitive) != 0) continue;
    return SinComillas(linea.mid(igual + 1).trimmed()).left(kIniBuffer - 1).trimmed();
  }
  return QString();
}

int LeerInfoVersion() {
  try {
    const QString fichero = FicheroVersion();
    const QString version = LeerIni(QStringLiteral("informacion"), QStringLiteral("currentversion"), fichero);
    const QStringList partes = version.split(u'.');
    if (partes.size() < 3) return ResultadoLectura::DatosErroneos;
    cActOnline& act = gActOnline();
    act.ActVer1 = partes[0];
    act.ActVer2 = partes[1];
    act.ActVer3 = partes[2];
    act.ActDownloadURL = LeerIni(QStringLiteral("informacion"), QStringLiteral("downloadurl"), fichero);
    act.ActDescripcion = LeerIni(QStringLiteral("informacion"), QStringLiteral("descripcion"), fichero);
    // Compared as texts: any difference counts, "01" against "1" and an older version too.
    if (act.ActVer1.trimmed() != act.ProgVer1.trimmed() || act.ActVer2.trimmed() != act.ProgVer2.trimmed() ||
        act.ActVer3.trimmed() != act.ProgVer3.trimmed())
      act.ComVer = 1;
    return ResultadoLectura::Leido;
  } catch (...) {
    return ResultadoLectura::DatosErroneos;
  }
}

void ComprobarActualizacion() {
  forms::Clock::waitUntil(forms::Clock::now().addSecs(1));

  // Each check reports only what it found itself.
  cActOnline& act = gActOnline();
  act.ComVer = 0;
  act.ActVer1.clear();
  act.ActVer2.clear();
  act.ActVer3.clear();
  act.ActDownloadURL.clear();
  act.ActDescripcion.clear();

  const int descarga = DescargarInfoVersion();
  if (descarga == ResultadoDescarga::Fallida) {
    act.SitAct = EstadoActualizacion::SinConexion;
    MostrarSinConexion();
    return;
  }
  if (descarga != ResultadoDescarga::Descargado) return;

  if (LeerInfoVersion() == ResultadoLectura::DatosErroneos) {
    act.SitAct = EstadoActualizacion::DatosErroneos;
    MostrarSinConexion();
    return;
  }
  // Asked for from the preferences, the outcome is shown also when there is nothing new.
  if (act.ComVer == 1 || PreferenciasVisibles()) {
    FrmVersionCheck ventana;
    forms::ExecModal(ventana);
  }
  act.SitAct = EstadoActualizacion::Comprobado;
}
