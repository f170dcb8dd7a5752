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

// Why the system refused to read or write a file, in the current language:
// the words for the system's error number (errno) where the program has
// them, the system's own text `texto` for any other. The one table of the
// import, the export and the PDF printer.
QString DescripcionDelSistema(int numero, const QString& texto);

// Shows the failure in a critical box, with the default pointer back. The
// forms layer reports every failure of an event handler through it.
void MostrarError(const std::exception& e, bool alArrancar = false);
