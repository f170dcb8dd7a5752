/*
 * Draws the insurance-operations block of model 480: its fixed frame, captions and box numbers,
 * and the amounts of those boxes. ImprimirBloqueOperaciones480 draws the frame and band picture,
 * the column heads and the vertical rules group by group, then goes down kFilasOperaciones480
 * drawing each row's rule, its bilingual caption and three box numbers.
 * ImprimirDatosOperaciones480 walks the same table, so each row's amounts land on the row whose
 * caption it drew. Both take the block's top y. Rows with primeraCaja 0, the group headings and
 * the empty band, get neither box numbers nor amounts.
 */
#include "printing/operaciones480.h"

#include "printing/imprimir.h"
#include "returns/cuotas.h"

namespace {

using namespace Caja480;
// The boxes of rows that have none; ImprimirDatosOperaciones480 skips those rows, so they are
// never read.
constexpr Caja kSinCaja{};

// Column heads, each four lines: two Basque in italic, two Spanish upright.
struct Cabecera {
  // The left edge and width of the cell the head is centred in: the first head is centred in
  // [96.5, 125].
  float x;
  float w;
  const char* lineas[4];
};
constexpr Cabecera kCabeceras[] = {
    {96.5f,
     28.5f,
     {"Oinarri ezargarri lotuak", "eta ez salbuetsiak", "Bases Imponibles sujetas", "y no exentas"}},
    {129, 29, {"Oinarri ezargarri", "salbuetsiak", "Bases Imponibles", "exentas"}},
    {162, 28.5f, {"Oinarri ezargarriak", "Guztira", "Total Bases", "Imponibles"}},
};
// Offsets of the four head lines below the block's top.
constexpr float kLineasCabecera[4] = {0.1f, 2.8f, 5.3f, 7.8f};

// The vertical rules, group by group: the box-number rule of column 1 from
// `desdeNumero`, the other five from `desde`; all to `hasta`. The group
// headings and the empty band break them.
struct Grupo {
  float desdeNumero;
  float desde;
  float hasta;
};
// The first group's five column rules start at the top and run through the heads, while its number
// rule starts at the first row (12.9); every group stops where a heading row or the empty band
// begins.
constexpr Grupo kGrupos[] = {
    {12.9f, 0, 67.5f}, {75.9f, 75.9f, 101.1f}, {105.3f, 105.3f, 138.9f}, {143.1f, 143.1f, 147.3f}};
// These rules, with the number rule at 92.5, bound the three 4 mm number cells [92.5, 96.5], [125,
// 129] and [158, 162].
constexpr float kReglasColumna[] = {96.5f, 125, 129, 158, 162};

// The three box-number cells and where each column's amounts end.
constexpr float kCeldasNumero[3] = {92.5f, 125, 158};
// Right edges of the two amount columns and the total.
constexpr float kFinImportes[3] = {121, 154, 186.5f};

// Caption offsets below a row's rule: the Basque line and a one-line Spanish caption at 1.6, a
// second line at 5.0.
constexpr float kSegundaLinea = 5.0f;
constexpr float kPrimeraLinea = 1.6f;

}  // namespace

