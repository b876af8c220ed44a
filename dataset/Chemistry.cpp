#include "dataset/Chemistry.h"
#include "dataset/Messages.h"

#include <QList>
#include <algorithm>
#include <array>
#include <cmath>

namespace {

// The 118 elements by atomic number and their standard atomic weights, g/mol: IUPAC's
// abridged values of 2021 (five significant figures at most; for an element whose
// standard atomic weight is an interval, the conventional value that the abridged
// table gives). 0 marks an element without a standard atomic weight.
struct TElement {
  const char* Symbol;
  double Weight;
};
// clang-format off
constexpr std::array<TElement, 118> kElements = {{
    {"H", 1.0080},    {"He", 4.0026},   {"Li", 6.94},     {"Be", 9.0122},   {"B", 10.81},     {"C", 12.011},
    {"N", 14.007},    {"O", 15.999},    {"F", 18.998},    {"Ne", 20.180},   {"Na", 22.990},   {"Mg", 24.305},
    {"Al", 26.982},   {"Si", 28.085},   {"P", 30.974},    {"S", 32.06},     {"Cl", 35.45},    {"Ar", 39.95},
    {"K", 39.098},    {"Ca", 40.078},   {"Sc", 44.956},   {"Ti", 47.867},   {"V", 50.942},    {"Cr", 51.996},
    {"Mn", 54.938},   {"Fe", 55.845},   {"Co", 58.933},   {"Ni", 58.693},   {"Cu", 63.546},   {"Zn", 65.38},
    {"Ga", 69.723},   {"Ge", 72.630},   {"As", 74.922},   {"Se", 78.971},   {"Br", 79.904},   {"Kr", 83.798},
    {"Rb", 85.468},   {"Sr", 87.62},    {"Y", 88.906},    {"Zr", 91.224},   {"Nb", 92.906},   {"Mo", 95.95},
    {"Tc", 0},        {"Ru", 101.07},   {"Rh", 102.91},   {"Pd", 106.42},   {"Ag", 107.87},   {"Cd", 112.41},
    {"In", 114.82},   {"Sn", 118.71},   {"Sb", 121.76},   {"Te", 127.60},   {"I", 126.90},    {"Xe", 131.29},
    {"Cs", 132.91},   {"Ba", 137.33},   {"La", 138.91},   {"Ce", 140.12},   {"Pr", 140.91},   {"Nd", 144.24},
    {"Pm", 0},        {"Sm", 150.36},   {"Eu", 151.96},   {"Gd", 157.25},   {"Tb", 158.93},   {"Dy", 162.50},
    {"Ho", 164.93},   {"Er", 167.26},   {"Tm", 168.93},   {"Yb", 173.05},   {"Lu", 174.97},   {"Hf", 178.49},
    {"Ta", 180.95},   {"W", 183.84},    {"Re", 186.21},   {"Os", 190.23},   {"Ir", 192.22},   {"Pt", 195.08},
    {"Au", 196.97},   {"Hg", 200.59},   {"Tl", 204.38},   {"Pb", 207.2},    {"Bi", 208.98},   {"Po", 0},
    {"At", 0},        {"Rn", 0},        {"Fr", 0},        {"Ra", 0},        {"Ac", 0},        {"Th", 232.04},
    {"Pa", 231.04},   {"U", 238.03},    {"Np", 0},        {"Pu", 0},        {"Am", 0},        {"Cm", 0},
    {"Bk", 0},        {"Cf", 0},        {"Es", 0},        {"Fm", 0},        {"Md", 0},        {"No", 0},
    {"Lr", 0},        {"Rf", 0},        {"Db", 0},        {"Sg", 0},        {"Bh", 0},        {"Hs", 0},
    {"Mt", 0},        {"Ds", 0},        {"Rg", 0},        {"Cn", 0},        {"Nh", 0},        {"Fl", 0},
    {"Mc", 0},        {"Lv", 0},        {"Ts", 0},        {"Og", 0},
}};
// clang-format on

const TElement* FindElement(QStringView symbol) {
  for (const TElement& e : kElements)
    if (symbol == QLatin1String(e.Symbol)) return &e;
  return nullptr;
}

bool IsAsciiDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }
bool IsAsciiUpper(QChar c) { return c >= QLatin1Char('A') && c <= QLatin1Char('Z'); }
bool IsAsciiLower(QChar c) { return c >= QLatin1Char('a') && c <= QLatin1Char('z'); }

