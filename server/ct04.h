// Row class of T04_480DECLA: the boxes of a model 480 return.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

// One value column of T04_480DECLA: its name, the box of the form it holds,
// and whether it is a rate (a single-precision percentage) rather than an
// amount (a double of whole hundredths).
struct BoxColumn {
  const char* column;
  int box;
  bool rate;
};

// The 56 value columns in table order: the 23 not-exempt boxes (1 + 3j), the
// 23 exempt boxes (2 + 3j), then 70, 73, 76, 79, 74, 77, 75, 78, 80 and 81.
// The statements of cT04 and the records of the return service are built
// from this one table.
inline constexpr std::array<BoxColumn, 56> kCajas480 = {{
    {"T04_01_VIDA", 1, false},  {"T04_04_ACC", 4, false},   {"T04_07_ENF", 7, false},
    {"T04_10_TERR", 10, false}, {"T04_13_FERR", 13, false}, {"T04_16_AER", 16, false},
    {"T04_19_MAR", 19, false},  {"T04_22_MER", 22, false},  {"T04_25_INC", 25, false},
    {"T04_28_AGR", 28, false},  {"T04_31_OTR", 31, false},  {"T04_34_OBL", 34, false},
    {"T04_37_VOL", 37, false},  {"T04_40_RCA", 40, false},  {"T04_43_RCM", 43, false},
    {"T04_46_NUC", 46, false},  {"T04_49_OTR", 49, false},  {"T04_52_CRE", 52, false},
    {"T04_55_CAU", 55, false},  {"T04_58_PPE", 58, false},  {"T04_61_DJU", 61, false},
    {"T04_64_ASI", 64, false},  {"T04_67_DEC", 67, false},  {"T04_02_VIDA", 2, false},
    {"T04_05_ACC", 5, false},   {"T04_08_ENF", 8, false},   {"T04_11_TERR", 11, false},
    {"T04_14_FERR", 14, false}, {"T04_17_AER", 17, false},  {"T04_20_MAR", 20, false},
    {"T04_23_MER", 23, false},  {"T04_26_INC", 26, false},  {"T04_29_AGR", 29, false},
    {"T04_32_OTR", 32, false},  {"T04_35_OBL", 35, false},  {"T04_38_VOL", 38, false},
    {"T04_41_RCA", 41, false},  {"T04_44_RCM", 44, false},  {"T04_47_NUC", 47, false},
    {"T04_50_OTR", 50, false},  {"T04_53_CRE", 53, false},  {"T04_56_CAU", 56, false},
    {"T04_59_PPE", 59, false},  {"T04_62_DJU", 62, false},  {"T04_65_ASI", 65, false},
    {"T04_68_DEC", 68, false},  {"T04_70_TOT", 70, false},  {"T04_73_BA1", 73, false},
    {"T04_76_BA2", 76, false},  {"T04_79_BA3", 79, false},  {"T04_74_TI1", 74, true},
    {"T04_77_TI2", 77, true},   {"T04_75_CU1", 75, false},  {"T04_78_CU2", 78, false},
    {"T04_80_CU3", 80, false},  {"T04_81_RES", 81, false},
}};

// The position in kCajas480 of a column ("T04_59_PPE") or of a box (59); -1
// when there is none.
constexpr int IndiceColumna480(std::string_view column) {
  for (size_t k = 0; k < kCajas480.size(); ++k)
    if (column == kCajas480[k].column) return static_cast<int>(k);
  return -1;
}
constexpr int IndiceCaja480(int box) {
  for (size_t k = 0; k < kCajas480.size(); ++k)
    if (kCajas480[k].box == box) return static_cast<int>(k);
  return -1;
}

// CodigosValidacion480: the bases of a model 480 return against its total.
enum CodigoValidacion480 : int16_t {
  k480Valida = 0,
  k480BasesDescuadradas = 2,  // 73 + 76 + 79 is not box 70
};

class cT04 {
 public:
  int32_t keyT04_CSDE = 0;  // the return's T02_CSDE
  // valor[k] holds the column kCajas480[k]. The two rate slots hold the
  // rate's decimal value (6.5, 7.55): read them as float for the Single the
  // records carry.
  std::array<double, 56> valor{};

  // The value of a column by its property name ("datT04_01_VIDA") or by the
  // column name ("T04_01_VIDA"); an unknown name raises std::out_of_range.
  double& dat(std::string_view column);
  double dat(std::string_view column) const;

  // Each needs a key of 1 or more; with a smaller key it runs nothing,
  // changes nothing and returns false. Modificar and Borrar return true also
  // when no row has the key; Modificar creates no row.
  bool Insertar();  // the key and the 56 values
  bool Borrar();
  bool Modificar();  // the 56 values of the row of this key
  // True when found; else the 56 values are set to 0 and the key kept.
  bool Seleccionar();

  // The three taxable bases (boxes 73, 76 and 79) add up to the total of the
  // not-exempt boxes (box 70), compared in whole hundredths so that the noise
  // of a double's arithmetic never tells equal amounts apart. A
  // CodigoValidacion480.
  int16_t ValidarDatos480() const;
};
