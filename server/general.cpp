/*
 * Holds the thread's connection and library-object slot, space trimming and rate conversion, the
 * scope guard over the thread's databases, and the resizing steps of the row list.
 */
#include "general.h"

#include <algorithm>
#include <charconv>

cConexionDAO& gConexion() {
  // thread_local gives each thread its own connection, built on that thread's first call.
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
  // Without a precision, to_chars writes the shortest text that reads back as the same float, so
  // 7.55f gives "7.55", and from_chars turns that text into the double 7.55.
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
  // Set only after AbrirBDAux returns. The delegated constructor has already finished, so a throw
  // here still runs the destructor, which then closes only the main database.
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
  if (filas_ == 0) return;
  // The rows read only: those the count expected beyond them go first.
  if (lista_.ubound(2) > filas_ - 1) lista_.redimPreserve(filas_ - 1);
  lista_.reorderRows(orden);
}

automation::Array ListaDeFilas::Terminar() && {
  if (lista_.ubound(2) > std::max(filas_, 1) - 1) lista_.redimPreserve(std::max(filas_, 1) - 1);
  return std::move(lista_);
}
