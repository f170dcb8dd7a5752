#include "declarants/cimportar.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <array>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string>

#include "common/registros.h"
#include "declarants/cdecdatos.h"
#include "declarants/ficherocontri.h"
#include "declarants/textoansi.h"
#include "forms/dialogs.h"
#include "forms/paths.h"
#include "forms/savefile.h"
#include "ground/errores.h"
#include "ground/idioma.h"
#include "ground/servidor.h"

using automation::Array;
using automation::ObjectPtr;
using automation::Variant;

namespace {

const QString kInforme = QStringLiteral("Errores.txt");

// Strings of the import (Spanish ids; the Basque text is at + 10000).
constexpr int kTitulo = 238;    // the window's caption
constexpr int kTextoDni = 116;  // "DNI" / "NA"
constexpr int kTodosErroneos = 264;
constexpr int kImportadosBien = 265;
constexpr int kNoExiste = 266;
constexpr int kYaAbierto = 275;
constexpr int kErrorNumero = 530;  // "ERROR Nº: %1: %2"
constexpr int kNoEsFichero = 538;
constexpr int kBaseEnUso = 557;
// Why the data server stored nothing (CodigosGuardarDeclarante 1 and 2).
constexpr int kDniDeOtroNuevo = 253;
constexpr int kDniDeOtroExistente = 254;

// Where each field of a line goes: its slot of RegImportacion (-1 none) and
// of RegDeclarante.
struct Destino {
  CampoContri campo;
  int32_t importacion;
  int32_t declarante;
};
constexpr Destino kDestinos[] = {
    {CampoContri::DNI, RegImportacion::DNI, RegDeclarante::DNI},
    {CampoContri::NOMBRE, RegImportacion::NOMBRE, RegDeclarante::NOMBRE},
    {CampoContri::SIGLAS, RegImportacion::VIA, RegDeclarante::VIA},
    {CampoContri::DOMICILIO, RegImportacion::DOMICILIO, RegDeclarante::DOMICILIO},
    {CampoContri::NUMERO, RegImportacion::NUMERO, RegDeclarante::NUMERO},
    {CampoContri::LETRA, -1, RegDeclarante::LETRA},
    {CampoContri::ESCALERA, -1, RegDeclarante::ESCALERA},
    {CampoContri::PISO, -1, RegDeclarante::PISO},
    {CampoContri::MANO, -1, RegDeclarante::MANO},
    {CampoContri::CODPROV, RegImportacion::CODPROV, RegDeclarante::CODPROV},
    {CampoContri::CODPOS, RegImportacion::CODPOS, RegDeclarante::CODPOS},
    {CampoContri::CODMUN, RegImportacion::CODMUN, RegDeclarante::CODMUN},
    {CampoContri::NOMMUN, RegImportacion::NOMMUN, RegDeclarante::NOMMUN},
    {CampoContri::TELEFONO, RegImportacion::TELEFONO, RegDeclarante::TELEFONO},
    {CampoContri::NUM430, RegImportacion::NUM430, RegDeclarante::NUM430},
    {CampoContri::NUM480, RegImportacion::NUM480, RegDeclarante::NUM480},
};

// The message of each code of a failed check (CodigosValidacionImportacion).
int TextoDeCodigo(int16_t codigo) {
  static constexpr int kTextos[] = {0,   241, 242, 281, 293, 246, 294, 287, 285, 283, 285, 282,
                                    283, 286, 295, 298, 299, 300, 280, 284, 296, 289, 290};
  return codigo >= 1 && codigo < static_cast<int16_t>(std::size(kTextos)) ? kTextos[codigo] : 0;
}

// The format legend that ends a report with incorrect lines.
void EscribirLeyenda(FicheroAnsi& informe) {
  bool escrito = informe.escribirLinea(QStringView()) && informe.escribirLinea(QStringView(u"FORMATO: "));
  for (const DefinicionCampo& d : kFicheroContri) {
    const QString linea = QStringLiteral("         %1(%2)").arg(QLatin1String(d.leyenda)).arg(d.ancho);
    escrito = escrito && informe.escribirLinea(linea);
  }
  (void)escrito;  // a failed write shows when the report is committed
}

// The start of every report line of line `linea`.
QString Prefijo(int32_t linea) {
  return TextoIdioma(QStringLiteral("Linea %1").arg(linea), QStringLiteral("%1. lerroa").arg(linea));
}

// A report line about the line `linea` of the tax number `dni`.
QString LineaDeInforme(int32_t linea, const QString& dni, const QString& mensaje) {
  return Prefijo(linea) + TextoIdioma(QStringLiteral(" - "), QStringLiteral(" ")) + Texto(kTextoDni) + u' ' +
         dni + QStringLiteral(": ") + mensaje;
}

void Escribir(FicheroAnsi& informe, const QString& linea) {
  if (!informe.escribirLinea(linea))
    throw std::runtime_error("the report cannot be written: " + informe.fallo().text.toStdString());
}

// Saves the declarant of a line; false, with its report line, when the data
// server refuses it: the tax number belongs to another stored declarant and
// nothing was written (CodigosGuardarDeclarante 1 and 2).
bool Guardar(automation::Object& objeto, Variant& regDeclarante, int32_t linea, const QString& dni,
             FicheroAnsi& informe) {
  const int16_t codigo = objeto.call("GuardarDeclarante", regDeclarante).toInteger();
  switch (codigo) {
    case 0:
      return true;
    case 1:
      Escribir(informe, LineaDeInforme(linea, dni, Texto(kDniDeOtroNuevo)));
      return false;
    case 2:
      Escribir(informe, LineaDeInforme(linea, dni, Texto(kDniDeOtroExistente)));
      return false;
    default:
      throw std::runtime_error("GuardarDeclarante gave the unknown result " + std::to_string(codigo));
  }
}

// What the system knows of the file at the path, following links, in `st`:
// 0, or the system's reason why it cannot tell.
int Estado(const QString& ruta, struct stat& st) {
  return ::stat(QFile::encodeName(ruta).constData(), &st) == 0 ? 0 : errno;
}

ResultadoImportacion ErrorDeFichero(ResultadoImportacion r, const forms::SystemFailure& fallo) {
  r.estado = ResultadoImportacion::ErrorFichero;
  r.errorNumero = fallo.number;
  r.errorDescripcion = DescripcionDelSistema(fallo.number);
  return r;
}

ResultadoImportacion NoEsFichero(ResultadoImportacion r, const QString& ruta) {
  r.estado = ResultadoImportacion::NoEsFichero;
  r.noEsFichero = ruta;
  return r;
}

// Opens the file to import for reading; false, with `r` telling why, when
// it cannot be. The system is not let wait, and the file is looked at again
// once open: a pipe or a device put at the path since it was checked would
// block the run or read without end.
bool Abrir(QFile& fichero, ResultadoImportacion& r) {
  errno = 0;
  const int fd = ::open(QFile::encodeName(fichero.fileName()).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    r = ErrorDeFichero(r, forms::SystemFailure::Current());
    return false;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    r = ErrorDeFichero(r, forms::SystemFailure::Current());
    ::close(fd);
    return false;
  }
  if (!S_ISREG(st.st_mode)) {
    ::close(fd);
    r = NoEsFichero(r, fichero.fileName());
    return false;
  }
  if (!fichero.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
    ::close(fd);
    r = ErrorDeFichero(r, {0, fichero.errorString()});
    return false;
  }
  return true;
}

// A control character read from a file becomes a blank: stored, it would
// cut the text for every reader that stops at a NUL, break its line, or
// stand unseen in a name. That is every byte below 20, DEL, and the five
// bytes the code page leaves undefined, which read as C1 controls.
void SinControles(QString& texto) {
  for (QChar& c : texto)
    if (c.category() == QChar::Other_Control) c = u' ';
}

}  // namespace

