// The library's own texts, in Spanish and in Basque. The language value of
// the caller picks one: 0 Spanish, any other value Basque.
#pragma once

#include <QString>
#include <cstdint>

namespace bosko {

enum class Text {
  Hacienda,
  BackupTitle,
  BackupDone,
  BackupFailed,
  BackupOverDatabase,
  RestoreTitle,
  RestoreConfirm,
  RestoreDone,
  RestoreFailed,
  CannotOpen,
  NotADatabase,
  Damaged,
  MissingTable,
  MissingColumn,
  ExtraColumn,
  InUse,
  CopyFailed,
  CannotWrite,
  AssistanceTitle,
  ServiceTitle,
  AddressNotAllowed,
  AddressNotOpened,
  UnreadableName,
  OtherReason,
  NoReason,
};

// The text in the language `idioma`; "%1", "%2" are filled by the caller.
QString TextOf(Text text, int16_t idioma);

// Why the system refused to open, read, write or rename a file (its error
// number, errno), in the language `idioma`: the library's own words, never
// the system's English text; a number it has no words for is given in a
// sentence, and 0 (no reason known) in one without it.
QString SystemReason(int number, int16_t idioma);

}  // namespace bosko