// A character of the text for a reason: itself in quotes, or its code for one that
// does not print.
QString CharText(QStringView text, qsizetype i) {
  const char32_t c = text.mid(i).toUcs4().value(0);
  if (c <= 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0))
    return QStringLiteral("U+%1").arg(static_cast<uint>(c), 4, 16, QLatin1Char('0')).toUpper();
  return QLatin1Char('"') + QString::fromUcs4(&c, 1) + QLatin1Char('"');
}

// Character positions in reasons count code points from 1, as a user counts them.
qsizetype CharacterNumber(QStringView text, qsizetype i) { return text.left(i).toUcs4().size() + 1; }

// Reads a subscript at text[*i] when there is one: digits, optionally a point and
// more digits. Sets *count (1 when there is none) or *reason.
bool ReadSubscript(QStringView text, qsizetype* i, double* count, QString* reason) {
  const qsizetype start = *i;
  qsizetype j = start;
  while (j < text.size() && IsAsciiDigit(text[j])) ++j;
  if (j < text.size() && text[j] == QLatin1Char('.')) {
    const qsizetype point = j++;
    while (j < text.size() && IsAsciiDigit(text[j])) ++j;
    if (point == start || j == point + 1) {
      *reason = TMessages::tr("a malformed subscript \"%1\" at character %2")
                    .arg(text.mid(start, j - start).toString())
                    .arg(CharacterNumber(text, start));
      return false;
    }
  }
  if (j == start) {
    *count = 1;
    return true;
  }
  const QString digits = text.mid(start, j - start).toString();
  *count = digits.toDouble();
  if (!(*count > 0) || !std::isfinite(*count)) {
    *reason = TMessages::tr("a subscript of %1 at character %2").arg(digits).arg(CharacterNumber(text, start));
    return false;
  }
  *i = j;
  return true;
}

void AddAtoms(std::vector<TFormulaAtom>* to, const std::vector<TFormulaAtom>& atoms, double factor) {
  for (const TFormulaAtom& atom : atoms) {
    auto it = std::find_if(to->begin(), to->end(), [&](const TFormulaAtom& a) { return a.Symbol == atom.Symbol; });
    if (it == to->end())
      to->push_back({atom.Symbol, atom.Count * factor});
    else
      it->Count += atom.Count * factor;
  }
}

// Σ share_i·factor_i / Σ share_j·factor_j in per cent; zeros when the sum is 0. A
// factor of 0 leaves its share out.
std::vector<double> Reweigh(const std::vector<double>& shares, const std::vector<double>& factors) {
  std::vector<double> out(shares.size(), 0.0);
  double sum = 0;
  for (std::size_t i = 0; i < shares.size(); ++i) sum += shares[i] * factors.at(i);
  if (!(sum > 0) || !std::isfinite(sum)) return out;
  for (std::size_t i = 0; i < shares.size(); ++i) out[i] = 100.0 * shares[i] * factors[i] / sum;
  return out;
}

std::vector<double> Inverses(const std::vector<double>& values) {
  std::vector<double> out;
  out.reserve(values.size());
  for (double v : values) out.push_back(v > 0 ? 1.0 / v : 0.0);
  return out;
}

std::vector<double> PhaseMolarMasses(const std::vector<TPhaseMakeUp>& phases) {
  std::vector<double> out;
  out.reserve(phases.size());
  for (const TPhaseMakeUp& phase : phases) out.push_back(PhaseMolarMass(phase));
  return out;
}

}  // namespace

std::optional<double> StandardAtomicWeight(QStringView symbol) {
  const TElement* e = FindElement(symbol);
  if (e == nullptr || e->Weight == 0) return std::nullopt;
  return e->Weight;
}

bool IsElementSymbol(QStringView symbol) { return FindElement(symbol) != nullptr; }