ResultadoImportacion cImportar::Preparar(int32_t& total) const {
  ResultadoImportacion r;
  r.fichero = FICHEROAIMPORTAR;
  r.informe = forms::ObtenerDirectorio(FICHEROAIMPORTAR) + kInforme;
  total = 0;
  struct stat fichero {};
  if (const int numero = Estado(FICHEROAIMPORTAR, fichero); numero != 0) {
    // Only a path that names nothing is a missing file; the system's other
    // reasons (a loop of links, a name too long...) are told as such.
    if (numero != ENOENT && numero != ENOTDIR) return ErrorDeFichero(r, {numero, QString()});
    // A name the program read wrongly does not make the file missing.
    r.nombreIlegible = forms::UnreadableNamePart(FICHEROAIMPORTAR);
    r.estado =
        r.nombreIlegible.isEmpty() ? ResultadoImportacion::NoExiste : ResultadoImportacion::NombreIlegible;
    return r;
  }
  // The run creates the report first: chosen as the file to import, it
  // would be emptied before its first line is read.
  struct stat informe {};
  if (Estado(r.informe, informe) == 0 && informe.st_dev == fichero.st_dev &&
      informe.st_ino == fichero.st_ino) {
    r.estado = ResultadoImportacion::YaAbierto;
    return r;
  }
  // A folder opens, as the system goes, but reads nothing.
  if (S_ISDIR(fichero.st_mode)) return ErrorDeFichero(r, {EISDIR, QString()});
  // A pipe waits for a writer, a device may never end: neither is opened.
  if (!S_ISREG(fichero.st_mode)) return NoEsFichero(r, FICHEROAIMPORTAR);
  QFile entrada(FICHEROAIMPORTAR);
  if (!Abrir(entrada, r)) return r;
  try {
    LectorLineas lector(entrada, 0);
    QByteArray linea;
    while (lector.leer(linea)) ++total;
  } catch (const ErrorLectura& e) {
    return ErrorDeFichero(r, {e.numero(), e.descripcion()});
  }
  return r;
}

