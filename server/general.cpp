#include "general.h"

#include <charconv>

cConexionDAO& gConexion() {
  thread_local cConexionDAO conexion;
  return conexion;
}

automation::ObjectPtr& gMiscelaneos() {
  thread_local automation::ObjectPtr miscelaneos;
  return miscelaneos;
}

std::string Recortar(std::string_view texto) {
  size_t b = texto.find_first_not_of(' ');
  if (b == std::string_view::npos) return {};
  size_t e = texto.find_last_not_of(' ');
  return std::string(texto.substr(b, e - b + 1));
}

double TasaDecimal(float tasa) {
  char buf[32];
  auto fin = std::to_chars(buf, buf + sizeof buf, tasa).ptr;
  double valor = 0;
  std::from_chars(buf, fin, valor);
  return valor;
}

BaseAbierta::BaseAbierta(const std::string& ruta, cConexionDAO::Mode modo) {
  gConexion().InicializaBD(ruta, modo);
}

BaseAbierta::BaseAbierta(const std::string& rutaMod, const std::string& rutaLec) : BaseAbierta(rutaMod) {
  gConexion().AbrirBDAux(rutaLec);
  auxiliar_ = true;
}

BaseAbierta::~BaseAbierta() {
  if (auxiliar_) gConexion().CerrarAux();
  gConexion().Cerrar();
}
