#include "ground/errores.h"

#include <errno.h>

#include <QDir>
#include <QFileInfo>
#include <QStringList>
#include <optional>

#include "automation/object.h"
#include "forms/dialogs.h"
#include "forms/printers.h"
#include "forms/savefile.h"
#include "forms/strings.h"
#include "forms/windowkit.h"
#include "ground/centrada.h"
#include "ground/idioma.h"
#include "ground/rutas.h"

namespace {

// The program's title, as the start-up's message box shows it.
const QString kTitulo = QStringLiteral("Zelvar de Seguros");

// String ids (Spanish range) of the messages; each has its Basque text at + 10000.
constexpr int kNoArranca = 400;
constexpr int kFaltaBaseUsuario = 401;
constexpr int kBaseUsuarioDanada = 402;
constexpr int kProtegido = 403;
constexpr int kEnUso = 404;
constexpr int kBaseReferencia = 405;
constexpr int kOtroFallo = 406;
constexpr int kPalabraError = 407;
constexpr int kDiscoLleno = 555;
constexpr int kNombreIlegible = 556;
constexpr int kComponenteConRazon = 558;
constexpr int kComponenteSinRazon = 559;
constexpr int kBaseSustituida = 560;
constexpr int kSistemaRechaza = 561;
constexpr int kFuenteNoCarga = 562;

// The words for what the system reports when a file cannot be opened, read,
// written, renamed or synced, and for the forms layer's own refusals.
struct RazonDelSistema {
  int numero;  // errno, or a refusal of the forms layer
  int texto;
};
constexpr RazonDelSistema kRazones[] = {
    {EACCES, 532},                   // "Permiso denegado"
    {EISDIR, 533},                   // "Es una carpeta"
    {ENOSPC, 534},                   // "No queda espacio en el disco"
    {EDQUOT, 534},                   // the user's share of the disk is used up
    {EROFS, 535},                    // "El disco está protegido contra escritura"
    {EPERM, 536},                    // "El fichero está protegido contra escritura": immutable, or sealed
    {ETXTBSY, 536},                  // a program being run
    {ENOENT, 537},                   // "No existe la carpeta"
    {ENOTDIR, 537},                  // a part of the path is a file
    {forms::kNotARegularFile, 539},  // "Es un dispositivo, una tubería o un socket, no un fichero"
    {forms::kUnreadableName, 540},   // "Un nombre de la ruta no está escrito en UTF-8..."
    {ENAMETOOLONG, 541},             // "El nombre del fichero o el de una de sus carpetas es demasiado largo"
    {EMFILE, 542},                   // "Hay demasiados ficheros abiertos": the program's
    {ENFILE, 542},                   // the whole system's
    {EIO, 543},                      // "Error de lectura o escritura en el disco"
    {EFBIG, 544},                    // "El fichero es demasiado grande"
    {EOVERFLOW, 544},
    {ELOOP, 545},   // "La ruta tiene un bucle de enlaces o demasiados enlaces"
    {ENOMEM, 546},  // "No queda memoria libre"
    {EBUSY, 547},   // "El fichero o el disco está ocupado"
    {ENODEV, 548},  // "El dispositivo no existe o no está disponible"
    {ENXIO, 548},
    {EINVAL, 549},  // "El disco no admite ese nombre o esa operación": a name a FAT disk refuses
    {EOPNOTSUPP, 549},
    {ESTALE, 550},  // "La unidad de red no responde o ya no tiene el fichero"
    {ETIMEDOUT, 550},
    {ENOTCONN, 550},
    {EHOSTDOWN, 550},
    {EHOSTUNREACH, 550},
    {ENETDOWN, 550},
    {ENETUNREACH, 550},
    {ECONNRESET, 550},
    {ECONNABORTED, 550},
    {ENOLINK, 550},
    {EINTR, 551},   // "La operación se ha interrumpido"
    {EAGAIN, 552},  // "El fichero no está disponible en este momento"
};
// A reason the table lacks: a sentence with the system's number, or without
// one when the system gave none.
constexpr int kOtraRazon = 553;
constexpr int kSinRazon = 554;

// Error numbers of the database engine (3000 + the engine's own code).
constexpr int32_t kOcupada = 3005;
constexpr int32_t kBloqueada = 3006;
constexpr int32_t kSoloLectura = 3008;
constexpr int32_t kErrorDeDisco = 3010;  // the system refused a read or a write of the file
constexpr int32_t kDanada = 3011;
constexpr int32_t kLlena = 3013;  // the disk, or the user's share of it, is full
constexpr int32_t kNoSeAbre = 3014;
constexpr int32_t kNoEsBase = 3026;
constexpr int32_t kNoSeAbreBase = 3044;
// The file at the path was replaced (a restored copy renamed over it) while
// a connection had the old one open: the engine refuses to write that one.
constexpr int32_t kSustituida = 3045;

// Another program, or another copy of this one, holds the database.
bool EnUso(int32_t numero) { return numero == kOcupada || numero == kBloqueada; }

// What the failure is, for the user: the text and what fills its %1 and %2.
struct Caso {
  Caso() = default;
  explicit Caso(int texto_, QString primero_ = QString(), QString segundo_ = QString(),
                std::optional<int> razon_ = std::nullopt)
      : texto(texto_), primero(std::move(primero_)), segundo(std::move(segundo_)), razon(razon_) {}