TFormulaResult ParseFormula(QStringView text) {
  auto refuse = [](const QString& reason) { return TFormulaResult{std::nullopt, reason}; };
  if (text.isEmpty()) return refuse(TMessages::tr("the name is empty"));
  // One list of atoms per open group; the outermost is the formula. Iterative, so that
  // deep nesting cannot exhaust the stack.
  std::vector<std::vector<TFormulaAtom>> groups(1);
  std::vector<qsizetype> opened;  // the position of each open "("
  QString reason;
  qsizetype i = 0;
  if (!IsAsciiUpper(text[0]) && text[0] != QLatin1Char('('))
    return refuse(
        TMessages::tr("%1 at character 1; a formula starts with an element symbol or \"(\"").arg(CharText(text, 0)));
  while (i < text.size()) {
    const QChar c = text[i];
    if (IsAsciiUpper(c)) {
      const qsizetype start = i++;
      if (i < text.size() && IsAsciiLower(text[i])) ++i;
      const QStringView symbol = text.mid(start, i - start);
      const TElement* element = FindElement(symbol);
      if (element == nullptr)
        return refuse(TMessages::tr("\"%1\" at character %2 is not an element symbol")
                          .arg(symbol.toString())
                          .arg(CharacterNumber(text, start)));
      if (element->Weight == 0)
        return refuse(TMessages::tr("%1 has no standard atomic weight").arg(symbol.toString()));
      double count = 1;
      if (!ReadSubscript(text, &i, &count, &reason)) return refuse(reason);
      AddAtoms(&groups.back(), {{symbol.toString(), 1.0}}, count);
    } else if (c == QLatin1Char('(')) {
      opened.push_back(i++);
      groups.emplace_back();
    } else if (c == QLatin1Char(')')) {
      if (opened.empty())
        return refuse(TMessages::tr("\")\" at character %1 closes no group").arg(CharacterNumber(text, i)));
      if (groups.back().empty())
        return refuse(TMessages::tr("an empty group at character %1").arg(CharacterNumber(text, opened.back())));
      ++i;
      double count = 1;
      if (!ReadSubscript(text, &i, &count, &reason)) return refuse(reason);
      const std::vector<TFormulaAtom> group = std::move(groups.back());
      groups.pop_back();
      opened.pop_back();
      AddAtoms(&groups.back(), group, count);
    } else if (IsAsciiDigit(c) || c == QLatin1Char('.')) {
      // Subscripts are read with their symbol or group; one here follows nothing.
      return refuse(
          TMessages::tr("a number at character %1 follows no element or group").arg(CharacterNumber(text, i)));
    } else {
      return refuse(TMessages::tr("%1 at character %2 is not part of a formula")
                        .arg(CharText(text, i))
                        .arg(CharacterNumber(text, i)));
    }
  }
  if (!opened.empty())
    return refuse(TMessages::tr("\"(\" at character %1 is not closed").arg(CharacterNumber(text, opened.back())));
  TFormula formula;
  formula.Atoms = std::move(groups.front());
  for (const TFormulaAtom& atom : formula.Atoms) formula.MolarMass += atom.Count * *StandardAtomicWeight(atom.Symbol);
  if (!std::isfinite(formula.MolarMass)) return refuse(TMessages::tr("the subscripts are too large"));
  return {std::move(formula), {}};
}

std::vector<double> MassSharesFromMol(const std::vector<double>& mol, const std::vector<double>& molarMass) {
  return Reweigh(mol, molarMass);
}

std::vector<double> MolSharesFromMass(const std::vector<double>& mass, const std::vector<double>& molarMass) {
  return Reweigh(mass, Inverses(molarMass));
}

double PhaseMolarMass(const TPhaseMakeUp& phase) {
  double moles = 0, grams = 0;
  for (std::size_t j = 0; j < phase.ComponentMol.size(); ++j) {
    moles += phase.ComponentMol[j];
    grams += phase.ComponentMol[j] * phase.MolarMass.at(j);
  }
  return moles > 0 && std::isfinite(grams / moles) ? grams / moles : 0.0;
}

std::vector<double> PhaseMassSharesFromMol(const std::vector<double>& mol, const std::vector<TPhaseMakeUp>& phases) {
  return Reweigh(mol, PhaseMolarMasses(phases));
}

std::vector<double> PhaseMolSharesFromMass(const std::vector<double>& mass, const std::vector<TPhaseMakeUp>& phases) {
  return Reweigh(mass, Inverses(PhaseMolarMasses(phases)));
}

