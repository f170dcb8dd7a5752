// Text files in the code page of the systems the exchange file is shared
// with, Windows-1252: one byte per character in both directions, and CR LF
// after every line written. Used by the exchange file and by the import's
// error report.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QSaveFile>
#include <QString>
#include <QStringView>
#include <stdexcept>

#include "forms/savefile.h"

class QIODevice;

// The text in Windows-1252, one byte per character (per code point): a
// character the code page lacks is written as one "?", never as a
// transliteration of two bytes. Both directions raise ErrorCodigoPagina
// when the code page cannot be made.
QByteArray CodificarAnsi(QStringView texto);
// Every byte gives one character. The five bytes the code page leaves
// undefined (81, 8D, 8F, 90, 9D) give the control characters of the same
// number, which CodificarAnsi writes back as those bytes.
QString DecodificarAnsi(QByteArrayView bytes);

// The code page cannot be made, so no text can be put in it or read from it
// (CodificarAnsi, DecodificarAnsi): the system's reason (errno: no file
// could be opened, EMFILE or ENFILE), 0 when it gave none.
class ErrorCodigoPagina : public std::runtime_error {
 public:
  explicit ErrorCodigoPagina(int numero);
  int numero() const { return numero_; }

 private:
  int numero_;
};

// A file that cannot be read: what the system reported (errno and its text).
class ErrorLectura : public std::runtime_error {
 public:
  ErrorLectura(int numero, const QString& descripcion);
  int numero() const { return numero_; }
  const QString& descripcion() const { return descripcion_; }

 private:
  int numero_;
  QString descripcion_;
};

// Reads the lines of an open device: a line ends at CR LF, at a lone LF or
// at a lone CR, and the last line may have no end. An empty device has no
// line; "x" + CR LF has one. Of each line only its first `guardar` bytes are
// kept and the rest is skipped, so a line that never ends costs no more
// memory than a short one.
class LectorLineas {
 public:
  LectorLineas(QIODevice& dispositivo, qsizetype guardar) : dispositivo_(dispositivo), guardar_(guardar) {}

  // The next line without its end, cut to its first `guardar` bytes; false
  // when the device is at its end. A device that fails to read raises
  // ErrorLectura.
  bool leer(QByteArray& linea);

 private:
  // Reads the next block; false at the end of the device.
  bool cargar();

  QIODevice& dispositivo_;
  qsizetype guardar_;
  QByteArray bloque_;
  qsizetype pos_ = 0;
  bool crPendiente_ = false;  // the last line ended at a CR: skip an LF after it
};

// A text file written whole or not at all: each line in Windows-1252 followed
// by CR LF, into a temporary file that replaces the file only when every line
// has been written and is on the disk, so a failure leaves an older file whole.
class FicheroAnsi {
 public:
  // `temporal`: the kind of its temporary file (forms/temporaries.h), whose
  // copies left by a writer that was ended midway are removed from the
  // folder first; none for a file without one.
  explicit FicheroAnsi(const QString& ruta, const char* temporal = nullptr)
      : fichero_(ruta), temporal_(temporal) {}

  // False when the file cannot be created; fallo() tells why.
  bool abrir();
  // The bytes of a line, or its text, followed by CR LF; false on failure.
  bool escribirLinea(QByteArrayView bytes);
  bool escribirLinea(QStringView texto) { return escribirLinea(CodificarAnsi(texto)); }
  // Replaces the file with what was written; false on failure, or after any
  // failed line, and then the file is as it was before.
  bool confirmar();
  // Why the first failure happened, as the system told it.
  const forms::SystemFailure& fallo() const { return fallo_; }

 private:
  QSaveFile fichero_;
  forms::SystemFailure fallo_;
  bool fallido_ = false;
  const char* temporal_;
};