  int texto = kOtroFallo;
  // %1: the file it concerns (its full path), or the component that could
  // not be created.
  QString primero;
  // %2: the file's name, or a name in its path that cannot be read.
  QString segundo;
  // %2 instead: the system's reason, in the text's language.
  std::optional<int> razon;
};

// A database file the failure concerns: its path, and its name.
Caso DeFichero(int texto, const QString& fichero) {
  return Caso(texto, fichero, QFileInfo(fichero).fileName());
}

// The words for a reason of the system in the language offset given.
QString Razon(int numero, int idioma) {
  for (const RazonDelSistema& r : kRazones)
    if (r.numero == numero) return forms::StringText(r.texto + idioma);
  return numero != 0 ? forms::StringText(kOtraRazon + idioma).arg(numero)
                     : forms::StringText(kSinRazon + idioma);
}

// Which of the two database files the engine's text names: the one set at
// start-up, or, should the paths not be set, the file of the same name.
QString FicheroNombrado(const QString& descripcion, const QString& ruta, const QString& nombre) {
  if (!ruta.isEmpty() && descripcion.contains(ruta)) return ruta;
  const qsizetype p = descripcion.indexOf(nombre);
  if (ruta.isEmpty() && p >= 0) {
    // The path around the name, from the last quote, bracket or blank before it.
    qsizetype inicio = p;
    while (inicio > 0 && !QStringLiteral("'\"( ").contains(descripcion[inicio - 1])) --inicio;
    return descripcion.mid(inicio, p + nombre.size() - inicio);
  }
  return QString();
}

Caso Clasificar(const automation::Error& error) {
  const QString descripcion = QString::fromStdString(error.description());
  const int32_t numero = error.number();
  if (EnUso(numero)) return Caso(kEnUso);
  // The runtime could not make an object of a library: the system's reason
  // when there is one (a folder it could not list), else the library is
  // missing or unusable.
  if (numero == automation::err::CannotCreateObject) {
    const QString componente = QString::fromStdString(error.source());
    if (error.systemError() != 0)
      return Caso(kComponenteConRazon, componente, QString(), error.systemError());
    return Caso(kComponenteSinRazon, componente);
  }

  const QString usuario = FicheroNombrado(descripcion, gMdbMod, QStringLiteral("ZelvMod.mdb"));
  const QString referencia =
      usuario.isEmpty() ? FicheroNombrado(descripcion, gMdbLec, QStringLiteral("ZelvLec.mdb")) : QString();
  const QString fichero = usuario.isEmpty() ? referencia : usuario;
  const bool soloLectura = numero == kSoloLectura ||
                           (numero == kNoSeAbreBase && descripcion.contains(QLatin1String("only be read")));
  if (soloLectura) return DeFichero(kProtegido, fichero);
  // Only the user database is written.
  if (numero == kLlena) return DeFichero(kDiscoLleno, usuario.isEmpty() ? gMdbMod : usuario);
  if (numero == kSustituida) return DeFichero(kBaseSustituida, usuario.isEmpty() ? gMdbMod : usuario);
  // A folder where the engine cannot make its journal file: the write fails
  // to open that file.
  if (numero == kNoSeAbre && !usuario.isEmpty() && QFileInfo::exists(usuario))
    return DeFichero(kProtegido, usuario);
  // The system refused a read or a write of the file (too large, a disk
  // error, the user's share of the disk used up...), or to open a file that
  // is there: its reason, naming the file.
  const int razon = error.systemError();
  const bool noSeAbreLoQueHay = (numero == kNoSeAbreBase || numero == kNoSeAbre) && razon != 0 &&
                                razon != ENOENT && !fichero.isEmpty() && QFileInfo::exists(fichero);
  if (numero == kErrorDeDisco || noSeAbreLoQueHay)
    return Caso(kSistemaRechaza, fichero.isEmpty() ? gMdbMod : fichero, QString(), razon);

  const bool noSeLee =
      numero == kNoSeAbreBase || numero == kNoSeAbre || numero == kDanada || numero == kNoEsBase;
  if (!noSeLee) return {};
  if (!usuario.isEmpty())
    return DeFichero(QFileInfo::exists(usuario) ? kBaseUsuarioDanada : kFaltaBaseUsuario, usuario);
  if (!referencia.isEmpty()) return DeFichero(kBaseReferencia, referencia);
  return {};
}

// A failure that is not the engine's or the runtime's: a PDF whose name
// cannot be read is refused naming that name, a font the printer cannot load
// names the face; anything else has no words of its own.
Caso Clasificar(const std::exception& e) {
  if (const auto* error = dynamic_cast<const automation::Error*>(&e)) return Clasificar(*error);
  const auto* pdf = dynamic_cast<const forms::PdfFileError*>(&e);
  if (pdf != nullptr && pdf->failure().number == forms::kUnreadableName)
    return Caso(kNombreIlegible, pdf->path(), pdf->failure().name);
  if (const auto* fuente = dynamic_cast<const forms::FontError*>(&e))
    return Caso(kFuenteNoCarga, forms::PrinterFamily(fuente->font().name));
  return {};
}

// The engine's text without the statement it was running: "<message> in:
// <statement> (<file>)" keeps "<message> (<file>)".
QString SinSentencia(QString texto) {
  texto = texto.trimmed();
  const qsizetype en = texto.indexOf(QLatin1String(" in: "));
  if (en < 0) return texto;
  const qsizetype fichero = texto.lastIndexOf(QLatin1String(" (/"));
  const QString cola = fichero > en && texto.endsWith(u')') ? texto.mid(fichero) : QString();
  return texto.left(en) + cola;
}

// The text with its %1 and %2 filled in one pass: a name that holds "%1" or
// "%2" is kept as it is, never filled in again.
QString Rellenar(const QString& texto, const QString& primero, const QString& segundo) {
  QString lleno;
  lleno.reserve(texto.size() + primero.size() + segundo.size());
  for (qsizetype i = 0; i < texto.size(); ++i) {
    const QChar siguiente = i + 1 < texto.size() ? texto[i + 1] : QChar();
    if (texto[i] == u'%' && (siguiente == u'1' || siguiente == u'2')) {
      lleno += siguiente == u'1' ? primero : segundo;
      ++i;
    } else {
      lleno += texto[i];
    }
  }
  return lleno;
}

// The text of the case in the language offset given, filled in.
QString TextoDelCaso(const Caso& caso, int idioma) {
  return Rellenar(forms::StringText(caso.texto + idioma), QDir::toNativeSeparators(caso.primero),
                  caso.razon ? Razon(*caso.razon, idioma) : caso.segundo);
}

// The failure in words in the languages given (their offsets), in order.
AvisoDeError Describir(const std::exception& e, bool alArrancar, const QList<int>& idiomas) {
  const auto* error = dynamic_cast<const automation::Error*>(&e);
  const Caso caso = Clasificar(e);
  QStringList parrafos;
  if (alArrancar) {
    QStringList linea;
    for (int idioma : idiomas) linea << forms::StringText(kNoArranca + idioma);
    parrafos << linea.join(u'\n');
  }
  for (int idioma : idiomas) parrafos << TextoDelCaso(caso, idioma);

  QStringList palabra;
  for (int idioma : idiomas) palabra << forms::StringText(kPalabraError + idioma);
  AvisoDeError aviso;
  aviso.texto = parrafos.join(QStringLiteral("\n\n"));
  if (error != nullptr) {
    aviso.detalle = QStringLiteral("%1 %2").arg(palabra.join(u'/')).arg(error->number());
    if (!error->source().empty())
      aviso.detalle += QStringLiteral(" (%1)").arg(QString::fromStdString(error->source()));
    aviso.detalle += QStringLiteral(": ") + SinSentencia(QString::fromStdString(error->description()));
  } else {
    aviso.detalle = QString::fromLocal8Bit(e.what()).trimmed();
  }
  return aviso;
}

}  // namespace

