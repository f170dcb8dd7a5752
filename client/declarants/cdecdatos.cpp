/*
 * Holds the one shared declarant record and moves it to and from the data server. CargarDeclarante
 * fills the fields from a server buffer. RegDeclaranteDe and RegValidacionDeclaranteDe build the
 * records that GuardarDeclarante and ValidarDatosDeclarante send, and the other calls pass a code,
 * tax number or statement through. Tables of member pointers tie each text field to its record
 * slot, so reading and building share one mapping.
 */
#include "declarants/cdecdatos.h"

#include <algorithm>
#include <cstddef>

#include "automation/object.h"
#include "common/comaapunto.h"
#include "common/registros.h"
#include "ground/globales.h"
#include "ground/idioma.h"
#include "ground/servidor.h"

using automation::Array;
using automation::Variant;

namespace {

// Registers a callback that puts the shared declarant back to a default-built cDecDatos; the bool
// only makes the call run during static initialisation.
const bool kReinicio = RegistrarReinicio([] { gDecDatos() = cDecDatos{}; });

QString TextoDe(const Variant& valor) { return QString::fromStdString(valor.toString()); }

std::string Utf8(const QString& texto) { return texto.toStdString(); }

// The texts of the record, by their slot in a record of the data server.
struct CampoDeTexto {
  int32_t slot;
  // A pointer to member, so one table drives both reading the fields (CargarDeclarante) and
  // writing them (RegistroDeTextos).
  QString cDecDatos::*campo;
};
// Thirteen texts; NOMPROV is absent because it is looked up by code, and the numbers are handled
// one by one.
constexpr CampoDeTexto kTextos[] = {
    {RegDeclarante::DNI, &cDecDatos::DNI},           {RegDeclarante::NOMBRE, &cDecDatos::NOMBRE},
    {RegDeclarante::VIA, &cDecDatos::VIA},           {RegDeclarante::DOMICILIO, &cDecDatos::DOMICILIO},
    {RegDeclarante::LETRA, &cDecDatos::LETRA},       {RegDeclarante::ESCALERA, &cDecDatos::ESCALERA},
    {RegDeclarante::PISO, &cDecDatos::PISO},         {RegDeclarante::MANO, &cDecDatos::MANO},
    {RegDeclarante::CODPROV, &cDecDatos::CODPROV},   {RegDeclarante::CODPOS, &cDecDatos::CODPOS},
    {RegDeclarante::CODMUN, &cDecDatos::CODMUN},     {RegDeclarante::NOMMUN, &cDecDatos::NOMMUN},
    {RegDeclarante::TELEFONO, &cDecDatos::TELEFONO},
};
// The subset sent for checking: no street type, letter, stair, floor or side.
constexpr CampoDeTexto kTextosValidados[] = {
    {RegValidacionDeclarante::DNI, &cDecDatos::DNI},
    {RegValidacionDeclarante::NOMBRE, &cDecDatos::NOMBRE},
    {RegValidacionDeclarante::DOMICILIO, &cDecDatos::DOMICILIO},
    {RegValidacionDeclarante::CODPROV, &cDecDatos::CODPROV},
    {RegValidacionDeclarante::CODPOS, &cDecDatos::CODPOS},
    {RegValidacionDeclarante::CODMUN, &cDecDatos::CODMUN},
    {RegValidacionDeclarante::NOMMUN, &cDecDatos::NOMMUN},
    {RegValidacionDeclarante::TELEFONO, &cDecDatos::TELEFONO},
};

template <std::size_t N>
Array RegistroDeTextos(const cDecDatos& d, int32_t campos, const CampoDeTexto (&textos)[N]) {
  // Only the slots named in the table are written here; RegDeclaranteDe fills the code and numbers
  // afterwards.
  Array reg(campos - 1);
  for (const CampoDeTexto& t : textos) reg.at(t.slot) = Utf8(d.*t.campo);
  return reg;
}

// A code that the server gives as the digits of a stored number, with the
// leading zeros it lost put back up to `cifras` digits. Any other text is
// kept as it came.
QString ConCeros(const QString& codigo, qsizetype cifras) {
  // Worked cases: "7" with 2 digits gives "07", "1001" with 5 gives "01001", and "A1" is returned
  // unchanged. A longer code such as "123" with 2 also stays as it is, because rightJustified does
  // not cut.
  if (codigo.isEmpty() || !std::all_of(codigo.cbegin(), codigo.cend(), [](QChar c) { return c.isDigit(); }))
    return codigo;
  return codigo.rightJustified(cifras, u'0');
}

}  // namespace

// A function-local static, built on first use and shared by every caller.
cDecDatos& gDecDatos() {
  static cDecDatos instancia;
  return instancia;
}

