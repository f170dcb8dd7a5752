#include "general.h"

#include <algorithm>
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

ListaDeFilas::ListaDeFilas(int32_t columnas, int32_t previstas)
    : lista_(columnas - 1, std::max(previstas, 1) - 1) {}

int32_t ListaDeFilas::NuevaFila() {
  // Beyond the count the array grows as a vector does, by doubling.
  if (filas_ > lista_.ubound(2)) lista_.redimPreserve(filas_);
  return filas_++;
}

void ListaDeFilas::OrdenarFilas(const std::vector<int32_t>& orden) {
  // Cycle by cycle, each row moved once, one row aside.
  const int32_t columnas = lista_.count(1);
  std::vector<automation::Variant> aparte(static_cast<size_t>(columnas));
  std::vector<bool> puesta(orden.size(), false);
  for (int32_t inicio = 0; inicio < static_cast<int32_t>(orden.size()); ++inicio) {
    if (puesta[static_cast<size_t>(inicio)]) continue;
    for (int32_t c = 0; c < columnas; ++c) aparte[static_cast<size_t>(c)] = std::move(lista_(c, inicio));
    int32_t destino = inicio;
    for (int32_t origen = orden[static_cast<size_t>(destino)]; origen != inicio;
         origen = orden[static_cast<size_t>(destino)]) {
      for (int32_t c = 0; c < columnas; ++c) lista_(c, destino) = std::move(lista_(c, origen));
      puesta[static_cast<size_t>(destino)] = true;
      destino = origen;
    }
    for (int32_t c = 0; c < columnas; ++c) lista_(c, destino) = std::move(aparte[static_cast<size_t>(c)]);
    puesta[static_cast<size_t>(destino)] = true;
  }
}

automation::Array ListaDeFilas::Terminar() && {
  if (lista_.ubound(2) > std::max(filas_, 1) - 1) lista_.redimPreserve(std::max(filas_, 1) - 1);
  return std::move(lista_);
}