AvisoDeError DescribirError(const std::exception& e, bool alArrancar) {
  // Basque first, as the start-up's windows show both.
  const bool ambos = alArrancar || gEntrada().IDI().isEmpty();
  return Describir(e, alArrancar, ambos ? QList<int>{10000, 0} : QList<int>{gIdioma});
}

QString DescribirErrorEnUnaLinea(const std::exception& e) {
  const AvisoDeError aviso = Describir(e, false, {gIdioma});
  QString linea = QString(aviso.texto).replace(u'\n', u' ');
  if (!aviso.detalle.isEmpty()) linea += QStringLiteral(" (") + aviso.detalle + u')';
  return linea;
}

QString DescripcionDelSistema(int numero) { return Razon(numero, gIdioma); }

QString TextoNombreIlegible(const QString& ruta, const QString& nombre) {
  return TextoDelCaso(Caso(kNombreIlegible, ruta, nombre), gIdioma);
}

bool BaseEnUso(const std::exception& e) {
  const auto* error = dynamic_cast<const automation::Error*>(&e);
  return error != nullptr && EnUso(error->number());
}

void MostrarError(const std::exception& e, bool alArrancar) {
  forms::RestoreDefaultCursor();
  const AvisoDeError aviso = DescribirError(e, alArrancar);
  forms::MsgBox(aviso.texto, forms::vbCritical, alArrancar ? kTitulo : QString(), aviso.detalle);
}