ResultadoImportacion cImportar::Importar(bool automatico, const Avance& avance) {
  int32_t total = 0;
  ResultadoImportacion r = Preparar(total);
  if (r.estado != ResultadoImportacion::Terminada) return r;
  if (total >= 1 && avance.maximo) avance.maximo(total);

  QFile entrada(FICHEROAIMPORTAR);
  if (!Abrir(entrada, r)) return r;
  FicheroAnsi informe(r.informe);
  if (!informe.abrir()) {
    // A device, a pipe or a socket where the report goes is never replaced.
    if (informe.fallo().number == forms::kNotARegularFile) return NoEsFichero(r, r.informe);
    return ErrorDeFichero(r, informe.fallo());
  }

  ContadoresImportacion& c = r.cuentas;
  try {
    // The characters after the 153rd of a line are never used.
    LectorLineas lector(entrada, kLongitudLinea);
    QByteArray linea;
    while (lector.leer(linea)) {
      ++c.lineas;
      if (avance.posicion) avance.posicion(c.lineas);
      if (!ImportarLinea(linea, automatico, c, informe)) {
        // Every later line would wait for the database as long again: this
        // line and the rest are left for a run once the other program is done.
        r.estado = ResultadoImportacion::BaseEnUso;
        r.lineaDetenida = c.lineas--;
        break;
      }
    }
  } catch (const ErrorLectura& e) {
    // What was stored stays; the report of a run cut short is not written.
    r = ErrorDeFichero(r, {e.numero(), e.descripcion()});
    return r;
  } catch (const ErrorCodigoPagina& e) {
    // No line can be read from the code page: met at the first, nothing stored.
    r = ErrorDeFichero(r, {e.numero(), QString::fromUtf8(e.what())});
    return r;
  }
  if (c.incorrectos > 0) EscribirLeyenda(informe);
  if (!informe.confirmar()) r.errorInforme = DescripcionDelSistema(informe.fallo().number);
  return r;
}