// clang-format off
const std::array<FilaOperaciones480, 27> kFilasOperaciones480 = {{
    {12.9f, "Bizi aseguruak /", "Vida", 39, 1, nullptr, 14, 1, C01_VIDA, C02_VIDA},
    {17.1f, "Istripu aseguruak /", "Accidentes", 42, 1, nullptr, 18.2f, 4, C04_ACC, C05_ACC},
    {21.3f, "Gaixotasuna eta osasun laguntza/", "Enfermedad y asistencia sanitaria", 56, 1, nullptr, 22.4f, 7,
     C07_ENF, C08_ENF},
    {25.5f, "Lehorreko ibilgailuak /", "Vehículos terrestres", 46, 1, nullptr, 26.6f, 10, C10_TERR, C11_TERR},
    {29.7f, "Trenbideak /", "Vehículos ferroviarios", 36, 1, nullptr, 30.8f, 13, C13_FERR, C14_FERR},
    {33.9f, "Aireuntziak /", "Vehículos aéreos", 36, 1, nullptr, 35, 16, C16_AER, C17_AER},
    {38.1f, "Urontziak (itsasokoak, aintzirakoak eta ibaikoak) /", "Vehículos", 73, 1,
     "marítimos, lacustres y fluviales", 40.9f, 19, C19_MAR, C20_MAR},
    {46.5f, "Garraiatutako merkantziak /", "Mercancías transportadas", 51, 1, nullptr, 47.6f, 22, C22_MER,
     C23_MER},
    {50.7f, "Suteak eta elementu naturalak/", "Incendios y elementos naturales", 54, 1, nullptr, 51.8f, 25,
     C25_INC, C26_INC},
    {54.9f, "Nekazaritza aseguru konbinatuak/", "Seguros agrarios combinados", 57, 1, nullptr, 56, 28, C28_AGR,
     C29_AGR},
    {59.1f, "Bestelako kalteak ondasunetan (Lapurreta eta abar) /", "Otros", 77, 1,
     "daños en los bienes (Robo u otros)", 61.9f, 31, C31_OTR, C32_OTR},
    {67.5f, "Erantzukizun zibila lehorreko ibilgailu automobiletan: /",
     "Responsabilidad Civil Vehículos terrestres automóviles", 22, 2, nullptr, 0, 0, kSinCaja, kSinCaja},
    {75.9f, "  - Derrigorrezko asegurua /", "  - Seguro obligatorio", 50, 1, nullptr, 77, 34, C34_OBL, C35_OBL},
    {80.1f, "  - Borondatezko asegurua /", "  - Seguro voluntario", 50, 1, nullptr, 81.2f, 37, C37_VOL, C38_VOL},
    {84.3f, "Erantzukizun zibila aireuntzietan /", "Responsabilidad Civil en", 57, 1, "Vehículos aéreos", 87.1f,
     40, C40_RCA, C41_RCA},
    {92.7f, "Erantzukizun zibila urontzietan(itsas, aintzira eta ibaikoetan)/",
     "Responsabilidad Civil en Vehículos marítimos, lacustres y fluviales", 22, 2, nullptr, 95.5f, 43, C43_RCM,
     C44_RCM},
    {101.1f, "Erantzukizun zibil orokorra /", "Responsabilidad civil general", 52, 1, nullptr, 0, 0, kSinCaja,
     kSinCaja},
    {105.3f, "  - Arrisku nuklearretatik datorrena /", "  - Derivada de riesgos nucleares", 59, 1, nullptr, 106.4f,
     46, C46_NUC, C47_NUC},
    {109.5f, "  - Bestelako arriskuak /", "  - Otros riesgos", 47, 1, nullptr, 110.6f, 49, C49_OTR, C50_OTR},
    {113.7f, "Kreditua /", "Crédito", 33, 1, nullptr, 114.8f, 52, C52_CRE, C53_CRE},
    {117.9f, "Kauzioa /", "Caución", 33, 1, nullptr, 119, 55, C55_CAU, C56_CAU},
    {122.1f, "Zenbait diru galera /", "Pérdidas pecuniarias diversas", 44, 1, nullptr, 123.2f, 58, C58_PPE,
     C59_PPE},
    {126.3f, "Defentsa juridikoa /", "Defensa jurídica", 44, 1, nullptr, 127.4f, 61, C61_DJU, C62_DJU},
    {130.5f, "Asistentzia /", "Asistencia", 35, 1, nullptr, 131.6f, 64, C64_ASI, C65_ASI},
    {134.7f, "Heriotzak /", "Decesos", 35, 1, nullptr, 135.8f, 67, C67_DEC, C68_DEC},
    {138.9f, nullptr, nullptr, 0, 0, nullptr, 0, 0, kSinCaja, kSinCaja},
    {143.1f, "BATURA /", "TOTALES", 35, 1, nullptr, 143.7f, 70, C70_TOT, C71_TOT},
}};
// clang-format on