namespace {

// The readings of one run of capitals as element symbols, counted up to 2. Reading[i]
// counts the readings of run[i...]; a one-letter S may not be followed by a one-letter
// I (the fixed reading of "SI"), so the count also depends on whether the symbol
// before position i was a one-letter S.
class TCapitalRun {
 public:
  explicit TCapitalRun(QString run) : run_(std::move(run)), memo_(2 * (run_.size() + 1), -1) {}

  int Count() { return CountFrom(0, false); }

  // The first reading in order (one-letter symbols first), or the second when second
  // is true and there is one; "" when there is none.
  QString Reading(bool second) {
    QString out;
    qsizetype i = 0;
    bool afterS = false;
    int skip = second ? 1 : 0;
    while (i < run_.size()) {
      bool moved = false;
      for (int length = 1; length <= 2 && !moved; ++length) {
        const QString symbol = Symbol(i, length);
        if (symbol.isEmpty() || (afterS && length == 1 && symbol == QLatin1String("I"))) continue;
        const int rest = CountFrom(i + length, length == 1 && symbol == QLatin1String("S"));
        if (rest == 0) continue;
        if (skip >= rest) {
          skip -= rest;
          continue;
        }
        out += symbol;
        afterS = length == 1 && symbol == QLatin1String("S");
        i += length;
        moved = true;
      }
      if (!moved) return {};
    }
    return out;
  }

 private:
  // The element symbol the capitals at i spell in mixed case, or "".
  QString Symbol(qsizetype i, int length) const {
    if (i + length > run_.size()) return {};
    QString symbol = run_.mid(i, length);
    if (length == 2) symbol[1] = symbol[1].toLower();
    return IsElementSymbol(symbol) ? symbol : QString();
  }

  int CountFrom(qsizetype i, bool afterS) {
    if (i == run_.size()) return 1;
    int& memo = memo_[static_cast<std::size_t>(2 * i + (afterS ? 1 : 0))];
    if (memo >= 0) return memo;
    int count = 0;
    const QString one = Symbol(i, 1);
    if (!one.isEmpty() && !(afterS && one == QLatin1String("I")))
      count += CountFrom(i + 1, one == QLatin1String("S"));
    if (!Symbol(i, 2).isEmpty()) count += CountFrom(i + 2, false);
    memo = std::min(count, 2);
    return memo;
  }

  QString run_;
  std::vector<int> memo_;  // per position and "after a one-letter S": the count, or -1
};

}  // namespace

TFormulaResult ParseComponentName(QStringView name) {
  bool capitals = false;
  for (const QChar c : name) {
    if (IsAsciiLower(c)) return ParseFormula(name);
    capitals = capitals || IsAsciiUpper(c);
    if (!IsAsciiUpper(c) && !IsAsciiDigit(c) && c != QLatin1Char('.') && c != QLatin1Char('(') &&
        c != QLatin1Char(')'))
      return ParseFormula(name);  // no formula in either case; ParseFormula says why
  }
  if (!capitals) return ParseFormula(name);
  // Each run of capitals read on its own; the readings of the name are their products.
  QString first = name.toString(), second = first;
  int readings = 1;
  qsizetype i = 0;
  while (i < name.size()) {
    if (!IsAsciiUpper(name[i])) {
      ++i;
      continue;
    }
    qsizetype end = i;
    while (end < name.size() && IsAsciiUpper(name[end])) ++end;
    TCapitalRun run(name.mid(i, end - i).toString());
    const int count = run.Count();
    if (count == 0)
      return {std::nullopt, TMessages::tr("\"%1\" at character %2 spells no element symbols")
                                .arg(name.mid(i, end - i).toString())
                                .arg(CharacterNumber(name, i))};
    const QString reading = run.Reading(false);
    first.replace(i, end - i, reading);
    // The second reading differs from the first in the first run that has two.
    second.replace(i, end - i, readings == 1 && count > 1 ? run.Reading(true) : reading);
    readings = std::min(readings * count, 2);
    i = end;
  }
  if (readings > 1)
    return {std::nullopt, TMessages::tr("the capitals read as %1 or as %2; spell the formula in mixed case (%1 or %2)")
                              .arg(first, second)};
  return ParseFormula(first);
}
