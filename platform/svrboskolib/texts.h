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
  InUse,
  CopyFailed,
  CannotWrite,
  AssistanceTitle,
  ServiceTitle,
  AddressNotAllowed,
  AddressNotOpened,
};

// The text in the language `idioma`; "%1", "%2" are filled by the caller.
QString TextOf(Text text, int16_t idioma);

}  // namespace bosko