void ImprimirBloqueOperaciones480(float y, const QPixmap& banda) {
  // The frame is 147 high, from x 0.1 to 190.5.
  DibujarRecuadro(0.1f, y, 190.5f, y + 147);
  PintarImagen(banda, 0.1f, y);
  // Full-height rule at x 20, where every row rule begins.
  DibujarLinea(20, y, 20, y + 147);

  for (const Cabecera& c : kCabeceras) {
    for (int i = 0; i < 4; ++i) {
      // The first two lines of each head are Basque, in italic; the other two are Spanish,
      // upright.
      PonerFuente(QStringLiteral("Times New Roman"), 7, false, i < 2);
      ImprimirTextoCentrado(c.x, y + kLineasCabecera[i], c.w, QString::fromUtf8(c.lineas[i]));
    }
  }

  for (const Grupo& g : kGrupos) {
    // Column 1's number rule starts at desdeNumero, which differs from desde only in the first
    // group.
    DibujarLinea(92.5f, y + g.desdeNumero, 92.5f, y + g.hasta);
    for (float x : kReglasColumna) DibujarLinea(x, y + g.desde, x, y + g.hasta);
  }

  for (const FilaOperaciones480& f : kFilasOperaciones480) {
    // Each row draws its rule, the empty band included.
    DibujarLinea(20, y + f.regla, 190.5f, y + f.regla);
    if (f.euskera == nullptr) continue;  // the empty band before the totals
    PonerFuente(QStringLiteral("Times New Roman"), 7, false, true);
    ImprimirTexto(22, y + f.regla + kPrimeraLinea, QString::fromUtf8(f.euskera));
    PonerFuente(QStringLiteral("Times New Roman"), 7, false, false);
    // With lineaCastellano 1 the Spanish text shares the Basque line at xCastellano, as "Vida" at
    // 39 does. Otherwise it sits on the second line, at 22 for the rows whose value is 2.
    const float lineaCastellano = f.lineaCastellano == 1 ? kPrimeraLinea : kSegundaLinea;
    ImprimirTexto(f.xCastellano, y + f.regla + lineaCastellano, QString::fromUtf8(f.castellano));
    // A Spanish caption's continuation always goes on the second line at x 22.
    if (f.castellano2 != nullptr)
      ImprimirTexto(22, y + f.regla + kSegundaLinea, QString::fromUtf8(f.castellano2));
    if (f.primeraCaja == 0) continue;  // a group heading
    PonerFuente(QStringLiteral("Times New Roman"), 7, true, false);
    for (int i = 0; i < 3; ++i) {
      // Box numbers are two digits: primeraCaja 1 gives 01, 02 and 03, one centred in each cell.
      ImprimirTextoCentrado(kCeldasNumero[i], y + f.cifras, 4,
                            QStringLiteral("%1").arg(f.primeraCaja + i, 2, 10, QLatin1Char('0')));
    }
  }
}

void ImprimirDatosOperaciones480(float y) {
  PonerFuente(QStringLiteral("arial"), 7, true, false);
  const cDatos480& d = gDatos480();
  for (const FilaOperaciones480& f : kFilasOperaciones480) {
    // The non-exempt and exempt boxes of each row that has boxes, printed at the row's cifras
    // offset.
    if (f.primeraCaja != 0) ImprimirImportesFila480(y + f.cifras, d.Caja(f.noExenta), d.Caja(f.exenta));
  }
}

void ImprimirImportesFila480(float y, int64_t a, int64_t b) {
  // A zero amount leaves its column blank. With a 150000 and b 0, 1.500,00 appears in the first
  // and total columns only.
  if (a != 0) ImprimirTextoDerecha(kFinImportes[0], y, TextoImporte(a));
  if (b != 0) ImprimirTextoDerecha(kFinImportes[1], y, TextoImporte(b));
  // The total is computed from a and b; the row's third box is not read.
  if (const int64_t suma = SumarImportes(a, b); suma != 0)
    ImprimirTextoDerecha(kFinImportes[2], y, TextoImporte(suma));
}