bool cImportar::ImportarLinea(const QByteArray& bytes, bool automatico, ContadoresImportacion& c,
                              FicheroAnsi& informe) {
  QString texto = DecodificarAnsi(bytes);
  SinControles(texto);
  const std::array<QString, kCamposContri> campos = CortarLinea(texto);
  Variant regImportacion(Array(RegImportacion::kCampos - 1));
  Variant regDeclarante(Array(RegDeclarante::kCampos - 1));
  for (const Destino& d : kDestinos) {
    const Variant valor(campos[static_cast<std::size_t>(d.campo)].toStdString());
    if (d.importacion >= 0) regImportacion.array().at(d.importacion) = valor;
    regDeclarante.array().at(d.declarante) = valor;
  }
  const QString& dni = campos[static_cast<std::size_t>(CampoContri::DNI)];

  bool incorrecta = false;
  try {
    Variant sdni(dni.toStdString());
    const int32_t csco =
        ObjetoServidor(ClaseServidor::Declarante)->call("ExisteContribuyente", sdni).toLong();
    regDeclarante.array().at(RegDeclarante::CSCO) = Variant(csco);

    if (!automatico && csco != 0) {
      const QString pregunta =
          TextoIdioma(QStringLiteral("El declarante con dni-cif ") + dni + QStringLiteral(" ya existe ") +
                          u'\n' + QStringLiteral("¿Está seguro que desea sustituirlo?"),
                      dni + QStringLiteral(" zk.ko NA/IFK duen aitortzailea lehenagotik dago ") + u'\n' +
                          QStringLiteral("Ziur al zaude ordezkatu nahi duzula?"));
      if (forms::MsgBox(pregunta, forms::vbYesNo | forms::vbQuestion | forms::vbDefaultButton2,
                        Texto(kTitulo)) != forms::vbYes) {
        ++c.ignorados;
        return true;
      }
    }

    if (texto.size() < kLongitudLinea) {
      Escribir(informe, Prefijo(c.lineas) + QStringLiteral(": ") +
                            TextoIdioma(QStringLiteral("No se han importado todos los datos"),
                                        QStringLiteral("ez dira inportatu datu guztiak")));
      incorrecta = true;
    } else {
      const Variant errores = gDecDatos().ValidarDatosImportar(regImportacion);
      if (errores.array().ubound(2) > 0) {
        incorrecta = true;
        EscribirErroresValidacion(errores, c.lineas, informe, dni);
      } else if (csco != 0) {
        // The stored counts of returns stay; the file's are never stored.
        ObjectPtr objeto = ObjetoServidor(ClaseServidor::Declarante);
        Variant num430, num480;
        objeto->call("ObtenerContadores", Variant(csco), num430, num480);
        regDeclarante.array().at(RegDeclarante::NUM430) = num430;
        regDeclarante.array().at(RegDeclarante::NUM480) = num480;
        if (automatico) objeto = ObjetoServidor(ClaseServidor::Declarante);
        // Counted only once the declarant is saved.
        if (Guardar(*objeto, regDeclarante, c.lineas, dni, informe)) {
          ++c.sustituidos;
          ++c.importados;
        } else {
          incorrecta = true;
        }
      } else {
        regDeclarante.array().at(RegDeclarante::NUM430) = Variant(int32_t{0});
        regDeclarante.array().at(RegDeclarante::NUM480) = Variant(int32_t{0});
        if (Guardar(*ObjetoServidor(ClaseServidor::Declarante), regDeclarante, c.lineas, dni, informe))
          ++c.importados;
        else
          incorrecta = true;
      }
    }
  } catch (const std::exception& e) {
    // Nothing of the line was stored: each save is one transaction.
    if (BaseEnUso(e)) return false;
    // The line is rejected, with the reason when the report can still take
    // it; the run goes on with the next one.
    incorrecta = true;
    informe.escribirLinea(LineaDeInforme(c.lineas, dni, DescribirErrorEnUnaLinea(e)));
  } catch (...) {
    incorrecta = true;
  }
  if (incorrecta) ++c.incorrectos;
  return true;
}

void EscribirErroresValidacion(const Variant& errores, int32_t linea, FicheroAnsi& informe,
                               const QString& dni) {
  const Array& lista = errores.array();
  for (int32_t k = 0; k < lista.ubound(2); ++k)
    Escribir(informe, LineaDeInforme(linea, dni, Texto(TextoDeCodigo(lista.at(0, k).toInteger()))));
}

std::optional<Mensaje> MensajeFinalImportacion(const ContadoresImportacion& c) {
  const int32_t t = c.lineas - c.ignorados;
  const int aviso = forms::vbOKOnly | forms::vbInformation;
  if (c.incorrectos == t && t != 0) return Mensaje{Texto(kTodosErroneos), aviso, Texto(kTitulo)};
  if (c.incorrectos == 1)
    return Mensaje{
        TextoIdioma(QStringLiteral("Hay 1 declarante erroneo"), QStringLiteral("Aitortzaile bat okerra da")),
        aviso, Texto(kTitulo)};
  if (c.incorrectos > 1)
    return Mensaje{TextoIdioma(QStringLiteral("Hay %1 declarantes erroneos").arg(c.incorrectos),
                               QStringLiteral("%1 aitortzaile okerrak dira").arg(c.incorrectos)),
                   aviso, Texto(kTitulo)};
  if (c.importados > 0) return Mensaje{Texto(kImportadosBien), forms::vbOKOnly, QString()};
  return std::nullopt;
}

Mensaje MensajeErrorImportacion(const ResultadoImportacion& r) {
  switch (r.estado) {
    case ResultadoImportacion::NoExiste:
      return {Texto(kNoExiste), forms::vbOKOnly, QString()};
    case ResultadoImportacion::YaAbierto:
      return {Texto(kYaAbierto), forms::vbOKOnly, QString()};
    case ResultadoImportacion::NombreIlegible:
      return {TextoNombreIlegible(r.fichero, r.nombreIlegible), forms::vbOKOnly, QString()};
    case ResultadoImportacion::NoEsFichero:
      return {Texto(kNoEsFichero).arg(r.noEsFichero), forms::vbOKOnly, QString()};
    case ResultadoImportacion::BaseEnUso:
      return {Texto(kBaseEnUso).arg(r.lineaDetenida).arg(r.cuentas.importados),
              forms::vbOKOnly | forms::vbExclamation, Texto(kTitulo)};
    default:
      return {Texto(kErrorNumero).arg(QString::number(r.errorNumero), r.errorDescripcion), forms::vbOKOnly,
              QString()};
  }
}
