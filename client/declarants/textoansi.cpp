#include "declarants/textoansi.h"

#include <errno.h>
#include <fcntl.h>
#include <iconv.h>
#include <string.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <algorithm>
#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <unordered_map>

#include "forms/temporaries.h"

namespace {

// Why iconv could not make the converter. The C library says EINVAL for a
// module it could not load, whatever kept it from loading; its list of
// modules and the module are files, so a file that cannot be opened now
// tells the reason (no descriptor left, for the program or the system).
int RazonDeIconv(int numero) {
  if (numero != EINVAL) return numero;
  const int prueba = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
  if (prueba < 0) return errno == EMFILE || errno == ENFILE ? errno : 0;
  ::close(prueba);
  return 0;
}

// The code page both ways, made once with iconv: the character of each byte,
// and the byte of each character that is not plain ASCII.
struct CodigoPagina {
  std::array<char32_t, 256> caracter{};
  std::unordered_map<char32_t, uint8_t> byte;

  CodigoPagina() {
    errno = 0;
    iconv_t cd = iconv_open("UTF-32LE", "WINDOWS-1252");
    if (cd == reinterpret_cast<iconv_t>(-1)) throw ErrorCodigoPagina(RazonDeIconv(errno));
    for (int b = 0; b < 256; ++b) {
      char entrada = static_cast<char>(b);
      unsigned char salida[4] = {};
      char* pe = &entrada;
      char* ps = reinterpret_cast<char*>(salida);
      size_t quedaEntrada = 1;
      size_t quedaSalida = sizeof salida;
      const size_t r = iconv(cd, &pe, &quedaEntrada, &ps, &quedaSalida);
      iconv(cd, nullptr, nullptr, nullptr, nullptr);  // back to the initial state
      // A byte the code page leaves undefined stands for the control
      // character of its own number, as the systems that share the file read it.
      caracter[b] =
          r == static_cast<size_t>(-1)
              ? static_cast<char32_t>(b)
              : static_cast<char32_t>(salida[0] | salida[1] << 8 | salida[2] << 16 | salida[3] << 24);
      if (caracter[b] >= 0x80) byte.emplace(caracter[b], static_cast<uint8_t>(b));
    }
    iconv_close(cd);
  }
};

const CodigoPagina& Cp1252() {
  static const CodigoPagina tabla;
  return tabla;
}

constexpr qsizetype kBloque = qsizetype{64} * 1024;

}  // namespace

QByteArray CodificarAnsi(QStringView texto) {
  const CodigoPagina& cp = Cp1252();
  QByteArray bytes;
  bytes.reserve(texto.size());
  // A lone surrogate comes as U+FFFD: one character the code page lacks.
  for (const char32_t c : texto.toUcs4()) {
    if (c < 0x80) {
      bytes.append(static_cast<char>(c));
    } else if (const auto b = cp.byte.find(c); b != cp.byte.end()) {
      bytes.append(static_cast<char>(b->second));
    } else {
      bytes.append('?');
    }
  }
  return bytes;
}

QString DecodificarAnsi(QByteArrayView bytes) {
  const CodigoPagina& cp = Cp1252();
  QString texto;
  texto.reserve(bytes.size());
  for (const char b : bytes) {
    // Every character of the code page lies in the Basic Multilingual Plane.
    texto.append(QChar(static_cast<char16_t>(cp.caracter[static_cast<uint8_t>(b)])));
  }
  return texto;
}

ErrorCodigoPagina::ErrorCodigoPagina(int numero)
    : std::runtime_error("the Windows-1252 code page is not available (iconv, error " +
                         std::to_string(numero) + ")"),
      numero_(numero) {}

ErrorLectura::ErrorLectura(int numero, const QString& descripcion)
    : std::runtime_error(descripcion.toStdString()), numero_(numero), descripcion_(descripcion) {}

bool LectorLineas::cargar() {
  bloque_.resize(kBloque);
  errno = 0;
  const qint64 leidos = dispositivo_.read(bloque_.data(), kBloque);
  if (leidos < 0) {
    const int numero = errno;
    bloque_.clear();
    pos_ = 0;
    throw ErrorLectura(numero, dispositivo_.errorString());
  }
  bloque_.resize(leidos);
  pos_ = 0;
  return leidos > 0;
}

bool LectorLineas::leer(QByteArray& linea) {
  linea.clear();
  bool algo = false;  // a character or a line end was read
  for (;;) {
    if (pos_ >= bloque_.size() && !cargar()) return algo;
    if (crPendiente_) {
      crPendiente_ = false;
      if (bloque_[pos_] == '\n') ++pos_;
      continue;
    }
    const char* inicio = bloque_.constData() + pos_;
    const char* fin = bloque_.constData() + bloque_.size();
    const char* p = inicio;
    while (p != fin && *p != '\r' && *p != '\n') ++p;
    // Only the bytes kept are copied; the rest of a long line is skipped.
    linea.append(inicio, std::clamp<qsizetype>(guardar_ - linea.size(), 0, p - inicio));
    pos_ += p - inicio;
    algo = true;
    if (p == fin) continue;
    ++pos_;
    crPendiente_ = *p == '\r';
    return true;
  }
}

bool FicheroAnsi::abrir() {
  // The temporary file is written beside the file it replaces, the one a
  // link at the path names.
  const QFileInfo reemplazado(forms::ReplacedPath(fichero_.fileName()));
  if (temporal_ != nullptr) forms::RemoveStaleTemporaries(reemplazado.absolutePath(), temporal_);
  fallido_ = !forms::OpenToReplace(fichero_, fallo_);
  if (!fallido_ && temporal_ != nullptr)
    forms::MarkTemporary(fichero_.handle(), temporal_, QFile::encodeName(reemplazado.fileName()).constData());
  return !fallido_;
}

bool FicheroAnsi::escribirLinea(QByteArrayView bytes) {
  if (fallido_) return false;
  errno = 0;
  if (fichero_.write(bytes.data(), bytes.size()) == bytes.size() && fichero_.write("\r\n", 2) == 2)
    return true;
  // Read at once: the next call of the system may change errno.
  fallo_ = forms::SystemFailure::Current(fichero_);
  fallido_ = true;
  return false;
}

bool FicheroAnsi::confirmar() {
  if (fallido_) {
    // Nothing replaces the file: the temporary file goes with this object.
    fichero_.cancelWriting();
    return false;
  }
  // Marked until the file has its final name, so that an export ended at
  // any step before leaves a temporary the next one removes.
  const forms::HeldMark marca(temporal_ != nullptr ? fichero_.handle() : -1);
  fallido_ = !forms::CommitWhole(fichero_, fallo_);
  return !fallido_;
}
