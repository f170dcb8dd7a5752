#include "printing/resultado480.h"

#include <array>
#include <vector>

#include "printing/imprimir.h"
#include "returns/cdatos480.h"

namespace {

constexpr Letra kNegrita{"Times New Roman", 7, true, false};
constexpr Letra kNegritaCursiva{"Times New Roman", 7, true, true};

// The fixed part down to the last box, in drawing order.
std::vector<Elemento> Elementos() {
  std::vector<Elemento> e = {
      Marco(0.1f, 0, 190.5f, 36.9f),
      Dibujo(0, 0.1f, 0),
      Rotulo(92, 4, "Oinarri ezargarria /", kNegritaCursiva),
      Rotulo(113, 4, "Base imponible", kNegrita),
      Rotulo(137, 4, "Tasa /", kNegritaCursiva),
      Rotulo(144, 4, "Tipo", kNegrita),
      Rotulo(168, 4, "Kuota /", kNegritaCursiva),
      Rotulo(177, 4, "Cuota", kNegrita),
  };
  // A box: its outline from x1 to x2 between two heights, its number centred
  // in the 4 mm cell at its left, the rule that closes the cell.
  const auto casilla = [&e](float x1, float x2, float arriba, float abajo, const char* numero, float altura) {
    e.push_back(Marco(x1, arriba, x2, abajo));
    e.push_back(Centrado(x1, altura, 4, numero, kNegrita));
    e.push_back(Raya(x1 + 4, arriba, x1 + 4, abajo));
  };
  e.push_back(Rotulo(22, 10, "Eragiketa lotuak eta ez salbuetsiak /", kTimes7Cursiva));
  e.push_back(Rotulo(59, 10, "Operaciones sujetas y no exentas", kTimes7));
  casilla(92.5f, 125, 8, 12.2f, "73", 9);
  casilla(131, 153, 8, 12.2f, "74", 9);
  casilla(158, 190.5f, 8, 12.2f, "75", 9);
  e.push_back(Rotulo(22, 18, "Eragiketa lotuak eta ez salbuetsiak /", kTimes7Cursiva));
  e.push_back(Rotulo(59, 18, "Operaciones sujetas y no exentas", kTimes7));
  casilla(92.5f, 125, 16, 20.2f, "76", 17);
  casilla(131, 153, 16, 20.2f, "77", 17);
  casilla(158, 190.5f, 16, 20.2f, "78", 17);
  e.push_back(Rotulo(22, 21.4f, "Aurreko ekitaldietako eragiketen zuzenketa /", kTimes7Cursiva));
  e.push_back(Rotulo(67, 21.4f, "Rectificación de", kTimes7));
  e.push_back(Rotulo(22, 24.8f, "operaciones de ejercicios anteriores", kTimes7));
  casilla(92.5f, 125, 22.8f, 27, "79", 23.8f);
  casilla(158, 190.5f, 22.8f, 27, "80", 23.8f);
  e.push_back(Rotulo(22, 32.8f, "Urteko likidazioaren emaitza (75+78+80)/", kTimes7Cursiva));
  e.push_back(Rotulo(67, 32.8f, "Resultado liquidación anual (75+78+80)", kTimes7));
  casilla(158, 190.5f, 30.8f, 35, "81", 31.8f);
  return e;
}

}  // namespace

void ImprimirBloqueResultado480(float y, const QPixmap& banda) {
  static const std::vector<Elemento> kElementos = Elementos();
  const std::array imagenes = {banda};
  DibujarElementos(y, kElementos, imagenes);

  // Below the frame: the presentation date in both languages and the
  // caption of the signature.
  const QString fecha = FechaPresentacionBilingue();
  PonerFuente(QStringLiteral("Times New Roman"), 7, false, true);
  ImprimirTexto(75, y + 40.9f, QStringLiteral("Data /"));
  PonerFuente(QStringLiteral("Times New Roman"), 7, false, false);
  ImprimirTexto(83, y + 40.9f, QStringLiteral("Fecha:  ") + fecha);
  const std::array firma = {
      Rotulo(61, 43.5f, "Entitatearen ordezkariaren sinadura /", kTimes7Cursiva),
      Rotulo(100, 43.5f, "Firma del representante de la Entidad", kTimes7),
  };
  DibujarElementos(y, firma);
}

void ImprimirDatosResultado480(float y) {
  using namespace Caja480;
  const cDatos480& d = gDatos480();
  PonerFuente(QStringLiteral("arial"), 7, true, false);
  // Box, right edge of its value, top from the block's top; rates are
  // printed as they are, amounts in the amount form.
  const struct {
    Caja caja;
    float x;
    float arriba;
    bool siempre;
  } kValores[] = {
      {C73_BA1, 121, 9, false},     {C74_TI1, 146, 9, false},        {C75_CU1, 186.5f, 9, false},
      {C76_BA2, 121, 17, false},    {C77_TI2, 146, 17, false},       {C78_CU2, 186.5f, 17, false},
      {C79_BA3, 121, 23.8f, false}, {C80_CU3, 186.5f, 23.8f, false}, {C81_RES, 186.5f, 31.8f, true},
  };
  for (const auto& v : kValores) {
    const int64_t valor = d.Caja(v.caja);
    if (valor == 0 && !v.siempre) continue;
    const bool tasa = v.caja == C74_TI1 || v.caja == C77_TI2;
    ImprimirTextoDerecha(v.x, y + v.arriba,
                         tasa ? TextoTasa(static_cast<int32_t>(valor), false) : TextoImporte(valor));
  }
}
