/*
 * Holds the library's texts, each in Spanish and in Basque, in a table indexed by the Text
 * enumeration, along with the words for a set of system error numbers. TextOf reads kTexts by
 * position, so the table must follow the enumeration's order, and InOrder checks this at compile
 * time. SystemReason searches kReasons for the error number. When the number is not found, it uses
 * the OtherReason or NoReason entry of the same table. Both functions pick Basque for any language
 * value other than 0 and decode the chosen literal as UTF-8.
 */
#include "texts.h"

#include <errno.h>

#include <iterator>

namespace bosko {

namespace {

// One entry of kTexts, holding its enumerator and the two translations as UTF-8 literals that may
// contain "%1" or "%2" for the caller to fill.
struct Pair {
  // Read only by InOrder, which compares it with the entry's index; TextOf never looks at it and
  // goes by position alone.
  Text text;
  const char* spanish;
  const char* basque;
};

// In the order of the enumeration.
constexpr Pair kTexts[] = {
    // The printed header names the council on lines of its own; the
    // department's name fits the header's cell (50 mm at 7 points).
    {Text::Hacienda, "Departamento de Hacienda y Finanzas", "Ogasun eta Finantza Saila"},
    {Text::BackupTitle, "Crear copia de seguridad", "Segurtasun kopia sortu"},
    {Text::BackupDone, "La copia de seguridad se ha creado correctamente:\n%1",
     "Segurtasun kopia behar bezala sortu da:\n%1"},
    {Text::BackupFailed, "No se ha podido crear la copia de seguridad.\n%1",
     "Ezin izan da segurtasun kopia sortu.\n%1"},
    {Text::BackupOverDatabase, "La copia de seguridad no puede guardarse sobre la propia base de datos %1.",
     "Segurtasun kopia ezin da %1 datu-basearen beraren gainean gorde."},
    {Text::RestoreTitle, "Restaurar copia de seguridad", "Segurtasun kopia leheneratu"},
    {Text::RestoreConfirm,
     "Los datos actuales se sustituirán por los de la copia de seguridad:\n%1\n\n¿Desea continuar?",
     "Uneko datuak segurtasun kopiakoekin ordeztuko dira:\n%1\n\nJarraitu nahi duzu?"},
    {Text::RestoreDone, "La copia de seguridad se ha restaurado correctamente.",
     "Segurtasun kopia behar bezala leheneratu da."},
    {Text::RestoreFailed,
     "No se ha podido restaurar la copia de seguridad. Los datos actuales no se han modificado.\n%1",
     "Ezin izan da segurtasun kopia leheneratu. Uneko datuak ez dira aldatu.\n%1"},
    {Text::CannotOpen, "No se puede abrir el archivo %1.", "Ezin da %1 fitxategia ireki."},
    {Text::NotADatabase, "El archivo %1 no es una base de datos.", "%1 fitxategia ez da datu-base bat."},
    {Text::Damaged, "El archivo %1 está dañado.", "%1 fitxategia hondatuta dago."},
    {Text::MissingTable, "El archivo %1 no es una base de datos de Zelvar: le falta la tabla %2.",
     "%1 fitxategia ez da Zelvarren datu-base bat: ez du %2 taula."},
    {Text::MissingColumn, "El archivo %1 no es una base de datos de Zelvar: le falta la columna %2.",
     "%1 fitxategia ez da Zelvarren datu-base bat: ez du %2 zutabea."},
    {Text::ExtraColumn,
     "El archivo %1 no es una base de datos de esta versión de Zelvar: tiene la columna %2, que el programa "
     "no conoce y que exige un valor, por lo que no podría guardar datos en esa tabla.",
     "%1 fitxategia ez da Zelvarren bertsio honen datu-base bat: %2 zutabea du, programak ezagutzen ez "
     "duena eta balio bat eskatzen duena; beraz, ezin izango luke daturik gorde taula horretan."},
    {Text::InUse, "La base de datos %1 está en uso por otro programa.",
     "%1 datu-basea beste programa bat erabiltzen ari da."},
    {Text::CopyFailed, "Error al copiar el archivo %1: %2", "Errorea %1 fitxategia kopiatzean: %2"},
    {Text::CannotWrite, "No se puede escribir el archivo %1: %2", "Ezin da %1 fitxategia idatzi: %2"},
    {Text::AssistanceTitle, "Asistencia on-line", "On-line laguntza"},
    {Text::ServiceTitle, "Descripción del servicio", "Deskripzioa"},
    {Text::AddressNotAllowed, "La dirección configurada no es una dirección web válida:\n%1",
     "Konfiguratutako helbidea ez da web helbide baliozkoa:\n%1"},
    {Text::AddressNotOpened, "No se ha podido abrir la dirección:\n%1", "Ezin izan da helbidea ireki:\n%1"},
    {Text::UnreadableName,
     "No se puede usar %1: el nombre «%2» no está escrito en UTF-8, como el sistema escribe los nombres, y "
     "el programa no puede leerlo.\nCambie ese nombre o elija otro fichero.",
     "Ezin da %1 erabili: «%2» izena ez dago UTF-8n idatzita, sistemak izenak idazten dituen bezala, eta "
     "programak ezin du irakurri.\nAldatu izen hori edo aukeratu beste fitxategi bat."},
    {Text::OtherReason, "El sistema no ha podido completar la operación (error %1)",
     "Sistemak ezin izan du eragiketa osatu (%1 errorea)"},
    {Text::NoReason, "El sistema no ha podido completar la operación",
     "Sistemak ezin izan du eragiketa osatu"},
};

// The words for the system's reasons a copy of a database meets.
struct Reason {
  // The errno value matched exactly. Several numbers share the same words, such as ENOSPC and
  // EDQUOT, or ENOENT and ENOTDIR.
  int number;
  const char* spanish;
  const char* basque;
};
// SystemReason searches this front to back and takes the first match. A number that is not listed
// falls through to the OtherReason sentence.
constexpr Reason kReasons[] = {
    {EACCES, "Permiso denegado", "Baimena ukatu da"},
    {EISDIR, "Es una carpeta", "Karpeta bat da"},
    {ENOSPC, "No queda espacio en el disco", "Ez dago lekurik diskoan"},
    {EDQUOT, "No queda espacio en el disco", "Ez dago lekurik diskoan"},
    {EROFS, "El disco está protegido contra escritura", "Diskoa idazketaren aurka babestuta dago"},
    {EPERM, "El fichero está protegido contra escritura", "Fitxategia idazketaren aurka babestuta dago"},
    {ENOENT, "No existe la carpeta", "Karpeta ez dago"},
    {ENOTDIR, "No existe la carpeta", "Karpeta ez dago"},
    {ENAMETOOLONG, "El nombre del fichero o el de una de sus carpetas es demasiado largo",
     "Fitxategiaren izena edo haren karpetetako baten izena luzeegia da"},
    {EMFILE, "Hay demasiados ficheros abiertos", "Fitxategi gehiegi daude irekita"},
    {ENFILE, "Hay demasiados ficheros abiertos", "Fitxategi gehiegi daude irekita"},
    {EIO, "Error de lectura o escritura en el disco", "Irakurtze- edo idazte-errorea diskoan"},
    {EFBIG, "El fichero es demasiado grande", "Fitxategia handiegia da"},
    {ELOOP, "La ruta tiene un bucle de enlaces o demasiados enlaces",
     "Bideak esteka-begizta bat edo esteka gehiegi ditu"},
    {ENOMEM, "No queda memoria libre", "Ez dago memoria librerik"},
    {EBUSY, "El fichero o el disco está ocupado", "Fitxategia edo diskoa lanpetuta dago"},
    {EXDEV, "El fichero y su copia temporal están en discos distintos",
     "Fitxategia eta haren aldi baterako kopia disko desberdinetan daude"},
    {ESTALE, "La unidad de red no responde o ya no tiene el fichero",
     "Sareko unitateak ez du erantzuten edo jada ez du fitxategia"},
    {EINTR, "La operación se ha interrumpido", "Eragiketa eten egin da"},
};

// True only when entry i carries the enumerator whose value is i, for every i, and the table has
// exactly NoReason + 1 entries. A row out of place, or an enumerator without a row, therefore
// stops the build. This relies on NoReason being the last enumerator.
constexpr bool InOrder() {
  for (size_t i = 0; i < std::size(kTexts); ++i)
    if (static_cast<size_t>(kTexts[i].text) != i) return false;
  // The loop alone would accept a table shorter than the enumeration. This size check catches
  // that, so every enumerator has an entry to index.
  return std::size(kTexts) == static_cast<size_t>(Text::NoReason) + 1;
}
static_assert(InOrder(), "the texts follow the enumeration");

}  // namespace

// Returns the text with its "%1" and "%2" still in place. The caller fills them, as SystemReason
// does with arg.
QString TextOf(Text text, int16_t idioma) {
  // Indexes the table directly by the enumerator's value. The static_assert above is what makes
  // each value land on its own entry.
  const Pair& p = kTexts[static_cast<size_t>(text)];
  // An idioma of 0 gives Spanish; any other value, such as 1 or -1, gives Basque.
  return QString::fromUtf8(idioma != 0 ? p.basque : p.spanish);
}

// With idioma 0, ENOSPC gives "No queda espacio en el disco". A number not in kReasons, such as
// 9999, gives "El sistema no ha podido completar la operación (error 9999)". A number of 0 gives
// the same sentence without the number.
QString SystemReason(int number, int16_t idioma) {
  for (const Reason& r : kReasons)
    if (r.number == number) return QString::fromUtf8(idioma != 0 ? r.basque : r.spanish);
  // A number of 0 means no reason is known, so it takes NoReason and never shows "(error 0)". For
  // any other unlisted number, arg writes the number in decimal into %1.
  return number != 0 ? TextOf(Text::OtherReason, idioma).arg(number) : TextOf(Text::NoReason, idioma);
}

}  // namespace bosko
