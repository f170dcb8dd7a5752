#include "declarants/cdecdatos.h"

#include <algorithm>

#include "automation/object.h"
#include "common/comaapunto.h"
#include "common/registros.h"
#include "shell/general.h"
#include "shell/servidor.h"

using automation::Array;
using automation::Variant;

namespace {

const bool kReinicio = RegistrarReinicio([] { gDecDatos() = cDecDatos{}; });

QString TextoDe(const Variant& valor) { return QString::fromStdString(valor.toString()); }

std::string Utf8(const QString& texto) { return texto.toStdString(); }

// A code that the server gives as the digits of a stored number, with the
// leading zeros it lost put back up to `cifras` digits. Any other text is
// kept as it came.
QString ConCeros(const QString& codigo, qsizetype cifras) {
  if (codigo.isEmpty() || !std::all_of(codigo.cbegin(), codigo.cend(), [](QChar c) { return c.isDigit(); }))
    return codigo;
  return codigo.rightJustified(cifras, u'0');
}

}  // namespace

cDecDatos& gDecDatos() {
  static cDecDatos instancia;
  return instancia;
}

void cDecDatos::SetMODO(const QString& modo) {
  modo_ = modo;
  if (modo != ModoDeclarante::Alta) return;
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
  ObjetoServidor(ClaseServidor::Declarante)->call("BorrarDeclarante", Variant(CSCO));
}

void cDecDatos::CargarDeclarante(int32_t csco) {
  Variant buffer;
  ObjetoServidor(ClaseServidor::Declarante)->call("CargarDeclarante", Variant(csco), buffer);
  const Array& reg = buffer.array();
  DNI = TextoDe(reg.at(RegDeclarante::DNI));
  NOMBRE = TextoDe(reg.at(RegDeclarante::NOMBRE));
  VIA = TextoDe(reg.at(RegDeclarante::VIA));
  DOMICILIO = TextoDe(reg.at(RegDeclarante::DOMICILIO));
  NUMERO = reg.at(RegDeclarante::NUMERO).toLong();
  LETRA = TextoDe(reg.at(RegDeclarante::LETRA));
  ESCALERA = TextoDe(reg.at(RegDeclarante::ESCALERA));
  PISO = TextoDe(reg.at(RegDeclarante::PISO));
  MANO = TextoDe(reg.at(RegDeclarante::MANO));
  CODPROV = ConCeros(TextoDe(reg.at(RegDeclarante::CODPROV)), 2);
  // The server gives the postal code as a number: 01001 comes back as 1001,
  // which would fail the postal-code checks of a declarant left unchanged.
  const QString codpos = TextoDe(reg.at(RegDeclarante::CODPOS));
  CODPOS = ValorNumerico(Utf8(codpos)) != 0 ? ConCeros(codpos, 5) : codpos;
  CODMUN = TextoDe(reg.at(RegDeclarante::CODMUN));
  NOMMUN = TextoDe(reg.at(RegDeclarante::NOMMUN));
  TELEFONO = TextoDe(reg.at(RegDeclarante::TELEFONO));
  NUM430 = reg.at(RegDeclarante::NUM430).toDouble();
  NUM480 = reg.at(RegDeclarante::NUM480).toDouble();

  Variant nombre;
  ObjetoServidor(ClaseServidor::DatosGeneral, BaseDeDatos::Referencia)
      ->call("ObtenerNombreProvincia", Variant(Utf8(CODPROV)), nombre, Variant(gIdioma));
  NOMPROV = TextoDe(nombre);
}

int16_t cDecDatos::ValidarDatosDeclarante(Variant& reg) {
  // The check opens no database.
  return ObjetoServidor(ClaseServidor::Declarante)->call("ValidarDatosDeclarante", reg).toInteger();
}

int32_t cDecDatos::ObtenerCodigoDeclarante(const QString& dni) {
  return ObjetoServidor(ClaseServidor::Declarante)
      ->call("ObtenerCodigoDeclarante", Variant(Utf8(dni)))
      .toLong();
}

int16_t cDecDatos::GuardarDeclarante(Variant& reg) {
  return ObjetoServidor(ClaseServidor::Declarante)->call("GuardarDeclarante", reg).toInteger();
}

Variant RegDeclaranteDe(const cDecDatos& d) {
  Array reg(RegDeclarante::kCampos - 1);
  reg.at(RegDeclarante::CSCO) = d.CSCO;
  reg.at(RegDeclarante::DNI) = Utf8(d.DNI);
  reg.at(RegDeclarante::NOMBRE) = Utf8(d.NOMBRE);
  reg.at(RegDeclarante::VIA) = Utf8(d.VIA);
  reg.at(RegDeclarante::DOMICILIO) = Utf8(d.DOMICILIO);
  reg.at(RegDeclarante::NUMERO) = d.NUMERO;
  reg.at(RegDeclarante::LETRA) = Utf8(d.LETRA);
  reg.at(RegDeclarante::ESCALERA) = Utf8(d.ESCALERA);
  reg.at(RegDeclarante::PISO) = Utf8(d.PISO);
  reg.at(RegDeclarante::MANO) = Utf8(d.MANO);
  reg.at(RegDeclarante::CODPROV) = Utf8(d.CODPROV);
  reg.at(RegDeclarante::CODPOS) = Utf8(d.CODPOS);
  reg.at(RegDeclarante::CODMUN) = Utf8(d.CODMUN);
  reg.at(RegDeclarante::NOMMUN) = Utf8(d.NOMMUN);
  reg.at(RegDeclarante::TELEFONO) = Utf8(d.TELEFONO);
  reg.at(RegDeclarante::NUM430) = d.NUM430;
  reg.at(RegDeclarante::NUM480) = d.NUM480;
  return Variant(std::move(reg));
}

Variant RegValidacionDeclaranteDe(const cDecDatos& d) {
  Array reg(RegValidacionDeclarante::kCampos - 1);
  reg.at(RegValidacionDeclarante::DNI) = Utf8(d.DNI);
  reg.at(RegValidacionDeclarante::NOMBRE) = Utf8(d.NOMBRE);
  reg.at(RegValidacionDeclarante::DOMICILIO) = Utf8(d.DOMICILIO);
  reg.at(RegValidacionDeclarante::CODPROV) = Utf8(d.CODPROV);
  reg.at(RegValidacionDeclarante::CODPOS) = Utf8(d.CODPOS);
  reg.at(RegValidacionDeclarante::CODMUN) = Utf8(d.CODMUN);
  reg.at(RegValidacionDeclarante::NOMMUN) = Utf8(d.NOMMUN);
  reg.at(RegValidacionDeclarante::TELEFONO) = Utf8(d.TELEFONO);
  return Variant(std::move(reg));
}
