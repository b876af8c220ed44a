// A table as a calculation program writes it, for the benchmarks that read or show a
// series: one row per temperature and phase, shares changing smoothly with temperature.
#pragma once

#include <QByteArray>

#include <cmath>

namespace BenchTable {

// Sixteen components with formulas the reader knows, and sixteen phase names.
inline const char* const kComponents[] = {"SiO2", "CaO",   "MgO",  "Al2O3", "FeO", "Fe2O3", "Na2O", "K2O",
                                          "TiO2", "MnO", "Cr2O3", "P2O5", "ZrO2", "UO2", "NiO",   "BaO"};

// A table as a calculation program writes it: one row per temperature and phase,
// "T_C,phase,mol%,mass%" and then x() and w() of every component as fractions. Shares
// change smoothly with the temperature so that every step changes every bar.
inline QByteArray GeneratedTable(int temperatures, int phases, int components) {
  QByteArray text = "T_C,phase,mol%,mass%";
  for (int c = 0; c < components; ++c)
    text += QByteArray(",x(") + kComponents[c] + "),w(" + kComponents[c] + ")";
  text += '\n';
  text.reserve(static_cast<qsizetype>(temperatures) * phases * (24 + components * 14));
  for (int t = 0; t < temperatures; ++t) {
    const QByteArray temperature = QByteArray::number(800 + t);
    for (int p = 0; p < phases; ++p) {
      const double amount = 10 + 5 * std::sin(0.07 * t + p);
      text += temperature + ",Phase" + QByteArray::number(p + 1) + ',' + QByteArray::number(amount, 'f', 3) + ',' +
              QByteArray::number(amount * 1.1, 'f', 3);
      double weights[16];
      double sum = 0;
      for (int c = 0; c < components; ++c) sum += weights[c] = 2 + std::cos(0.05 * t + 0.3 * p + c);
      for (int c = 0; c < components; ++c) {
        const QByteArray share = QByteArray::number(weights[c] / sum, 'f', 5);
        text += ',' + share + ',' + share;
      }
      text += '\n';
    }
  }
  return text;
}

}  // namespace BenchTable
