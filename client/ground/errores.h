// The one way a failure reaches the user: a plain sentence of what happened
// and what the user can do, in the program's language, and the error's
// number and the engine's own text as a smaller detail. Statements sent to
// the database are never shown.
#pragma once

#include <QString>
#include <exception>

// What the user is told about a failure.
struct AvisoDeError {
  // What happened and what the user can do; a database file it concerns is
  // named with its full path.
  QString texto;
  // "Error <number> (<source>): <the engine's text>", without any statement.
  QString detalle;
};

// The failure in words, in the current language; in both (Basque first)
// while the language is not known yet (it is read at start-up) and when the
// start-up failed (`alArrancar`), which the text then says first.
AvisoDeError DescribirError(const std::exception& e, bool alArrancar = false);

// The failure in words in the current language only, on one line, with its
// detail in brackets: for a line of a report.
QString DescribirErrorEnUnaLinea(const std::exception& e);

// Why the system refused to open, read, write, rename or sync a file, in the
// current language: the words for the system's error number (errno), or for
// a refusal of the forms layer's own (forms/savefile.h); for a number the
// table lacks, a sentence that gives it, and one without it for 0. The
// system's own text, in English, is never shown. The one table of the
// import, the export and the PDF printer.
QString DescripcionDelSistema(int numero);

// That the file at `ruta` cannot be used because the name `nombre` in its
// path is not UTF-8 (forms::UnreadableNamePart), in the user's language.
QString TextoNombreIlegible(const QString& ruta, const QString& nombre);

// The failure is the database's refusal because another program, or another
// copy of this one, holds it (locked or busy).
bool BaseEnUso(const std::exception& e);

// Shows the failure in a critical box, with the default pointer back. The
// forms layer reports every failure of an event handler through it.
void MostrarError(const std::exception& e, bool alArrancar = false);