void cDecDatos::SetMODO(const QString& modo) {
  modo_ = modo;
  if (modo != ModoDeclarante::Alta) return;
  // A fresh object takes every in-class default, CSCO 0 included. Assigning it whole clears
  // whatever a previous declarant left, and the new mode and defaults are set on it first so they
  // survive the assignment.
  cDecDatos nuevo;
  nuevo.modo_ = modo;
  nuevo.VIA = QStringLiteral("CL");
  nuevo.CODPROV = kProvinciaPropia;
  nuevo.NOMPROV = QStringLiteral("ARBELIA");
  *this = nuevo;
}

Variant cDecDatos::ValidarDatosImportar(Variant& reg) {
  return ObjetoServidor(ClaseServidor::Declarante, BaseDeDatos::Referencia)
      ->call("ValidarDatosImportar", reg, Variant(gIdioma));
}

void cDecDatos::BorrarDeclarante() {
  // Deletes by the CSCO currently held, so the caller must have set it first.
  ObjetoServidor(ClaseServidor::Declarante)->call("BorrarDeclarante", Variant(CSCO));
}

void cDecDatos::CargarDeclarante(int32_t csco) {
  Variant buffer;
  // The server fills buffer, which is then read by slot.
  ObjetoServidor(ClaseServidor::Declarante)->call("CargarDeclarante", Variant(csco), buffer);
  const Array& reg = buffer.array();
  for (const CampoDeTexto& t : kTextos) this->*t.campo = TextoDe(reg.at(t.slot));
  NUMERO = reg.at(RegDeclarante::NUMERO).toLong();
  NUM430 = reg.at(RegDeclarante::NUM430).toDouble();
  NUM480 = reg.at(RegDeclarante::NUM480).toDouble();
  // Padded before the province-name lookup below, so that lookup uses the two-digit form.
  CODPROV = ConCeros(CODPROV, 2);
  // The server gives the postal code as a number: 01001 comes back as 1001,
  // which would fail the postal-code checks of a declarant left unchanged.
  if (ValorNumerico(Utf8(CODPOS)) != 0) CODPOS = ConCeros(CODPOS, 5);

  Variant nombre;
  ObjetoServidor(ClaseServidor::DatosGeneral, BaseDeDatos::Referencia)
      ->call("ObtenerNombreProvincia", Variant(Utf8(CODPROV)), nombre, Variant(gIdioma));
  // NOMPROV comes from this second server call, not from the declarant record.
  NOMPROV = TextoDe(nombre);
}

int16_t cDecDatos::ValidarDatosDeclarante(Variant& reg) {
  // The check opens no database.
  return ObjetoServidor(ClaseServidor::Declarante)->call("ValidarDatosDeclarante", reg).toInteger();
}

int32_t cDecDatos::ObtenerCodigoDeclarante(const QString& dni) {
  // The server's answer is read as a long.
  return ObjetoServidor(ClaseServidor::Declarante)
      ->call("ObtenerCodigoDeclarante", Variant(Utf8(dni)))
      .toLong();
}

int16_t cDecDatos::GuardarDeclarante(Variant& reg) {
  return ObjetoServidor(ClaseServidor::Declarante)->call("GuardarDeclarante", reg).toInteger();
}

// MODO and NOMPROV are not part of the stored record.
Variant RegDeclaranteDe(const cDecDatos& d) {
  Array reg = RegistroDeTextos(d, RegDeclarante::kCampos, kTextos);
  reg.at(RegDeclarante::CSCO) = d.CSCO;
  reg.at(RegDeclarante::NUMERO) = d.NUMERO;
  reg.at(RegDeclarante::NUM430) = d.NUM430;
  reg.at(RegDeclarante::NUM480) = d.NUM480;
  return Variant(std::move(reg));
}

Variant RegValidacionDeclaranteDe(const cDecDatos& d) {
  // Carries no code or numbers, only the checked texts.
  return Variant(RegistroDeTextos(d, RegValidacionDeclarante::kCampos, kTextosValidados));
}

namespace {

// The common path for the three pick lists: the statement goes to the server as a UTF-8 string and
// the server fills the buffer.
void LeerLista(const char* miembro, const QString& sql, Variant& buffer) {
  ObjetoServidor(ClaseServidor::DatosGeneral, BaseDeDatos::Referencia)
      ->call(miembro, Variant(sql.toStdString()), buffer);
}

}  // namespace

void LeerVias(const QString& sql, Variant& buffer) { LeerLista("CargarVias", sql, buffer); }
void LeerProvincias(const QString& sql, Variant& buffer) { LeerLista("CargarProvincias", sql, buffer); }
void LeerMunicipios(const QString& sql, Variant& buffer) { LeerLista("CargarMunicipios", sql, buffer); }
